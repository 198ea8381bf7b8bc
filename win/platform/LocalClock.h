#pragma once
// The local date and time as the data files count it. Every local date-time
// the program uses comes from localNow, so that a test run can move the
// program's clock with the environment variable KELVO_CLOCK_OFFSET_SECONDS (a
// signed number of seconds added to the system's local time) and see
// schedules fall due without waiting for the real hour.
#include "portable/storage/DateTime.h"

#include <cstdint>

namespace kelvo {

inline constexpr const wchar_t* kClockOffsetVariable = L"KELVO_CLOCK_OFFSET_SECONDS";

DateTime localNow();
// The seconds localNow runs ahead of the system's clock (negative: behind);
// 0 unless the environment sets it.
std::int64_t localClockOffsetSeconds();
// The system's local time for an instant of the program's clock, for the few
// calls that hand a time to the system (the wake timer).
DateTime toSystemLocalTime(DateTime programTime);

} // namespace kelvo
