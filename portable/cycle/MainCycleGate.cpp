/*
 * Admits a tick only after the warm-up, with every window ready and no error in the last pause.
 */
#include "portable/cycle/MainCycleGate.h"

namespace kelvo {

bool MainCycleGate::admit(TimeStamp now, const FormReadiness& forms) {
    // The count stops at 51, so it cannot overflow; the 50th call is the first that can be
    // admitted.
    if (ticks_ <= kWarmUpTicks)
        ++ticks_;
    if (ticks_ < kWarmUpTicks)
        return false;
    if (!forms.allReady())
        return false;
    if (errorTime_ != 0 && elapsedMs(now, errorTime_) < kErrorPauseMs)
        return false;
    return true;
}

} // namespace kelvo
