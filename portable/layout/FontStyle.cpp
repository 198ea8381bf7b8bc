/*
 * Builds FontSpec values from a face, a pixel height and the stored style bits; itemFont feeds the
 * settings' font name and style through the same mapping.
 */
#include "portable/layout/FontStyle.h"

namespace kelvo {

FontSpec fontWithStyle(std::wstring face, int pixelHeight, std::uint8_t styleBits) {
    FontSpec spec;
    spec.face = std::move(face);
    spec.pixelHeight = pixelHeight;
    // Each flag tests one bit on its own, so any bits above 8 are ignored.
    spec.bold = (styleBits & 1) != 0;
    spec.italic = (styleBits & 2) != 0;
    spec.underline = (styleBits & 4) != 0;
    spec.strikeOut = (styleBits & 8) != 0;
    return spec;
}

FontSpec itemFont(const GlobalSettings& settings, int pixelHeight) {
    return fontWithStyle(settings.fontName, pixelHeight, settings.fontStyle);
}

} // namespace kelvo
