#include "portable/startup/StartupPlanner.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace kelvo {
namespace {

using Starts = std::vector<std::pair<std::wstring, TimeStamp>>;

// Drives the planner as the cycle does, one tick every 100 ms from `start`,
// and records when each program was started. `fails` names the programs whose
// start fails.
Starts tick(StartupPlanner& planner, TimeStamp start, int ticks,
            const std::vector<std::wstring>& fails = {}) {
    Starts starts;
    for (int i = 0; i < ticks; ++i) {
        const TimeStamp now = start + static_cast<TimeStamp>(i) * 100;
        auto program = planner.due(now);
        if (!program)
            continue;
        const bool failed = std::find(fails.begin(), fails.end(), program->path) != fails.end();
        starts.emplace_back(program->path, now);
        planner.started(now, !failed);
    }
    return starts;
}

TEST(StartupPlanner, EachProgramWaitsMoreThanItsDelayAfterThePreviousStart) {
    struct Case {
        const char* name;
        TimeStamp start;
        std::vector<std::wstring> fails;
        Starts expected;
    } cases[] = {
        {"all start", 1000, {}, {{L"a", 1000}, {L"b", 6100}, {L"c", 16200}}},
        {"a failed start lets the next go at once",
         1000,
         {L"b"},
         {{L"a", 1000}, {L"b", 6100}, {L"c", 6200}}},
        // A stamp just before the millisecond clock wraps still waits the delay.
        {"across the clock's wrap",
         0xFFFFFF00u,
         {},
         {{L"a", 0xFFFFFF00u}, {L"b", 0xFFFFFF00u + 5100}, {L"c", 0xFFFFFF00u + 15200}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartupPlanner planner({{L"a", 0}, {L"b", 5}, {L"c", 10}});
        EXPECT_TRUE(planner.pending());
        EXPECT_EQ(tick(planner, c.start, 300, c.fails), c.expected);
        EXPECT_FALSE(planner.pending());
    }
}

TEST(StartupPlanner, NothingIsDueWhileTheDelayRunsOrWhenNoneIsLeft) {
    StartupPlanner planner({{L"a", 0}, {L"b", 0}});
    ASSERT_TRUE(planner.due(500));
    planner.started(500, true);
    EXPECT_FALSE(planner.due(500)); // not even a zero delay within the same tick
    ASSERT_TRUE(planner.due(501));
    planner.started(501, true);
    EXPECT_FALSE(planner.pending());
    EXPECT_FALSE(planner.due(100000));
    EXPECT_FALSE(StartupPlanner().pending());
}

} // namespace
} // namespace kelvo
