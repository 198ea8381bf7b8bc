#pragma once
// How often the main cycle ticks. Ten times a second while anything is under
// way: a gesture, a motion, a time-out counting down, a menu, or input in the
// last seconds. Once a tick finds none of that, once a second: a timer that
// fires ten times a second costs a resting program more than everything else
// it does, and the slow tick still finds the pointer at a screen edge, a
// vanished tracked window or a due schedule in time. Input wakes the cycle at
// once, so a gesture never waits for the slow tick.
#include "portable/base/CycleClock.h"

#include <cstdint>

namespace kelvo {

enum class CyclePace { Brisk, Resting };

inline constexpr std::uint32_t kBriskTickMs = 100;
inline constexpr std::uint32_t kRestingTickMs = 1000;
// Input as old as this no longer keeps the cycle brisk.
inline constexpr std::uint32_t kQuietBeforeRestMs = 3000;

// What a tick saw that wants the next ticks soon.
struct CycleActivity {
    TimeStamp now = 0;
    TimeStamp lastInputTime = 0; // last hooked input or window event; 0: none yet
    bool gestureInProgress = false;
    bool motionRunning = false; // the rising button or the unrolling list
    // A show block, bubble, hint, list or hide time-out still counting down.
    bool timeoutPending = false;
    bool menuOpen = false;
};

CyclePace chooseCyclePace(const CycleActivity& activity);

inline std::uint32_t tickIntervalMs(CyclePace pace) {
    return pace == CyclePace::Brisk ? kBriskTickMs : kRestingTickMs;
}

} // namespace kelvo
