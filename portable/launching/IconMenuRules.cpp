/*
 * Matches the remembered front window against a running item's application and from that decides
 * the icon menu. foregroundMatch tests, in order, for no usable window, the main window itself, a
 * fixed window, the same process and the same executable. decideIconMenu asks only for a refresh
 * when the window is gone and offers just bring-to-top when it is minimised. Otherwise a match
 * replaces bring-to-top with minimise.
 */
#include "portable/launching/IconMenuRules.h"

#include "portable/base/TextCompare.h"

namespace kelvo {

ForegroundMatch foregroundMatch(const FrontWindow& foreground, const TrackedApp& app) {
    if (foreground.window == 0 || foreground.ownOrDesktop)
        return ForegroundMatch::None;
    if (foreground.window == app.mainWnd)
        return ForegroundMatch::MainWindow;
    // An extra instance was started beside a running one; any other window of
    // the program is the first instance's.
    if (app.windowFixed)
        return ForegroundMatch::None;
    // Both ids must be nonzero to match, so an unknown process never matches a front window whose
    // id is also 0.
    if (app.processId != 0 && foreground.processId == app.processId)
        return ForegroundMatch::SameProcess;
    if (!app.exeFile.empty() && !foreground.imagePath.empty() &&
        sameTextIgnoringCase(foreground.imagePath, app.exeFile))
        return ForegroundMatch::SameProgram;
    return ForegroundMatch::None;
}

IconMenuState decideIconMenu(const IconMenuFacts& facts) {
    IconMenuState s;
    if (!facts.mainWndIsWindow) {
        s.refreshEntry = facts.app.mainWnd != 0 && facts.launcherTracksApps;
        return s;
    }
    s.bringToTop = true;
    if (facts.mainWndMinimised)
        return s;
    s.adopt = foregroundMatch(facts.foreground, facts.app);
    if (s.adopt != ForegroundMatch::None) {
        s.minimise = true;
        s.bringToTop = false;
    }
    return s;
}

} // namespace kelvo
