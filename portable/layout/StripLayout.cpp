#include "portable/layout/StripLayout.h"

#include <algorithm>

namespace kelvo {
namespace {

bool stacked(StripCase shape) {
    return shape == StripCase::AboveButton || shape == StripCase::BelowButton;
}

// The window's centre against the monitor's: on which side of the screen the
// launcher stands.
bool inLeftHalf(const StripInput& in) {
    const int monitorCentre = in.monitor.left + (in.monitor.right - in.monitor.left) / 2;
    return in.window.left + in.window.width / 2 < monitorCentre;
}

// Screen coordinates of the strip before it is kept inside the work area.
Box unclippedStrip(const StripInput& in) {
    const int length = in.iconCount * kStripCell;
    const int buttonLeft = in.window.left + in.button.left;
    const int buttonTop = in.window.top + in.button.top;
    const int leftOfButton = buttonLeft - length;
    const int rightOfButton = buttonLeft + in.button.width;
    const int besideButtonTop = in.window.top + in.label.top - kStripCell;
    switch (in.shape) {
    case StripCase::LeftOfButtonInLeftHalf:
        return {inLeftHalf(in) ? leftOfButton : rightOfButton, besideButtonTop, length, kStripCell};
    case StripCase::RightOfButtonInLeftHalf:
        return {inLeftHalf(in) ? rightOfButton : leftOfButton, besideButtonTop, length, kStripCell};
    case StripCase::AboveButton:
        return {buttonLeft + (in.button.width - kStripCell) / 2, buttonTop - length, kStripCell,
                length};
    case StripCase::BelowButton:
        return {buttonLeft + (in.button.width - kStripCell) / 2, buttonTop + in.button.height,
                kStripCell, length};
    case StripCase::RightOfButton:
        return {rightOfButton, besideButtonTop, length, kStripCell};
    case StripCase::LeftOfButton:
        return {leftOfButton, besideButtonTop, length, kStripCell};
    }
    return {};
}

// Past the far edge the strip is shortened; before the near edge it starts at
// the edge and ends at the button, whose side it was meant to stand on.
void clipAxis(int& start, int& length, int areaStart, int areaEnd, int buttonStart) {
    if (start < areaStart) {
        start = areaStart;
        length = buttonStart - areaStart;
    }
    if (start + length > areaEnd)
        length = areaEnd - start;
    length = std::max(length, 0);
}

// Across its length the strip is one cell thick; it slides inside the area
// rather than losing part of its icons.
void slideAxis(int& start, int thickness, int areaStart, int areaEnd) {
    start = std::max(areaStart, std::min(start, areaEnd - thickness));
}

} // namespace

StripCase stripCaseFor(int placementMode, bool displaced, bool listAboveButton) {
    if (displaced)
        return listAboveButton ? StripCase::AboveButton : StripCase::BelowButton;
    if (placementMode < 0 || placementMode > 5)
        return StripCase::LeftOfButtonInLeftHalf;
    return static_cast<StripCase>(placementMode);
}

StripLayout layOutStrip(const StripInput& in) {
    StripLayout out;
    if (in.iconCount <= 0)
        return out;
    Box strip = unclippedStrip(in);
    const Rect& w = in.workArea;
    if (stacked(in.shape)) {
        slideAxis(strip.left, strip.width, w.left, w.right);
        clipAxis(strip.top, strip.height, w.top, w.bottom, in.window.top + in.button.top);
    } else {
        clipAxis(strip.left, strip.width, w.left, w.right, in.window.left + in.button.left);
        slideAxis(strip.top, strip.height, w.top, w.bottom);
    }
    out.strip = strip;
    for (int k = 0; k < in.iconCount; ++k)
        out.icons.push_back(stacked(in.shape) ? Point{0, k * kStripCell}
                                              : Point{k * kStripCell, 0});
    return out;
}

} // namespace kelvo
