#pragma once
// The settings dialog; its size is kept between runs. Until its pages exist
// it holds no changes of its own, and the calls that keep it in step with the
// tray menu have nothing to update yet.
#include "win/ui/Form.h"

#include <string>
#include <vector>

namespace kelvo {

class TLauncherSetteiForm : public ui::HiddenForm {
  public:
    explicit TLauncherSetteiForm(ui::FormSet& forms)
        : HiddenForm(forms, {L"TLauncherSetteiForm", L"SetteiForm", 865, 630}) {}

    // Changes made in the dialog and not saved with its OK yet.
    bool HasUnsavedChanges() const { return false; }
    void ClearUnsavedChanges() {}
    // Its OK command: saves what the dialog holds.
    void SaveChanges() {}
    // A new main key is being captured on its key page.
    bool CapturingMainKey() const { return false; }
    void EndMainKeyCapture() {}

    // Shown modally over `owner`.
    void ShowSettings(HWND /*owner*/) {}

    // The registration page's commands the start-up work runs: the desktop
    // cleared into `folder` and registered into launcher `toNo`, asking first
    // when the entries reach the set count; the special-folder list's
    // `entries` (list indices) registered into launcher `launcherNo`.
    void RunDesktopClearing(int /*toNo*/, const std::wstring& /*folder*/) {}
    void RegisterSpecialFolders(int /*launcherNo*/, const std::vector<int>& /*entries*/) {}

    // The tray menu changed an option the dialog shows as well.
    void SetAfterRunHide(bool /*checked*/) {}
    void SetAfterShowHide(bool /*checked*/) {}
    void SetPositionChoice(int /*mode*/) {}
    void SetSortChoice(int /*launcherNo*/, int /*mode*/) {}
};

} // namespace kelvo
