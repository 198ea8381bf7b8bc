/*
 * Stateless decision functions: the window side fills an input struct or passes a few values, and
 * carries out the plan that comes back. Launchers are numbered 1..kLauncherCount and read from
 * their arrays at index number − 1. Every loop walks them in number order, so the returned lists
 * keep that order. No function keeps anything between calls, so the same input always gives the
 * same plan.
 */
#include "portable/layout/LauncherShowRules.h"

#include "portable/layout/LauncherPlacement.h"
#include "portable/layout/ListLayout.h"

namespace kelvo {
namespace {

// Maps a clock reading of 0 to 1, so a stamp written into growTime is never zero; every other
// value passes through unchanged.
TimeStamp stampOf(TimeStamp now) {
    return now == 0 ? 1 : now; // 0 would read as "not set"
}

// A deactivation the user did not cause directly must not tear the
// launchers away: while they are being used, or just after a show.
bool launchersInUse(const DeactivationInput& in) {
    // Either condition means in use, whatever the timed-hide setting: the pointer over a visible
    // button or strip, or any recorded show stamp.
    if (in.pointerOverButtonOrStrip || in.lastShowTime != 0)
        return true;
    // Waiting for the timed hide, which has not been armed yet.
    return in.hideAfterShow && in.shownTime == 0;
}

} // namespace

bool showsNearPointer(const ShowRequest& request) {
    // A key show is a digit held together with the main key, or, with the main key up, a tap count
    // equal to the launcher number (three taps for launcher 3). The active-window button shows
    // near the pointer even without the nearMouse option.
    const bool byKey = (request.digitHeld && request.mainKeyHeld) ||
                       (!request.mainKeyHeld && request.launcherNo == request.tapCount);
    return (byKey && request.nearMouse) || request.byActiveWindowButton;
}

// A launcher without items gets an all-false plan. One that tracks running applications and has
// its strip is only brought to the front, since the strip stands in for the list.
ListOpening planListOpening(const ListOpenInput& in) {
    ListOpening out;
    if (!in.hasItems)
        return out;
    out.bringToFront = true;
    if (in.tracksRunning && in.stripExists)
        return out;
    out.openList = true;
    // A growth already running is not started again, so opening twice does not restart the
    // animation.
    out.startGrowth = in.growAnimated && !in.growthRunning;
    return out;
}

ListGrowth startListGrowth(const ListGrowthInput& in) {
    ListGrowth out;
    // A launcher number of 0 or below leaves the result Ignored, with zero geometry.
    if (in.launcherNo <= 0)
        return out;
    if (!in.timerRunning) {
        out.result = GrowthStart::Cancelled;
        return out;
    }
    out.result = GrowthStart::Started;
    // Growing starts at three rows (60 for an item height of 20); otherwise the list shrinks by
    // one item. Example: a button top of 300 at or below a list top of 100, with a new height of
    // 60, gives a list top of 240.
    out.listHeight = in.growing ? unrollStartHeight(in.itemHeight) : in.listHeight - in.itemHeight;
    // A list above the button keeps its lower edge on the button.
    out.listTop = in.buttonTop >= in.listTop ? in.buttonTop - out.listHeight : in.listTop;
    out.growTime = stampOf(in.now);
    return out;
}

std::vector<LauncherClose> closeAllOnEscape(int mainKeyCode, bool escapeHeld,
                                            const LauncherStates& launchers) {
    std::vector<LauncherClose> closes;
    // Otherwise each visible launcher is listed, and restoreHome copies whether it is displaced.
    if (mainKeyCode == kEscapeKeyCode || !escapeHeld)
        return closes;
    for (int n = 1; n <= kLauncherCount; ++n) {
        const LauncherState& state = launchers[n - 1];
        if (state.visible)
            closes.push_back({n, state.displaced});
    }
    return closes;
}

std::vector<int> launchersHiddenForShow(int shown, bool listGrowing,
                                        const LauncherStates& launchers) {
    std::vector<int> hidden;
    // Every displayed launcher except the shown one is listed, whether or not its window is
    // visible now. A shown number outside 1..kLauncherCount excludes none.
    if (listGrowing)
        return hidden;
    for (int n = 1; n <= kLauncherCount; ++n)
        if (n != shown && launchers[n - 1].displayed)
            hidden.push_back(n);
    return hidden;
}

std::vector<HomeReturn> planReturnAllHome(const ReturnHomeInput& in) {
    // Always exactly kLauncherCount steps. The show flags stay false for a launcher that is not
    // displayed.
    std::vector<HomeReturn> steps;
    for (int n = 1; n <= kLauncherCount; ++n) {
        const ReturnHomeLauncher& launcher = in.launchers[n - 1];
        HomeReturn step;
        step.launcherNo = n;
        step.deselectRows = launcher.hasItems;
        step.restoreListAndButton = launcher.displaced;
        // In free placement mode a displaced launcher is only restored, not rearranged.
        step.rearrange = launcher.displaced && in.mode != kFreePlacementMode;
        if (launcher.displayed) {
            step.showButton = true;
            // Exactly one of the plain label and the outlined name image is shown, chosen by
            // outlinedName.
            step.showLabel = !launcher.outlinedName;
            step.showNameImage = launcher.outlinedName;
            step.showStrip = launcher.tracksRunning && !launcher.refreshingStrip;
            step.redrawIcon = !launcher.rowSelected;
            // With the timed hide on, the launchers stay hidden until called.
            step.showAtBottom = !in.hideAfterShow;
        }
        steps.push_back(step);
    }
    return steps;
}

DeactivationAction onDeactivation(const DeactivationInput& in) {
    // The checks run in order and the first match wins. The first one-shot flag is used up before
    // the busy and in-use checks. The second is used up only after they pass. So a single
    // deactivation clears at most one flag.
    if (!in.formsReady || in.exitStarted || in.riseRunning || in.showKeyHeld)
        return DeactivationAction::None;
    if (in.suppressOnce)
        return DeactivationAction::ClearSuppression;
    if (in.launchersBusy || launchersInUse(in))
        return DeactivationAction::None;
    if (in.suppressOnceMore)
        return DeactivationAction::ClearSecondSuppression;
    if (in.activeWindowButtonBusy)
        return DeactivationAction::None;
    return DeactivationAction::ReturnAllHome;
}

DisplayChange onDisplayChange(const DisplayChangeInput& in) {
    DisplayChange out;
    // Before start-up recorded a screen size there is nothing to compare with.
    if (in.startScreenWidth == 0 || in.startScreenHeight == 0 || in.monitorCount == 0)
        return out;
    out.proceeds = true;
    // The stored mode goes through checkedPlacementMode first. Free placement mode still proceeds
    // to the wait, but it is not arranged.
    out.mode = checkedPlacementMode(in.storedMode);
    out.arranges = out.mode != kFreePlacementMode;
    return out;
}

std::optional<int> onSettingChange(unsigned setting, int storedMode) {
    // Only a work-area change yields a mode. The caller gets it without any free-placement test.
    if (setting != kSettingWorkArea)
        return std::nullopt;
    return checkedPlacementMode(storedMode);
}

} // namespace kelvo
