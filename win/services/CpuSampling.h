#pragma once
// The machine's cumulative processor times, read from the system, and one
// sample of the total CPU usage taken from them.
#include "portable/schedule/CpuUsage.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace kelvo {

// The times summed over all processors, from GetSystemTimes.
std::optional<CpuTimes> readSystemTimes();
// The same summed from NtQuerySystemInformation's per-processor performance
// figures, for a system whose GetSystemTimes fails.
std::optional<CpuTimes> readProcessorPerformanceTimes();
// Whichever of the two answers first.
std::optional<CpuTimes> readCpuTimes();

// One sample: the usage in percent since the sampler's previous sample, 0 for
// the first one. When the system gives no times the result is 0 and the
// previous sample is kept, so the next one still covers a real interval.
std::uint8_t sampleCpuUsage(CpuUsageSampler& sampler);

// What one tick of the sampling got.
struct CpuSample {
    bool failed = false;                 // no figure could be read this time
    std::optional<std::uint8_t> percent; // a usage over a real interval
};

// Where the ticks take their figures from: the system's processor times, or,
// when the environment variable KELVO_CPU_PERCENT_FILE names a file, the
// number that file holds at each tick, so a test can set the usage the
// program sees and change it while the program runs. A file that cannot be
// read or holds no number from 0 to 100 fails that sample as a failed system
// query would.
inline constexpr const wchar_t* kCpuPercentFileVariable = L"KELVO_CPU_PERCENT_FILE";

class CpuPercentSource {
  public:
    virtual ~CpuPercentSource() = default;
    virtual CpuSample sample() = 0;
};

std::unique_ptr<CpuPercentSource> systemCpuPercentSource();
std::unique_ptr<CpuPercentSource> fileCpuPercentSource(std::wstring file);
std::unique_ptr<CpuPercentSource> cpuPercentSourceForThisRun();

} // namespace kelvo
