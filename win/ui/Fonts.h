#pragma once
// Fonts and text measurement shared by every window.
#include "portable/layout/FontStyle.h"
#include "win/platform/Handles.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace kelvo::ui {

win::UniqueFont createFont(const FontSpec& spec);

// The width of a single line of text in a font, as drawn on `window`'s screen.
int textWidth(HWND window, HFONT font, std::wstring_view text);
// The height of a line of the font.
int lineHeight(HWND window, HFONT font);

} // namespace kelvo::ui
