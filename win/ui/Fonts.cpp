#include "win/ui/Fonts.h"

namespace kelvo::ui {

win::UniqueFont createFont(const FontSpec& spec) {
    LOGFONTW font{};
    font.lfHeight = -spec.pixelHeight;
    font.lfWeight = spec.bold ? FW_BOLD : FW_NORMAL;
    font.lfItalic = spec.italic ? TRUE : FALSE;
    font.lfUnderline = spec.underline ? TRUE : FALSE;
    font.lfStrikeOut = spec.strikeOut ? TRUE : FALSE;
    font.lfCharSet = DEFAULT_CHARSET;
    font.lfQuality = CLEARTYPE_QUALITY;
    spec.face.copy(font.lfFaceName, LF_FACESIZE - 1);
    return win::UniqueFont(CreateFontIndirectW(&font));
}

int textWidth(HWND window, HFONT font, std::wstring_view text) {
    win::WindowDC dc(window);
    win::ScopedSelectObject select(dc.get(), font);
    SIZE size{};
    GetTextExtentPoint32W(dc.get(), text.data(), static_cast<int>(text.size()), &size);
    return size.cx;
}

int lineHeight(HWND window, HFONT font) {
    win::WindowDC dc(window);
    win::ScopedSelectObject select(dc.get(), font);
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc.get(), &metrics);
    return metrics.tmHeight;
}

} // namespace kelvo::ui
