/*
 * Builds fonts from a FontSpec and measures text in them. FaceFonts swaps the face name of every
 * control under a window while keeping each control's size and style. apply derives one LOGFONTW
 * per control and lets controls with identical LOGFONTWs share one font through fontFor. It keeps
 * the fonts it made in fonts_, because a control does not take ownership of a font given by
 * WM_SETFONT.
 */
#include "win/ui/Fonts.h"

#include <cstring>

namespace kelvo::ui {

win::UniqueFont createFont(const FontSpec& spec) {
    LOGFONTW font{};
    // A negative height selects the font by character height rather than cell height.
    font.lfHeight = -spec.pixelHeight;
    font.lfWeight = spec.bold ? FW_BOLD : FW_NORMAL;
    font.lfItalic = spec.italic ? TRUE : FALSE;
    font.lfUnderline = spec.underline ? TRUE : FALSE;
    font.lfStrikeOut = spec.strikeOut ? TRUE : FALSE;
    font.lfCharSet = DEFAULT_CHARSET;
    font.lfQuality = CLEARTYPE_QUALITY;
    // At most LF_FACESIZE - 1 characters go into the zeroed array, so the face name stays
    // terminated.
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

namespace {

BOOL CALLBACK collectChild(HWND child, LPARAM list) {
    reinterpret_cast<std::vector<HWND>*>(list)->push_back(child);
    return TRUE;
}

std::vector<HWND> descendantsOf(HWND window) {
    std::vector<HWND> found;
    // EnumChildWindows also visits children of children, so controls inside nested pages get the
    // face too.
    EnumChildWindows(window, &collectChild, reinterpret_cast<LPARAM>(&found));
    return found;
}

} // namespace

// Controls of one size and style share one font.
HFONT FaceFonts::fontFor(const LOGFONTW& look, std::vector<win::UniqueFont>& made) {
    // A linear search that compares whole LOGFONTW structures byte for byte. Both sides start
    // zeroed, so unused name characters compare equal.
    for (const win::UniqueFont& font : made) {
        LOGFONTW existing{};
        if (GetObjectW(font.get(), sizeof(existing), &existing) &&
            std::memcmp(&existing, &look, sizeof(look)) == 0)
            return font.get();
    }
    win::UniqueFont font(CreateFontIndirectW(&look));
    if (!font)
        return nullptr;
    made.push_back(std::move(font));
    return made.back().get();
}

void FaceFonts::apply(HWND window, const std::wstring& face) {
    if (!window || face.empty() || face.size() >= LF_FACESIZE)
        return;
    std::vector<win::UniqueFont> made;
    bool allMade = true;
    for (HWND control : descendantsOf(window)) {
        const auto current = reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0));
        LOGFONTW look{};
        if (!current || !GetObjectW(current, sizeof(look), &look))
            continue; // the system font: nothing to keep but the face
        // The old face is cleared completely, so characters of a longer earlier name cannot remain
        // and break the byte comparison in fontFor.
        std::fill(std::begin(look.lfFaceName), std::end(look.lfFaceName), L'\0');
        face.copy(look.lfFaceName, LF_FACESIZE - 1);
        if (HFONT font = fontFor(look, made))
            SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
        else
            allMade = false;
    }
    if (allMade) {
        // Every control now uses the new fonts; the ones made before can go.
        fonts_ = std::move(made);
        return;
    }
    // A control kept a font of an earlier apply: those stay alive.
    for (win::UniqueFont& font : made)
        fonts_.push_back(std::move(font));
}

} // namespace kelvo::ui
