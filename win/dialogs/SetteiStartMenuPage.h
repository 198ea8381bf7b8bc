#pragma once
// The settings dialog's page "スタートメニューなどの登録": registers many items
// into one launcher at once, from the Start menu, a folder, the special
// folders and the default browser and mailer, or the desktop (moved first).
#include "portable/launching/BulkRegistration.h"
#include "portable/storage/SetteiValues.h"
#include "win/dialogs/SetteiPageParts.h"
#include "win/ui/Dialog.h"
#include "win/ui/DialogTemplate.h"
#include "win/ui/ToolTips.h"

#include <optional>
#include <string>
#include <vector>

namespace kelvo {

class SetteiStartMenuPage : public ui::Dialog {
  public:
    explicit SetteiStartMenuPage(const SetteiPageParts& parts);

    // Each showing of the dialog: the saved desktop destination shown, the
    // chosen folder and the special-folder selection cleared.
    void show(const SetteiValues& values);

    // The desktop command run without the user at start: the desktop's files
    // and folders (programs excepted) moved into `folder` and registered into
    // launcher `toNo`, after asking when they reach the set count.
    void RunDesktopClearing(int toNo, const std::wstring& folder);
    // The special-folder list's entries `entries` (list indices) registered
    // into launcher `launcherNo`, as the page's command does.
    void RegisterSpecialFolders(int launcherNo, const std::vector<int>& entries);

  protected:
    void onInitDialog() override;

  private:
    // The four commands.
    void ButtonStartMenuTorokuClick();
    void ButtonFoldaTorokuClick();
    void BtnFoldaTorokuSanshyoClick();
    void BtnSpecialFoldaTorokuClick();
    void BtnDeskTopTorokuClick();
    void BtnDeskTopTorokuToFoldaClick();

    // The launcher chosen in a target box; a message and nothing when none is.
    std::optional<int> TargetOf(int comboId);
    // Registers what a Start menu or folder run found, with the update.
    void RegisterCollection(int launcherNo, const Collection& found);
    void RegisterSpecialEntries(int launcherNo, const std::vector<int>& entries);
    void ClearDesktop(int launcherNo, const std::wstring& destination, bool automatic);
    // Registers the entries (no update); false when all were registered already.
    bool AppendEntries(int launcherNo, std::vector<NamedPath> entries);
    // A launcher that gets items is shown, as page 0's "表示" box would.
    void ShowTargetLauncher(int launcherNo);
    void ShowPath(int editId, const std::wstring& path);
    void DesktopDestinationChosen(const std::wstring& folder);

    HWND Owner() const;
    void ShowMessage(const std::wstring& text);

    SetteiPageParts parts_;
    ui::DialogTemplate template_;
    ui::ToolTips hints_;
    std::wstring chosenFolder_;
    // The saved desktop destination, the full path behind the shortened one.
    std::wstring desktopDestination_;
    bool running_ = false;
};

} // namespace kelvo
