// The program block: one instance per user session; the shared state, the
// services and the windows assembled and wired in one place, the windows made
// in their fixed order, then the message loop.
#include "portable/base/AppText.h"
#include "portable/model/ProgramState.h"
#include "win/auxiliary/ActiveWindowForm.h"
#include "win/auxiliary/HintForm.h"
#include "win/dialogs/KelvoLauncherVersionForm.h"
#include "win/dialogs/LauncherPowerScheduleForm.h"
#include "win/dialogs/LauncherSetScheduleForm.h"
#include "win/dialogs/LauncherSetteiForm.h"
#include "win/launchers/ButtonForm.h"
#include "win/mainwindow/LauncherMainForm.h"
#include "win/platform/Com.h"
#include "win/platform/Handles.h"
#include "win/platform/UnexpectedError.h"
#include "win/services/PowerScheduleService.h"
#include "win/services/ScheduleService.h"
#include "win/ui/FormSet.h"
#include "win/ui/MessageLoop.h"

#include <windows.h>

#include <memory>
#include <shellapi.h>
#include <string>
#include <vector>

namespace kelvo {
namespace {

std::vector<std::wstring> commandLineArguments() {
    std::vector<std::wstring> arguments;
    int count = 0;
    LPWSTR* argv = CommandLineToArgvW(GetCommandLineW(), &count);
    if (!argv)
        return arguments;
    for (int i = 1; i < count; ++i)
        arguments.emplace_back(argv[i]);
    LocalFree(argv);
    return arguments;
}

// Ownership of the mutex is kept until the process ends; an instance that
// crashed leaves it abandoned, which does not block the next start.
bool takeSingleInstanceMutex(win::UniqueHandle& mutex) {
    mutex.reset(CreateMutexW(nullptr, FALSE, kSingleInstanceMutexName));
    if (!mutex)
        return true;
    return WaitForSingleObject(mutex.get(), 0) != WAIT_TIMEOUT;
}

// Everything the program consists of, alive from the start to the end of the
// process. Members are built in declaration order, so each window enrolls in
// the form set before any window is made; who reaches whom is written out in
// the constructor and nowhere else.
class Program {
  public:
    Program() : schedules_(power_), main_(state_, forms_) {
        for (int n = 1; n <= kLauncherCount; ++n)
            launchers_[static_cast<std::size_t>(n)] =
                std::make_unique<TButtonForm>(LauncherWindowArgs{n, &state_, &forms_, &main_});
        versionSlot_ = forms_.enroll();
        settei_ = std::make_unique<TLauncherSetteiForm>(setteiParts());
        schedule_ = std::make_unique<TLauncherSetScheduleForm>(
            ScheduleFormParts{forms_, state_, schedules_, power_, main_});
        powerSchedule_ = std::make_unique<TLauncherPowerScheduleForm>(forms_);
        activeWindow_ = std::make_unique<TActiveWindowForm>(forms_);
        hint_ = std::make_unique<THintForm>(forms_);

        MainFormParts parts;
        for (int n = 1; n <= kLauncherCount; ++n)
            parts.launchers[static_cast<std::size_t>(n)] =
                launchers_[static_cast<std::size_t>(n)].get();
        parts.version = &version_;
        parts.settei = settei_.get();
        parts.schedule = schedule_.get();
        parts.powerSchedule = powerSchedule_.get();
        parts.activeWindow = activeWindow_.get();
        parts.hint = hint_.get();
        parts.schedules = &schedules_;
        parts.power = &power_;
        main_.Connect(parts);
        power_.RefreshTrayTip = [this] { return main_.RefreshCpuTrayTip(); };
        power_.ShowMessage = [this](const wchar_t* message) { main_.ShowServiceMessage(message); };
    }

    // The windows in their fixed start order; false when the main window
    // could not be made.
    bool CreateWindows(const std::vector<std::wstring>& arguments) {
        if (!main_.FormCreate(arguments))
            return false;
        launchers_[1]->FormCreate();
        VersionFormArgs version;
        version.owner = main_.hwnd();
        version.itemFontName = state_.Settings.fontName;
        version.onCreated = [this] { forms_.markReady(versionSlot_); };
        version_.FormCreate(version);
        for (int n = 2; n <= kLauncherCount; ++n)
            launchers_[static_cast<std::size_t>(n)]->FormCreate();
        const std::wstring& dataDir = state_.System.DataDir;
        settei_->FormCreate(dataDir);
        schedule_->FormCreate(dataDir, state_.Settings.fontName);
        PowerScheduleFormArgs powerSchedule;
        powerSchedule.owner = main_.hwnd();
        powerSchedule.state = &state_;
        powerSchedule.power = &power_;
        powerSchedule.schedules = &schedules_;
        powerSchedule.makeLaunchersNotTopmost = [this] { main_.MakeLaunchersNotTopmost(); };
        powerSchedule_->FormCreate(powerSchedule);
        power_.Start();
        activeWindow_->FormCreate(dataDir);
        hint_->FormCreate(dataDir);
        return true;
    }

  private:
    SetteiFormParts setteiParts() {
        SetteiFormParts parts{forms_, state_, main_};
        for (int n = 1; n <= kLauncherCount; ++n)
            parts.launchers[static_cast<std::size_t>(n)] =
                launchers_[static_cast<std::size_t>(n)].get();
        parts.power = &power_;
        parts.showVersion = [this] { main_.MenuVersionClick(); };
        parts.showHelp = [this] { main_.MenuHelpClick(); };
        parts.applySaved = [this](const SavedSettingsChange& change) {
            main_.ApplySavedSettings(change);
        };
        parts.programRegisteredAtStartup = [this] { return main_.RegisteredAtStartup(); };
        parts.registerProgramAtStartup = [this] { return main_.RegisterAtStartupForList(); };
        return parts;
    }

    ProgramState state_;
    ui::FormSet forms_;
    PowerScheduleService power_;
    ScheduleService schedules_;
    TLauncherMainForm main_;
    std::array<std::unique_ptr<TButtonForm>, kLauncherCount + 1> launchers_;
    ui::FormSet::Slot versionSlot_ = FormReadiness::kNone;
    TKelvoLauncherVersionForm version_;
    std::unique_ptr<TLauncherSetteiForm> settei_;
    std::unique_ptr<TLauncherSetScheduleForm> schedule_;
    std::unique_ptr<TLauncherPowerScheduleForm> powerSchedule_;
    std::unique_ptr<TActiveWindowForm> activeWindow_;
    std::unique_ptr<THintForm> hint_;
};

int runProgram() {
    win::UniqueHandle mutex;
    if (!takeSingleInstanceMutex(mutex)) {
        MessageBoxW(nullptr, kAlreadyRunningMessage, kAppTitle, MB_OK | MB_ICONINFORMATION);
        return 0;
    }
    // The shell's icons, links and folders are COM objects of this thread.
    win::ComApartment com;
    auto program = std::make_unique<Program>();
    if (!program->CreateWindows(commandLineArguments()))
        return 1;
    return ui::runMessageLoop();
}

} // namespace
} // namespace kelvo

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    try {
        return kelvo::runProgram();
    } catch (...) {
        kelvo::win::swallowUnexpectedError("program block");
        return 1;
    }
}
