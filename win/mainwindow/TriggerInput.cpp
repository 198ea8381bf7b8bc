// The input that calls the launchers up: the hook library's key and mouse
// messages, the trigger phase of the main cycle, and the window events of the
// window-event library. The gesture logic decides; this file gathers the
// facts and carries out the actions in their order.
#include "win/mainwindow/LauncherMainForm.h"

#include "win/launchers/ButtonForm.h"
#include "win/launchers/WindowFacts.h"
#include "win/platform/Foreground.h"
#include "win/ui/MessageLoop.h"
#include "portable/base/ScopedFlag.h"
#include "win/auxiliary/ActiveWindowForm.h"

#include <mmsystem.h>

#include <utility>

namespace kelvo {
namespace {

bool systemKeyDown(int virtualKey) {
    return GetAsyncKeyState(virtualKey) < 0;
}

// The start of the clipboard text, enough to tell a web address.
std::wstring clipboardStart(HWND owner) {
    std::wstring text;
    if (!IsClipboardFormatAvailable(CF_UNICODETEXT) || !OpenClipboard(owner))
        return text;
    if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        if (const auto* chars = static_cast<const wchar_t*>(GlobalLock(data))) {
            const SIZE_T capacity = GlobalSize(data) / sizeof(wchar_t);
            for (SIZE_T i = 0; i < capacity && i < 8 && chars[i] != L'\0'; ++i)
                text += chars[i];
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    return text;
}

} // namespace

TriggerSettings TLauncherMainForm::CurrentTriggerSettings() const {
    TriggerSettings settings;
    settings.mainKey = state_.Settings.mainKeyCode;
    settings.edgeEnabled = state_.Settings.hyojiMousePos;
    settings.zKeyMode = state_.Settings.zKey;
    settings.hideAfterShow = state_.Settings.afterShowHide;
    settings.hideAfterRun = state_.Settings.afterRunHide;
    return settings;
}

InputFacts TLauncherMainForm::GatherInputFacts(bool forClick) const {
    InputFacts in;
    in.now = timeGetTime();
    in.keyHeld = [this](int virtualKey) { return KeyHeld(virtualKey); };
    POINT at{};
    GetCursorPos(&at);
    in.pointer = {at.x, at.y};
    const HMONITOR primary = MonitorFromPoint({0, 0}, MONITOR_DEFAULTTOPRIMARY);
    MONITORINFO info{};
    info.cbSize = sizeof(info);
    GetMonitorInfoW(primary, &info);
    in.primaryMonitor = {info.rcMonitor.left, info.rcMonitor.top, info.rcMonitor.right,
                         info.rcMonitor.bottom};
    in.pointerOnPrimary = MonitorFromPoint(at, MONITOR_DEFAULTTONEAREST) == primary;
    // Only a Ctrl main key refuses clicks over a copied address; the clipboard
    // is not opened for anything else, and not for a move or a key.
    if (forClick && state_.Settings.mainKeyCode == VK_CONTROL && KeyHeld(VK_CONTROL))
        in.clipboardText = clipboardStart(hwnd());
    for (int n = 1; n <= kLauncherCount; ++n) {
        TriggerLauncher& l = in.launchers[n - 1];
        l.displayed = LauncherDisplayed(n);
        if (!Launcher(n) || !Launcher(n)->hwnd())
            continue;
        l.listVisible = Launcher(n)->ListVisible();
        RECT window{};
        GetWindowRect(Launcher(n)->hwnd(), &window);
        in.pointerInLauncherRect = in.pointerInLauncherRect || PtInRect(&window, at);
    }
    in.launchersBusy = state_.LaunchBusy;
    in.menuOpen = state_.MenuOpen;
    in.riseRunning = Rise.running();
    in.listGrowing = state_.ListGrowing;
    in.lastShowTime = LastShowTime;
    return in;
}

// Every mouse event of the desktop passes here, most of them moves: each one
// updates the buttons held, and only a release that can end a gesture goes on.
void TLauncherMainForm::HookMouseMessage(WPARAM mouseMessage) {
    const auto message = static_cast<unsigned>(mouseMessage);
    NoteInput();
    heldInput_.noteMouse(message, timeGetTime());
    if (!mouseMessageTriggers(message))
        return;
    const int taps = Trigger.TapCount;
    CarryOut(onHookMouse(Trigger, CurrentTriggerSettings(), GatherInputFacts(true), message), taps);
    HookMouseButton = Trigger.HookButton;
}

void TLauncherMainForm::HookKeyMessage(WPARAM wParam, LPARAM lParam) {
    const HookKey key =
        decodeHookKey(static_cast<std::uint32_t>(wParam), static_cast<std::uint32_t>(lParam));
    NoteInput();
    heldInput_.noteKey(key, timeGetTime());
    const int taps = Trigger.TapCount;
    CarryOut(onHookKey(Trigger, CurrentTriggerSettings(), GatherInputFacts(), key), taps);
}

bool TLauncherMainForm::ShowKeyHeld() const {
    bool held = KeyHeld(state_.Settings.mainKeyCode);
    for (int d = 1; d <= kLauncherCount; ++d)
        held = held || KeyHeld('0' + d) || KeyHeld(VK_NUMPAD0 + d);
    return held;
}

void TLauncherMainForm::TriggerPhase() {
    if (heldInput_.anyHeld())
        heldInput_.letGoOfStaleKeys(timeGetTime(), &systemKeyDown);
    // The primary monitor starts at the origin, so the screen size is its
    // rectangle; with no gesture going on and the pointer off the edges, the
    // tick is done after one look at the pointer.
    POINT at{};
    GetCursorPos(&at);
    const Rect primary{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    if (!triggerTickHasWork(Trigger, CurrentTriggerSettings(), {at.x, at.y}, primary))
        return;
    // The taps are counted down by the evaluation; the show must see them as
    // they stood, since a tapped launcher appears near the pointer.
    const int taps = Trigger.TapCount;
    CarryOut(evaluateTriggers(Trigger, CurrentTriggerSettings(), GatherInputFacts()), taps);
}

void TLauncherMainForm::RecordPreviousForeground() {
    state_.PreviousForeground = toHandle(ForegroundCandidate());
}

// A gesture start: the launcher comes up where it is and its one-click group
// starts as if its button had been clicked with the middle button. A launch
// a middle click started knows it for the length of that launch only.
void TLauncherMainForm::GestureStart(int n, bool byMiddleClick) {
    if (!LauncherDisplayed(n))
        return;
    TButtonForm* form = Launcher(n);
    ShowWindow(form->hwnd(), SW_SHOWNOACTIVATE);
    win::bringWindowToFront(form->hwnd());
    ScopedFlag middleClick(state_.ShowByMiddleClick, byMiddleClick);
    form->LaunchOneClickGroup();
}

void TLauncherMainForm::CarryOut(const TriggerActions& actions, int tapCount) {
    bool byMiddleClick = false;
    for (const TriggerAction& action : actions) {
        switch (action.kind) {
        case TriggerActionKind::ShowAllLaunchers:
            ShowAllLaunchers();
            break;
        case TriggerActionKind::HideOtherLaunchers:
            HideOtherLaunchers(action.launcher);
            break;
        case TriggerActionKind::ShowLauncher:
            ShowLauncher(action.launcher, tapCount);
            break;
        case TriggerActionKind::ShowLauncherAtClick:
            ShowLauncherAtClick(action.launcher);
            break;
        case TriggerActionKind::GestureStart:
            GestureStart(action.launcher, byMiddleClick);
            break;
        case TriggerActionKind::RecordPreviousForeground:
            RecordPreviousForeground();
            break;
        case TriggerActionKind::ProcessMessages:
            ui::processPendingMessages();
            break;
        case TriggerActionKind::CloseAllOnEscape:
            CloseAllOnEscape();
            break;
        case TriggerActionKind::SetLastShowTime:
            LastShowTime = action.stamp;
            break;
        case TriggerActionKind::SetShownTime:
            state_.ShownTime = action.stamp;
            break;
        case TriggerActionKind::SetShowByMiddleClick:
            byMiddleClick = true;
            break;
        }
    }
}

void TLauncherMainForm::WindowEvent(WPARAM window, LPARAM code) {
    const HWND target = reinterpret_cast<HWND>(window);
    WindowEventFacts facts;
    facts.window = static_cast<WindowId>(window);
    facts.code = static_cast<int>(code);
    facts.mainWindow = reinterpret_cast<WindowId>(hwnd());
    facts.ownedByMainWindow = target && GetWindow(target, GW_OWNER) == hwnd();
    facts.hasParent = target && GetAncestor(target, GA_PARENT) != GetDesktopWindow() &&
                      GetAncestor(target, GA_PARENT) != nullptr;
    facts.waitingForActiveCommand = EnableActiveWaiting;
    facts.placementRunning = ActiveButtonPlacing;
    facts.buttonOptionOn = state_.Settings.onActiveWindowShow;
    // The button's window gets its contents with the active-window button itself.
    facts.buttonExists = false;
    facts.placementPendingForWindow = target && target == placementWaitingFor_;
    facts.activeTrackedWindow = reinterpret_cast<WindowId>(ActiveTrackedWindow);
    switch (respondToWindowEvent(facts)) {
    case WindowEventResponse::Ignore:
        return;
    case WindowEventResponse::PlaceButton: {
        {
            const HWND earlier = std::exchange(placementWaitingFor_, target);
            ui::waitAnswering(kWindowEventSettleMs);
            placementWaitingFor_ = earlier;
        }
        if (GetForegroundWindow() != target)
            return;
        auto pause = Timer1.pause();
        ScopedFlag placing(ActiveButtonPlacing);
        PlaceActiveWindowButton(target);
        return;
    }
    case WindowEventResponse::RemoveButton: {
        ScopedFlag placing(ActiveButtonPlacing);
        if (parts_.activeWindow && parts_.activeWindow->hwnd())
            ShowWindow(parts_.activeWindow->hwnd(), SW_HIDE);
        ActiveTrackedWindow = nullptr;
        return;
    }
    }
}

// The small button on the active window arrives with its own window; until
// then there is nothing to place.
void TLauncherMainForm::PlaceActiveWindowButton(HWND) {}

} // namespace kelvo
