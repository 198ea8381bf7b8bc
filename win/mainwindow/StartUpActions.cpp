// The three actions of the start-up work, in this order: the programs taken
// over from the Startup folders, the desktop cleared into a folder, and the
// first items of a new user.
#include "win/mainwindow/LauncherMainForm.h"

#include "win/dialogs/LauncherSetteiForm.h"

namespace kelvo {

void TLauncherMainForm::RunStartUpActions() {
    StartStartupPrograms();
    ClearDesktopAtStart();
    RegisterFirstItems();
}

// After logon through the program's own startup link: the programs it took
// over start one after another with their delays.
void TLauncherMainForm::StartStartupPrograms() {}

// With the option on, the desktop's files and folders (programs excepted) go
// into the chosen folder and become items of the chosen launcher.
void TLauncherMainForm::ClearDesktopAtStart() {}

// The very first start: launcher 1 gets the browser, the mailer and the
// special folders, and the settings dialog opens.
void TLauncherMainForm::RegisterFirstItems() {}

} // namespace kelvo
