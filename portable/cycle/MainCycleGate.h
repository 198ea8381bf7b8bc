#pragma once
// Decides whether a tick of the main cycle does any work: not during the
// warm-up after start, not before every window is ready, and not for three
// seconds after a tick failed (so a failing step cannot spin the cycle).
#include "portable/base/CycleClock.h"
#include "portable/cycle/FormReadiness.h"

namespace kelvo {

class MainCycleGate {
  public:
    static constexpr int kWarmUpTicks = 50;
    static constexpr std::uint32_t kErrorPauseMs = 3000;

    // True when the tick at `now` may run its phases.
    bool admit(TimeStamp now, const FormReadiness& forms);
    void noteError(TimeStamp now) { errorTime_ = now == 0 ? 1 : now; }
    int ticks() const { return ticks_; }

  private:
    int ticks_ = 0;
    TimeStamp errorTime_ = 0;
};

} // namespace kelvo
