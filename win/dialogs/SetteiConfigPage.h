#pragma once
// The settings dialog's page "全般": the folder for moved files, the edges
// and the key that call the launchers, the home position, the motions and
// time-outs, the desktop clearing, the active-window button.
#include "portable/storage/SetteiValues.h"
#include "win/dialogs/SetteiPageParts.h"
#include "win/ui/Dialog.h"
#include "win/ui/DialogTemplate.h"

#include <string>
#include <vector>

namespace kelvo {

class SetteiConfigPage : public ui::Dialog {
  public:
    explicit SetteiConfigPage(const SetteiPageParts& parts);

    // The controls show `values`; the application list shows `activeWindowApps`.
    void show(const SetteiValues& values, const std::vector<std::wstring>& activeWindowApps);
    // The page's values into `values` (the rest left as they are).
    void read(SetteiValues& values) const;

    bool CapturingMainKey() const { return false; }
    void EndMainKeyCapture() {}

    // The tray menu changed an option this page shows as well.
    void SetAfterRunHide(bool /*checked*/) {}
    void SetAfterShowHide(bool /*checked*/) {}
    void SetPositionChoice(int /*mode*/) {}
    // The registration page chose a new desktop destination.
    void ShowDesktopDestination(const std::wstring& /*folder*/) {}

  private:
    SetteiPageParts parts_;
    ui::DialogTemplate template_;
};

} // namespace kelvo
