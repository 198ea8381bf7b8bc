/*
 * Turns the facts gathered when the tray menu opens into a menu state. The per-launcher captions
 * and the show and hide entries are always filled. The entries for followed applications are
 * decided only while the launchers are not busy; otherwise they are left unset.
 */
#include "portable/menus/TrayMenuRules.h"

namespace kelvo {
namespace {

// A launcher following no application counts as minimised: there is nothing
// left to minimise.
bool allMinimised(const LauncherMenuFacts& launcher) {
    return launcher.minimisedApps >= launcher.trackedApps;
}

} // namespace

TrayMenuState trayMenuState(const TrayMenuFacts& facts) {
    TrayMenuState state;
    // A context outside 1..kLauncherCount counts as the tray (0), so context - 1 below is always a
    // valid index.
    const int context = facts.contextLauncher >= 1 && facts.contextLauncher <= kLauncherCount
                            ? facts.contextLauncher
                            : 0;
    state.defaultHideEntry = context;
    // Start-up stays enabled unless both the shortcut exists and the programs are listed.
    state.startUpEnabled = !(facts.startupShortcutExists && facts.startupProgramsListed);
    state.itemSortEnabled = context > 0;
    if (context > 0)
        state.checkedSortMode = facts.launchers[static_cast<std::size_t>(context - 1)].sortMode;

    bool allVisible = true, anyVisible = false, anyNotMinimised = false;
    int trackedTotal = 0;
    for (int n = 1; n <= kLauncherCount; ++n) {
        const auto i = static_cast<std::size_t>(n - 1);
        const LauncherMenuFacts& launcher = facts.launchers[i];
        // For launcher 3 with the caption "Work", this gives "Work(&3)".
        state.launcherCaptions[i] = launcher.nameCaption + L"(&" + std::to_wstring(n) + L")";
        state.hideEnabled[i] = launcher.windowVisible;
        // Show is offered only for a launcher the user shows whose window is hidden.
        state.showEnabled[i] = launcher.displayed && !launcher.windowVisible;
        allVisible = allVisible && launcher.windowVisible;
        anyVisible = anyVisible || launcher.windowVisible;
        anyNotMinimised = anyNotMinimised || !allMinimised(launcher);
        trackedTotal += launcher.trackedApps;
    }
    // While busy, appEntries stays empty, so the menu keeps those entries as they stand.
    if (facts.launchersBusy)
        return state;
    AppEntriesState apps;
    apps.showAll = !allVisible;
    apps.hideAll = anyVisible;
    apps.minimizeAll = anyNotMinimised;
    // Close-all needs at least one followed application across all launchers.
    apps.closeAll = trackedTotal > 0;
    if (context > 0) {
        const LauncherMenuFacts& launcher = facts.launchers[static_cast<std::size_t>(context - 1)];
        apps.minimizeThisButton = !allMinimised(launcher);
        apps.closeThisButton = launcher.trackedApps > 0;
    }
    state.appEntries = apps;
    return state;
}

} // namespace kelvo
