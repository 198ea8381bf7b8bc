#include "win/platform/LocalClock.h"

#include "portable/storage/IntegerText.h"
#include "win/platform/Environment.h"

#include <windows.h>

namespace kelvo {
namespace {

constexpr double kSecondsPerDay = 86400.0;

} // namespace

// Read at every call, which costs no system round trip: a test can then set
// it in its own process as well.
std::int64_t localClockOffsetSeconds() {
    const std::wstring text = win::environmentValue(kClockOffsetVariable);
    return parseDecimalInt32(text, PlusSign::Accepted).value_or(0);
}

DateTime localNow() {
    SYSTEMTIME t{};
    GetLocalTime(&t);
    const DateParts parts{t.wYear,   t.wMonth,  t.wDay,         t.wHour,
                          t.wMinute, t.wSecond, t.wMilliseconds};
    const DateTime now = encodeDateTime(parts).value_or(0);
    const std::int64_t offset = localClockOffsetSeconds();
    return offset == 0 ? now : now + static_cast<double>(offset) / kSecondsPerDay;
}

DateTime toSystemLocalTime(DateTime programTime) {
    const std::int64_t offset = localClockOffsetSeconds();
    return offset == 0 ? programTime : programTime - static_cast<double>(offset) / kSecondsPerDay;
}

} // namespace kelvo
