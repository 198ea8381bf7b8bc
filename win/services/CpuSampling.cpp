/*
 * Reads the cumulative idle, kernel and user times of all processors, preferring GetSystemTimes
 * and otherwise summing NtQuerySystemInformation's per-processor records, and turns them into a
 * usage percentage through a CpuUsageSampler. The CpuPercentSource classes let each tick take its
 * figure either from those times or from a file named by an environment variable;
 * cpuPercentSourceForThisRun makes that choice.
 */
#include "win/services/CpuSampling.h"

#include "portable/storage/FileIO.h"
#include "portable/storage/IntegerText.h"
#include "portable/storage/ZuStringList.h"
#include "win/platform/Environment.h"

#include <windows.h>

#include <vector>

namespace kelvo {
namespace {

constexpr ULONG kSystemProcessorPerformanceInformation = 8;

// One element per processor as the system fills it; kernel time includes idle
// time, like GetSystemTimes.
struct ProcessorPerformance {
    // The fields and their order must match the record the system fills, because the returned byte
    // count is divided by this struct's size to count processors.
    LARGE_INTEGER IdleTime;
    LARGE_INTEGER KernelTime;
    LARGE_INTEGER UserTime;
    LARGE_INTEGER Reserved1[2];
    ULONG Reserved2;
};

using NtQuerySystemInformationFn = LONG(WINAPI*)(ULONG, void*, ULONG, ULONG*);

// FILETIME splits one 64-bit count of 100-nanosecond units into two halves; for example high 1 and
// low 5 give 4294967301.
std::int64_t ticksOf(const FILETIME& t) {
    return static_cast<std::int64_t>((static_cast<std::uint64_t>(t.dwHighDateTime) << 32) |
                                     t.dwLowDateTime);
}

NtQuerySystemInformationFn ntQuerySystemInformation() {
    const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    if (!ntdll)
        return nullptr;
    // Looked up by name at run time, so a missing export gives null rather than a load failure.
    return reinterpret_cast<NtQuerySystemInformationFn>(
        reinterpret_cast<void*>(GetProcAddress(ntdll, "NtQuerySystemInformation")));
}

} // namespace

std::optional<CpuTimes> readSystemTimes() {
    FILETIME idle{}, kernel{}, user{};
    if (!GetSystemTimes(&idle, &kernel, &user))
        return std::nullopt;
    return CpuTimes{ticksOf(idle), ticksOf(kernel), ticksOf(user)};
}

std::optional<CpuTimes> readProcessorPerformanceTimes() {
    const NtQuerySystemInformationFn query = ntQuerySystemInformation();
    SYSTEM_INFO info{};
    GetSystemInfo(&info);
    if (!query || info.dwNumberOfProcessors == 0)
        return std::nullopt;
    // One record per logical processor reported by GetSystemInfo, and the query is given the
    // buffer's size in bytes.
    std::vector<ProcessorPerformance> processors(info.dwNumberOfProcessors);
    ULONG returned = 0;
    const ULONG size = static_cast<ULONG>(processors.size() * sizeof(ProcessorPerformance));
    // A negative NTSTATUS is a failure.
    if (query(kSystemProcessorPerformanceInformation, processors.data(), size, &returned) < 0)
        return std::nullopt;
    // Only the records actually filled are summed: the number of returned bytes divided by the
    // record size.
    processors.resize(returned / sizeof(ProcessorPerformance));
    if (processors.empty())
        return std::nullopt;
    CpuTimes total;
    for (const ProcessorPerformance& p : processors) {
        total.idle += p.IdleTime.QuadPart;
        total.kernel += p.KernelTime.QuadPart;
        total.user += p.UserTime.QuadPart;
    }
    return total;
}

std::optional<CpuTimes> readCpuTimes() {
    if (auto times = readSystemTimes())
        return times;
    return readProcessorPerformanceTimes();
}

std::uint8_t sampleCpuUsage(CpuUsageSampler& sampler) {
    const std::optional<CpuTimes> times = readCpuTimes();
    // Without times the sampler is never called, so its previous sample stays as the start of the
    // next interval.
    return times ? sampler.sample(*times) : 0;
}

namespace {

class SystemCpuPercentSource final : public CpuPercentSource {
  public:
    CpuSample sample() override {
        const std::optional<CpuTimes> times = readCpuTimes();
        if (!times)
            return {true, std::nullopt};
        // The first sample only marks the start of the first interval.
        const bool hadPrevious = sampler_.hasPrevious();
        const std::uint8_t percent = sampler_.sample(*times);
        return {false, hadPrevious ? std::optional<std::uint8_t>(percent) : std::nullopt};
    }

  private:
    CpuUsageSampler sampler_;
};

class FileCpuPercentSource final : public CpuPercentSource {
  public:
    explicit FileCpuPercentSource(std::wstring file) : file_(std::move(file)) {}
    CpuSample sample() override {
        const std::optional<std::string> bytes = fileio::readFile(file_);
        if (!bytes)
            return {true, std::nullopt};
        // A number is plain ASCII: its bytes are its characters.
        const std::wstring text(bytes->begin(), bytes->end());
        // A plus sign is refused, so "+5" fails the sample, and "101" or "-1" fail the range check
        // below.
        const std::optional<int> percent = parseDecimalInt32(ZuTrim(text), PlusSign::Refused);
        if (!percent || *percent < 0 || *percent > 100)
            return {true, std::nullopt};
        return {false, static_cast<std::uint8_t>(*percent)};
    }

  private:
    std::wstring file_;
};

} // namespace

std::unique_ptr<CpuPercentSource> systemCpuPercentSource() {
    return std::make_unique<SystemCpuPercentSource>();
}

std::unique_ptr<CpuPercentSource> fileCpuPercentSource(std::wstring file) {
    return std::make_unique<FileCpuPercentSource>(std::move(file));
}

std::unique_ptr<CpuPercentSource> cpuPercentSourceForThisRun() {
    std::wstring file = win::environmentValue(kCpuPercentFileVariable);
    // An empty value selects the system's processor times.
    if (!file.empty())
        return fileCpuPercentSource(std::move(file));
    return systemCpuPercentSource();
}

} // namespace kelvo
