#pragma once
// The settings dialog's page "スタートメニューなどの登録": registers many items
// into one launcher at once, from the Start menu, a folder, the special
// folders and the default browser and mailer, or the desktop (moved first).
#include "portable/storage/SetteiValues.h"
#include "win/dialogs/SetteiPageParts.h"
#include "win/ui/Dialog.h"
#include "win/ui/DialogTemplate.h"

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

  private:
    SetteiPageParts parts_;
    ui::DialogTemplate template_;
};

} // namespace kelvo
