/*
 * Checks chooseCyclePace, which decides from one CycleActivity snapshot whether the cycle runs
 * Brisk or Resting. Each case starts from a default activity at a fixed clock, changes one field
 * and compares the pace.
 */
#include "portable/cycle/CyclePace.h"

#include <gtest/gtest.h>

#include <functional>

namespace kelvo {
namespace {

// Far enough from zero that kNow minus the quiet period stays positive in the cases that subtract
// it.
constexpr TimeStamp kNow = 500000;

// Anything under way keeps the cycle brisk; only a tick with nothing pending
// and no input for a while lets it rest.
TEST(CyclePace, RestsOnlyWhenNothingIsUnderWayAndInputHasBeenQuiet) {
    // A lambda per case sets just the field under test, so every other field keeps its default.
    struct Case {
        const char* what;
        std::function<void(CycleActivity&)> change;
        CyclePace pace;
    } cases[] = {
        {"nothing at all, no input ever", [](CycleActivity&) {}, CyclePace::Resting},
        {"input just now", [](CycleActivity& a) { a.lastInputTime = kNow - 10; }, CyclePace::Brisk},
        {"input almost quiet long enough",
         [](CycleActivity& a) { a.lastInputTime = kNow - (kQuietBeforeRestMs - 1); },
         CyclePace::Brisk},
        {"input quiet long enough",
         [](CycleActivity& a) { a.lastInputTime = kNow - kQuietBeforeRestMs; }, CyclePace::Resting},
        {"input stamped just before the clock wrapped",
         [](CycleActivity& a) {
             // The clock has wrapped past 2^32: the input came 256 ms before the wrap and 200 ms
             // after it. Unsigned subtraction gives 456 ms, which is too recent to rest, whereas
             // comparing the raw numbers would look like input in the future.
             a.now = 200;
             a.lastInputTime = 0xFFFFFF00u;
         },
         CyclePace::Brisk},
        {"a gesture", [](CycleActivity& a) { a.gestureInProgress = true; }, CyclePace::Brisk},
        {"a motion", [](CycleActivity& a) { a.motionRunning = true; }, CyclePace::Brisk},
        {"a time-out", [](CycleActivity& a) { a.timeoutPending = true; }, CyclePace::Brisk},
        {"a menu", [](CycleActivity& a) { a.menuOpen = true; }, CyclePace::Brisk},
    };
    for (const Case& c : cases) {
        // A freshly built activity must count as nothing under way, since the first case expects
        // Resting without changing anything.
        CycleActivity activity;
        activity.now = kNow;
        c.change(activity);
        EXPECT_EQ(chooseCyclePace(activity), c.pace) << c.what;
    }
}

} // namespace
} // namespace kelvo
