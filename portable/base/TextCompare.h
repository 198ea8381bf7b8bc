#pragma once
// Comparisons of names as Windows compares file and INI names: without regard
// to letter case.
#include <string_view>

namespace kelvo {

wchar_t foldCase(wchar_t c);

// Lower case as code page 932 knows it: the Latin letters, ASCII and
// full-width, the Greek and the Cyrillic ones. The case rules of the files
// the program keeps in that code page, and of the lists sorted by name.
wchar_t lowerCaseInCp932(wchar_t c);
bool sameTextIgnoringCase(std::wstring_view a, std::wstring_view b);

} // namespace kelvo
