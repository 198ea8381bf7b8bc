#pragma once
// How the INI engine reads names and values: blanks trimmed, letter case
// folded as the platform's case-insensitive comparison folds it, quotes
// around a value dropped, integers in the forms the platform reads.
#include <optional>
#include <string>
#include <string_view>

namespace kelvo::initext {

inline constexpr const char* kNewLine = "\r\n";

std::wstring_view trimBlanks(std::wstring_view text);
// The form in which section and key names are compared.
std::wstring nameKey(std::wstring_view name);
// Whether a trimmed name has the name key `key`, without building its own.
bool hasNameKey(std::wstring_view name, std::wstring_view key);
// Two spellings of one path share their state. Windows file names ignore case
// and accept either slash; elsewhere the path is taken as it is written.
std::wstring pathKey(const std::wstring& path);
// One pair of matching quotes around a value is not part of it.
std::wstring_view stripQuotes(std::wstring_view value);
// A value is one line: a line break inside it would split the entry.
std::wstring oneLine(std::wstring_view value);
// Decimal with an optional minus, or up to eight hex digits after "$" or "0x"
// taken as a 32-bit pattern (so "$FFFFFFFF" is -1). Anything else is nothing.
std::optional<int> parseInteger(std::wstring_view text);

} // namespace kelvo::initext
