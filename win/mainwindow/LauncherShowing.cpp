// Showing, hiding and moving the launcher windows: all at home, one alone near
// the pointer, one rising to a click, and back home again. The arithmetic is
// the placement and motion logic's; this file applies it to the windows.
#include "win/mainwindow/LauncherMainForm.h"

#include "portable/layout/LauncherPlacement.h"
#include "portable/layout/LauncherShowRules.h"
#include "win/auxiliary/HintForm.h"
#include "win/launchers/ButtonForm.h"
#include "win/platform/CycleStamp.h"
#include "win/platform/Foreground.h"
#include "win/ui/MessageLoop.h"

#include <mmsystem.h>

namespace kelvo {
namespace {

// Shows, hides and moves the launcher windows. Each method gathers window and model facts into an
// input struct and hands it to a placement or rule function such as placeNearPointer, startRise,
// planReturnAllHome, onDeactivation or arrangeLaunchers. It then applies the returned frames,
// flags or steps to the windows. Model(n).Displaced, ShownAway and Monitor record a show away from
// home, and MoveHome with ReturnHome undo it. The rising show is split in two: ShowLauncherAtClick
// stores a motion in Rise, and each RisePhase call advances it until it finishes and opens the
// list.
Rect rectOf(const RECT& r) {
    return {r.left, r.top, r.right, r.bottom};
}

// A monitor's full rectangle, its work area without the taskbar, and its handle kept as the
// launcher's Monitor.
struct MonitorAreas {
    Rect monitor;
    Rect workArea;
    MonitorId handle = 0;
};

MonitorAreas monitorAt(POINT at) {
    // MONITOR_DEFAULTTONEAREST gives a monitor even for a point that lies off every screen.
    const HMONITOR monitor = MonitorFromPoint(at, MONITOR_DEFAULTTONEAREST);
    MONITORINFO info{};
    // cbSize must be filled in before GetMonitorInfoW is called.
    info.cbSize = sizeof(info);
    GetMonitorInfoW(monitor, &info);
    return {rectOf(info.rcMonitor), rectOf(info.rcWork), reinterpret_cast<MonitorId>(monitor)};
}

void bringToTopWithoutStaying(HWND window) {
    // Topmost and back: the window comes to the top of the z-order without
    // staying above everything the user opens next.
    SetWindowPos(window, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    SetWindowPos(window, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

} // namespace

// True only for a number in range, enabled in the settings and with a window. The range check
// comes first because Launcher(n) indexes the array unchecked. For example, n = 0 gives false
// without any lookup.
bool TLauncherMainForm::LauncherDisplayed(int n) const {
    return n >= 1 && n <= kLauncherCount && state_.Settings.launcherHyoji[n - 1] && Launcher(n) &&
           Launcher(n)->hwnd();
}

// Moves to HomeLeft and HomeTop and keeps the size and z-order. The callers make sure the launcher
// window exists.
void TLauncherMainForm::MoveHome(int n) {
    SetWindowPos(Launcher(n)->hwnd(), nullptr, Model(n).HomeLeft, Model(n).HomeTop, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void TLauncherMainForm::ShowAllLaunchers() {
    for (int n = 1; n <= kLauncherCount; ++n) {
        if (!LauncherDisplayed(n))
            continue;
        TButtonForm* form = Launcher(n);
        form->HideList();
        MoveHome(n);
        if (Model(n).AwayFromHome())
            form->ReturnHome();
        // Pending messages are handled so the restored layout paints before the window appears.
        ui::processPendingMessages();
        ShowWindow(form->hwnd(), SW_SHOWNOACTIVATE);
        bringToTopWithoutStaying(form->hwnd());
        // ShownTime is stamped only when hiding after a show is on.
        if (state_.Settings.afterShowHide)
            state_.ShownTime = win::stampNow();
    }
}

void TLauncherMainForm::HideOtherLaunchers(int shown) {
    LauncherStates states{};
    for (int n = 1; n <= kLauncherCount; ++n) {
        states[n - 1].displayed = LauncherDisplayed(n);
        // A launcher counts as visible only if it is also displayed. launchersHiddenForShow picks
        // which launchers to hide, and each loses its list before its window.
        states[n - 1].visible = states[n - 1].displayed && IsWindowVisible(Launcher(n)->hwnd());
        states[n - 1].displaced = Model(n).Displaced;
    }
    for (int n : launchersHiddenForShow(shown, state_.ListGrowing, states)) {
        Launcher(n)->HideList();
        ShowWindow(Launcher(n)->hwnd(), SW_HIDE);
    }
}

void TLauncherMainForm::CloseAllOnEscape() {
    LauncherStates states{};
    for (int n = 1; n <= kLauncherCount; ++n) {
        states[n - 1].displayed = LauncherDisplayed(n);
        // Unlike HideOtherLaunchers, visibility here counts any launcher window, and displaced
        // means away from home. Each close that closeAllOnEscape returns says whether the launcher
        // must also be restored home.
        states[n - 1].visible = Launcher(n) && IsWindowVisible(Launcher(n)->hwnd());
        states[n - 1].displaced = Model(n).AwayFromHome();
    }
    for (const LauncherClose& close :
         closeAllOnEscape(state_.Settings.mainKeyCode, KeyHeld(VK_ESCAPE), states)) {
        TButtonForm* form = Launcher(close.launcherNo);
        form->HideList();
        form->HideIconName();
        ShowWindow(form->hwnd(), SW_HIDE);
        if (close.restoreHome)
            form->ReturnHome();
    }
}

void TLauncherMainForm::ShowLauncher(int n, int tapCount) {
    if (!LauncherDisplayed(n))
        return;
    TButtonForm* form = Launcher(n);
    ShowRequest request;
    request.launcherNo = n;
    request.tapCount = tapCount;
    request.mainKeyHeld = KeyHeld(state_.Settings.mainKeyCode);
    // True if any digit key from 1 to kLauncherCount is held, on the main row or the keypad. For
    // example, d = 3 checks '3' and VK_NUMPAD3. The 0 key is never checked.
    for (int d = 1; d <= kLauncherCount; ++d)
        request.digitHeld = request.digitHeld || KeyHeld('0' + d) || KeyHeld(VK_NUMPAD0 + d);
    request.nearMouse = state_.Settings.showButtonNearMouse;
    // Near the pointer, the frame comes from the monitor under the cursor. The model records the
    // show away from home so that a later return knows to undo it.
    if (showsNearPointer(request)) {
        POINT at{};
        GetCursorPos(&at);
        const MonitorAreas areas = monitorAt(at);
        PointerShowInput in;
        in.pointer = {at.x, at.y};
        in.monitor = areas.monitor;
        in.workArea = areas.workArea;
        in.mode = PositionMode();
        in.frame = form->CaptureFrame();
        const PointerShow show = placeNearPointer(in);
        form->ApplyFrame(show.frame);
        Model(n).Displaced = show.displaced;
        Model(n).ShownAway = true;
        Model(n).Monitor = areas.handle;
        form->LayOut();
        ui::processPendingMessages();
    } else if (Model(n).AwayFromHome()) {
        form->ReturnHome();
    }
    ShowWindow(form->hwnd(), SW_SHOWNOACTIVATE);
    if (state_.Settings.afterShowHide)
        state_.ShownTime = win::stampNow();
    // Kept topmost after the show. MakeLaunchersNotTopmost and RestoreLaunchersAfterLaunch later
    // take that away.
    SetWindowPos(form->hwnd(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    OpenListAfterShow(n);
}

// The list opens where the launcher has no running applications to show in
// their strip instead; either way the launcher takes the foreground.
void TLauncherMainForm::OpenListAfterShow(int n) {
    TButtonForm* form = Launcher(n);
    ListOpenInput in;
    in.hasItems = Model(n).Items.ItemCount() > 0;
    in.tracksRunning = Model(n).Items.RunCount() > 0;
    in.stripExists = form->HasStripIcons();
    in.growAnimated = state_.Settings.showItemAnime;
    in.growthRunning = state_.ListGrowing;
    // planListOpening decides from the item count, the running count and the strip whether to
    // bring the launcher to the front and whether to open the list.
    const ListOpening opening = planListOpening(in);
    if (opening.bringToFront) {
        ui::processPendingMessages();
        win::bringWindowToFront(form->hwnd());
    }
    if (opening.openList)
        form->OpenList();
}

void TLauncherMainForm::ShowLauncherAtClick(int n) {
    if (!LauncherDisplayed(n))
        return;
    TButtonForm* form = Launcher(n);
    // Holds the cycle's pause for the length of this method, so no tick moves windows while the
    // start frame is set.
    auto pause = Timer1.pause();
    form->HideList();
    ShowWindow(form->hwnd(), SW_SHOWNOACTIVATE);
    SetWindowPos(form->hwnd(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    win::bringWindowToFront(form->hwnd());

    POINT at{};
    GetCursorPos(&at);
    const MonitorAreas areas = monitorAt(at);
    RiseStartInput in;
    in.launcherNo = n;
    in.pointer = {at.x, at.y};
    in.monitor = areas.monitor;
    in.workArea = areas.workArea;
    in.mode = PositionMode();
    in.animate = state_.Settings.anime;
    in.frame = form->CaptureFrame();
    // startRise returns the motion, the starting frame, the displaced flag and whether the bubble
    // shows at the start.
    const RiseStart start = startRise(in);
    Rise = start.motion;
    Model(n).Displaced = start.displaced;
    Model(n).ShownAway = true;
    Model(n).Monitor = areas.handle;
    form->ApplyFrame(start.frame);
    form->ShowBubble(start.showBubble);
    ui::processPendingMessages();
}

void TLauncherMainForm::RisePhase() {
    if (!Rise.running())
        return;
    const int n = Rise.launcherNo;
    // A launcher that is no longer displayed ends the motion here, before any window is touched.
    if (!LauncherDisplayed(n)) {
        Rise = {};
        return;
    }
    TButtonForm* form = Launcher(n);
    RiseTickInput in;
    // timeGetTime counts milliseconds, so the motion follows elapsed time rather than the number
    // of ticks.
    in.now = timeGetTime();
    in.targetListHeight = Model(n).LBTargetHeight;
    const RiseTick tick = advanceRise(Rise, in);
    SetWindowPos(form->hwnd(), nullptr, tick.window.x, tick.window.y, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    if (tick.bubble == BubbleChange::Show)
        form->ShowBubble(true);
    else if (tick.bubble == BubbleChange::Hide)
        form->ShowBubble(false);
    if (!tick.finished)
        return;
    // Only the finished tick takes over LastShowTime and Displaced, lays out, opens the list and
    // places the bubble on the button.
    LastShowTime = tick.lastShowTime;
    Model(n).Displaced = tick.displaced;
    form->LayOut();
    ui::processPendingMessages();
    OpenListAfterShow(n);
    LauncherFrame frame = form->CaptureFrame();
    form->PlaceBubble(bubbleOnButton(frame));
    state_.BubbleShownTime = tick.bubbleShownTime;
    if (state_.Settings.afterShowHide)
        state_.ShownTime = win::stampNow();
}

void TLauncherMainForm::ReturnAllHome() {
    ReturnHomeInput in;
    in.mode = PositionMode();
    in.hideAfterShow = state_.Settings.afterShowHide;
    for (int n = 1; n <= kLauncherCount; ++n) {
        if (!Launcher(n) || !Launcher(n)->hwnd())
            continue;
        // Only launchers with a window fill their slot. The others keep default values for
        // planReturnAllHome.
        ReturnHomeLauncher& l = in.launchers[n - 1];
        TButtonForm* form = Launcher(n);
        l.displayed = LauncherDisplayed(n);
        l.displaced = Model(n).AwayFromHome();
        l.hasItems = Model(n).Items.ItemCount() > 0;
        l.outlinedName = Model(n).NameFuchidori;
        l.tracksRunning = Model(n).Items.RunCount() > 0;
        l.refreshingStrip = Model(n).RefreshBusy;
        l.rowSelected = form->RowSelected();
    }
    bool rearrange = false;
    for (const HomeReturn& step : planReturnAllHome(in)) {
        const int n = step.launcherNo;
        TButtonForm* form = Launcher(n);
        // Any list growth is stopped and the list and name are hidden before the move. Pending
        // messages are handled so the hidden parts are gone before the window moves.
        state_.StopListGrowth(n);
        form->HideList();
        form->HideIconName();
        ui::processPendingMessages();
        MoveHome(n);
        if (step.restoreListAndButton)
            form->ReturnHome();
        rearrange = rearrange || step.rearrange;
        if (step.showButton)
            form->ShowButton();
        if (step.showLabel)
            form->ShowLabel();
        if (step.showNameImage)
            form->ShowNameImage();
        if (step.redrawIcon)
            form->ShowOneClickIcon();
        if (step.showAtBottom) {
            ShowWindow(form->hwnd(), SW_SHOWNOACTIVATE);
            SetWindowPos(form->hwnd(), HWND_BOTTOM, 0, 0, 0, 0,
                         SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        }
        // Moved home again after the restore and show steps, so the window ends at HomeLeft and
        // HomeTop.
        MoveHome(n);
    }
    // The rearrangement runs once, after all steps, if any step asked for it.
    if (rearrange)
        ArrangeLaunchers(PositionMode());
}

void TLauncherMainForm::ApplicationDeactivated() {
    DeactivationInput in;
    in.formsReady =
        forms().readiness().allReady(parts_.hint ? parts_.hint->readySlot() : FormReadiness::kNone);
    in.exitStarted = ExitStarted;
    in.riseRunning = Rise.running();
    in.showKeyHeld = ShowKeyHeld();
    in.suppressOnce = SuppressDeactivation;
    in.launchersBusy = state_.LaunchBusy;
    POINT at{};
    GetCursorPos(&at);
    for (int n = 1; n <= kLauncherCount; ++n) {
        TButtonForm* form = Launcher(n);
        if (!form || !IsWindowVisible(form->hwnd()) || !form->ButtonVisible())
            continue;
        const RECT button = form->ButtonScreenRect();
        const RECT strip = form->StripScreenRect();
        // True if the cursor is over the visible button of any visible launcher, or over its strip
        // while the strip is visible.
        in.pointerOverButtonOrStrip = in.pointerOverButtonOrStrip || PtInRect(&button, at) ||
                                      (form->StripVisible() && PtInRect(&strip, at));
    }
    in.lastShowTime = LastShowTime;
    in.hideAfterShow = state_.Settings.afterShowHide;
    in.shownTime = state_.ShownTime;
    in.suppressOnceMore = SuppressDeactivationOnceMore;
    // onDeactivation picks one action. Each suppression flag is cleared by the deactivation that
    // meets it.
    switch (onDeactivation(in)) {
    case DeactivationAction::None:
        return;
    case DeactivationAction::ClearSuppression:
        SuppressDeactivation = false;
        return;
    case DeactivationAction::ClearSecondSuppression:
        SuppressDeactivationOnceMore = false;
        return;
    case DeactivationAction::ReturnAllHome: {
        auto pause = Timer1.pause();
        ReturnAllHome();
        // After the return home, launchers whose list is hidden lose their row selection.
        for (int n = 1; n <= kLauncherCount; ++n)
            if (Launcher(n) && !Launcher(n)->ListVisible())
                Launcher(n)->DeselectAll();
        ui::processPendingMessages();
        return;
    }
    }
}

void TLauncherMainForm::DisplayChanged() {
    DisplayChangeInput in;
    in.startScreenWidth = StartScreenWidth;
    in.startScreenHeight = StartScreenHeight;
    in.monitorCount = GetSystemMetrics(SM_CMONITORS);
    in.storedMode = state_.Settings.positionMode;
    // onDisplayChange decides from the start size, the monitor count and the stored mode whether
    // anything happens and whether to rearrange.
    const DisplayChange change = onDisplayChange(in);
    if (!change.proceeds)
        return;
    auto pause = Timer1.pause();
    // Other programs move their windows after a display change too; the
    // launchers are placed once the desktop has settled.
    ui::waitAnswering(kDisplaySettleMs);
    // The new size becomes the reference for the next display change.
    StartScreenWidth = GetSystemMetrics(SM_CXSCREEN);
    StartScreenHeight = GetSystemMetrics(SM_CYSCREEN);
    if (change.arranges)
        ArrangeLaunchers(change.mode);
}

void TLauncherMainForm::ArrangeLaunchers(int mode) {
    ArrangeInput in;
    in.mode = mode;
    in.launcher1Displaced = Model(1).Displaced;
    RECT work{};
    // SPI_GETWORKAREA gives the work area of the primary monitor.
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    in.workArea = rectOf(work);
    in.screenWidth = GetSystemMetrics(SM_CXSCREEN);
    in.screenHeight = GetSystemMetrics(SM_CYSCREEN);
    if (Launcher(1))
        in.launcher1ButtonHeight = Launcher(1)->CaptureFrame().button.height;
    std::vector<TButtonForm*> shown;
    for (int n = 1; n <= kLauncherCount; ++n) {
        TButtonForm* form = Launcher(n);
        if (!state_.Settings.launcherHyoji[n - 1] || !form || !form->hwnd())
            continue;
        shown.push_back(form);
        ArrangedLauncher launcher;
        launcher.launcherNo = n;
        launcher.frame = form->CaptureFrame();
        launcher.savedListHeight = Model(n).LBHeight;
        launcher.outlinedName = Model(n).NameFuchidori;
        in.launchers.push_back(launcher);
    }
    const Arrangement arrangement = arrangeLaunchers(in);
    if (!arrangement.applies)
        return;
    // shown and in.launchers are filled in the same order, so frames[k] belongs to shown[k]. Each
    // arranged launcher then counts as at home.
    for (std::size_t k = 0; k < shown.size(); ++k) {
        shown[k]->ApplyFrame(arrangement.frames[k]);
        Model(shown[k]->LauncherNo).Displaced = false;
        Model(shown[k]->LauncherNo).ShownAway = false;
        shown[k]->LayOut();
    }
}

void TLauncherMainForm::SettingChanged(WPARAM setting) {
    // onSettingChange gives a mode only when the changed setting calls for a new arrangement.
    // Otherwise nothing happens.
    if (std::optional<int> mode =
            onSettingChange(static_cast<unsigned>(setting), state_.Settings.positionMode))
        ArrangeLaunchers(*mode);
}

} // namespace kelvo
