/*
 * Checks the pictures drawn for launcher buttons and for the bubble: their sizes at several DPI
 * settings, black used as the transparent key outside each shape and never inside it, and the hue
 * of each launcher's button. Pixels go through toBgr before every ColorRGBToHLS call, and the hue
 * checks use that function's 0..240 circle.
 */
#include "portable/layout/ColorHls.h"
#include "portable/layout/LauncherArt.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kelvo {
namespace {

constexpr std::uint32_t kTransparent = 0x000000;

// Swaps the first and third bytes and keeps the middle one, so 0x112233 becomes 0x332211.
std::uint32_t toBgr(std::uint32_t rgb) {
    return (rgb & 0xFF) << 16 | (rgb & 0xFF00) | (rgb >> 16 & 0xFF);
}

TEST(LauncherArt, PicturesHaveTheirSizeAtEveryDpi) {
    for (int dpi : {96, 120, 144, 192}) {
        const int size = scaleToDpi(kButtonPictureSize, dpi);
        Picture button = renderLauncherButton(1, size);
        EXPECT_EQ(button.width, size);
        EXPECT_EQ(button.height, size);
        EXPECT_EQ(button.pixels.size(), static_cast<size_t>(size * size));
    }
    // These two fixed values pin down both the scale factor and how scaleToDpi rounds when the DPI
    // ratio is fractional, as 120 / 96 is.
    EXPECT_EQ(scaleToDpi(kButtonPictureSize, 192), 116);
    EXPECT_EQ(scaleToDpi(kButtonPictureSize, 120), 73);
    Picture bubble = renderBubble(kBubblePictureWidth, kBubblePictureHeight);
    EXPECT_EQ(bubble.width, 91);
    EXPECT_EQ(bubble.height, 107);
    EXPECT_EQ(bubble.pixels.size(), 91u * 107u);
    // A zero width gives an empty picture, not a failure.
    EXPECT_TRUE(renderBubble(0, 10).pixels.empty());
}

// Outside the disc is exactly the transparent black; inside, nothing is.
TEST(LauncherArt, ButtonsAreOpaqueDiscsOnTransparentBlack) {
    for (int size : {kButtonPictureSize, 2 * kButtonPictureSize}) {
        for (int n = 1; n <= 5; ++n) {
            Picture p = renderLauncherButton(n, size);
            // The radius is inset by half a pixel of the base size, scaled with the picture.
            // Pixels within one pixel of that edge are not checked, which leaves room for a soft
            // rim.
            const double centre = size / 2.0, radius = centre - 0.5 * size / kButtonPictureSize;
            int blackInside = 0, colouredOutside = 0;
            for (int y = 0; y < size; ++y) {
                for (int x = 0; x < size; ++x) {
                    const double d = std::hypot(x + 0.5 - centre, y + 0.5 - centre);
                    if (d < radius - 1 && p.at(x, y) == kTransparent)
                        ++blackInside;
                    if (d > radius + 1 && p.at(x, y) != kTransparent)
                        ++colouredOutside;
                }
            }
            EXPECT_EQ(blackInside, 0) << "launcher " << n << " at " << size;
            EXPECT_EQ(colouredOutside, 0) << "launcher " << n << " at " << size;
            EXPECT_EQ(p.at(0, 0), kTransparent);
            EXPECT_EQ(p.at(0, size - 1), kTransparent); // the key is read from here
            EXPECT_EQ(p.at(size - 1, 0), kTransparent);
            EXPECT_EQ(p.at(size - 1, size - 1), kTransparent);
        }
    }
}

TEST(LauncherArt, EachButtonIsInItsLaunchersColour) {
    struct Case {
        int launcherNo;
        const char* family;
        int hueFrom, hueTo; // on the 0..240 circle; a range may wrap past 0
    } cases[] = {
        {1, "purple", 180, 215}, {2, "green", 60, 100},       {3, "red", 230, 10},
        {4, "yellow", 28, 50},   {5, "light blue", 120, 150},
    };
    for (const Case& c : cases) {
        Picture p = renderLauncherButton(c.launcherNo, kButtonPictureSize);
        const Hls centre = ColorRGBToHLS(toBgr(p.at(29, 29)));
        // When hueFrom is above hueTo the range wraps past 0: red's 230..10 accepts 235 and 5 but
        // rejects 120.
        const bool inRange = c.hueFrom <= c.hueTo
                                 ? centre.hue >= c.hueFrom && centre.hue <= c.hueTo
                                 : centre.hue >= c.hueFrom || centre.hue <= c.hueTo;
        EXPECT_TRUE(inRange) << c.family << ": hue " << centre.hue;
        EXPECT_GT(centre.saturation, 120) << c.family; // a colour, not a grey
    }
}

TEST(LauncherArt, BubbleIsOpaqueInsideAndTransparentAround) {
    for (int scale : {1, 2}) {
        Picture p = renderBubble(scale * kBubblePictureWidth, scale * kBubblePictureHeight);
        EXPECT_EQ(p.at(0, 0), kTransparent);
        EXPECT_EQ(p.at(p.width - 1, 0), kTransparent);
        EXPECT_EQ(p.at(0, p.height - 1), kTransparent);
        EXPECT_EQ(p.at(p.width - 1, p.height - 1), kTransparent);
        // The sample point is at half the width and two fifths of the height, above the middle.
        const Hls centre = ColorRGBToHLS(toBgr(p.at(p.width / 2, p.height * 2 / 5)));
        EXPECT_GT(centre.luminance, 160) << "light colours"; // and so not black
        int blackInside = 0;
        // Every pixel of a block 50 wide and 40 high, starting 20 in and scaled with the picture,
        // must differ from the key.
        for (int y = scale * 20; y < scale * 60; ++y)
            for (int x = scale * 20; x < scale * 70; ++x)
                blackInside += p.at(x, y) == kTransparent;
        EXPECT_EQ(blackInside, 0) << scale;
    }
}

} // namespace
} // namespace kelvo
