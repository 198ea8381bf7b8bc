/*
 * Checks the power scheduler's pure parts: checking and converting the power and wake-up pages of
 * the dialog, working out due times, deciding whether to arm a wake timer, and deciding what each
 * timer tick does with a pending operation. A page check returns a message and a field to focus,
 * both empty on success, along with the schedule or times to apply. decidePowerTick returns the
 * action together with the pending schedule for the next tick. The caller feeds that schedule back
 * in, so state such as a question still owed travels inside it. The settings tests write and read
 * the global settings file in a temporary folder.
 */
#include "portable/menus/PowerSchedule.h"

#include "common/TempFolder.h"
#include "portable/menus/PowerPlan.h"
#include "portable/storage/DataFolder.h"

#include <gtest/gtest.h>

namespace kelvo {
namespace {

// All times fall on one fixed date, day 13 by default, so day 14 in the expectations means the
// next day.
DateTime at(int h, int mi, int s, int day = 13) {
    return encodeDateTime({2026, 12, day, h, mi, s, 0}).value();
}

// The fields are hours, minutes and seconds as text, as they would be typed into the page.
TimeFields fields(const wchar_t* h, const wchar_t* m, const wchar_t* s) {
    return {h, m, s};
}

TEST(PowerSchedule, OperationListDependsOnTheWindowsVersion) {
    // From Vista on, the list has four entries. Before it, sleep's place holds an empty string and
    // stand-by and hibernate follow, so the first three indexes mean the same operation either
    // way.
    EXPECT_EQ(offeredPowerOperations(true),
              (std::vector<std::wstring>{L"シャットダウン", L"ログオフ", L"再起動", L"スリープ"}));
    EXPECT_EQ(offeredPowerOperations(false),
              (std::vector<std::wstring>{L"シャットダウン", L"ログオフ", L"再起動", L"",
                                         L"スタンバイ", L"休止状態"}));
}

// Each case breaks at most one field, and the expected focus is the field its message points at.
TEST(PowerSchedule, PowerPageChecksItsFieldsInOrder) {
    struct Case {
        const char* what;
        bool vista;
        int op;
        ScheduleKind kind;
        TimeFields fromNow, timeOfDay;
        const wchar_t* cpu;
        const wchar_t* message;
        PowerFormField focus;
    } cases[] = {
        {"empty sleep slot before Vista",
         false,
         3,
         ScheduleKind::FromNow,
         fields(L"00", L"00", L"00"),
         {},
         L"20",
         L"「操作」は表示されたものから選んでください。",
         PowerFormField::Operation},
        {"no operation",
         true,
         -1,
         ScheduleKind::FromNow,
         fields(L"00", L"00", L"00"),
         {},
         L"20",
         L"実行する操作を選んでください。",
         PowerFormField::Operation},
        {"stand-by not offered from Vista on",
         true,
         4,
         ScheduleKind::FromNow,
         fields(L"00", L"00", L"00"),
         {},
         L"20",
         L"実行する操作を選んでください。",
         PowerFormField::Operation},
        {"10000 hours",
         true,
         0,
         ScheduleKind::FromNow,
         fields(L"10000", L"00", L"00"),
         {},
         L"20",
         L"予定時刻は10000時間未満に設定してください。",
         PowerFormField::FromNowHours},
        {"60 seconds",
         true,
         0,
         ScheduleKind::FromNow,
         fields(L"0", L"0", L"60"),
         {},
         L"20",
         L"予定時刻は10000時間未満に設定してください。",
         PowerFormField::FromNowHours},
        {"empty minutes",
         true,
         0,
         ScheduleKind::FromNow,
         fields(L"1", L"", L"0"),
         {},
         L"20",
         L"予定時刻は10000時間未満に設定してください。",
         PowerFormField::FromNowHours},
        {"24 o'clock",
         true,
         0,
         ScheduleKind::AtTimeOfDay,
         {},
         fields(L"24", L"00", L"00"),
         L"20",
         L"予定時刻は24時間制で正確に設定してください。",
         PowerFormField::TimeOfDayHours},
        {"60 minutes",
         true,
         0,
         ScheduleKind::AtTimeOfDay,
         {},
         fields(L"23", L"60", L"00"),
         L"20",
         L"予定時刻は24時間制で正確に設定してください。",
         PowerFormField::TimeOfDayHours},
        {"CPU 101",
         true,
         0,
         ScheduleKind::FromNow,
         fields(L"0", L"0", L"0"),
         {},
         L"101",
         L"制限CPU使用率の値は0～100の間で半角文字で入力してください。",
         PowerFormField::CpuPercent},
        {"CPU empty",
         true,
         0,
         ScheduleKind::FromNow,
         fields(L"0", L"0", L"0"),
         {},
         L"",
         L"制限CPU使用率の値は0～100の間で半角文字で入力してください。",
         PowerFormField::CpuPercent},
        {"stand-by before Vista",
         false,
         4,
         ScheduleKind::FromNow,
         fields(L"0", L"0", L"0"),
         {},
         L"0",
         L"",
         PowerFormField::None},
        {"9999:59:59",
         true,
         0,
         ScheduleKind::FromNow,
         fields(L"9999", L"59", L"59"),
         {},
         L"100",
         L"",
         PowerFormField::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PowerPageInput in;
        // Every case is checked at noon on the fixed date.
        in.now = at(12, 0, 0);
        in.vistaOrLater = c.vista;
        in.selectedOperation = c.op;
        in.kind = c.kind;
        in.fromNow = c.fromNow;
        in.timeOfDay = c.timeOfDay;
        in.cpuPercent = c.cpu;
        // From-now failures always focus the hours field, even when the minutes or seconds are at
        // fault, as with 60 seconds or empty minutes.
        const PowerPageResult r = acceptPowerPage(in);
        EXPECT_EQ(r.message, c.message);
        EXPECT_EQ(r.focus, c.focus);
        // A refusal leaves the pending schedule alone: nothing to take over.
        if (!r.accepted()) {
            // A refused page carries actionTime 0.
            EXPECT_EQ(r.schedule.actionTime, 0);
        }
    }
}

TEST(PowerSchedule, PowerPageResultCarriesTimeOperationAndConditions) {
    PowerPageInput in;
    // now equals the chosen time of day, so the result moves it to the next day.
    in.now = at(23, 59, 59);
    in.selectedOperation = kPowerOpReboot;
    in.kind = ScheduleKind::AtTimeOfDay;
    in.timeOfDay = fields(L"23", L"59", L"59");
    in.confirm = false;
    in.cpuPercent = L"35";
    PowerPageResult r = acceptPowerPage(in);
    ASSERT_TRUE(r.accepted());
    EXPECT_EQ(r.schedule.actionTime, at(23, 59, 59, 14)); // now is at it: tomorrow
    EXPECT_TRUE(r.schedule.atTimeOfDay);
    EXPECT_EQ(r.schedule.operation, kPowerOpReboot);
    EXPECT_FALSE(r.schedule.confirm);
    EXPECT_EQ(r.schedule.limitCpuPercent, 35);
    EXPECT_TRUE(r.storeCpuLimit);

    in.kind = ScheduleKind::FromNow;
    in.fromNow = fields(L"0", L"00", L"00");
    // With the CPU box off, the text is not parsed: the schedule gets kPowerNoCpuLimit and
    // storeCpuLimit is false.
    in.cpuLimitChecked = false;
    in.cpuPercent = L"abc"; // not looked at when the box is off
    r = acceptPowerPage(in);
    ASSERT_TRUE(r.accepted());
    // A zero delay gives actionTime equal to now.
    EXPECT_EQ(r.schedule.actionTime, in.now); // due at the next tick
    EXPECT_FALSE(r.schedule.atTimeOfDay);
    EXPECT_EQ(r.schedule.limitCpuPercent, kPowerNoCpuLimit);
    EXPECT_FALSE(r.storeCpuLimit);
}

// afterDelay carries across midnight: 23:00:00 plus 3661 s is 00:01:01 on day 14. nextTimeOfDay
// keeps today unless the time has passed. nextTimeOfDayAtLeast also moves to tomorrow when fewer
// than the given seconds remain: with 420, a time 300 s ahead goes to day 14, while 420 and 480 s
// ahead stay today.
TEST(PowerSchedule, DueTimes) {
    struct Case {
        const char* what;
        DateTime got, want;
    } cases[] = {
        {"delay", afterDelay(at(23, 0, 0), 3600 + 60 + 1), at(0, 1, 1, 14)},
        {"time of day ahead", nextTimeOfDay(at(7, 0, 0), 8 * 3600), at(8, 0, 0)},
        {"time of day just passed", nextTimeOfDay(at(8, 0, 1), 8 * 3600), at(8, 0, 0, 14)},
        {"wake 5 minutes ahead", nextTimeOfDayAtLeast(at(7, 0, 0), 7 * 3600 + 300, 420),
         at(7, 5, 0, 14)},
        {"wake 7 minutes ahead", nextTimeOfDayAtLeast(at(7, 0, 0), 7 * 3600 + 420, 420),
         at(7, 7, 0)},
        {"wake 8 minutes ahead", nextTimeOfDayAtLeast(at(7, 0, 0), 7 * 3600 + 480, 420),
         at(7, 8, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Comparing the strings first gives a readable failure, and the raw values are then
        // compared as well.
        EXPECT_EQ(dateTimeToString(c.got), dateTimeToString(c.want));
        EXPECT_EQ(c.got, c.want);
    }
}

// Every case starts at 06:30:00. A from-now wake must be at least 7 minutes and under 10000 hours
// ahead. The timer is armed lead minutes before the wake time, with the lead capped at 5: a
// 60-minute lead still arms at 06:32 for 06:37.
TEST(PowerSchedule, WakePageChecksAndTimes) {
    struct Case {
        const char* what;
        ScheduleKind kind;
        TimeFields fromNow, timeOfDay;
        int lead;
        const wchar_t* message;
        PowerFormField focus;
        DateTime wakeAt, armAt;
    } cases[] = {
        {"6:59 from now",
         ScheduleKind::FromNow,
         fields(L"0", L"6", L"59"),
         {},
         1,
         L"復帰時刻は7分後以上10000時間未満に設定してください。",
         PowerFormField::FromNowHours,
         0,
         0},
        {"7:00 from now",
         ScheduleKind::FromNow,
         fields(L"0", L"7", L"0"),
         {},
         1,
         L"",
         PowerFormField::None,
         at(6, 37, 0),
         at(6, 36, 0)},
        {"1 hour from now",
         ScheduleKind::FromNow,
         fields(L"1", L"0", L"0"),
         {},
         5,
         L"",
         PowerFormField::None,
         at(7, 30, 0),
         at(7, 25, 0)},
        {"10000 hours",
         ScheduleKind::FromNow,
         fields(L"10000", L"0", L"0"),
         {},
         1,
         L"復帰時刻は7分後以上10000時間未満に設定してください。",
         PowerFormField::FromNowHours,
         0,
         0},
        {"25 o'clock",
         ScheduleKind::AtTimeOfDay,
         {},
         fields(L"25", L"0", L"0"),
         1,
         L"復帰時刻は24時間制で正確に設定してください。",
         PowerFormField::TimeOfDayHours,
         0,
         0},
        {"07:00 with a minute's lead",
         ScheduleKind::AtTimeOfDay,
         {},
         fields(L"7", L"0", L"0"),
         1,
         L"",
         PowerFormField::None,
         at(7, 0, 0),
         at(6, 59, 0)},
        {"5 minutes ahead: tomorrow",
         ScheduleKind::AtTimeOfDay,
         {},
         fields(L"6", L"35", L"0"),
         1,
         L"",
         PowerFormField::None,
         at(6, 35, 0, 14),
         at(6, 34, 0, 14)},
        {"8 minutes ahead: today",
         ScheduleKind::AtTimeOfDay,
         {},
         fields(L"6", L"38", L"0"),
         1,
         L"",
         PowerFormField::None,
         at(6, 38, 0),
         at(6, 37, 0)},
        {"lead beyond five minutes is five",
         ScheduleKind::FromNow,
         fields(L"0", L"7", L"0"),
         {},
         60,
         L"",
         PowerFormField::None,
         at(6, 37, 0),
         at(6, 32, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WakePageInput in;
        in.now = at(6, 30, 0);
        in.kind = c.kind;
        in.fromNow = c.fromNow;
        in.timeOfDay = c.timeOfDay;
        in.leadMinutes = c.lead;
        const WakePageResult r = acceptWakePage(in);
        EXPECT_EQ(r.message, c.message);
        EXPECT_EQ(r.focus, c.focus);
        if (r.accepted()) {
            EXPECT_EQ(dateTimeToString(r.wakeAt), dateTimeToString(c.wakeAt));
            EXPECT_EQ(dateTimeToString(r.armAt), dateTimeToString(c.armAt));
            // For an accepted page, the arm time is always after now.
            EXPECT_GT(r.armAt, in.now);
            EXPECT_TRUE(r.armTimer);
        }
    }
}

// storeSeconds is 1*3600 + 2*60 + 3 = 3723. In the second half, the page in use is the time of
// day, so the one-minute delay is stored as 60 even though the from-now page would refuse it.
TEST(PowerSchedule, WakePageStoresOnlyValidFields) {
    WakePageInput in;
    in.now = at(6, 30, 0);
    in.kind = ScheduleKind::FromNow;
    in.fromNow = fields(L"1", L"2", L"3");
    in.timeOfDay = fields(L"99", L"0", L"0"); // the page not in use, left invalid
    WakePageResult r = acceptWakePage(in);
    ASSERT_TRUE(r.accepted());
    EXPECT_EQ(r.storeSeconds, 3723);
    EXPECT_FALSE(r.storeTimeOfDaySeconds);

    in.kind = ScheduleKind::AtTimeOfDay;
    in.fromNow = fields(L"0", L"1", L"0"); // too short to use, still a valid delay
    in.timeOfDay = fields(L"7", L"30", L"0");
    r = acceptWakePage(in);
    ASSERT_TRUE(r.accepted());
    EXPECT_EQ(r.storeSeconds, 60);
    EXPECT_EQ(r.storeTimeOfDaySeconds, 7 * 3600 + 30 * 60);
}

// The wake timer for 07:00 is needed only if no other wake lies ahead of now and at or before
// 07:00. An item schedule at 06:30 or exactly 07:00, or an earlier arming of its own at 06:45,
// makes it unnecessary. Later times or times already past do not.
TEST(PowerSchedule, WakeTimerLeftToAnEarlierWakeUpAhead) {
    const DateTime now = at(6, 0, 0);
    const DateTime armAt = at(7, 0, 0);
    struct Case {
        const char* what;
        DateTime scheduleWake, armedWake;
        bool arm;
    } cases[] = {
        {"none other", 0, 0, true},
        {"item schedule earlier", at(6, 30, 0), 0, false},
        {"item schedule at the same time", armAt, 0, false},
        {"item schedule later", at(7, 30, 0), 0, true},
        {"item schedule already past", at(5, 0, 0), 0, true},
        {"own earlier arming ahead", 0, at(6, 45, 0), false},
        {"own arming already past", 0, at(5, 59, 0), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(wakeTimerNeeded(now, armAt, c.scheduleWake, c.armedWake), c.arm);
    }
}

// Everything here is due at 22:00. A limit of -1 means no CPU condition, and usage equal to the
// limit still runs. A previous tick long before the due time (21:00 to 23:00) means the time was
// slept through, so the tick asks. A two-minute gap (21:59 to 22:01) or a previous tick of 0 runs
// directly.
TEST(PowerSchedule, CycleTickOnAPendingSchedule) {
    const DateTime due = at(22, 0, 0);
    struct Case {
        const char* what;
        DateTime now, previousTick;
        int usage, limit;
        bool confirm, atTimeOfDay;
        int operation;
        PowerTickAction action;
        int code;
        const wchar_t* question;
        DateTime nextTime; // the pending time afterwards
    } cases[] = {
        {"not yet", at(21, 59, 59), at(21, 59, 58), 0, -1, false, false, kPowerOpShutDown,
         PowerTickAction::Wait, 0, L"", due},
        {"due, no condition", due, at(21, 59, 59), 90, -1, false, false, kPowerOpShutDown,
         PowerTickAction::Run, kPowerShutDown, L"", 0},
        {"due, too busy", due, at(21, 59, 59), 21, 20, false, false, kPowerOpLogOff,
         PowerTickAction::Wait, 0, L"", due},
        {"due, at the limit", due, at(21, 59, 59), 20, 20, false, false, kPowerOpLogOff,
         PowerTickAction::Run, kPowerLogOff, L"", 0},
        {"limit 0 on an idle machine", due, at(21, 59, 59), 0, 0, false, false, kPowerOpSleep,
         PowerTickAction::Run, kPowerSleep, L"", 0},
        {"quiet at last, an hour late", at(23, 0, 0), at(22, 59, 59), 5, 20, false, false,
         kPowerOpReboot, PowerTickAction::Run, kPowerReboot, L"", 0},
        {"with confirmation", due, at(21, 59, 59), 0, -1, true, false, kPowerOpHibernate,
         PowerTickAction::Ask, kPowerHibernate, L"休止状態の予定時刻ですが、実行しますか？", 0},
        {"slept through a delay: asked although no confirmation was set", at(23, 0, 0),
         at(21, 0, 0), 0, -1, false, false, kPowerOpShutDown, PowerTickAction::Ask, kPowerShutDown,
         L"シャットダウンの予定時刻ですが、実行しますか？", 0},
        {"slept through a time of day", at(23, 0, 0), at(21, 0, 0), 0, -1, false, true,
         kPowerOpReboot, PowerTickAction::Ask, kPowerReboot,
         L"再起動の予定時刻ですが、実行しますか？", 0},
        {"noticed within the grace", at(22, 1, 0), at(21, 59, 0), 0, -1, false, false,
         kPowerOpShutDown, PowerTickAction::Run, kPowerShutDown, L"", 0},
        {"first look", at(23, 0, 0), 0, 0, -1, false, false, kPowerOpShutDown, PowerTickAction::Run,
         kPowerShutDown, L"", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PowerTickFacts f;
        f.now = c.now;
        f.previousTick = c.previousTick;
        f.cpuUsage = c.usage;
        // The pending fields are, in order: due time, operation, confirm flag, CPU limit, and
        // whether it was a time of day.
        f.pending = {due, c.operation, c.confirm, c.limit, c.atTimeOfDay};
        const PowerTickDecision d = decidePowerTick(f);
        EXPECT_EQ(d.action, c.action);
        EXPECT_EQ(d.question, c.question);
        // Run and Ask clear the pending time to 0 and drop the CPU limit, while Wait keeps the due
        // time.
        if (c.action == PowerTickAction::Run || c.action == PowerTickAction::Ask) {
            EXPECT_EQ(d.code, c.code);
            EXPECT_EQ(d.next.limitCpuPercent, kPowerNoCpuLimit);
        }
        EXPECT_EQ(dateTimeToString(d.next.actionTime), dateTimeToString(c.nextTime));
    }
}

// Woken long after the time onto a busy machine: the tick waits, and the
// question is still owed once the machine is quiet, although by then the
// previous look no longer lies before the due time.
TEST(PowerSchedule, OperationSleptThroughStaysAskedForWhileTheMachineIsBusy) {
    // A limit of 20 at 80 percent usage makes the first tick wait, even though the time was slept
    // through.
    PowerTickFacts f;
    f.pending = {at(22, 0, 0), kPowerOpShutDown, false, 20, false};
    f.now = at(23, 0, 0);
    f.previousTick = at(21, 0, 0);
    f.cpuUsage = 80;
    PowerTickDecision d = decidePowerTick(f);
    EXPECT_EQ(d.action, PowerTickAction::Wait);

    // Feeding d.next back keeps the owed question. From here on, the previous tick is already
    // after the due time, so the gap alone would no longer call for asking.
    f.pending = d.next;
    f.previousTick = f.now;
    f.now = at(23, 0, 1);
    f.cpuUsage = 0;
    // Without a fresh CPU sample, the tick waits even at 0 percent usage.
    f.cpuSampled = false; // the sampling starts afresh after the wake-up
    d = decidePowerTick(f);
    EXPECT_EQ(d.action, PowerTickAction::Wait);

    f.pending = d.next;
    f.cpuSampled = true;
    f.previousTick = f.now;
    f.now = at(23, 0, 2);
    f.cpuUsage = 3;
    d = decidePowerTick(f);
    // 3 percent is within the limit of 20, so the owed question is asked and the pending time is
    // cleared.
    EXPECT_EQ(d.action, PowerTickAction::Ask);
    EXPECT_EQ(d.question, L"シャットダウンの予定時刻ですが、実行しますか？");
    EXPECT_EQ(d.next.actionTime, 0);
}

TEST(PowerSchedule, NothingPendingDoesNothing) {
    // A default PowerTickFacts has nothing pending, with actionTime 0.
    PowerTickFacts f;
    f.now = at(12, 0, 0);
    EXPECT_EQ(decidePowerTick(f).action, PowerTickAction::Wait);
    // The cancel message is empty with nothing pending, and it is set once a time is pending.
    EXPECT_EQ(powerCancelMessage(f.pending), L"");
    f.pending.actionTime = at(13, 0, 0);
    EXPECT_EQ(powerCancelMessage(f.pending), L"以前に設定した電源スケジュールは取り消しました。");
}

TEST(PowerSchedule, FieldTexts) {
    // The three fields of a zero delay joined together give six zeros.
    EXPECT_EQ(delayFields(0).hours + delayFields(0).minutes + delayFields(0).seconds, L"000000");
    // Delay hours are not limited to two digits, while minutes and seconds are padded to two.
    const TimeFields long_ = delayFields(123 * 3600 + 4 * 60 + 5);
    EXPECT_EQ(long_.hours + L"|" + long_.minutes + L"|" + long_.seconds, L"123|04|05");
    // Time-of-day hours are padded to two digits, so 7 becomes 07.
    const TimeFields t = timeOfDayFields(7 * 3600 + 30 * 60);
    EXPECT_EQ(t.hours + L"|" + t.minutes + L"|" + t.seconds, L"07|30|00");
}

class PowerScheduleSettingsTest : public ::testing::Test {
  protected:
    // folder is declared before dir, so it is constructed before dir is initialised from its path.
    testsupport::TempFolder folder;
    std::wstring dir = folder.path();
};

TEST_F(PowerScheduleSettingsTest, DefaultsWithoutTheFile) {
    // With no settings file, the wake settings fall back to FromNow, zero times and an empty
    // program name, and the CPU limit falls back to kDefaultPowerCpuLimit.
    const WakeSettings s = readWakeSettings(dir);
    EXPECT_EQ(s.kind, ScheduleKind::FromNow);
    EXPECT_EQ(s.seconds, 0);
    EXPECT_EQ(s.timeOfDaySeconds, 0);
    EXPECT_EQ(s.appName, L"");
    EXPECT_EQ(readPowerCpuLimit(dir), kDefaultPowerCpuLimit);
}

TEST_F(PowerScheduleSettingsTest, RoundTrip) {
    // Each writer returns true once its value is written.
    ASSERT_TRUE(writeWakeKind(dir, ScheduleKind::AtTimeOfDay));
    ASSERT_TRUE(writeWakeSeconds(dir, 3723));
    ASSERT_TRUE(writeWakeTimeOfDay(dir, 7 * 3600 + 30 * 60));
    ASSERT_TRUE(writeWakeAppName(dir, L"C:\\ツール\\a.exe"));
    ASSERT_TRUE(writePowerCpuLimit(dir, 35));
    const std::string text = folder.readBytes(kGlobalSettingsFile);
    // The time of day is stored as text with an unpadded hour: 7:30:00 for 27000 seconds.
    EXPECT_NE(text.find("Time=7:30:00"), std::string::npos) << text;

    const WakeSettings s = readWakeSettings(dir);
    EXPECT_EQ(s.kind, ScheduleKind::AtTimeOfDay);
    EXPECT_EQ(s.seconds, 3723);
    EXPECT_EQ(s.timeOfDaySeconds, 7 * 3600 + 30 * 60);
    EXPECT_EQ(s.appName, L"C:\\ツール\\a.exe");
    EXPECT_EQ(readPowerCpuLimit(dir), 35);
}

TEST_F(PowerScheduleSettingsTest, ValuesNotWrittenByTheDialogFallBack) {
    // Values the dialog would not write, such as a kind of 7, a negative delay, a non-numeric time
    // or a CPU limit of 150, each fall back to the default when read.
    folder.writeBytes(kGlobalSettingsFile, "[Redume]\r\nType=7\r\nSeconds=-5\r\nTime=abc\r\n"
                                           "[LimitCPUPercent]\r\nValue=150\r\n");
    const WakeSettings s = readWakeSettings(dir);
    EXPECT_EQ(s.kind, ScheduleKind::FromNow);
    EXPECT_EQ(s.seconds, 0);
    EXPECT_EQ(s.timeOfDaySeconds, 0);
    EXPECT_EQ(readPowerCpuLimit(dir), kDefaultPowerCpuLimit);
}

} // namespace
} // namespace kelvo
