/*
 * Draws the about banner and close picture by evaluating a colour function at many points inside
 * each pixel and averaging them. The banner's shader paints a shaded rounded plate with soft
 * button shadows in 96-dpi design units, scaled to the requested size. renderLauncherButton then
 * supplies five button pictures, which are laid over the plate using a disc coverage recomputed
 * per pixel. Colours travel as 0x00RRGGBB words, become 0..1 doubles for mixing, and are rounded
 * and clamped back to bytes.
 */
#include "portable/layout/AboutArt.h"

#include "portable/layout/AboutLayout.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>

namespace kelvo {
namespace {

// 6 × 6 gives 36 samples per pixel.
constexpr int kSamplesPerAxis = 6;

struct Rgb {
    double r = 0, g = 0, b = 0;
};

Rgb mix(Rgb a, Rgb b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

const Rgb kWhite{1, 1, 1};
const Rgb kBlack{0, 0, 0};

Rgb fromPixel(std::uint32_t pixel) {
    // Red sits in bits 16–23, green in 8–15 and blue in 0–7.
    return {(pixel >> 16 & 0xFF) / 255.0, (pixel >> 8 & 0xFF) / 255.0, (pixel & 0xFF) / 255.0};
}

std::uint32_t channelByte(double value) {
    // Rounds to the nearest byte and clamps, so 1.0 gives 255 and 0.5 gives 128.
    return static_cast<std::uint32_t>(std::clamp(std::lround(value * 255.0), 0L, 255L));
}

std::uint32_t toPixel(Rgb c) {
    return channelByte(c.r) << 16 | channelByte(c.g) << 8 | channelByte(c.b);
}

double smoothstep(double edge0, double edge1, double x) {
    const double t = std::clamp((x - edge0) / (edge1 - edge0), 0.0, 1.0);
    return t * t * (3 - 2 * t);
}

std::size_t indexOf(const Picture& picture, int x, int y) {
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(picture.width) +
           static_cast<std::size_t>(x);
}

// Every pixel is the average of the colour at a grid of points inside it,
// which smooths every edge the shader draws.
Picture renderSmooth(int width, int height, const std::function<Rgb(double, double)>& shade) {
    Picture picture;
    // A zero or negative size yields an empty picture, which renderAboutBanner checks for.
    if (width <= 0 || height <= 0)
        return picture;
    picture.width = width;
    picture.height = height;
    picture.pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    constexpr double step = 1.0 / kSamplesPerAxis;
    constexpr double share = 1.0 / (kSamplesPerAxis * kSamplesPerAxis);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            Rgb sum;
            for (int sy = 0; sy < kSamplesPerAxis; ++sy) {
                for (int sx = 0; sx < kSamplesPerAxis; ++sx) {
                    // Samples fall at x + 1/12, 3/12 … 11/12, evenly spread inside the pixel.
                    const Rgb c = shade(x + (sx + 0.5) * step, y + (sy + 0.5) * step);
                    sum = {sum.r + c.r, sum.g + c.g, sum.b + c.b};
                }
            }
            // share is 1/36, so the sum becomes the average of the samples.
            picture.pixels[indexOf(picture, x, y)] =
                toPixel({sum.r * share, sum.g * share, sum.b * share});
        }
    }
    return picture;
}

// Signed distance to a rounded rectangle: negative inside.
double roundedBoxDistance(double x, double y, double left, double top, double right, double bottom,
                          double radius) {
    const double cx = (left + right) / 2, cy = (top + bottom) / 2;
    // qx and qy measure how far the point lies beyond the box shrunk by the radius on each side.
    const double qx = std::abs(x - cx) - ((right - left) / 2 - radius);
    const double qy = std::abs(y - cy) - ((bottom - top) / 2 - radius);
    const double outside = std::hypot(std::max(qx, 0.0), std::max(qy, 0.0));
    // Outside, only the hypot term counts; inside, it is zero and max(qx, qy) is negative.
    // Subtracting the radius rounds the corners.
    return outside + std::min(std::max(qx, qy), 0.0) - radius;
}

double segmentDistance(double x, double y, double x0, double y0, double x1, double y1) {
    const double dx = x1 - x0, dy = y1 - y0;
    // The projection is clamped to 0..1, so points past either end measure to the nearer endpoint.
    const double t = std::clamp(((x - x0) * dx + (y - y0) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
    return std::hypot(x - (x0 + t * dx), y - (y0 + t * dy));
}

// ---- The banner, in 96-dpi design units ------------------------------------

constexpr double kPlateLeft = 4, kPlateTop = 6, kPlateRight = kAboutBannerWidth - 4,
                 kPlateBottom = 80, kPlateRadius = 16;
// In design units, scaled by the smaller axis factor in renderAboutBanner.
constexpr double kDiscDiameter = 50;

struct Disc {
    double cx, cy;
};

// Evenly spaced, the middle one highest, like buttons standing on an arch.
constexpr std::array<Disc, 5> bannerDiscs() {
    std::array<Disc, 5> discs{};
    for (int k = 0; k < 5; ++k)
        discs[static_cast<std::size_t>(k)] = {kAboutBannerWidth * (2 * k + 1) / 10.0,
                                              40 + 1.5 * (k - 2) * (k - 2)};
    return discs;
}
constexpr std::array<Disc, 5> kDiscs = bannerDiscs();
// How far a button's shadow reaches sideways from its middle.
constexpr double kShadowReach = 2 + 25 * 1.25;

Rgb shadePlate(Rgb background, double x, double y) {
    const double edge =
        roundedBoxDistance(x, y, kPlateLeft, kPlateTop, kPlateRight, kPlateBottom, kPlateRadius);
    // Outside the plate, the background shows unchanged.
    if (edge > 0)
        return background;
    // down runs from 0 at the plate's top (y 6) to 1 at its bottom (y 80).
    const double down = (y - kPlateTop) / (kPlateBottom - kPlateTop);
    Rgb color = mix(mix(background, kWhite, 0.16), mix(background, kBlack, 0.08), down);
    // A light rim that fades towards the bottom, as if lit from above.
    const double rim = smoothstep(-1.6, -0.4, edge);
    color = mix(color, mix(background, kWhite, 0.45), rim * (1 - 0.6 * down));
    // Soft shadows below and right of each button.
    for (const Disc& disc : kDiscs) {
        if (std::abs(x - disc.cx) > kShadowReach)
            continue;
        // The ellipse is centred 2 right of and 4 below the disc, with half-axes 25 and 23. Inside
        // 0.65 it darkens by the full 30%, fading to none at 1.25.
        const double u = (x - disc.cx - 2) / 25, v = (y - disc.cy - 4) / 23;
        color = mix(color, kBlack, 0.30 * smoothstep(1.25, 0.65, std::hypot(u, v)));
    }
    return color;
}

// The share of a pixel of a button picture of `size` pixels that its disc
// covers, sampled as the button's own picture is.
double discCoverage(int size, int x, int y) {
    const double centre = size / 2.0;
    // The disc's edge lies half a button-design pixel, scaled to `size`, inside the picture's
    // edge.
    const double radius = centre - 0.5 * size / kButtonPictureSize;
    int inside = 0;
    for (int sy = 0; sy < kSamplesPerAxis; ++sy) {
        for (int sx = 0; sx < kSamplesPerAxis; ++sx) {
            const double u = x + (sx + 0.5) / kSamplesPerAxis - centre;
            const double v = y + (sy + 0.5) / kSamplesPerAxis - centre;
            // These are the same sample points renderSmooth uses, so the count matches how the
            // button was smoothed.
            if (u * u + v * v <= radius * radius)
                ++inside;
        }
    }
    return static_cast<double>(inside) / (kSamplesPerAxis * kSamplesPerAxis);
}

// The button pictures are smoothed against black: each pixel holds the disc's
// colour times its coverage. What lies under the uncovered share shows through.
void layButtonOnto(Picture& target, const Picture& button, int left, int top) {
    for (int y = 0; y < button.height; ++y) {
        for (int x = 0; x < button.width; ++x) {
            const int tx = left + x, ty = top + y;
            if (tx < 0 || ty < 0 || tx >= target.width || ty >= target.height)
                continue;
            // The colour is already multiplied by coverage, so over + under × (1 − coverage)
            // blends it. At coverage 0.5 the plate contributes half.
            const double coverage = discCoverage(button.width, x, y);
            // Pixels the disc never touches keep the plate exactly.
            if (coverage == 0)
                continue;
            const Rgb over = fromPixel(button.at(x, y));
            const Rgb under = fromPixel(target.at(tx, ty));
            const double rest = 1 - coverage;
            target.pixels[indexOf(target, tx, ty)] = toPixel(
                {over.r + under.r * rest, over.g + under.g * rest, over.b + under.b * rest});
        }
    }
}

} // namespace

Picture renderAboutBanner(int width, int height, std::uint32_t background) {
    const Rgb base = fromPixel(background);
    // For example, a width of 672 gives sx = 2, so design x 168 lands at pixel 336.
    const double sx = static_cast<double>(width) / kAboutBannerWidth;
    const double sy = static_cast<double>(height) / kAboutBannerHeight;
    Picture banner = renderSmooth(
        width, height, [&](double x, double y) { return shadePlate(base, x / sx, y / sy); });
    if (banner.pixels.empty())
        return banner;
    // The smaller scale keeps the buttons round when the axes scale unevenly; 50 × 2 gives 100
    // pixels.
    const int size = static_cast<int>(std::lround(kDiscDiameter * std::min(sx, sy)));
    if (size <= 0)
        return banner;
    // Buttons are numbered 1 to 5 from the left, in disc order.
    int launcherNo = 1;
    for (const Disc& disc : kDiscs) {
        const Picture button = renderLauncherButton(launcherNo++, size);
        // Subtracting half the size puts the button's centre on the scaled disc centre.
        layButtonOnto(banner, button, static_cast<int>(std::lround(disc.cx * sx - size / 2.0)),
                      static_cast<int>(std::lround(disc.cy * sy - size / 2.0)));
    }
    return banner;
}

Picture renderAboutClose(int size, std::uint32_t background) {
    const Rgb base = fromPixel(background);
    // unit is one design pixel of the 20-unit close picture; at size 40 it is 2.
    const double unit = size / static_cast<double>(kAboutCloseSize);
    const double centre = size / 2.0;
    const double radius = centre - 0.5 * unit;
    // The cross's arms reach 34% of the radius diagonally; its stroke is 1.1 units from the centre
    // line.
    const double arm = 0.34 * radius;
    const double stroke = 1.1 * unit;
    return renderSmooth(size, size, [&](double x, double y) {
        const double u = x - centre, v = y - centre;
        const double r = std::hypot(u, v);
        if (r > radius)
            return base;
        Rgb color =
            mix(mix(base, kBlack, 0.30), mix(base, kBlack, 0.50), (v + radius) / (2 * radius));
        // The outer 1.3 units form a light ring that replaces the gradient.
        if (r > radius - 1.3 * unit)
            color = mix(base, kWhite, 0.55);
        const double cross = std::min(segmentDistance(u, v, -arm, -arm, arm, arm),
                                      segmentDistance(u, v, -arm, arm, arm, -arm));
        // The cross is painted last, over both the fill and the ring.
        if (cross <= stroke)
            color = Rgb{0.98, 0.98, 0.98};
        return color;
    });
}

} // namespace kelvo
