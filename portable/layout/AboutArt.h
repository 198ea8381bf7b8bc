#pragma once
// The about window's pictures, drawn in code at any size and laid straight
// onto the window's background colour, so that their smoothed edges blend into
// it instead of leaving a dark fringe where a transparent colour was cut out.
#include "portable/layout/LauncherArt.h"

#include <cstdint>

namespace kelvo {

// The five launcher buttons side by side on a raised plate, in launcher order
// from the left; the middle of button k (0-based) lies at (2k + 1) / 10 of the
// width. `background` is 0x00RRGGBB, like the pixels.
Picture renderAboutBanner(int width, int height, std::uint32_t background);

// A dark round button with a light cross: the close picture.
Picture renderAboutClose(int size, std::uint32_t background);

} // namespace kelvo
