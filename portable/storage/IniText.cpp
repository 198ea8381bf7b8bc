#include "portable/storage/IniText.h"

#include "portable/base/TextCompare.h"
#include "portable/storage/IntegerText.h"

#include <algorithm>

namespace kelvo::initext {
namespace {

bool isBlank(wchar_t c) {
    return c == L' ' || c == L'\t' || c == L'\r' || c == L'\v' || c == L'\f';
}

} // namespace

std::wstring_view trimBlanks(std::wstring_view text) {
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

// The form in which section and key names are compared.
std::wstring nameKey(std::wstring_view name) {
    std::wstring key(trimBlanks(name));
    for (wchar_t& c : key)
        c = lowerCaseInCp932(c);
    return key;
}

// Whether a trimmed name has the name key `key`, without building its own.
bool hasNameKey(std::wstring_view name, std::wstring_view key) {
    return name.size() == key.size() &&
           std::equal(name.begin(), name.end(), key.begin(),
                      [](wchar_t c, wchar_t folded) { return lowerCaseInCp932(c) == folded; });
}

// Two spellings of one path share their state. Windows file names ignore case
// and accept either slash; elsewhere the path is taken as it is written.
std::wstring pathKey(const std::wstring& path) {
#ifdef _WIN32
    std::wstring key = path;
    for (wchar_t& c : key)
        c = c == L'/' ? L'\\' : lowerCaseInCp932(c);
    return key;
#else
    return path;
#endif
}

// One pair of matching quotes around a value is not part of it.
std::wstring_view stripQuotes(std::wstring_view value) {
    if (value.size() >= 2 && (value.front() == L'"' || value.front() == L'\'') &&
        value.back() == value.front())
        return value.substr(1, value.size() - 2);
    return value;
}

// A value is one line: a line break inside it would split the entry.
std::wstring oneLine(std::wstring_view value) {
    std::wstring line(value);
    for (wchar_t& c : line) {
        if (c == L'\r' || c == L'\n')
            c = L' ';
    }
    return line;
}

// Decimal with an optional minus, or up to eight hex digits after "$" or "0x"
// taken as a 32-bit pattern (so "$FFFFFFFF" is -1). Anything else is nothing.
std::optional<int> parseInteger(std::wstring_view text) {
    if (!text.empty() && text[0] == L'$')
        return parseHexInt32(text.substr(1));
    if (text.size() > 2 && text[0] == L'0' && (text[1] == L'x' || text[1] == L'X'))
        return parseHexInt32(text.substr(2));
    return parseDecimalInt32(text, PlusSign::Refused);
}

} // namespace kelvo::initext
