#include "portable/layout/AboutArt.h"
#include "portable/layout/AboutLayout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace kelvo {
namespace {

constexpr std::uint32_t kWindowGreen = 0x5C8575; // the about window's background, as RRGGBB
constexpr std::uint32_t kWhite = 0xFFFFFF;

int red(std::uint32_t pixel) {
    return static_cast<int>(pixel >> 16 & 0xFF);
}
int green(std::uint32_t pixel) {
    return static_cast<int>(pixel >> 8 & 0xFF);
}
int blue(std::uint32_t pixel) {
    return static_cast<int>(pixel & 0xFF);
}

void expectCornersAre(const Picture& p, std::uint32_t background, int size) {
    ASSERT_EQ(p.pixels.size(), static_cast<std::size_t>(p.width) * p.height);
    EXPECT_EQ(p.at(0, 0), background) << size;
    EXPECT_EQ(p.at(p.width - 1, 0), background) << size;
    EXPECT_EQ(p.at(0, p.height - 1), background) << size;
    EXPECT_EQ(p.at(p.width - 1, p.height - 1), background) << size;
}

// The pictures are drawn on the window's colour: their edges must meet it
// exactly, at every dpi and at sizes that do not divide evenly.
TEST(AboutArt, PicturesHaveTheirSizeAndMeetTheBackgroundAtTheirEdges) {
    for (int dpi : {96, 120, 144, 192, 97}) {
        const int width = scaleToDpi(kAboutBannerWidth, dpi);
        const int height = scaleToDpi(kAboutBannerHeight, dpi);
        const Picture banner = renderAboutBanner(width, height, kWindowGreen);
        EXPECT_EQ(banner.width, width);
        EXPECT_EQ(banner.height, height);
        expectCornersAre(banner, kWindowGreen, dpi);
        const int size = scaleToDpi(kAboutCloseSize, dpi);
        const Picture close = renderAboutClose(size, kWindowGreen);
        EXPECT_EQ(close.width, size);
        expectCornersAre(close, kWindowGreen, dpi);
    }
    EXPECT_TRUE(renderAboutBanner(0, 84, kWindowGreen).pixels.empty());
    EXPECT_TRUE(renderAboutClose(0, kWindowGreen).pixels.empty());
}

TEST(AboutArt, TheBannerShowsTheFiveLauncherColoursInOrder) {
    const Picture banner = renderAboutBanner(kAboutBannerWidth, kAboutBannerHeight, kWindowGreen);
    const auto middle = [&](int k) {
        return banner.at(kAboutBannerWidth * (2 * k + 1) / 10, kAboutBannerHeight / 2);
    };
    const std::uint32_t purple = middle(0), green_ = middle(1), red_ = middle(2),
                        yellow = middle(3), lightBlue = middle(4);
    EXPECT_TRUE(blue(purple) > green(purple) && red(purple) > green(purple));
    EXPECT_TRUE(green(green_) > red(green_) && green(green_) > blue(green_));
    EXPECT_TRUE(red(red_) > 2 * green(red_) && red(red_) > 2 * blue(red_));
    EXPECT_TRUE(red(yellow) > blue(yellow) + 60 && green(yellow) > blue(yellow) + 60);
    EXPECT_TRUE(blue(lightBlue) > red(lightBlue) && blue(lightBlue) > green(lightBlue));
}

// The button pictures are smoothed against black; laid on a light plate as
// they are, their rims would show a ring darker than the button itself.
TEST(AboutArt, ButtonRimsBlendIntoThePlateWithoutADarkRing) {
    const Picture banner = renderAboutBanner(kAboutBannerWidth, kAboutBannerHeight, kWhite);
    // The red button, alone: the darkest red of its surely covered pixels.
    const int size = 50;
    const Picture button = renderLauncherButton(3, size);
    int darkestInside = 255;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            if (std::hypot(x + 0.5 - size / 2.0, y + 0.5 - size / 2.0) < size / 2.0 - 1.5)
                darkestInside = std::min(darkestInside, red(button.at(x, y)));
    // From the middle of the red button (the highest, at 40 px) out to the right.
    const int centreX = kAboutBannerWidth / 2;
    for (int x = centreX; x < centreX + 33; ++x)
        EXPECT_GE(red(banner.at(x, 40)), darkestInside - 4) << "at x = " << x;
}

} // namespace
} // namespace kelvo
