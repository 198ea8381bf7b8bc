/*
 * Converts a FontChoice into a LOGFONTW for ChooseFontW and converts the dialog's result back.
 * Points are converted with the screen's dpi, and the four style bits map onto weight, italic,
 * underline and strike-out.
 */
#include "win/ui/FontChooser.h"

#include <commdlg.h>

#include <cwchar>

namespace kelvo::ui {

std::optional<FontChoice> chooseFont(HWND owner, const FontChoice& current, FontSizeLimit limit) {
    LOGFONTW font{};
    {
        HDC screen = GetDC(nullptr);
        // A negative height asks for that character height. For example, 11 points at 96 dpi gives
        // -MulDiv(11, 96, 72) = -15 pixels.
        font.lfHeight = -MulDiv(current.points, GetDeviceCaps(screen, LOGPIXELSY), 72);
        ReleaseDC(nullptr, screen);
    }
    font.lfWeight = (current.styleBits & 1) != 0 ? FW_BOLD : FW_NORMAL;
    font.lfItalic = (current.styleBits & 2) != 0;
    font.lfUnderline = (current.styleBits & 4) != 0;
    font.lfStrikeOut = (current.styleBits & 8) != 0;
    font.lfCharSet = DEFAULT_CHARSET;
    // The structure is zeroed and at most LF_FACESIZE - 1 characters are copied, so the face name
    // stays terminated.
    wcsncpy(font.lfFaceName, current.face.c_str(), LF_FACESIZE - 1);

    CHOOSEFONTW dialog{};
    dialog.lStructSize = sizeof(dialog);
    dialog.hwndOwner = owner;
    dialog.lpLogFont = &font;
    dialog.Flags = CF_SCREENFONTS | CF_EFFECTS | CF_INITTOLOGFONTSTRUCT;
    if (limit.largest > 0) {
        dialog.Flags |= CF_LIMITSIZE;
        dialog.nSizeMin = limit.smallest;
        dialog.nSizeMax = limit.largest;
    }
    if (!ChooseFontW(&dialog))
        return std::nullopt;
    FontChoice chosen;
    chosen.face = font.lfFaceName;
    // iPointSize is in tenths of a point and the division truncates, so 105 (10.5 points) becomes
    // 10.
    chosen.points = dialog.iPointSize / 10;
    chosen.styleBits =
        static_cast<std::uint8_t>((font.lfWeight >= FW_BOLD ? 1 : 0) | (font.lfItalic ? 2 : 0) |
                                  (font.lfUnderline ? 4 : 0) | (font.lfStrikeOut ? 8 : 0));
    return chosen;
}

} // namespace kelvo::ui
