/*
 * Reduces one tick's activity snapshot to a pace: brisk when any flag is set or input is recent,
 * resting otherwise.
 */
#include "portable/cycle/CyclePace.h"

namespace kelvo {

CyclePace chooseCyclePace(const CycleActivity& activity) {
    // A zero stamp means no input yet; input 2999 ms old keeps the pace brisk, input 3000 ms old
    // does not.
    const bool recentInput = activity.lastInputTime != 0 &&
                             elapsedMs(activity.now, activity.lastInputTime) < kQuietBeforeRestMs;
    const bool busy = recentInput || activity.gestureInProgress || activity.motionRunning ||
                      activity.timeoutPending || activity.menuOpen;
    return busy ? CyclePace::Brisk : CyclePace::Resting;
}

} // namespace kelvo
