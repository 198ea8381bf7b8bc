#include "portable/layout/StripLayout.h"

#include "LauncherFrameSample.h"

#include <gtest/gtest.h>

#include <string>

namespace kelvo {
namespace {

// The sample launcher: window at (300, 200), button at (311, 242) on the
// screen, its name from y 300; left half of a 1920-pixel monitor.
StripInput stripOf(int icons, StripCase shape, int windowLeft = 300, int windowTop = 200) {
    const LauncherFrame frame = test::launcherFrame();
    StripInput in;
    in.iconCount = icons;
    in.shape = shape;
    in.window = {windowLeft, windowTop, frame.window.width, frame.window.height};
    in.button = frame.button;
    in.label = frame.label;
    in.monitor = test::kFullHdMonitor;
    in.workArea = test::kFullHdWork;
    return in;
}

void expectBox(const Box& actual, const Box& expected, const std::string& name) {
    EXPECT_EQ(actual.left, expected.left) << name;
    EXPECT_EQ(actual.top, expected.top) << name;
    EXPECT_EQ(actual.width, expected.width) << name;
    EXPECT_EQ(actual.height, expected.height) << name;
}

TEST(StripLayout, EachShapeStandsOnItsSideOfTheButton) {
    struct Case {
        const char* name;
        StripInput in;
        Box strip;
    };
    const Case cases[] = {
        {"circle, left half: outwards",
         stripOf(3, StripCase::LeftOfButtonInLeftHalf),
         {116, 235, 195, 65}},
        {"circle, right half: outwards",
         stripOf(3, StripCase::LeftOfButtonInLeftHalf, 1500),
         {1569, 235, 195, 65}},
        {"free, left half: inwards",
         stripOf(3, StripCase::RightOfButtonInLeftHalf),
         {369, 235, 195, 65}},
        {"free, right half: inwards",
         stripOf(3, StripCase::RightOfButtonInLeftHalf, 1500),
         {1316, 235, 195, 65}},
        {"above, centred on the button", stripOf(3, StripCase::AboveButton), {308, 47, 65, 195}},
        {"below, centred on the button", stripOf(3, StripCase::BelowButton), {308, 300, 65, 195}},
        {"left column: to the right", stripOf(3, StripCase::RightOfButton), {369, 235, 195, 65}},
        {"right column: to the left", stripOf(3, StripCase::LeftOfButton), {116, 235, 195, 65}},
    };
    for (const Case& c : cases)
        expectBox(layOutStrip(c.in).strip, c.strip, c.name);
}

TEST(StripLayout, ThreeIconsBelowTheButtonAreStacked) {
    const StripLayout out = layOutStrip(stripOf(3, StripCase::BelowButton));
    expectBox(out.strip, {308, 300, 65, 195}, "strip");
    ASSERT_EQ(out.icons.size(), 3u);
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(out.icons[static_cast<std::size_t>(k)].x, 0);
        EXPECT_EQ(out.icons[static_cast<std::size_t>(k)].y, k * kStripCell);
    }
    const StripLayout row = layOutStrip(stripOf(2, StripCase::RightOfButton));
    ASSERT_EQ(row.icons.size(), 2u);
    EXPECT_EQ(row.icons[1].x, kStripCell);
    EXPECT_EQ(row.icons[1].y, 0);
}

TEST(StripLayout, IsKeptInsideTheWorkArea) {
    struct Case {
        const char* name;
        StripInput in;
        Box strip;
    };
    const Case cases[] = {
        // Past the right edge: shortened to end there.
        {"right edge", stripOf(3, StripCase::RightOfButton, 1800), {1869, 235, 51, 65}},
        // Before the left edge: from the edge to the button.
        {"left edge", stripOf(3, StripCase::LeftOfButton, 0), {0, 235, 11, 65}},
        // Past the bottom of the work area (the taskbar): shortened.
        {"bottom edge", stripOf(3, StripCase::BelowButton, 300, 900), {308, 1000, 65, 40}},
        // Above the top: from the top to the button.
        {"top edge", stripOf(3, StripCase::AboveButton, 300, 0), {308, 0, 65, 42}},
        // One cell thick across: slides in rather than losing its icons.
        {"stacked, at the left edge", stripOf(2, StripCase::BelowButton, -10), {0, 300, 65, 130}},
        {"side by side, above the top",
         stripOf(1, StripCase::RightOfButton, 300, -150),
         {369, 0, 65, 65}},
    };
    for (const Case& c : cases)
        expectBox(layOutStrip(c.in).strip, c.strip, c.name);
}

// Icons come and go with the applications; the strip starts at the button
// every time, whatever was shown before, and nothing else moves.
TEST(StripLayout, AddingAndRemovingIconsNeverDrifts) {
    for (StripCase shape : {StripCase::LeftOfButton, StripCase::AboveButton}) {
        const StripInput base = stripOf(0, shape, 60, 120);
        const int buttonLeft = base.window.left + base.button.left;
        const int buttonTop = base.window.top + base.button.top;
        for (int count : {1, 2, 3, 2, 1, 0, 3, 1}) {
            StripInput in = base;
            in.iconCount = count;
            const Box s = layOutStrip(in).strip;
            if (count == 0) {
                expectBox(s, {}, "no icons, no strip");
                continue;
            }
            if (shape == StripCase::LeftOfButton) // clipped at the work area's left
                EXPECT_EQ(s.left + s.width, buttonLeft) << count;
            else
                EXPECT_EQ(s.top + s.height, buttonTop) << count;
        }
    }
}

TEST(StripLayout, ShapeFollowsTheModeUnlessDisplaced) {
    EXPECT_EQ(stripCaseFor(4, false, true), StripCase::RightOfButton);
    EXPECT_EQ(stripCaseFor(0, false, false), StripCase::LeftOfButtonInLeftHalf);
    EXPECT_EQ(stripCaseFor(4, true, true), StripCase::AboveButton);
    EXPECT_EQ(stripCaseFor(5, true, false), StripCase::BelowButton);
}

} // namespace
} // namespace kelvo
