/*
 * Tests two helpers for typed numbers. toHalfWidth turns full-width ASCII forms and the
 * ideographic space into plain ASCII and leaves everything else alone. parseButtonShift reads a
 * non-negative int.
 */
#include "portable/storage/HalfWidthText.h"

#include <gtest/gtest.h>

#include <vector>

namespace kelvo {
namespace {

TEST(HalfWidthText, FoldsTheFullWidthAsciiFormsOnly) {
    struct Case {
        const wchar_t* typed;
        const wchar_t* folded;
    };
    const std::vector<Case> cases{
        {L"２０", L"20"},       {L"－５", L"-5"},
        {L"ＡＢｚ", L"ABz"},    {L"！～", L"!~"}, // the first and last forms
        {L"\uFF5F", L"\uFF5F"},                   // just after them
        {L"　１", L" 1"},                         // ideographic space
        {L"あ２ア", L"あ2ア"},                    // kana stay
        {L"12", L"12"},         {L"", L""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(toHalfWidth(c.typed), c.folded) << c.folded;
}

TEST(HalfWidthText, ReadsTheButtonShiftAsANonNegativeNumber) {
    struct Case {
        const wchar_t* text;
        int shift;
    };
    // Spaces around the digits and a leading plus are accepted. Anything else gives 0, including a
    // minus, inner spaces or a value past the int range.
    const std::vector<Case> cases{
        {L"20", 20},
        {L"0", 0},
        {L"007", 7},
        {L"+7", 7},
        {L" 12 ", 12},
        {L"", 0},
        {L"   ", 0},
        {L"abc", 0},
        {L"1 2", 0},
        {L"12px", 0},
        {L"-5", 0},
        {L"99999999999", 0}, // beyond the integers
        {L"2147483647", 2147483647},
    };
    for (const Case& c : cases)
        EXPECT_EQ(parseButtonShift(c.text), c.shift) << c.text;
    // Full-width digits must be folded before parsing, and a folded minus still gives 0.
    EXPECT_EQ(parseButtonShift(toHalfWidth(L"２０")), 20);
    EXPECT_EQ(parseButtonShift(toHalfWidth(L"－５")), 0);
}

} // namespace
} // namespace kelvo
