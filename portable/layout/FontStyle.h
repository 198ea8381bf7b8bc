#pragma once
// A font as the program describes it before the system makes it: face, pixel
// height and the style bits the settings keep in Font.dat.
#include "portable/storage/GlobalSettings.h"

#include <cstdint>
#include <string>

namespace kelvo {

struct FontSpec {
    std::wstring face{};
    int pixelHeight = 12; // character height, without the internal leading
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
};

// The style bits the program stores with a font: 1 bold, 2 italic,
// 4 underline, 8 strike-out.
FontSpec fontWithStyle(std::wstring face, int pixelHeight, std::uint8_t styleBits);

// The item font at a size: the face and the style the user chose (regular
// unless Font.dat says otherwise). The launcher's name, its name pop-up and
// its list all take it.
FontSpec itemFont(const GlobalSettings& settings, int pixelHeight);

} // namespace kelvo
