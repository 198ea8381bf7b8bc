// The main window's part of starting the program: the tray icon, the system's
// startup shortcut, the facts of the system, and the start-up work of the
// first admitted tick (schedules, showing the launchers, the hooks).
#include "win/mainwindow/LauncherMainForm.h"

#include "hook/cbthook/CbtHook.h"
#include "hook/inputhook/InputHook.h"
#include "portable/base/AppText.h"
#include "portable/startup/StartupShortcut.h"
#include "portable/startup/TrayTip.h"
#include "portable/storage/DataFolder.h"
#include "portable/storage/FileIO.h"
#include "win/dialogs/KelvoLauncherVersionForm.h"
#include "win/launchers/ButtonForm.h"
#include "win/platform/ShellFolders.h"
#include "win/platform/ShellLink.h"
#include "win/platform/SystemInfo.h"
#include "win/platform/UnexpectedError.h"
#include "win/services/ScheduleService.h"
#include "win/ui/MessageLoop.h"

#include <mmsystem.h>
#include <shlobj.h>

namespace kelvo {
namespace {

constexpr UINT kTaskbarPollMs = 500;

} // namespace

void TLauncherMainForm::WaitForTaskbar() {
    // At logon the program may start before the shell; the tray icon can only be
    // added once the taskbar exists.
    while (!FindWindowW(L"Shell_TrayWnd", nullptr))
        Sleep(kTaskbarPollMs);
}

void TLauncherMainForm::AddTrayIcon() {
    win::TrayIconArgs args;
    args.owner = hwnd();
    args.id = 1;
    args.callbackMessage = kTrayCallbackMessage;
    args.icon = LoadIconW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(1));
    args.tip = initialTrayTip();
    trayIcon_ = std::make_unique<win::TrayIcon>(std::move(args));
    trayIcon_->add();
}

void TLauncherMainForm::DetectStartupShortcut(const std::vector<std::wstring>& arguments) {
    const std::wstring startupDir = win::specialFolderPath(CSIDL_STARTUP);
    const std::wstring programPath = win::programFilePath();
    std::vector<StartupFolderLink> links;
    if (!startupDir.empty()) {
        for (const std::wstring& name : win::folderEntries(startupDir)) {
            auto info = win::resolveShortcut(startupDir + L"\\" + name);
            links.push_back({name, info ? info->target : std::wstring()});
            // The search stops at the first link to the program.
            if (findOwnStartupLink({links.back()}, programPath))
                break;
        }
    }
    auto own = findOwnStartupLink(links, programPath);
    if (own) {
        StartupShortcutPath = startupDir + L"\\" + own->fileName;
        MenuStartUp.caption = kMenuStartUpRemoveCaption;
        if (needsStandardName(own->fileName)) {
            fileio::removeFile(StartupShortcutPath);
            StartupShortcutPath.clear();
            CreateStartupShortcut();
        }
    } else {
        MenuStartUp.caption = kMenuStartUpAddCaption;
    }
    StartedByStartup = isStartedByStartup(StartupShortcutPath, arguments);
}

bool TLauncherMainForm::CreateStartupShortcut() {
    const std::wstring programPath = win::programFilePath();
    win::ShortcutSpec spec;
    spec.target = programPath;
    spec.workingDirectory = win::folderOf(programPath);
    spec.arguments = kStartupArgument;
    spec.linkPath = win::specialFolderPath(CSIDL_STARTUP) + L"\\" + kStartupShortcutName + L".lnk";
    if (!win::writeShortcut(spec))
        return false;
    StartupShortcutPath = spec.linkPath;
    return true;
}

void TLauncherMainForm::ReadStartupPrograms() {
    const std::wstring& dataDir = state_.System.DataDir;
    if (!fileio::fileExists(dataDir + kGlobalSettingsFile))
        return;
    StartupProgramList list = readStartupPrograms(dataDir);
    state_.StartupApps = list.fileNames;
    state_.StartupIntervals = list.intervals;
    if (state_.StartupAppCount() > 0 && !StartupShortcutPath.empty())
        MenuStartUp.enabled = false;
}

void TLauncherMainForm::QueryWindowsVersion() {
    SystemFacts& system = state_.System;
    auto version = win::exactWindowsVersion();
    if (version) {
        system.IsVistaOrLater = version->major >= 6;
        system.IsWin8 = version->major == 6 && version->minor >= 2;
        system.IsWin10 = version->major == 10;
    }
    system.Is64BitWindows = win::isWow64(version);
}

// The first admitted tick: schedules, the end of the splash, the launchers at
// home, the start-up actions and the hooks.
void TLauncherMainForm::RunStartUpWork() {
    startUpWorkDone_ = true;
    LoadSchedules();
    if (parts_.version)
        parts_.version->EndSplash();
    for (int n = 1; n <= kLauncherCount; ++n) {
        if (state_.Settings.launcherHyoji[n - 1] && Launcher(n)) {
            ShowWindow(Launcher(n)->hwnd(), SW_SHOWNOACTIVATE);
            if (state_.Settings.afterShowHide)
                state_.ShownTime = timeGetTime();
        }
    }
    ui::processPendingMessages();
    if (PositionMode() != kFreePlacementMode) {
        ArrangeLaunchers(PositionMode());
        for (int n = 1; n <= kLauncherCount; ++n) {
            if (!state_.Settings.launcherHyoji[n - 1] || !Launcher(n))
                continue;
            RECT r{};
            GetWindowRect(Launcher(n)->hwnd(), &r);
            Model(n).HomeLeft = r.left;
            Model(n).HomeTop = r.top;
        }
    }
    RunStartUpActions();
    ui::processPendingMessages();
    StartHooks();
}


void TLauncherMainForm::LoadSchedules() {
    ScheduleService* schedules = parts_.schedules;
    if (!schedules || schedules->SchedulesLoaded)
        return;
    std::array<int, kLauncherCount + 1> itemCounts{};
    for (int n = 1; n <= kLauncherCount; ++n)
        itemCounts[static_cast<std::size_t>(n)] = Model(n).Items.ItemCount();
    ReportProgress(L"スケジュール設定中...");
    {
        // No tick may run while the records are still being built.
        auto pause = Timer1.pause();
        try {
            schedules->InitSchedules(state_.System.DataDir, itemCounts);
        } catch (...) {
            // A schedule file that cannot be read must not keep the launchers
            // hidden and the hooks off: the rest of the start-up work goes on
            // without schedules.
            win::swallowUnexpectedError("schedule loading");
        }
        ui::processPendingMessages();
        ReportProgress(L"");
    }
}

void TLauncherMainForm::StartHooks() {
    if (hooksStarted_)
        return;
    hooksStarted_ = true;
    StartCBTHook(hwnd());
    StartMouseKeyHook(hwnd());
    mouseHookMessage_ = RegisterWindowMessageA(GetMouseHookMsgString());
    keyHookMessage_ = RegisterWindowMessageA(GetKeyHookMsgString());
    if (mouseHookMessage_ == 0 || keyHookMessage_ == 0) {
        MessageBoxW(hwnd(), L"初期設定に失敗しました。", kAppTitle, MB_OK);
        PostMessageW(hwnd(), WM_CLOSE, 0, 0);
        return;
    }
    // The names are registered at run time, so the routes are added now.
    routes().onMessage(mouseHookMessage_, [this](WPARAM mouse, LPARAM) -> LRESULT {
        HookMouseMessage(mouse);
        return 0;
    });
    routes().onMessage(keyHookMessage_, [this](WPARAM wParam, LPARAM lParam) -> LRESULT {
        HookKeyMessage(wParam, lParam);
        return 0;
    });
    // Hooked input arrives from other processes, some of lower integrity.
    using ChangeFilterFn = BOOL(WINAPI*)(UINT, DWORD);
    auto changeFilter = reinterpret_cast<ChangeFilterFn>(reinterpret_cast<void*>(
        GetProcAddress(GetModuleHandleW(L"user32.dll"), "ChangeWindowMessageFilter")));
    if (state_.System.IsVistaOrLater && changeFilter) {
        changeFilter(kWindowEventMessage, MSGFLT_ADD);
        changeFilter(mouseHookMessage_, MSGFLT_ADD);
        changeFilter(keyHookMessage_, MSGFLT_ADD);
    }
}

void TLauncherMainForm::ReleaseOnClose() {
    state_.StartupApps.clear();
    state_.StartupIntervals.clear();
    state_.Settings.activeWindowApps.clear();
    if (hooksStarted_) {
        StopCBTHook();
        StopMouseKeyHook();
        hooksStarted_ = false;
    }
}

} // namespace kelvo
