#pragma once
// The main cycle's millisecond stamps taken from the system clock.
#include "portable/base/CycleClock.h"

#include <windows.h>

#include <mmsystem.h>

namespace kelvo::win {

// Now as a stamp that is set: 0 means "not set" to every reader, so the one
// millisecond in 49.7 days at which the clock reads 0 counts as 1.
inline TimeStamp stampNow() {
    const TimeStamp now = timeGetTime();
    return now == 0 ? 1 : now;
}

} // namespace kelvo::win
