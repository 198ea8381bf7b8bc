#pragma once
// Fonts and text measurement shared by every window.
#include "win/platform/Handles.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace kelvo::ui {

struct FontSpec {
    std::wstring face;
    int pixelHeight = 12; // character height, without the internal leading
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
};

// The style bits the program stores with a font: 1 bold, 2 italic,
// 4 underline, 8 strike-out.
FontSpec fontWithStyle(std::wstring face, int pixelHeight, std::uint8_t styleBits);

win::UniqueFont createFont(const FontSpec& spec);

// The width of a single line of text in a font, as drawn on `window`'s screen.
int textWidth(HWND window, HFONT font, std::wstring_view text);
// The height of a line of the font.
int lineHeight(HWND window, HFONT font);

} // namespace kelvo::ui
