// The program block: one instance per user session, the windows created in a
// fixed order, then the message loop.
#include "portable/base/AppText.h"
#include "win/app/Forms.h"
#include "win/mainwindow/LauncherMainForm.h"
#include "win/launchers/ButtonForm.h"
#include "win/auxiliary/HintForm.h"
#include "win/platform/Com.h"
#include "win/platform/Handles.h"
#include "win/ui/MessageLoop.h"
#include "win/platform/UnexpectedError.h"
#include "win/dialogs/LauncherPowerScheduleForm.h"
#include "win/dialogs/LauncherSetScheduleForm.h"
#include "win/auxiliary/ActiveWindowForm.h"
#include "win/dialogs/KelvoLauncherVersionForm.h"
#include "win/dialogs/LauncherSetteiForm.h"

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

struct AllForms {
    TLauncherMainForm main;
    std::array<std::unique_ptr<TButtonForm>, kLauncherCount + 1> buttons;
    TKelvoLauncherVersionForm version;
    TLauncherSetteiForm settei;
    TLauncherSetScheduleForm schedule;
    TLauncherPowerScheduleForm powerSchedule;
    TActiveWindowForm activeWindow;
    THintForm hint;
};

void publish(AllForms& forms) {
    LauncherMainForm = &forms.main;
    for (int n = 1; n <= kLauncherCount; ++n) {
        forms.buttons[n] = std::make_unique<TButtonForm>(n);
        ButtonForms[n] = forms.buttons[n].get();
    }
    KelvoLauncherVersionForm = &forms.version;
    LauncherSetteiForm = &forms.settei;
    LauncherSetScheduleForm = &forms.schedule;
    LauncherPowerScheduleForm = &forms.powerSchedule;
    ActiveWindowForm = &forms.activeWindow;
    HintForm = &forms.hint;
}

int runProgram() {
    win::UniqueHandle mutex;
    if (!takeSingleInstanceMutex(mutex)) {
        MessageBoxW(nullptr, kAlreadyRunningMessage, kAppTitle, MB_OK | MB_ICONINFORMATION);
        return 0;
    }
    // The shell's icons, links and folders are COM objects of this thread.
    win::ComApartment com;
    auto forms = std::make_unique<AllForms>();
    publish(*forms);
    if (!forms->main.FormCreate(commandLineArguments()))
        return 1;
    forms->buttons[1]->FormCreate();
    VersionFormArgs version;
    version.owner = forms->main.hwnd();
    version.itemFontName = forms->main.Settings.fontName;
    version.onCreated = [&main = forms->main] { main.FormsReady[kVersionFormReady] = true; };
    forms->version.FormCreate(version);
    for (int n = 2; n <= kLauncherCount; ++n)
        forms->buttons[n]->FormCreate();
    forms->settei.FormCreate();
    forms->schedule.FormCreate();
    forms->powerSchedule.FormCreate();
    forms->activeWindow.FormCreate();
    forms->hint.FormCreate();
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
