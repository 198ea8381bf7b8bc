#pragma once
// Fonts and text measurement shared by every window.
#include "portable/layout/FontStyle.h"
#include "win/platform/Handles.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kelvo::ui {

win::UniqueFont createFont(const FontSpec& spec);

// The width of a single line of text in a font, as drawn on `window`'s screen.
int textWidth(HWND window, HFONT font, std::wstring_view text);
// The height of a line of the font.
int lineHeight(HWND window, HFONT font);

// The controls of a window shown in the item font's face: each control below
// the window keeps the size, weight and style of the font it has and takes
// the face. The fonts made here live until the next apply replaces them, so a
// window keeps its FaceFonts as long as it lives.
class FaceFonts {
  public:
    void apply(HWND window, const std::wstring& face);

  private:
    HFONT fontFor(const LOGFONTW& look, std::vector<win::UniqueFont>& made);

    std::vector<win::UniqueFont> fonts_;
};

} // namespace kelvo::ui
