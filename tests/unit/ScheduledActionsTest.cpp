/*
 * Exercises the per-tick planning of scheduled starts and ends, the stamps that keep each action
 * from repeating, and the decisions taken after the machine wakes. A FakeClock moves the local
 * date-time and the millisecond clock together. facts() turns the clock into the ScheduleTickFacts
 * that planItemSchedules reads, and has() looks up a key in the lists the returned plan holds.
 * Each planning call both reads and updates the ScheduleStamps object it is given. Tests that
 * share one object across calls therefore depend on the call order, while table cases make fresh
 * stamps so that each starts clean.
 */
#include "portable/cycle/ScheduledActions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kelvo {
namespace {

// DateTime is advanced in days, so a millisecond span is divided by 24*60*60*1000 = 86,400,000;
// 500 ms becomes 500/86,400,000 of a day.
constexpr double kMsPerDay = 86400000.0;

// The local date-time and the millisecond clock moving together, as they do
// in the program; the millisecond clock wraps like the real 32-bit one.
DateTime nineOClock() {
    // Encoded once and kept for every later call; value_or(0) leaves 0 if the encoding fails.
    static const DateTime value = encodeDateTime(DateParts{2016, 5, 6, 9}).value_or(0);
    return value;
}

// Each test builds its own clock, so every case starts at the same moment; advance() moves both
// clocks by the same span, which keeps them in step.
struct FakeClock {
    DateTime now = nineOClock();
    // Nonzero, so a stamp noted at the first tick differs from the 0 that lastStartTry and
    // lastEndCheck return when no stamp is held.
    TimeStamp nowMs = 5000000;
    void advance(long long ms) {
        now += static_cast<double>(ms) / kMsPerDay;
        nowMs += static_cast<TimeStamp>(ms);
    }
    // Gives a moment ms after now without moving the clock; a negative ms gives a past time, e.g.
    // in(-60000) is one minute ago.
    DateTime in(long long ms) const { return now + static_cast<double>(ms) / kMsPerDay; }
};

ItemKey key(std::uint64_t value) {
    return ItemKey{value};
}

// The defaults of cpu 0 with a ready sample make the CPU condition hold for any limit. Fields not
// set here, such as actionsAllowed, keep their defaults.
ScheduleTickFacts facts(const FakeClock& clock, int cpu = 0, bool sampleReady = true) {
    ScheduleTickFacts f;
    f.now = clock.now;
    f.nowMs = clock.nowMs;
    f.cpuSampleReady = sampleReady;
    f.cpuPercent = cpu;
    return f;
}

// Matches through ItemKey::names rather than by position, so the tests check which items are
// listed, not in what order.
bool has(const std::vector<ItemKey>& keys, ItemKey k) {
    for (ItemKey each : keys)
        if (each.names(k))
            return true;
    return false;
}

// --- Starts ---------------------------------------------------------------------

TEST(ScheduledStart, FiresInsideItsWindowAndAdvancesAMissedTime) {
    // Each case puts now nowAfterStartMs after the start time. The window includes its end at
    // kStartWindowMs; one millisecond later the time counts as missed and is listed for advancing
    // instead of starting.
    const struct {
        const char* what;
        long long nowAfterStartMs;
        bool useSchedule;
        bool started, missed;
    } cases[] = {
        {"a millisecond early", -1, true, false, false},
        {"at the start time", 0, true, true, false},
        {"at the window's end", kStartWindowMs, true, true, false},
        {"a millisecond past the window", kStartWindowMs + 1, true, false, true},
        {"an hour late (machine asleep)", 3600000, true, false, true},
        {"schedule switched off", 0, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FakeClock clock;
        // The fields in order are the key, whether the schedule is used, the start time, the end
        // time and the CPU limit. clock.in(-(-1)) puts the start 1 ms ahead, which gives the early
        // case.
        ScheduledItem item{key(7), c.useSchedule, clock.in(-c.nowAfterStartMs), 0, -1};
        ScheduleStamps stamps;
        // Fresh stamps per case, so no earlier start guards this one.
        const ScheduleTickPlan plan = planItemSchedules(facts(clock), {item}, stamps);
        EXPECT_EQ(has(plan.start, item.key), c.started);
        EXPECT_EQ(has(plan.missedStart, item.key), c.missed);
    }
}

TEST(ScheduledStart, FiresOnceAlthoughManyTicksFallIntoTheWindow) {
    FakeClock clock;
    const ScheduledItem item{key(3), true, clock.now, 0, -1};
    ScheduleStamps stamps;
    int starts = 0;
    // The time is not recomputed here (as if the save failed): the guard alone
    // keeps the start from repeating until the window is over.
    for (int tick = 0; tick <= 100; ++tick) {
        // The 101 ticks, 100 ms apart, run for 10 s from the start time. The stamp noted by the
        // first tick's start holds back every later tick, so the sum counts one.
        starts += static_cast<int>(planItemSchedules(facts(clock), {item}, stamps).start.size());
        clock.advance(100);
    }
    EXPECT_EQ(starts, 1);
}

TEST(ScheduledStart, WaitsWhileActionsAreHeldAndIsNotMadeUpAfterTheWindow) {
    FakeClock clock;
    const ScheduledItem item{key(4), true, clock.now, 0, -1};
    ScheduleStamps stamps;
    ScheduleTickFacts held = facts(clock);
    held.actionsAllowed = false;
    ScheduleTickPlan plan = planItemSchedules(held, {item}, stamps);
    EXPECT_TRUE(plan.empty()) << "a held start is neither made nor advanced";
    // No stamp is noted while actions are held, so the next allowed tick can still start the item.
    EXPECT_EQ(stamps.lastStartTry(item.key), 0u);

    // This tick falls 4000 ms after the start, a value the test takes to lie inside the window.
    clock.advance(4000);
    plan = planItemSchedules(facts(clock), {item}, stamps);
    EXPECT_TRUE(has(plan.start, item.key)) << "still inside the window";

    // A second clock, 500 ms past the window and with fresh stamps, shows that a missed time is
    // still listed for advancing while actions are held, though a held start is not.
    FakeClock late;
    late.advance(kStartWindowMs + 500);
    ScheduleStamps fresh;
    held = facts(late);
    held.actionsAllowed = false;
    plan =
        planItemSchedules(held, {{key(4), true, late.in(-(kStartWindowMs + 500)), 0, -1}}, fresh);
    EXPECT_TRUE(has(plan.missedStart, key(4))) << "held past its window, it is only advanced";
}

// --- Ends -----------------------------------------------------------------------

TEST(CpuCondition, AtOrBelowTheLimitAndNeverWithoutASample) {
    // A limit of -1 holds whatever the usage, even without a sample. Any other limit needs a ready
    // sample and usage at or below it, so 30 holds at 29 and 30 but not at 31, and 0 holds only at
    // 0.
    const struct {
        int limit;
        bool sampleReady;
        int cpu;
        bool holds;
    } cases[] = {
        {-1, false, 90, true}, {-1, true, 100, true}, {30, true, 29, true},
        {30, true, 30, true},  {30, true, 31, false}, {0, true, 0, true},
        {0, true, 1, false},   {30, false, 0, false}, {0, false, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "limit " << c.limit << " ready " << c.sampleReady << " cpu " << c.cpu);
        EXPECT_EQ(cpuConditionHolds(c.limit, c.sampleReady, c.cpu), c.holds);
    }
}

// The end acts from its time on whenever the CPU condition holds, even a day late. When the
// condition fails, the end is reported as lateEnd only once more than kLateEndMs have passed, so
// exactly kLateEndMs is not late.
TEST(ScheduledEnd, ActsFromItsTimeOnWhileTheCpuConditionHolds) {
    const struct {
        const char* what;
        long long nowAfterEndMs;
        int limit, cpu;
        bool sampleReady;
        bool checked, late;
    } cases[] = {
        {"before the end time", -1, -1, 0, true, false, false},
        {"at the end time", 0, -1, 0, true, true, false},
        {"usage at the limit", 0, 20, 20, true, true, false},
        {"usage over the limit", 0, 20, 21, true, false, false},
        {"limit 0 on an idle machine", 0, 0, 0, true, true, false},
        {"no usage figure yet", 0, 50, 0, false, false, false},
        {"over the limit a minute late", kLateEndMs, 20, 90, true, false, false},
        {"over the limit more than a minute late", kLateEndMs + 1, 20, 90, true, false, true},
        {"a day late, condition holds", 86400000, -1, 0, true, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FakeClock clock;
        // The start time is 0 and the end time lies nowAfterEndMs before now; the limit and the
        // usage decide the CPU condition.
        const ScheduledItem item{key(9), true, 0, clock.in(-c.nowAfterEndMs), c.limit};
        ScheduleStamps stamps;
        const ScheduleTickPlan plan =
            planItemSchedules(facts(clock, c.cpu, c.sampleReady), {item}, stamps);
        EXPECT_EQ(has(plan.endCheck, item.key), c.checked);
        EXPECT_EQ(has(plan.lateEnd, item.key), c.late);
        // A stamp is noted exactly when the end is checked, so a late or blocked end leaves none.
        EXPECT_EQ(stamps.lastEndCheck(item.key) != 0, c.checked);
    }
}

TEST(ScheduledEnd, RepeatsEveryThirtySecondsOnly) {
    FakeClock clock;
    const ScheduledItem item{key(5), true, 0, clock.now, -1};
    ScheduleStamps stamps;
    std::vector<long long> checkedAt;
    // Ticks run every 500 ms for 65 s. The check at 0 blocks the tick at 30000 and lets the one at
    // 30500 pass, so a repeat needs more than 30 s since the last check; 30500 to 61000 repeats
    // the same gap.
    for (long long t = 0; t <= 65000; t += 500) {
        if (has(planItemSchedules(facts(clock), {item}, stamps).endCheck, item.key))
            checkedAt.push_back(t);
        clock.advance(500);
    }
    EXPECT_EQ(checkedAt, (std::vector<long long>{0, 30500, 61000}));
}

// Closing needs the application running and, when a start was tried, at least 10,000 ms since that
// try; with no start stamp the age does not matter.
TEST(ScheduledEnd, ClosesOnlyARunningApplicationStartedTenSecondsAgoOrMore) {
    const struct {
        const char* what;
        long long sinceStartMs; // < 0: no scheduled start
        bool running;
        bool closes;
    } cases[] = {
        {"never started by its schedule", -1, true, true},
        {"started 9.999 s ago", 9999, true, false},
        {"started 10 s ago", 10000, true, true},
        {"not running", 20000, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FakeClock clock;
        ScheduleStamps stamps;
        if (c.sinceStartMs >= 0) {
            // The start try is stamped before the clock moves, so sinceStartMs is the age of that
            // stamp.
            stamps.noteStartTry(key(1), clock.nowMs);
            clock.advance(c.sinceStartMs);
        }
        EXPECT_EQ(endClosesApplication(stamps, key(1), clock.nowMs, c.running), c.closes);
    }
}

// --- Stamps follow items --------------------------------------------------------

TEST(ScheduleStamps, FollowTheItemNotItsPlace) {
    FakeClock clock;
    const ScheduledItem a{key(11), true, clock.now, 0, -1};
    const ScheduledItem b{key(12), true, clock.in(500), 0, -1};
    ScheduleStamps stamps;
    // Only a starts on this tick; b's start is still 500 ms ahead.
    EXPECT_EQ(planItemSchedules(facts(clock), {a, b}, stamps).start.size(), 1u);
    clock.advance(1000);
    // The first item was removed and the other moved up into its place: the
    // second still starts once, the first's stamp does not hold it back.
    ScheduleTickPlan plan = planItemSchedules(facts(clock), {b}, stamps);
    EXPECT_TRUE(has(plan.start, b.key));
    // And the first, moved behind it, is not started again inside its window.
    clock.advance(1000);
    // This tick is 2000 ms after a's start and 1500 ms after b's. Both items are still stamped, so
    // neither starts again, whatever their places.
    plan = planItemSchedules(facts(clock), {b, a}, stamps);
    EXPECT_TRUE(plan.start.empty());
}

// forgetExpired drops each stamp once its guard has run out, and a dropped stamp reads as 0, the
// same as one never noted. The end stamp outlives kStartGuardMs + 1 ms and is gone after
// kEndGuardMs more.
TEST(ScheduleStamps, ExpiredStampsGoAndSayNoMoreThanNone) {
    FakeClock clock;
    ScheduleStamps stamps;
    stamps.noteStartTry(key(1), clock.nowMs);
    stamps.noteEndCheck(key(2), clock.nowMs);
    clock.advance(kStartGuardMs + 1);
    stamps.forgetExpired(clock.nowMs);
    EXPECT_EQ(stamps.lastStartTry(key(1)), 0u);
    EXPECT_NE(stamps.lastEndCheck(key(2)), 0u) << "the end guard still runs";
    clock.advance(kEndGuardMs);
    stamps.forgetExpired(clock.nowMs);
    EXPECT_TRUE(stamps.empty());
}

// --- After the machine woke -----------------------------------------------------

TEST(Resume, WaitsTheLeadTimeAndTellsWhoseWakeUpItWas) {
    // The lead time is redumeWaitMinutes, here 1 minute = 60,000 ms: a pending time 60,000 ms old
    // is due and one 59,999 ms old is not. A due wake-up counts for the power schedule when
    // powerWakeTime equals the pending time. Then useResumeApp false starts nothing, launcher 2
    // starts an item and launcher 0 opens a file.
    FakeClock clock;
    const DateTime fired = clock.in(-60000); // the lead time of one minute has passed
    const struct {
        const char* what;
        DateTime pending, powerWake;
        bool useApp;
        int launcher;
        ResumeStep expected;
    } cases[] = {
        {"nothing pending", 0, 0, true, 2, {false, false, ResumeStart::None}},
        {"lead time not over",
         clock.in(-59999),
         clock.in(-59999),
         true,
         2,
         {false, false, ResumeStart::None}},
        {"an item's wake-up", fired, clock.in(3600000), true, 2, {true, false, ResumeStart::None}},
        {"power wake-up, item to start", fired, fired, true, 2, {true, true, ResumeStart::Item}},
        {"power wake-up, file to open", fired, fired, true, 0, {true, true, ResumeStart::File}},
        {"power wake-up, nothing to start",
         fired,
         fired,
         false,
         2,
         {true, true, ResumeStart::None}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ResumeFacts f;
        f.now = clock.now;
        f.pendingResumeTime = c.pending;
        f.redumeWaitMinutes = 1;
        f.powerWakeTime = c.powerWake;
        f.useResumeApp = c.useApp;
        f.resumeLauncher = c.launcher;
        const ResumeStep step = decideResume(f);
        EXPECT_EQ(step.due, c.expected.due);
        EXPECT_EQ(step.forPowerSchedule, c.expected.forPowerSchedule);
        EXPECT_EQ(step.start, c.expected.start);
    }
}

TEST(Resume, FindsItsItemByIdentityAfterTheListReSorted) {
    LauncherItems items;
    const int editor =
        appendItem(items, {.ItemName = L"editor", .ExeName = L"C:\\Tools\\Edit.exe"});
    appendItem(items, {.ItemName = L"mail", .ExeName = L"C:\\Mail\\mail.exe"});
    const int copy =
        appendItem(items, {.ItemName = L"editor 2", .ExeName = L"C:\\Tools\\Edit.exe"});
    const ItemKey chosen = items.Items[static_cast<std::size_t>(copy)].Key;
    // Launches re-sorted the list: the rows no longer tell the items.
    items.JuniNo = {1, 2, 0};
    // The remembered key wins while its item still has the given path.
    EXPECT_EQ(findResumeItem(items, chosen, L"C:\\Tools\\Edit.exe"), copy)
        << "the item chosen this session";
    // With no key, the first item in JuniNo order whose path matches, ignoring letter case, is
    // taken: editor 2 at row 2.
    EXPECT_EQ(findResumeItem(items, ItemKey{}, L"c:\\tools\\edit.exe"), copy)
        << "after a restart: the first in list order with that path";
    items.JuniNo = {0, 1, 2};
    EXPECT_EQ(findResumeItem(items, ItemKey{}, L"C:\\Tools\\Edit.exe"), editor);
    // The remembered item was given another target: the path decides.
    items.Items[static_cast<std::size_t>(copy)].ExeName = L"C:\\Other.exe";
    // The key's item no longer has the path, so the path search in list order finds editor at row
    // 0.
    EXPECT_EQ(findResumeItem(items, chosen, L"C:\\Tools\\Edit.exe"), editor);
    EXPECT_EQ(findResumeItem(items, chosen, L"C:\\Gone.exe"), -1);
    // An unmatched or empty path gives -1 even with a valid key.
    EXPECT_EQ(findResumeItem(items, chosen, L""), -1);
}

// With no launch running, keep-awake ends once kKeepAwakeMinMs have been held. While a launch
// runs, it goes on until kKeepAwakeMaxMs; both bounds are inclusive.
TEST(Resume, KeepAwakeLastsForTheStartsAndNoLonger) {
    const TimeStamp since = 1000;
    const struct {
        std::uint32_t heldMs;
        bool launchRunning;
        bool ends;
    } cases[] = {
        {0, false, false},
        {kKeepAwakeMinMs - 1, false, false},
        {kKeepAwakeMinMs, false, true},
        {kKeepAwakeMinMs, true, false},
        {kKeepAwakeMaxMs - 1, true, false},
        {kKeepAwakeMaxMs, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.heldMs << " ms, launching " << c.launchRunning);
        EXPECT_EQ(keepAwakeEnds(since + c.heldMs, since, c.launchRunning), c.ends);
    }
}

} // namespace
} // namespace kelvo
