#pragma once
// Where the strip of running-application icons stands beside a launcher's
// button: one 65-pixel cell per icon, side by side or stacked depending on the
// placement mode and on where the list opens, kept inside the work area.
//
// The strip is a window of its own, owned by the launcher window and placed in
// screen coordinates. The launcher window therefore never grows or moves for
// it: every layout starts from the launcher as it stands, so showing and
// removing icons any number of times leaves the button where it was.
#include "portable/layout/LauncherPlacement.h"

#include <vector>

namespace kelvo {

inline constexpr int kStripCell = 65;

// Which of the six shapes the strip takes.
enum class StripCase {
    LeftOfButtonInLeftHalf = 0,  // circle: outwards from the screen centre
    RightOfButtonInLeftHalf = 1, // free placement: towards the screen centre
    AboveButton = 2,             // stacked, growing upwards
    BelowButton = 3,             // stacked, growing downwards
    RightOfButton = 4,
    LeftOfButton = 5,
};

// A launcher away from home stacks its strip on the side of the button away
// from the list; otherwise the placement mode decides.
StripCase stripCaseFor(int placementMode, bool displaced, bool listAboveButton);

struct StripInput {
    int iconCount = 0;
    StripCase shape = StripCase::BelowButton;
    Box window; // the launcher window, on the screen
    Box button; // ImgButton, in the window
    Box label;  // Label1, in the window
    Rect monitor;
    Rect workArea; // of the monitor the launcher is laid out on
};

struct StripLayout {
    Box strip;                // on the screen; empty when there is nothing to show
    std::vector<Point> icons; // each icon's top-left corner in the strip
};

StripLayout layOutStrip(const StripInput& in);

} // namespace kelvo
