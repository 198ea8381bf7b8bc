/*
 * Exercises the launcher's rise animation on a Full HD monitor whose bottom edge is at 1080, using
 * the sample launcher frame. startRise turns a click into a starting frame and a RiseMotion, and
 * advanceRise then moves that motion one 100 ms tick at a time until a tick reports finished.
 * bubblesExpired separately decides when shown bubbles hide. The expected positions are traced
 * from the pointer, the button's offset in the frame and the step per tick.
 */
#include "portable/layout/RisingMotion.h"

#include "unit/LauncherFrameSample.h"

#include <gtest/gtest.h>

#include <vector>

namespace kelvo {
namespace {

using test::kFullHdMonitor;
using test::kFullHdWork;

// Each tick passes this as the list's target height, so a lower-half rise ends with the window top
// at the pointer's y minus 300.
constexpr int kTargetListHeight = 300; // LBTargetHeight when the motion ends
// Start of the fake clock; each tick adds 100 ms, so the 19th tick lands on kClickTime + 1900.
constexpr TimeStamp kClickTime = 50000;

// Builds the start input for a click at (x, y) on the sample monitor and frame; animate false asks
// for the launcher to appear without rising.
RiseStartInput clickAt(int x, int y, bool animate = true) {
    RiseStartInput in;
    in.launcherNo = 2;
    in.pointer = {x, y};
    in.monitor = kFullHdMonitor;
    in.workArea = kFullHdWork;
    in.animate = animate;
    in.frame = test::launcherFrame();
    return in;
}

// Drives the motion with the main cycle's 100 ms ticks until it ends.
struct RiseRecording {
    // One entry per advanceRise call, in order, so index k holds tick k + 1.
    std::vector<RiseTick> ticks;
    const RiseTick& last() const { return ticks.back(); }
};

// tickLimit bounds the loop, so a motion that never stops fails the size check instead of hanging
// the test.
RiseRecording runRise(RiseMotion& motion, int tickLimit = 100) {
    RiseRecording recording;
    TimeStamp now = kClickTime;
    while (motion.running() && static_cast<int>(recording.ticks.size()) < tickLimit) {
        now += 100;
        recording.ticks.push_back(advanceRise(motion, {now, kTargetListHeight}));
    }
    return recording;
}

TEST(RisingMotion, AClickInTheLowerHalfRisesFromTheBottomWithTheListAbove) {
    const RiseStart start = startRise(clickAt(500, 800));
    const RiseMotion& m = start.motion;
    EXPECT_TRUE(m.lowerHalf);
    EXPECT_TRUE(start.displaced);
    EXPECT_TRUE(start.showBubble);
    // The window's x is the pointer's x minus 11, the position the later ticks sway around.
    EXPECT_EQ(m.target.x, 500 - 11);
    EXPECT_EQ(start.frame.button.top, 200); // under the open list
    EXPECT_EQ(start.frame.bubble.top, 200 - 107);
    // The button starts on the monitor's bottom edge, 222 pixels under the
    // pointer, and covers a twentieth of that (truncated) per tick.
    EXPECT_EQ(start.frame.window.top, 1080 - 58 - 200);
    EXPECT_EQ(m.step, 11);
    // The counter starts at 1; the motion ends on the tick that brings it to 20.
    EXPECT_EQ(m.counter, 1);
}

TEST(RisingMotion, SwaysAndBlinksTheBubbleOnItsWayUp) {
    RiseMotion motion = startRise(clickAt(500, 800)).motion;
    const RiseRecording run = runRise(motion);
    ASSERT_EQ(run.ticks.size(), 19u); // counts 1 to 19, the 19th step reaches 20

    // Four swings right, five left, five right, then left until the end.
    const int sway[] = {10, 20, 30, 40, 30, 20, 10, 0, -10, 0, 10, 20, 30, 40, 30, 20, 10, 0};
    std::vector<int> hidden, shown;
    for (int k = 0; k < 18; ++k) {
        const RiseTick& tick = run.ticks[k];
        EXPECT_FALSE(tick.finished) << k;
        // x is 489 plus the sway; y climbs 11 pixels per tick from 822, so tick 18 is at 822 - 198
        // = 624.
        EXPECT_EQ(tick.window.x, 489 + sway[k]) << "tick " << k + 1;
        EXPECT_EQ(tick.window.y, 822 - 11 * (k + 1)) << "tick " << k + 1;
        if (tick.bubble == BubbleChange::Hide)
            hidden.push_back(k + 1);
        if (tick.bubble == BubbleChange::Show)
            shown.push_back(k + 1);
    }
    // The bubble blinks with a five-tick period: hidden on ticks 2, 7, 12 and 17, shown again two
    // ticks after each hide.
    EXPECT_EQ(hidden, (std::vector<int>{2, 7, 12, 17}));
    EXPECT_EQ(shown, (std::vector<int>{4, 9, 14}));
}

TEST(RisingMotion, EndsAtTheClickAndStampsTheShow) {
    RiseMotion motion = startRise(clickAt(500, 800)).motion;
    const RiseTick end = runRise(motion).last();
    EXPECT_TRUE(end.finished);
    EXPECT_FALSE(motion.running());
    // A finished motion has step 0, the same value a non-animated start holds.
    EXPECT_EQ(motion.step, 0);
    EXPECT_EQ(end.window.x, 489);
    // The grown list, above the button, ends at the pointer.
    EXPECT_EQ(end.window.y, 800 - kTargetListHeight);
    EXPECT_EQ(end.bubble, BubbleChange::Hide);
    EXPECT_TRUE(end.displaced);
    // Both stamps take the finishing tick's time, 19 ticks of 100 ms after the click.
    EXPECT_EQ(end.lastShowTime, kClickTime + 1900);
    EXPECT_EQ(end.bubbleShownTime, kClickTime + 1900);

    // A tick after the end neither reports finished again nor moves the window from its final 489,
    // 500.
    const RiseTick idle = advanceRise(motion, {kClickTime + 2000, kTargetListHeight});
    EXPECT_FALSE(idle.finished);
    EXPECT_EQ(idle.window.x, 489);
    EXPECT_EQ(idle.window.y, 500);
}

// Upper-half clicks end with the button, 32 pixels down the window, at the pointer; top and left
// edges clamp to 0; a list shorter than the bubble ends 107 pixels above the pointer, the bubble's
// height.
TEST(RisingMotion, WhereTheWindowEndsUp) {
    struct Case {
        const char* what;
        RiseStartInput in;
        int targetListHeight;
        int ticks;
        int left, top;
    } cases[] = {
        {"upper half: button under the pointer", clickAt(500, 300), 300, 19, 489, 300 - 32},
        {"upper half at the top edge", clickAt(500, 10), 300, 19, 489, 0},
        {"short list: the bubble's height still fits", clickAt(500, 800), 50, 19, 489, 800 - 107},
        {"left edge", clickAt(3, 600), 300, 19, 0, 300},
        // Without the animation the launcher appears on the next tick.
        {"no animation, lower half", clickAt(500, 800, false), 300, 1, 489, 500},
        {"no animation, upper half", clickAt(500, 300, false), 300, 1, 489, 268},
    };
    // Same loop as runRise, but with each case's target list height and keeping only the last
    // tick.
    for (const Case& c : cases) {
        RiseMotion motion = startRise(c.in).motion;
        TimeStamp now = kClickTime;
        int ticks = 0;
        RiseTick tick;
        while (motion.running() && ticks < 100) {
            now += 100;
            tick = advanceRise(motion, {now, c.targetListHeight});
            ++ticks;
        }
        EXPECT_EQ(ticks, c.ticks) << c.what;
        EXPECT_TRUE(tick.finished) << c.what;
        EXPECT_EQ(tick.window.x, c.left) << c.what;
        EXPECT_EQ(tick.window.y, c.top) << c.what;
    }
}

TEST(RisingMotion, WithoutAnimationItWaitsAtTheClickWithoutBubble) {
    // Without animation there is no step and no bubble, and the window already starts with its
    // button at the pointer (800 - 200); a pointer above the screen clamps the top to 0.
    const RiseStart lower = startRise(clickAt(500, 800, false));
    EXPECT_FALSE(lower.showBubble);
    EXPECT_EQ(lower.motion.step, 0);
    EXPECT_EQ(lower.frame.window.top, 800 - 200);
    EXPECT_EQ(startRise(clickAt(500, -5, false)).frame.window.top, 0);
}

TEST(RisingMotion, AnUpperHalfClickStartsHalfBelowTheScreen) {
    // The button sits 32 pixels down the window and the window starts at 1080 - 58, putting the
    // button at 1022; the step is (1022 - 300) / 20 = 36.
    const RiseStart start = startRise(clickAt(500, 300));
    EXPECT_FALSE(start.motion.lowerHalf);
    EXPECT_EQ(start.frame.button.top, 32);
    EXPECT_EQ(start.frame.window.top, 1080 - 58);
    EXPECT_EQ(start.motion.step, (1022 - 300) / 20);
    // Monitor halves, not work-area halves: 540 of 1080 is still upper.
    EXPECT_FALSE(startRise(clickAt(500, 540)).motion.lowerHalf);
    EXPECT_TRUE(startRise(clickAt(500, 541)).motion.lowerHalf);
}

TEST(RisingMotion, TheFreeModeNeverDisplaces) {
    // kFreePlacementMode keeps displaced false both at the start and on the finishing tick, though
    // this lower-half click displaces in the default mode.
    RiseStartInput in = clickAt(500, 800);
    in.mode = kFreePlacementMode;
    RiseStart start = startRise(in);
    EXPECT_FALSE(start.displaced);
    EXPECT_FALSE(runRise(start.motion).last().displaced);
}

TEST(RisingMotion, AStampAtClockZeroStillCountsAsSet) {
    // A shown time of 0 is what bubblesExpired treats as never shown, so a finish at clock 0 must
    // still produce nonzero stamps.
    RiseMotion motion = startRise(clickAt(500, 800, false)).motion;
    const RiseTick end = advanceRise(motion, {0, kTargetListHeight});
    EXPECT_NE(end.lastShowTime, 0u);
    EXPECT_NE(end.bubbleShownTime, 0u);
}

TEST(Bubbles, HideOneSecondAfterTheyWereShownUnlessALauncherRises) {
    struct Case {
        TimeStamp now, shown;
        bool rising;
        bool expired;
    } cases[] = {
        {5999, 5000, false, false},          {6000, 5000, false, true},
        {9000, 5000, true, false},           {9000, 0, false, false}, // never shown
        {0x2E7u, 0xFFFFFF00u, false, false}, // 999 ms across the clock's wrap
        {0x2E8u, 0xFFFFFF00u, false, true},
    };
    // Bubbles expire once at least 1000 ms have passed, counted in wrapping unsigned time:
    // 0xFFFFFF00 is 256 ms before the wrap, so 0x2E7 (743) is 999 ms on and 0x2E8 is 1000. A stamp
    // of 0 never expires, and a rising launcher holds every bubble.
    for (const Case& c : cases)
        EXPECT_EQ(bubblesExpired(c.now, c.shown, c.rising), c.expired) << c.now << " " << c.shown;
}

} // namespace
} // namespace kelvo
