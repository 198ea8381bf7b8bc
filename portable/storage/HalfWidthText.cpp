/*
 * Folds full-width characters to ASCII and reads a positive pixel shift from text trimmed of
 * spaces.
 */
#include "portable/storage/HalfWidthText.h"

#include "portable/storage/IntegerText.h"

namespace kelvo {
namespace {

constexpr wchar_t kFullWidthFirst = 0xFF01, kFullWidthLast = 0xFF5E;
// Example: '１' (0xFF11) minus 0xFEE0 gives '1' (0x31).
constexpr wchar_t kFullWidthOffset = 0xFF01 - 0x21;
constexpr wchar_t kIdeographicSpace = 0x3000;

} // namespace

std::wstring toHalfWidth(std::wstring_view text) {
    std::wstring folded(text);
    for (wchar_t& c : folded) {
        if (c >= kFullWidthFirst && c <= kFullWidthLast)
            c = static_cast<wchar_t>(c - kFullWidthOffset);
        else if (c == kIdeographicSpace)
            c = L' ';
    }
    return folded;
}

int parseButtonShift(std::wstring_view text) {
    const auto first = text.find_first_not_of(L' ');
    const auto last = text.find_last_not_of(L' ');
    if (first == std::wstring_view::npos)
        return 0;
    const auto value = parseDecimalInt32(text.substr(first, last - first + 1), PlusSign::Accepted);
    // A failed parse, zero or a negative value all give 0.
    return value && *value > 0 ? *value : 0;
}

} // namespace kelvo
