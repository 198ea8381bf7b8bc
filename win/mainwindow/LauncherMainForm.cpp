// The main window: its creation, the messages it answers, what it does for
// the launcher windows it hosts, and the exit sequence.
#include "win/mainwindow/LauncherMainForm.h"

#include "portable/base/AppText.h"
#include "portable/startup/ExitSequence.h"
#include "portable/startup/TrayTip.h"
#include "portable/storage/DataFolder.h"
#include "portable/storage/FileIO.h"
#include "portable/storage/IniFile.h"
#include "win/dialogs/KelvoLauncherVersionForm.h"
#include "win/dialogs/LauncherPowerScheduleForm.h"
#include "win/launchers/ButtonForm.h"
#include "win/mainwindow/MenuCommands.h"
#include "win/platform/ShellFolders.h"
#include "win/platform/SystemInfo.h"
#include "win/platform/UnexpectedError.h"
#include "win/services/PowerScheduleService.h"
#include "win/ui/MessageLoop.h"

#include <shlobj.h>

namespace kelvo {
namespace {

// Builds and runs the hidden main window. The constructor routes timer and window messages to
// member handlers. FormCreate creates the pop-up tool window, gathers start-up facts and starts
// the cycle timer last. The methods for the launchers loop over launcher numbers and apply one
// action to each launcher window that exists. Every exit goes through MenuEndClick, which saves
// positions and sizes, removes the tray icon and sets CloseAllowed before it sends WM_CLOSE.
// FormCloseQuery refuses any close that comes before that flag and starts the sequence instead.
// kTimer1 is the id of the main cycle's timer.
constexpr UINT_PTR kTimer1 = 1;

// Changes only the z-order. SWP_NOMOVE and SWP_NOSIZE make the zero coordinates and size ignored,
// and SWP_NOACTIVATE leaves the focus where it is.
void setTopmost(HWND window, HWND where) {
    SetWindowPos(window, where, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

} // namespace

// Timer1 is only set up here with the brisk interval. It starts in FormCreate, once a window
// handle exists.
TLauncherMainForm::TLauncherMainForm(ProgramState& state, ui::FormSet& forms)
    : ui::Form(forms), state_(state), Timer1(kTimer1, kBriskTickMs) {
    RouteMessages();
}

TLauncherMainForm::~TLauncherMainForm() = default;

// Until this call parts_ holds only null pointers. The users below check the pointers they need,
// so a call before Connect finds nothing to act on.
void TLauncherMainForm::Connect(const MainFormParts& parts) {
    parts_ = parts;
}

void TLauncherMainForm::RouteMessages() {
    routes().onTimer(kTimer1, [this] { Timer1Timer(); });
    routes().onTimer(kSessionEndTimer, [this] { SessionWentOn(); });
    routes().onMessage(kWindowEventMessage, [this](WPARAM window, LPARAM code) -> LRESULT {
        // NoteInput runs before the event is handled, so a resting cycle is brisk again while the
        // event is handled.
        NoteInput();
        WindowEvent(window, code);
        return 0;
    });
    routes().onMessage(kTrayCallbackMessage, [this](WPARAM, LPARAM mouse) -> LRESULT {
        NoteInput();
        TrayIconCallback(mouse);
        return 0;
    });
    routes().onMessage(WM_ACTIVATEAPP, [this](WPARAM active, LPARAM) -> LRESULT {
        // A false wParam means a window of another application is being activated. Only the loss
        // of activation is acted on.
        if (!active)
            ApplicationDeactivated();
        return 0;
    });
    routes().onMessage(WM_DISPLAYCHANGE, [this](WPARAM, LPARAM) -> LRESULT {
        DisplayChanged();
        return 0;
    });
    routes().onMessage(WM_CLOSE, [this](WPARAM, LPARAM) -> LRESULT {
        // WM_CLOSE never reaches the default handling. The window is destroyed only when
        // FormCloseQuery agrees, and returning 0 otherwise keeps it open.
        if (FormCloseQuery())
            DestroyWindow(hwnd());
        return 0;
    });
    routes().onMessage(WM_DESTROY, [](WPARAM, LPARAM) -> LRESULT {
        // Destroying the main window ends the message loop with exit code 0.
        PostQuitMessage(0);
        return 0;
    });
}

bool TLauncherMainForm::FormCreate(const std::vector<std::wstring>& arguments) {
    ui::WindowCreateArgs form;
    form.className = L"TLauncherMainForm";
    form.title = kAppTitle;
    form.style = WS_POPUP;
    form.exStyle = WS_EX_TOOLWINDOW;
    // On failure nothing else is set up and the caller gets false.
    if (!createForm(form))
        return false;

    WaitForTaskbar();
    AddTrayIcon();
    // Every process gets the same id for this name. The shell broadcasts it when it recreates the
    // taskbar. The handler can only be added once the id is known.
    taskbarCreatedMessage_ = RegisterWindowMessageW(L"TaskbarCreated");
    routes().onMessage(taskbarCreatedMessage_, [this](WPARAM, LPARAM) -> LRESULT {
        // The shell restarted: its new taskbar knows nothing of our icon.
        AddTrayIcon();
        return 0;
    });
    SystemFacts& system = state_.System;
    system.ExeDir = win::folderOf(win::programFilePath());
    // The data folder lies under the user's documents folder. It is created when missing, so later
    // writes such as SaveWindowSizes have a place to go.
    system.DataDir = dataFolderUnder(win::specialFolderPath(CSIDL_PERSONAL));
    if (!fileio::directoryExists(system.DataDir))
        fileio::createDirectories(system.DataDir);
    // The screen size at start. DisplayChanged compares against these values and refreshes them.
    StartScreenWidth = GetSystemMetrics(SM_CXSCREEN);
    StartScreenHeight = GetSystemMetrics(SM_CYSCREEN);
    // The pixel width of one fixed item-menu caption, plus 80 pixels of margin.
    MenuTextWidth =
        win::menuTextWidth(L"省電力モードからの復帰時に起動するアイテムにする(&R)") + 80;
    DetectStartupShortcut(arguments);
    ReadStartupPrograms();
    QueryWindowsVersion();
    CaptionButtonWidth = GetSystemMetrics(SM_CXSIZE);
    // This depends on QueryWindowsVersion above having filled IsVistaOrLater. On Vista or later
    // only the sleep entry is enabled, and on older systems only the other two.
    MenuSleep.enabled = system.IsVistaOrLater;
    MenuStandby.enabled = MenuKyushi.enabled = !system.IsVistaOrLater;
    MenuShowButtonNearMouse.caption =
        L"キーボード操作で1個のケルボボタンを表示するときもマウスポインタの近くに表示する(&N)";
    HookMouseButton = -1;
    power_ = win::powerControlForThisRun();
    BuildItemMenu();
    // Both menus and the power control exist before the timer starts, so the first tick finds
    // them.
    BuildTrayMenu();
    Timer1.start(hwnd());
    markReady();
    return true;
}

LRESULT TLauncherMainForm::handleMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_SETTINGCHANGE:
        SettingChanged(wParam);
        break;
    case WM_ENDSESSION:
        // A true wParam means the session really ends. SessionEnding is set before the close
        // because the exit sequence passes it on. SendMessageW runs the whole close before it
        // returns.
        if (wParam) {
            SessionEnding = true;
            SendMessageW(hwnd(), WM_CLOSE, 0, 0);
        } else {
            SessionWentOn(); // an application refused, or the user cancelled
        }
        break;
    }
    // Both handled cases still go on to the default handling.
    return defaultHandling(msg, wParam, lParam);
}

// --- For the launcher windows ---------------------------------------------------------

// The start order ends with the power schedule dialog, the active-window button
// and the hint; a click on a row waits for the first of them.
bool TLauncherMainForm::StartupComplete() const {
    // Stays false until Connect has supplied the dialog and the dialog reports itself ready.
    return parts_.powerSchedule && parts_.powerSchedule->ready();
}

void TLauncherMainForm::GlobalSettingsLoaded() {
    // Shell_TrayWnd is the taskbar's window class. With no taskbar the tip is left alone.
    if (trayIcon_ && FindWindowW(L"Shell_TrayWnd", nullptr))
        trayIcon_->setTip(TrayTipText());
}

std::wstring TLauncherMainForm::TrayTipText() const {
    // Until a settings file exists, a fixed default key name is shown.
    const std::wstring& key =
        state_.Settings.settingsFileExisted ? state_.Settings.mainKeyName : L"無変換";
    // Once RefreshCpuTrayTip has set the flag, every later tip carries the power service's last
    // CPUPercent.
    if (cpuUsageInTip_ && parts_.power)
        return trayTipWithCpuUsage(key, parts_.power->CPUPercent);
    return trayTipForMainKey(key);
}

bool TLauncherMainForm::RefreshCpuTrayTip() {
    // No icon (not added, or already removed by the exit): nothing to rewrite.
    if (!trayIcon_ || !trayIcon_->added() || !hwnd() || !FindWindowW(L"Shell_TrayWnd", nullptr))
        return true;
    // The flag is set before setTip, so later tips carry the usage even if this rewrite fails.
    cpuUsageInTip_ = true;
    return trayIcon_->setTip(TrayTipText());
}

void TLauncherMainForm::ShowServiceMessage(const wchar_t* message) {
    // The launchers lose topmost first, so the modal box is not covered by them.
    MakeLaunchersNotTopmost();
    MessageBoxW(hwnd(), message, kAppTitle, MB_OK);
}

void TLauncherMainForm::ReportProgress(const std::wstring& text) {
    if (parts_.version && parts_.version->hwnd())
        parts_.version->SetStatus(text);
}

void TLauncherMainForm::StepBackOthers(int launcherNo) {
    // The launcher array is indexed by launcher number. Slot 0 is unused, so every loop runs from
    // 1 up to kLauncherCount.
    for (int n = 1; n <= kLauncherCount; ++n)
        if (n != launcherNo && Launcher(n) && Launcher(n)->hwnd())
            Launcher(n)->StepBack();
}

void TLauncherMainForm::SaveLauncherPositions() {
    for (int n = 1; n <= kLauncherCount; ++n)
        if (Launcher(n) && Launcher(n)->hwnd())
            Launcher(n)->WritePosition();
}

void TLauncherMainForm::HideLaunchersForLaunch() {
    for (int n = 1; n <= kLauncherCount; ++n)
        if (Launcher(n) && Launcher(n)->hwnd())
            Launcher(n)->HideButtonAndName();
}

void TLauncherMainForm::HideAllLaunchers() {
    for (int n = 1; n <= kLauncherCount; ++n)
        if (Launcher(n))
            ShowWindow(Launcher(n)->hwnd(), SW_HIDE);
}

void TLauncherMainForm::RestoreLaunchersAfterLaunch(int launcherNo, bool showWindows) {
    // Becomes true when any launcher that is away from home was also Displaced outside free
    // placement. For example, launcher 2 displaced in a fixed mode sets it. The rearrangement then
    // runs once, after the loop.
    bool arrange = false;
    for (int n = 1; n <= kLauncherCount; ++n) {
        TButtonForm* form = Launcher(n);
        // Only launchers enabled in launcherHyoji are restored. Launchers that are already at home
        // are only moved back to their home position.
        if (!form || !form->hwnd() || !state_.Settings.launcherHyoji[n - 1])
            continue;
        form->ShowButton();
        form->ShowName();
        if (Model(n).AwayFromHome()) {
            arrange = arrange || (Model(n).Displaced && PositionMode() != kFreePlacementMode);
            form->ReturnHome();
        } else {
            MoveHome(n);
        }
        if (showWindows) {
            // A window that is already visible gets FirstShow. A hidden one is shown without
            // taking activation.
            if (IsWindowVisible(form->hwnd()))
                form->FirstShow();
            else
                ShowWindow(form->hwnd(), SW_SHOWNOACTIVATE);
        }
    }
    if (arrange)
        ArrangeLaunchers(PositionMode());
    // The launched launcher's list and icon name are hidden after all the others are restored.
    if (TButtonForm* launched = Launcher(launcherNo)) {
        launched->HideList();
        launched->HideIconName();
    }
    state_.ListActivityTime = 0;
    // Pending messages are handled first, so the restored windows paint before they go to the
    // bottom.
    ui::processPendingMessages();
    for (int n = 1; n <= kLauncherCount; ++n)
        if (Launcher(n) && IsWindowVisible(Launcher(n)->hwnd()))
            setTopmost(Launcher(n)->hwnd(), HWND_BOTTOM);
}

void TLauncherMainForm::MakeLaunchersNotTopmost() {
    for (int n = 1; n <= kLauncherCount; ++n)
        if (Launcher(n) && IsWindowVisible(Launcher(n)->hwnd()))
            setTopmost(Launcher(n)->hwnd(), HWND_NOTOPMOST);
}

// --- The exit ---------------------------------------------------------------------------

void TLauncherMainForm::MenuEndClick() {
    // A second call, for example from the WM_CLOSE this sends, returns at once.
    if (ExitStarted)
        return;
    // The timer is stopped first, so no cycle tick runs in the middle of the exit.
    Timer1.stop();
    for (int n = 1; n <= kLauncherCount; ++n)
        if (state_.Settings.launcherHyoji[n - 1] && Launcher(n))
            Launcher(n)->SavePosition();
    SaveWindowSizes();
    if (trayIcon_)
        trayIcon_->remove();
    // ES_CONTINUOUS without other flags ends this thread's earlier keep-awake requests.
    SetThreadExecutionState(ES_CONTINUOUS);
    // CloseAllowed must be set before the WM_CLOSE below, or FormCloseQuery would start the
    // sequence again.
    CloseAllowed = true;
    ExitStarted = true;
    if (parts_.power)
        parts_.power->CancelWakeTimer();
    if (givesTaskbarButtonsBack({state_.Settings.hideTaskBarBtn, SessionEnding}))
        GiveBackTaskbarButtons();
    win::endProcessOnUnexpectedError();
    ui::processPendingMessages();
    SendMessageW(hwnd(), WM_CLOSE, 0, 0);
}

void TLauncherMainForm::SaveWindowSizes() {
    // Written into the global settings file in the data folder.
    IniFile ini(state_.System.DataDir + kGlobalSettingsFile);
    // The outer size of each window that keeps its size. For example, a rectangle from x 100 to
    // 500 is written as Width 400.
    for (const ui::FormSet::KeptSize& kept : forms().keptSizes()) {
        RECT r{};
        GetWindowRect(kept.window, &r);
        ini.writeInteger(kept.section, L"Width", r.right - r.left);
        ini.writeInteger(kept.section, L"Height", r.bottom - r.top);
    }
    // The screen size at exit is stored as well.
    ini.writeInteger(L"Screen", L"Width", GetSystemMetrics(SM_CXSCREEN));
    ini.writeInteger(L"Screen", L"Height", GetSystemMetrics(SM_CYSCREEN));
}

bool TLauncherMainForm::FormCloseQuery() {
    if (!CloseAllowed) {
        MenuEndClick(); // closes again once the sequence has run
        return false;
    }
    // Runs only on the allowed path, just before the caller destroys the window.
    ReleaseOnClose();
    return true;
}

} // namespace kelvo
