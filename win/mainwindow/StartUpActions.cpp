// The three actions of the start-up work, in this order: the programs taken
// over from the Startup folders, the desktop cleared into a folder, and the
// first items of a new user.
#include "win/mainwindow/LauncherMainForm.h"

#include "portable/launching/BulkRegistration.h"
#include "win/dialogs/LauncherSetteiForm.h"
#include "win/ui/MessageLoop.h"

namespace kelvo {

void TLauncherMainForm::RunStartUpActions() {
    StartStartupPrograms();
    ClearDesktopAtStart();
    RegisterFirstItems();
}

// After logon through the program's own startup link: the programs it took
// over start one after another with their delays. They are only queued here;
// the cycle starts each when it is due (StartupProgramsPhase), so the tray
// and the launchers answer during the delays. The first starts at once.
void TLauncherMainForm::StartStartupPrograms() {
    if (!StartedByStartup || state_.StartupAppCount() == 0)
        return;
    std::vector<StartupProgram> programs;
    for (int i = 0; i < state_.StartupAppCount(); ++i) {
        const auto at = static_cast<std::size_t>(i);
        const int interval = at < state_.StartupIntervals.size() ? state_.StartupIntervals[at] : 0;
        programs.push_back({state_.StartupApps[at], interval});
    }
    startupPlanner_ = StartupPlanner(std::move(programs));
    StartupProgramsPhase();
}

// With the option on, the desktop's files and folders (programs excepted) go
// into the chosen folder and become items of the chosen launcher.
void TLauncherMainForm::ClearDesktopAtStart() {
    if (!state_.Settings.settingsFileExisted || !parts_.settei)
        return;
    const DesktopClearingSettings clearing =
        readDesktopClearing(state_.System.DataDir, state_.Settings.moveToDir);
    if (clearing.on)
        parts_.settei->RunDesktopClearing(clearing.toNo, clearing.folder);
}

// The very first start: launcher 1 gets the browser, the mailer, Computer and
// the documents, and the settings dialog opens. The dialog is modal, so it
// opens from a message of its own after this tick: the hooks start and the
// cycle runs while it is shown.
void TLauncherMainForm::RegisterFirstItems() {
    if (state_.Settings.settingsFileExisted || !parts_.settei)
        return;
    ui::processPendingMessages();
    parts_.settei->RegisterSpecialFolders(1, {0, 1, 2, 4});
    markFirstRunDone(state_.System.DataDir);
    const UINT openSettings = RegisterWindowMessageW(L"KelvoOpenSettingsAfterFirstStart");
    routes().onMessage(openSettings, [this](WPARAM, LPARAM) -> LRESULT {
        MenuSetteiClick();
        return 0;
    });
    PostMessageW(hwnd(), openSettings, 0, 0);
}

} // namespace kelvo
