#pragma once
// Where the parts of the about window go, from the sizes its texts measure in
// their fonts. Designed at 96 dpi: the fixed lengths scale with the dpi, and
// the window grows when a font face with wider glyphs needs more room.
#include "portable/layout/LauncherPlacement.h"

namespace kelvo {

struct TextExtent {
    int width = 0;
    int height = 0;
};

struct AboutMeasures {
    int dpi = 96;
    TextExtent name;    // Label1
    TextExtent version; // Label2
    TextExtent link;    // LblURL
    TextExtent status;  // Label3, one line
};

// Sizes at 96 dpi of the parts that do not depend on a text.
inline constexpr int kAboutIconSize = 48;
inline constexpr int kAboutBannerWidth = 336;
inline constexpr int kAboutBannerHeight = 84;
inline constexpr int kAboutCloseSize = 20;

// Every box in window coordinates.
struct AboutLayout {
    int width = 0;
    int height = 0;
    Box icon;    // Image1
    Box name;    // Label1
    Box version; // Label2
    Box banner;  // Image2
    Box link;    // LblURL, with room for its focus rectangle
    Box status;  // Label3, as wide as the window's inner width
    Box close;   // ImgClose, in the top-right corner
};

AboutLayout layOutAbout(const AboutMeasures& measures);

// The left edge that centres a box of `width` in a window of `windowWidth`.
int centredLeft(int windowWidth, int width);

} // namespace kelvo
