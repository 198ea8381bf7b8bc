#include "portable/launching/AppClosing.h"

namespace kelvo {

AppCloseOutcome appCloseOutcome(const AppCloseFacts& facts) {
    // A window that went away before the close began needs no close and is
    // no failure: there is nothing left to follow.
    if (!facts.windowExisted)
        return AppCloseOutcome::StopFollowing;
    if (facts.endedOnRequest)
        return AppCloseOutcome::Closed;
    if (!facts.userAgreedToEnd)
        return AppCloseOutcome::StopFollowing;
    return facts.endedAfterTermination ? AppCloseOutcome::Closed : AppCloseOutcome::Failed;
}

} // namespace kelvo
