// The main cycle: the gate, then the phases of every tick in their
// fixed order. Each phase asks the cycle's decisions (portable, tested
// without windows) and carries the answer out; a phase with nothing to do
// returns before it looks at any window.
#include "win/mainwindow/LauncherMainForm.h"

#include "portable/base/AppText.h"
#include "portable/launching/WindowAttach.h"
#include "portable/storage/FileIO.h"
#include "win/auxiliary/HintForm.h"
#include "win/dialogs/LauncherSetScheduleForm.h"
#include "win/dialogs/LauncherSetteiForm.h"
#include "win/launchers/ButtonForm.h"
#include "win/platform/CycleStamp.h"
#include "win/platform/Foreground.h"
#include "win/platform/LocalClock.h"
#include "win/platform/Processes.h"
#include "win/platform/TaskbarButtons.h"
#include "win/platform/TopLevelWindows.h"
#include "win/services/PowerScheduleService.h"

#include <mmsystem.h>

#include <optional>

namespace kelvo {

void TLauncherMainForm::Timer1Timer() {
    if (!gate_.admit(timeGetTime(), forms().readiness()))
        return;
    try {
        if (!startUpWorkDone_)
            RunStartUpWork();
        GrowListPhase();
        TriggerPhase();
        RisePhase();
        ShowTimeoutPhase();
        ResumePhase();
        ItemSchedulePhase();
        PowerSchedulePhase();
        StartupProgramsPhase();
        IgnoredClickPhase();
        TrackedAppsPhase();
        ScheduleDialogClosePhase();
        AutoHidePhase();
        IdleListPhase();
        TaskbarPhase();
        ButtonPicturePhase();
        AttachWindowPhase();
        HintTimeoutPhase();
    } catch (...) {
        gate_.noteError(timeGetTime());
    }
    ChooseCyclePace();
}

void TLauncherMainForm::NoteInput() {
    lastInputTime_ = win::stampNow();
    if (cyclePace_ == CyclePace::Resting) {
        cyclePace_ = CyclePace::Brisk;
        Timer1.setInterval(tickIntervalMs(cyclePace_));
    }
}

void TLauncherMainForm::ChooseCyclePace() {
    CycleActivity activity;
    activity.now = timeGetTime();
    activity.lastInputTime = lastInputTime_;
    activity.gestureInProgress = gestureInProgress(Trigger) || heldInput_.anyHeld();
    activity.motionRunning =
        Rise.running() || state_.ListGrowing || state_.ListGrowTime != 0 || AnyIconHover();
    activity.timeoutPending =
        LastShowTime != 0 || ItemMenuTime != 0 || state_.BubbleShownTime != 0 ||
        state_.HintShownTime != 0 || state_.ScheduleDialogCloseTime != 0 ||
        idleListCountingDown(activity.now, state_.ListActivityTime) ||
        autoHideCountingDown(activity.now, state_.Settings.afterShowHide, state_.ShownTime,
                             state_.Settings.afterShowHideDelaySeconds) ||
        EnableActiveWaiting || // a short press of Ctrl must not fall between ticks
        startupPlanner_.pending();
    activity.menuOpen = state_.MenuOpen;
    const CyclePace pace = chooseCyclePace(activity);
    if (pace == cyclePace_)
        return;
    cyclePace_ = pace;
    Timer1.setInterval(tickIntervalMs(pace));
}

bool TLauncherMainForm::AnyIconHover() const {
    for (int n = 1; n <= kLauncherCount; ++n)
        if (state_.Launcher(n).IconHover)
            return true;
    return false;
}

bool TLauncherMainForm::AnyTracked() const {
    for (int n = 1; n <= kLauncherCount; ++n)
        if (state_.Launcher(n).Items.RunCount() > 0)
            return true;
    return false;
}

LauncherViews TLauncherMainForm::SnapshotLaunchers() const {
    LauncherViews views{};
    for (int n = 1; n <= kLauncherCount; ++n)
        if (Launcher(n) && Launcher(n)->hwnd())
            views[static_cast<std::size_t>(n - 1)] = Launcher(n)->View();
    return views;
}

CycleFlags TLauncherMainForm::SnapshotFlags() const {
    CycleFlags flags;
    flags.menuOpen = state_.MenuOpen;
    flags.listGrowing = state_.ListGrowing;
    flags.settingsDialogVisible = parts_.settei && parts_.settei->visible();
    flags.scheduleDialogVisible = parts_.schedule && parts_.schedule->visible();
    return flags;
}

void TLauncherMainForm::GrowListPhase() {
    // A growth only begins with the option on; one begun finishes even when
    // the option is turned off meanwhile, or its stamp would keep the cycle
    // brisk for good and the list half unrolled.
    const int n = state_.ListGrowLauncher;
    if (state_.ListGrowTime == 0 || n <= 0)
        return;
    const TimeStamp now = timeGetTime();
    if (elapsedMs(now, state_.ListGrowTime) < static_cast<std::uint32_t>(state_.ListGrowStep))
        return;
    state_.ListGrowTime = now;
    TButtonForm* form = Launcher(n);
    if (form && form->GrowListStep()) {
        state_.StopListGrowth();
        state_.ListActivityTime = now;
    }
}

void TLauncherMainForm::ShowTimeoutPhase() {
    const ShowTimeouts due =
        checkShowTimeouts({timeGetTime(), LastShowTime, state_.BubbleShownTime, Rise.running()});
    if (due.clearLastShowTime)
        LastShowTime = 0;
    if (!due.hideBubbles)
        return;
    state_.BubbleShownTime = 0;
    for (int n = 1; n <= kLauncherCount; ++n)
        if (Launcher(n))
            Launcher(n)->ShowBubble(false);
}

void TLauncherMainForm::IgnoredClickPhase() {
    if (ItemMenuTime == 0)
        return;
    IgnoreClickInput in;
    in.now = timeGetTime();
    in.itemMenuTime = ItemMenuTime;
    for (int n = 1; n <= kLauncherCount; ++n)
        in.ignoreNextClick[static_cast<std::size_t>(n - 1)] = Model(n).IgnoreNextClick;
    const IgnoreClickRelease release = releaseIgnoredClicks(in);
    for (int n = 1; n <= kLauncherCount; ++n)
        if (release.clearFlag[static_cast<std::size_t>(n - 1)])
            Model(n).IgnoreNextClick = false;
    if (release.clearItemMenuTime)
        ItemMenuTime = 0;
}

// A tracked application whose window is gone has ended or replaced its window;
// the refresh tells which. Most ticks find every window in place and stop there.
void TLauncherMainForm::TrackedAppsPhase() {
    std::optional<CycleFlags> flags; // taken once something has vanished
    for (int n = 1; n <= kLauncherCount; ++n) {
        TButtonForm* form = Launcher(n);
        if (!form || Model(n).Items.RunCount() == 0)
            continue;
        const std::vector<int> vanished =
            vanishedTrackedEntries(Model(n).Items, [](WindowHandle window) {
                return IsWindow(reinterpret_cast<HWND>(window)) != FALSE;
            });
        if (vanished.empty())
            continue;
        if (!flags)
            flags = SnapshotFlags();
        if (!mayRefreshTracked(form->View(), *flags))
            continue;
        // From the back, so that forgetting one entry leaves the earlier positions valid.
        for (auto j = vanished.rbegin(); j != vanished.rend(); ++j) {
            auto pause = Timer1.pause();
            form->RefreshTrackedApp(*j);
        }
    }
}

// The taskbar button of a tracked application goes while it is in front. The
// removal (and the folder test it needs) runs once per visit of the
// foreground, not on every tick the application stays there.
void TLauncherMainForm::TaskbarPhase() {
    if (!state_.Settings.hideTaskBarBtn || !AnyTracked())
        return;
    const HWND foreground = GetForegroundWindow();
    if (foreground == taskbarButtonRemovedFrom_)
        return;
    taskbarButtonRemovedFrom_ = nullptr;
    TaskbarUpkeepInput in;
    in.hideTaskbarButtons = true;
    in.foreground = reinterpret_cast<WindowId>(foreground);
    in.tracked = TrackedWindows(0);
    for (TrackedWindow& app : in.tracked)
        if (app.window == in.foreground)
            app.isFolder = fileio::directoryExists(
                Model(app.launcherNo).Items.Items[static_cast<std::size_t>(app.itemIndex)].ExeName);
    if (taskbarButtonToRemove(in)) {
        win::hideTaskbarButton(foreground);
        taskbarButtonRemovedFrom_ = foreground;
    }
}

void TLauncherMainForm::ButtonPicturePhase() {
    for (int n = 1; n <= kLauncherCount; ++n) {
        TButtonForm* form = Launcher(n);
        if (!form || !form->hwnd())
            continue;
        // The strip catches up with icons it could not take while another
        // grew or the running list was refreshed.
        form->KeepStripCurrent();
        if (Model(n).IconHover)
            form->HoverTick();
        if (!form->ButtonVisible())
            continue;
        const LauncherItems& items = Model(n).Items;
        std::vector<bool> oneClick;
        oneClick.reserve(items.Items.size());
        for (const TItemData& item : items.Items)
            oneClick.push_back(item.OneClick);
        ButtonPictureInput in;
        in.view.buttonVisible = true;
        in.view.listVisible = form->ListVisible();
        in.view.rowSelected = form->RowSelected();
        in.oneClickItem = firstOneClickItem(items.JuniNo, oneClick);
        in.iconHoldsPicture = form->IconHoldsPicture();
        const ButtonPictureStep step = decideButtonPicture(in);
        if (step.picture == ButtonPicture::ShowImage && !form->IconVisible())
            form->ShowIconImage();
        else if (step.picture == ButtonPicture::DrawIcon)
            form->ShowOneClickIcon();
    }
}

void TLauncherMainForm::HintTimeoutPhase() {
    if (state_.HintShownTime == 0)
        return;
    HintTimeoutInput in;
    in.now = timeGetTime();
    in.hintShownTime = state_.HintShownTime;
    in.listOrFolderVisible = anyListOrFolderVisible(SnapshotLaunchers());
    if (!hintExpired(in))
        return;
    state_.HintShownTime = 0;
    if (parts_.hint && parts_.hint->hwnd())
        ShowWindow(parts_.hint->hwnd(), SW_HIDE);
}

void TLauncherMainForm::AutoHidePhase() {
    AutoHideInput in;
    in.now = timeGetTime();
    in.enabled = state_.Settings.afterShowHide;
    in.shownTime = state_.ShownTime;
    in.autoHideSeconds = state_.Settings.afterShowHideDelaySeconds;
    if (!in.enabled || in.shownTime == 0)
        return; // nothing to decide: spare the snapshot
    in.flags = SnapshotFlags();
    in.launchers = SnapshotLaunchers();
    if (decideAutoHide(in) != AutoHide::Hide)
        return;
    state_.ShownTime = 0;
    for (int n = 1; n <= kLauncherCount; ++n) {
        if (!Launcher(n))
            continue;
        Launcher(n)->HideList();
        Launcher(n)->HideIconName();
        ShowWindow(Launcher(n)->hwnd(), SW_HIDE);
    }
}

void TLauncherMainForm::IdleListPhase() {
    const TimeStamp now = timeGetTime();
    // Most ticks fall inside the ten seconds; the launcher snapshot (pointer and
    // window queries for all five) is only worth taking once the time is up.
    if (state_.ListActivityTime == 0 || elapsedMs(now, state_.ListActivityTime) < kIdleListMs)
        return;
    IdleListInput in;
    in.now = now;
    in.listActivityTime = state_.ListActivityTime;
    in.flags = SnapshotFlags();
    in.launchers = SnapshotLaunchers();
    const IdleListClose close = decideIdleListClose(in);
    if (close.clearActivityTime)
        state_.ListActivityTime = 0;
    if (close.launcherNo != 0 && Launcher(close.launcherNo))
        Launcher(close.launcherNo)->CloseIdleList();
}

// The item menu's command attaching a running window waits for Ctrl while
// the window meant is in front.
void TLauncherMainForm::AttachWindowPhase() {
    if (!EnableActiveWaiting)
        return;
    TButtonForm* form = Launcher(EnableActiveLauncher);
    // The hook reports either Ctrl key by its own code; the system's state
    // answers when the hook did not see the press.
    const bool ctrl = KeyHeld(VK_CONTROL) || KeyHeld(VK_LCONTROL) || KeyHeld(VK_RCONTROL) ||
                      GetAsyncKeyState(VK_CONTROL) < 0;
    if (form && ctrl) {
        auto pause = Timer1.pause();
        const HWND front = GetForegroundWindow();
        DWORD processId = front ? win::windowProcessId(front) : 0;
        // A window of the program itself is no application to attach.
        if (processId == GetCurrentProcessId())
            processId = 0;
        const std::wstring exe = processId ? win::processImagePath(processId) : std::wstring{};
        if (front && !exe.empty()) {
            win::bringWindowToFront(form->hwnd());
            const int length = GetWindowTextLengthW(front);
            std::wstring title(static_cast<std::size_t>(std::max(length, 0)), L'\0');
            GetWindowTextW(front, title.data(), length + 1);
            MakeLaunchersNotTopmost();
            if (MessageBoxW(form->hwnd(), attachQuestion(exe, title).c_str(), kAppTitle,
                            MB_YESNO | MB_ICONQUESTION) != IDYES) {
                MessageBoxW(form->hwnd(), kAttachRetryMessage, kAppTitle, MB_OK);
                EnableActiveStart = timeGetTime();
                return;
            }
            form->AttachWindow(EnableActiveItem, front, processId, exe);
            EnableActiveWaiting = false;
            return;
        }
    }
    if (attachWaitExpired(timeGetTime(), EnableActiveStart))
        EnableActiveWaiting = false;
}

} // namespace kelvo
