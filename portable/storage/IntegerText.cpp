/*
 * Turns settings-file digit text into 32-bit integers, refusing any text that does not fit instead
 * of wrapping it.
 */
#include "portable/storage/IntegerText.h"

#include <cstdint>

namespace kelvo {

std::optional<int> parseHexInt32(std::wstring_view digits) {
    // Eight hex digits fill 32 bits exactly, so no shift below loses a digit.
    if (digits.empty() || digits.size() > 8)
        return std::nullopt;
    std::uint32_t value = 0;
    for (wchar_t c : digits) {
        unsigned digit = 0;
        if (c >= L'0' && c <= L'9')
            digit = static_cast<unsigned>(c - L'0');
        else if (c >= L'a' && c <= L'f')
            digit = static_cast<unsigned>(c - L'a' + 10);
        else if (c >= L'A' && c <= L'F')
            digit = static_cast<unsigned>(c - L'A' + 10);
        else
            return std::nullopt;
        value = value << 4 | digit;
    }
    // The unsigned pattern is read as signed: "FFFFFFFF" gives -1 and "80000000" gives the minimum
    // int.
    return static_cast<std::int32_t>(value);
}

std::optional<int> parseDecimalInt32(std::wstring_view text, PlusSign plus) {
    bool negative = false;
    if (!text.empty() && (text[0] == L'-' || (plus == PlusSign::Accepted && text[0] == L'+'))) {
        negative = text[0] == L'-';
        text.remove_prefix(1);
    }
    // A lone sign is not a number.
    if (text.empty())
        return std::nullopt;
    std::int64_t value = 0;
    for (wchar_t c : text) {
        if (c < L'0' || c > L'9')
            return std::nullopt;
        value = value * 10 + (c - L'0');
        // One past the int maximum is let through so that "-2147483648" parses; the 64-bit sum
        // stays small.
        if (value > 2147483648LL)
            return std::nullopt;
    }
    if (negative)
        value = -value;
    // Only an unsigned 2147483648 still fails here.
    if (value > 2147483647LL)
        return std::nullopt;
    return static_cast<int>(value);
}

} // namespace kelvo
