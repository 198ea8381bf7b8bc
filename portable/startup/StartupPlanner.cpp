#include "portable/startup/StartupPlanner.h"

#include <utility>

namespace kelvo {

StartupPlanner::StartupPlanner(std::vector<StartupProgram> programs)
    : programs_(std::move(programs)) {}

std::optional<StartupProgram> StartupPlanner::due(TimeStamp now) const {
    if (!pending())
        return std::nullopt;
    if (waitForDelay_) {
        const int seconds = programs_[next_].interval;
        const std::uint64_t delayMs = seconds > 0 ? static_cast<std::uint64_t>(seconds) * 1000 : 0;
        // "More than" the delay, as the program before it may need the whole of it.
        if (elapsedMs(now, previousStart_) <= delayMs)
            return std::nullopt;
    }
    return programs_[next_];
}

void StartupPlanner::started(TimeStamp now, bool succeeded) {
    if (!pending())
        return;
    ++next_;
    previousStart_ = now;
    waitForDelay_ = succeeded;
}

} // namespace kelvo
