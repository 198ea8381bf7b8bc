/*
 * Places every part of the about window from the measured text sizes. Fixed lengths are scaled
 * from 96 dpi by scaleToDpi. The width is the larger of a minimum and the widest part plus both
 * side margins. Parts are stacked downward from the header (icon beside name and version) through
 * banner, link and status, each centred, and the height ends a margin below the status.
 */
#include "portable/layout/AboutLayout.h"

#include "portable/layout/LauncherArt.h"

#include <algorithm>

namespace kelvo {
namespace {

// Lengths at 96 dpi.
constexpr int kMinWidth = 420;
constexpr int kSideMargin = 24;
constexpr int kBottomMargin = 16;
constexpr int kCloseInset = 8;
// The header starts below the close picture, so a wide name never runs under it.
constexpr int kHeaderTop = kCloseInset + kAboutCloseSize + 8;
constexpr int kIconGap = 14;
constexpr int kNameVersionGap = 2;
constexpr int kBannerGap = 14;
constexpr int kLinkGap = 12;
constexpr int kStatusGap = 8;
// Room around the link's text for its focus rectangle.
constexpr int kLinkPadX = 6;
constexpr int kLinkPadY = 2;
constexpr int kStatusPadY = 2;

int bottomOf(const Box& box) {
    return box.top + box.height;
}

} // namespace

int centredLeft(int windowWidth, int width) {
    // Integer halving truncates; (420 − 335) / 2 gives 42.
    return (windowWidth - width) / 2;
}

AboutLayout layOutAbout(const AboutMeasures& m) {
    const auto px = [&m](int length96) { return scaleToDpi(length96, m.dpi); };
    const int icon = px(kAboutIconSize);
    // The icon, a gap, then the wider of the name and version lines.
    const int headerWidth = icon + px(kIconGap) + std::max(m.name.width, m.version.width);
    const int textHeight = m.name.height + px(kNameVersionGap) + m.version.height;
    // The icon and the two-line text block are each centred vertically in the taller of the two.
    const int headerHeight = std::max(icon, textHeight);
    const int linkWidth = m.link.width + 2 * px(kLinkPadX);
    const int bannerWidth = px(kAboutBannerWidth);
    const int widest = std::max({headerWidth, linkWidth, bannerWidth, m.status.width});

    AboutLayout layout;
    // At 96 dpi the banner alone needs 336 + 48 = 384, so the width stays at 420 unless a text is
    // wider.
    layout.width = std::max(px(kMinWidth), widest + 2 * px(kSideMargin));
    const int close = px(kAboutCloseSize);
    // The close picture sits kCloseInset in from the top and right edges.
    layout.close = {layout.width - px(kCloseInset) - close, px(kCloseInset), close, close};

    const int headerTop = px(kHeaderTop);
    const int headerLeft = centredLeft(layout.width, headerWidth);
    layout.icon = {headerLeft, headerTop + (headerHeight - icon) / 2, icon, icon};
    const int textLeft = headerLeft + icon + px(kIconGap);
    const int textTop = headerTop + (headerHeight - textHeight) / 2;
    layout.name = {textLeft, textTop, m.name.width, m.name.height};
    layout.version = {textLeft, textTop + m.name.height + px(kNameVersionGap), m.version.width,
                      m.version.height};

    layout.banner = {centredLeft(layout.width, bannerWidth),
                     headerTop + headerHeight + px(kBannerGap), bannerWidth,
                     px(kAboutBannerHeight)};
    layout.link = {centredLeft(layout.width, linkWidth), bottomOf(layout.banner) + px(kLinkGap),
                   linkWidth, m.link.height + 2 * px(kLinkPadY)};
    // The status box spans the inner width rather than its text's measured width.
    const int statusWidth = layout.width - 2 * px(kSideMargin);
    layout.status = {centredLeft(layout.width, statusWidth), bottomOf(layout.link) + px(kStatusGap),
                     statusWidth, m.status.height + 2 * px(kStatusPadY)};
    // The window ends kBottomMargin below the status, the last box.
    layout.height = bottomOf(layout.status) + px(kBottomMargin);
    return layout;
}

} // namespace kelvo
