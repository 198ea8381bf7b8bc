// The block reader reads the schedule files straight from their bytes, for
// speed; whatever a file holds (users edit these files by hand), every value
// must read as the commented engine reads it, and nothing may read past the
// bytes.
#include "portable/storage/FileIO.h"
#include "portable/storage/ZuBlockIniFile.h"
#include "portable/storage/ZuMemIniFile.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

namespace {

std::wstring scratchFile() {
    return L"/tmp/kelvo-block-ini-fuzz-" + std::to_wstring(getpid()) + L".ini";
}

bool isAscii(const std::wstring& text) {
    for (wchar_t c : text)
        if (c > 0x7E || c < 0x20)
            return false;
    return !text.empty();
}

std::string narrow(const std::wstring& ascii) {
    return std::string(ascii.begin(), ascii.end());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::wstring path = scratchFile();
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    if (!kelvo::fileio::writeFileAtomic(path, input))
        return 0;
    const kelvo::TZuMemIniFile engine(path);
    const kelvo::TZuBlockIniFile blocks(path);
    for (const std::wstring& section : engine.ReadSections()) {
        const std::vector<std::wstring> keys = engine.ReadSection(section);
        // By name, as the dialog reads one item ...
        const kelvo::TZuIniSectionValues values = blocks.Section(section);
        for (const std::wstring& key : keys) {
            if (values.ReadString(key, L"\x1") != engine.ReadString(section, key, L"\x2"))
                std::abort();
            if (values.ReadInteger(key, -7) != engine.ReadInteger(section, key, -7))
                std::abort();
        }
        // ... and by a table of known names, as the load at start reads them all.
        std::vector<std::wstring> known;
        for (const std::wstring& key : keys)
            if (isAscii(key))
                known.push_back(key);
        const kelvo::TZuIniNameTable table(known);
        kelvo::TZuIniSectionValues indexed;
        blocks.ReadSection(section, table, indexed);
        for (std::size_t i = 0; i < known.size(); ++i) {
            const int expected = engine.ReadInteger(section, known[i], -7);
            if (indexed.ReadInteger(static_cast<std::size_t>(table.IndexOf(narrow(known[i]))),
                                    -7) != expected)
                std::abort();
        }
    }
    return 0;
}
