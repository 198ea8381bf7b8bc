// Times reading every key of an item-sized INI file through IniFile and
// through the system's GetPrivateProfileStringW, which the program's original
// settings code relied on. Run by hand under Wine; prints the cost per read.
#include "common/ItemFileSample.h"
#include "common/TempFolder.h"
#include "portable/storage/FileIO.h"
#include "portable/storage/IniFile.h"
#include "portable/storage/TextCodec.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

using kelvo::testdata::IniKey;

// Timing starts at construction; elapsedSeconds divides the counter ticks since then by the
// counter frequency, so 3,000,000 ticks at 10,000,000 per second give 0.3 seconds.
class Stopwatch {
  public:
    Stopwatch() {
        QueryPerformanceFrequency(&frequency_);
        QueryPerformanceCounter(&start_);
    }
    double elapsedSeconds() const {
        LARGE_INTEGER now;
        QueryPerformanceCounter(&now);
        return static_cast<double>(now.QuadPart - start_.QuadPart) /
               static_cast<double>(frequency_.QuadPart);
    }

  private:
    LARGE_INTEGER frequency_{};
    LARGE_INTEGER start_{};
};

// Returns the characters read, so that both readers can be seen to agree.
std::size_t readWithIniFile(const std::wstring& path, const std::vector<IniKey>& keys) {
    // Each call opens the file once, so every timed pass pays for one opening, while
    // GetPrivateProfileStringW is handed the path again for every key.
    const kelvo::IniFile ini(path);
    std::size_t characters = 0;
    for (const auto& k : keys)
        characters += ini.readString(k.section, k.key, L"").size();
    return characters;
}

std::size_t readWithProfileFunctions(const std::wstring& path, const std::vector<IniKey>& keys) {
    std::size_t characters = 0;
    // The buffer takes 511 characters and a terminator; the function returns the count copied
    // without the terminator, so a longer value would count only as far as it was cut.
    wchar_t value[512];
    for (const auto& k : keys)
        characters += GetPrivateProfileStringW(k.section.c_str(), k.key.c_str(), L"", value,
                                               static_cast<DWORD>(std::size(value)), path.c_str());
    return characters;
}

struct Timing {
    double best = 1e300;
    double median = 0;
    std::size_t characters = 0;
};

// One untimed pass warms the caches and supplies the character count; the timed passes are sorted,
// so with 7 of them the median is index 3, the fourth fastest. Repetitions must be at least one,
// since front and the median index read the sorted vector.
template <typename Read> Timing timeReads(int repetitions, Read read) {
    std::vector<double> seconds;
    Timing timing;
    timing.characters = read(); // warm-up: file cache, code page tables
    for (int i = 0; i < repetitions; ++i) {
        const Stopwatch watch;
        read();
        seconds.push_back(watch.elapsedSeconds());
    }
    std::sort(seconds.begin(), seconds.end());
    timing.best = seconds.front();
    timing.median = seconds[seconds.size() / 2];
    return timing;
}

} // namespace

int main() {
    constexpr int kRepetitions = 7;
    const kelvo::testsupport::TempFolder folder;
    const std::wstring path = folder.file(L"Settei1.ini");
    // The sample is stored as CP932 bytes; GetPrivateProfileStringW decodes a file without a
    // byte-order mark through the ANSI code page, which is why that code page is printed with the
    // results.
    if (!kelvo::fileio::writeFileAtomic(path,
                                        kelvo::toCp932(kelvo::testdata::sampleItemFileText()))) {
        std::fprintf(stderr, "cannot write the sample file\n");
        return 1;
    }
    const std::vector<IniKey> keys = kelvo::testdata::sampleItemKeys();
    // Per-read figures divide a pass by this count: a median of 2 ms over 400 keys gives 2e-3 /
    // 400 * 1e6 = 5 microseconds per read.
    const double reads = static_cast<double>(keys.size());

    const Timing ini = timeReads(kRepetitions, [&] { return readWithIniFile(path, keys); });
    const Timing profile =
        timeReads(kRepetitions, [&] { return readWithProfileFunctions(path, keys); });

    std::printf("%zu reads per pass (%d sections x %zu keys), %d passes each, ANSI code page %u\n",
                keys.size(), kelvo::testdata::kSampleItemCount,
                std::size(kelvo::testdata::kSampleItemKeys), kRepetitions, GetACP());
    std::printf("IniFile (opened once per pass): median %.3f ms per pass, %.3f us per read "
                "(best %.3f us)\n",
                ini.median * 1e3, ini.median / reads * 1e6, ini.best / reads * 1e6);
    std::printf("GetPrivateProfileStringW:       median %.3f ms per pass, %.3f us per read "
                "(best %.3f us)\n",
                profile.median * 1e3, profile.median / reads * 1e6, profile.best / reads * 1e6);
    std::printf("ratio (profile / IniFile, medians): %.1f\n", profile.median / ini.median);
    std::printf("characters read: IniFile %zu, profile functions %zu%s\n", ini.characters,
                profile.characters, ini.characters == profile.characters ? "" : "  (DIFFER)");
    // Exit code 0 when both readers returned the same number of characters, 2 when they differ,
    // and 1 when the sample could not be written.
    return ini.characters == profile.characters ? 0 : 2;
}
