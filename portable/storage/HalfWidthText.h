#pragma once
// Numbers typed with the input method on: full-width digits, signs and
// letters folded to their half-width forms before they are read.
#include <string>
#include <string_view>

namespace kelvo {

// Every full-width ASCII form (！ to ～) and the ideographic space as its
// half-width character; everything else unchanged.
std::wstring toHalfWidth(std::wstring_view text);

// The shift of the active-window button in pixels as typed (already folded to
// half width): a decimal number, where anything else and a negative number
// count as 0.
int parseButtonShift(std::wstring_view text);

} // namespace kelvo
