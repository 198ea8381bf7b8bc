/*
 * Case folding of single UTF-16 characters, and a case-insensitive equality of names built on it.
 */
#include "portable/base/TextCompare.h"

#include <cwctype>

namespace kelvo {

wchar_t foldCase(wchar_t c) {
    // ASCII is folded by hand; only other characters go through towlower, which follows the
    // current C locale.
    if (c < 0x80)
        return (c >= L'A' && c <= L'Z') ? static_cast<wchar_t>(c + (L'a' - L'A')) : c;
    return static_cast<wchar_t>(std::towlower(static_cast<std::wint_t>(c)));
}

wchar_t lowerCaseInCp932(wchar_t c) {
    // These capitals sit 0x20 below their small letters, so 0x41 becomes 0x61 and 0xFF21 becomes
    // 0xFF41.
    if ((c >= L'A' && c <= L'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7) ||
        (c >= 0x391 && c <= 0x3A9 && c != 0x3A2) || (c >= 0x410 && c <= 0x42F) ||
        (c >= 0xFF21 && c <= 0xFF3A)) // full-width Latin
        return static_cast<wchar_t>(c + 0x20);
    // This block sits 0x50 below its small forms, so 0x401 becomes 0x451.
    if (c >= 0x400 && c <= 0x40F)
        return static_cast<wchar_t>(c + 0x50);
    return c;
}

bool sameTextIgnoringCase(std::wstring_view a, std::wstring_view b) {
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (foldCase(a[i]) != foldCase(b[i]))
            return false;
    return true;
}

} // namespace kelvo
