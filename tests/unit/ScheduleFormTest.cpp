/*
 * Covers the schedule dialog's logic without any window. fillScheduleForm turns a TScheduleData
 * record into control texts and check states, and scheduleTabEnabling says which controls a mode
 * enables. checkScheduleForm validates the controls in a fixed order and gives parsed values or
 * the first failure, and applyScheduleForm writes those values back into the record; fill, check
 * and apply together reproduce a record unchanged. Day lists go through withoutListBlanks and
 * readDayList, while scheduleItemNames, canEndItem and showsEndPanel cover the item names and
 * whether end schedules are offered.
 */
#include "portable/schedule/ScheduleForm.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace kelvo {
namespace {

using Side = ScheduleSide;
using Field = ScheduleField;

// Encodes a time of day on 30 December 1899, the date the schedule times in this file carry.
DateTime clock(int h, int mi, int s) {
    return encodeDateTime({1899, 12, 30, h, mi, s, 0}).value();
}

constexpr int kSunday = 0, kMonday = 1, kThursday = 4, kSaturday = 6;

TEST(ScheduleFormFill, ShowsTheRecordAsTheControlsHoldIt) {
    TScheduleData record;
    InitScheduleRecord(record);
    record.UseSchedule = true;
    record.StartTime[0] = clock(7, 5, 9);
    record.StartScheduleMode[0] = kModeWeekly;
    record.StartDaysOfWeek[0] = {kMonday, kThursday};
    record.RedumeStart[0] = true;
    record.StartTime[1] = clock(23, 59, 0);
    record.OnceStartMonth[1] = 2;
    record.OnceStartDay[1] = 29;
    record.OnceStartMonth[2] = 3; // a day of 0 leaves the once date empty
    record.EndTime[0] = clock(0, 0, 0);
    record.EndScheduleMode[0] = kModeMonthly;
    record.EndDays[0] = {1, 15, 31};
    record.EndOnHoliday[0] = true;
    record.ExceptEndSchedule[0] = true;
    record.ExceptEndDaysOfWeek[0] = {kSunday, kSaturday};
    record.ExceptEndDays[0] = {};
    // 0 is a real limit: its box shows checked with "0".
    record.LimitCPUPercent[0] = 0;
    record.LimitCPUPercent[1] = 30;

    const ScheduleFormControls form = fillScheduleForm(record);

    EXPECT_TRUE(form.useSchedule);
    const ScheduleTabControls& s1 = form.start[0];
    // Hours are shown unpadded and minutes and seconds with two digits, so 7:05:09.
    EXPECT_EQ(s1.hour + L":" + s1.minute + L":" + s1.second, L"7:05:09");
    EXPECT_EQ(s1.mode, kModeWeekly);
    EXPECT_EQ(s1.weekdays, (std::array<bool, 7>{false, true, false, false, true, false, false}));
    EXPECT_TRUE(s1.redume);
    EXPECT_EQ(s1.onceMonth + L"/" + s1.onceDay, L"/");
    EXPECT_EQ(s1.dayList, L"1,15");
    EXPECT_EQ(form.start[1].hour + L":" + form.start[1].minute + L":" + form.start[1].second,
              L"23:59:00");
    EXPECT_EQ(form.start[1].onceMonth + L"/" + form.start[1].onceDay, L"2/29");
    // An unused time fills all three time boxes with empty text.
    EXPECT_EQ(form.start[2].hour + form.start[2].minute + form.start[2].second, L"");
    // Month 3 with day 0 shows neither part of the once date.
    EXPECT_EQ(form.start[2].onceMonth + L"/" + form.start[2].onceDay, L"/");

    const ScheduleTabControls& e1 = form.end[0];
    EXPECT_EQ(e1.hour + L":" + e1.minute + L":" + e1.second, L"0:00:00");
    EXPECT_EQ(e1.dayList, L"1,15,31");
    EXPECT_TRUE(e1.holiday);
    EXPECT_FALSE(e1.monthEnd);
    EXPECT_TRUE(e1.except);
    EXPECT_EQ(e1.exceptWeekdays,
              (std::array<bool, 7>{true, false, false, false, false, false, true}));
    EXPECT_EQ(e1.exceptDayList, L"");
    EXPECT_TRUE(e1.cpuLimited);
    EXPECT_EQ(e1.cpuPercent, L"0");
    EXPECT_TRUE(form.end[1].cpuLimited);
    EXPECT_EQ(form.end[1].cpuPercent, L"30");
    EXPECT_FALSE(form.end[2].cpuLimited);
    // Without a limit the box is clear and the percent box still holds "20".
    EXPECT_EQ(form.end[2].cpuPercent, L"20");
}

TEST(ScheduleFormEnabling, FollowsTheModeAndTheExclusionBox) {
    const struct {
        int mode;
        bool except;
        ScheduleTabEnabling
            expected; // weekdays, onceDate, days, except, exceptWeekdays, exceptDays
    } cases[] = {
        {kModeWeekly, false, {true, false, false, true, false, false}},
        {kModeWeekly, true, {true, false, false, true, false, true}},
        {kModeDaily, false, {false, false, false, true, false, false}},
        {kModeDaily, true, {false, false, false, true, true, true}},
        {kModeOnce, false, {false, true, false, false, false, false}},
        {kModeOnce, true, {false, true, false, false, false, false}},
        {kModeMonthly, false, {false, false, true, true, false, false}},
        {kModeMonthly, true, {false, false, true, true, true, false}},
    };
    // Weekly and daily enable the exclusion box and once never does; with it checked, weekly
    // enables only excluded days, daily both excluded weekdays and days, and monthly only excluded
    // weekdays. Weekdays, the once date and the day list each belong to exactly one mode.
    for (const auto& c : cases)
        EXPECT_EQ(scheduleTabEnabling(c.mode, c.except), c.expected) << c.mode << " " << c.except;
}

TEST(ScheduleFormDayList, ReadsCleanedListsAndRefusesTheRest) {
    const struct {
        const wchar_t* text;
        const wchar_t* cleaned;
        std::vector<int> days;
        const wchar_t* failure;
    } cases[] = {
        {L"1, 15", L"1,15", {1, 15}, nullptr},
        {L" 1 ,\x3000"
         L"15\x3000",
         L"1,15",
         {1, 15},
         nullptr},
        {L"", L"", {}, nullptr},
        {L" \x3000 ", L"", {}, nullptr},
        {L"31,1,15,1", L"31,1,15,1", {1, 15, 31}, nullptr},
        {L"01,31", L"01,31", {1, 31}, nullptr},
        {L"1,32", L"1,32", {}, kDayListOutOfRangeMessage},
        {L"0", L"0", {}, kDayListOutOfRangeMessage},
        {L"-1", L"-1", {}, kDayListOutOfRangeMessage},
        // Too long for any integer: still a number, and out of range.
        {L"99999999999", L"99999999999", {}, kDayListOutOfRangeMessage},
        {L"1,a", L"1,a", {}, kDayListNotIntegersMessage},
        {L"1,a,32", L"1,a,32", {}, kDayListNotIntegersMessage},
        {L",,", L",,", {}, kDayListNotIntegersMessage},
        {L"1,,2", L"1,,2", {}, kDayListNotIntegersMessage},
        {L"1,15,", L"1,15,", {}, kDayListNotIntegersMessage},
        {L"\xFF11\xFF15", L"\xFF11\xFF15", {}, kDayListNotIntegersMessage}, // full-width digits
        {L"+5", L"+5", {}, kDayListNotIntegersMessage},
        {L"1\t2", L"1\t2", {}, kDayListNotIntegersMessage},
    };
    // Cleaning removes spaces and U+3000 ideographic spaces anywhere but keeps tabs. Reading sorts
    // and drops duplicates, accepts leading zeros and allows only days 1 to 31; a leading minus
    // reads as a number out of range, while a plus, an empty item or full-width digits are not
    // integers. A non-integer item wins over a range failure, as "1,a,32" shows, and any failure
    // leaves days empty.
    for (const auto& c : cases) {
        const std::wstring cleaned = withoutListBlanks(c.text);
        EXPECT_EQ(cleaned, c.cleaned) << c.text;
        const DayListReading reading = readDayList(cleaned);
        EXPECT_EQ(reading.days, c.days) << c.text;
        // A null failure pointer means success, so both sides are compared as text with null
        // mapped to empty.
        EXPECT_EQ(reading.failure == nullptr ? std::wstring() : std::wstring(reading.failure),
                  c.failure == nullptr ? std::wstring() : std::wstring(c.failure))
            << c.text;
    }
}

// A form with the use box checked and every tab unused; cases set what they need.
ScheduleFormControls usedForm() {
    TScheduleData record;
    InitScheduleRecord(record);
    // The initialised record fills every time box empty, so each tab counts as unused.
    ScheduleFormControls form = fillScheduleForm(record);
    form.useSchedule = true;
    return form;
}

void setTime(ScheduleTabControls& tab, const wchar_t* h, const wchar_t* m, const wchar_t* s) {
    tab.hour = h;
    tab.minute = m;
    tab.second = s;
}

// Renders a failure as message, side, 1-based tab number and field, plus the first-tabs marker, so
// each case compares one string.
std::wstring describe(const std::optional<ScheduleFormFailure>& f) {
    if (!f)
        return L"ok";
    // Indexed by the ScheduleField value, so these names must follow that enum's order.
    static const wchar_t* const kFields[] = {L"Hour",      L"OnceMonth",     L"OnceDay",
                                             L"DayList",   L"ExceptDayList", L"Weekdays",
                                             L"CpuPercent"};
    return f->message + L" | " + (f->side == Side::Start ? L"start" : L"end") + L" " +
           std::to_wstring(f->k + 1) + L" " + kFields[static_cast<int>(f->field)] +
           (f->firstTabsOnBothSides ? L" | first tabs" : L"");
}

TEST(ScheduleFormCheck, StopsAtTheFirstFailureInOrder) {
    using Edit = std::function<void(ScheduleFormControls&)>;
    // Gives a tab a complete 8:00:00 time and the once mode with the given date.
    const auto onceOn = [](ScheduleTabControls& tab, const wchar_t* month, const wchar_t* day) {
        setTime(tab, L"8", L"00", L"00");
        tab.mode = kModeOnce;
        tab.onceMonth = month;
        tab.onceDay = day;
    };
    const auto monthlyOn = [](ScheduleTabControls& tab, const wchar_t* days) {
        setTime(tab, L"8", L"00", L"00");
        tab.mode = kModeMonthly;
        tab.dayList = days;
    };
    // Uses the daily mode, which needs no further fields, so only the limit box and percent are in
    // play.
    const auto cpuOn = [](ScheduleTabControls& tab, const wchar_t* percent) {
        setTime(tab, L"8", L"00", L"00");
        tab.mode = kModeDaily;
        tab.cpuLimited = true;
        tab.cpuPercent = percent;
    };
    const struct {
        const char* what;
        Edit edit;
        std::wstring expected;
    } cases[] = {
        {"use box clear: nothing is checked",
         [](auto& f) {
             // With the use box clear, the invalid 24:x:00 is never read.
             f.useSchedule = false;
             setTime(f.start[0], L"24", L"x", L"00");
         },
         L"ok"},
        {"no time anywhere", [](auto&) {},
         L"起動/終了時刻を設定してください。 | start 1 Hour | first tabs"},
        {"a time with an empty field is half typed, not unused",
         [](auto& f) { setTime(f.start[0], L"8", L"00", L""); },
         L"起動時刻は24時間制で半角整数を入力してください。 | start 1 Hour"},
        {"only the hour typed on an end tab", [](auto& f) { f.end[1].hour = L"5"; },
         L"起動時刻は24時間制で半角整数を入力してください。 | end 2 Hour"},
        {"the hidden end panel is not checked",
         [&](auto& f) {
             // With the end panel hidden, its invalid time and 500% limit are skipped.
             onceOn(f.start[0], L"1", L"1");
             setTime(f.end[0], L"24", L"00", L"00");
             cpuOn(f.end[1], L"500");
             f.endPanelShown = false;
         },
         L"ok"},
        {"a time on the hidden end panel is no time",
         [&](auto& f) {
             // A complete end tab does not count as a time while its panel is hidden, so the form
             // has no time at all.
             cpuOn(f.end[0], L"20");
             f.endPanelShown = false;
         },
         L"起動/終了時刻を設定してください。 | start 1 Hour | first tabs"},
        {"only start tab 2; the others are not looked at",
         [&](auto& f) {
             // Tabs without a time are skipped entirely: start 1's weekly mode without weekdays,
             // start 3's bad month and end 1's 500% limit raise nothing.
             onceOn(f.start[1], L"12", L"31");
             f.start[0].mode = kModeWeekly;
             f.start[2].onceMonth = L"x";
             f.end[0].cpuLimited = true;
             f.end[0].cpuPercent = L"500";
         },
         L"ok"},
        {"hour 24 on an end tab", [](auto& f) { setTime(f.end[2], L"24", L"00", L"00"); },
         L"起動時刻は24時間制で半角整数を入力してください。 | end 3 Hour"},
        {"a letter in the minute", [](auto& f) { setTime(f.start[1], L"7", L"3a", L"00"); },
         L"起動時刻は24時間制で半角整数を入力してください。 | start 2 Hour"},
        {"second 60", [](auto& f) { setTime(f.end[0], L"7", L"00", L"60"); },
         L"起動時刻は24時間制で半角整数を入力してください。 | end 1 Hour"},
        {"23:59:59 and 0:0:0 are times",
         [&](auto& f) {
             // Both bounds of the 24-hour clock pass, and single digits need no padding.
             onceOn(f.start[0], L"1", L"1");
             setTime(f.start[0], L"23", L"59", L"59");
             onceOn(f.end[0], L"1", L"1");
             setTime(f.end[0], L"0", L"0", L"0");
         },
         L"ok"},
        {"every time is checked before any tab",
         [&](auto& f) {
             // Start 1's once month 13 goes unreported because end 3's time check comes first: the
             // times on every tab are checked before any other field.
             onceOn(f.start[0], L"13", L"1");
             setTime(f.end[2], L"-1", L"00", L"00");
         },
         L"起動時刻は24時間制で半角整数を入力してください。 | end 3 Hour"},
        {"once 2/30 on a start tab", [&](auto& f) { onceOn(f.start[2], L"2", L"30"); },
         L"起動日は半角整数で正しく入力してください。 | start 3 OnceDay"},
        {"once 2/30 on an end tab", [&](auto& f) { onceOn(f.end[0], L"2", L"30"); },
         L"終了日は半角整数で正しく入力してください。 | end 1 OnceDay"},
        {"once 2/29", [&](auto& f) { onceOn(f.start[0], L"2", L"29"); }, L"ok"},
        {"once 4/31", [&](auto& f) { onceOn(f.start[0], L"4", L"31"); },
         L"起動日は半角整数で正しく入力してください。 | start 1 OnceDay"},
        {"once month 13", [&](auto& f) { onceOn(f.end[1], L"13", L"1"); },
         L"終了月は半角整数で正しく入力してください。 | end 2 OnceMonth"},
        {"once month empty", [&](auto& f) { onceOn(f.start[0], L"", L"1"); },
         L"起動月は半角整数で正しく入力してください。 | start 1 OnceMonth"},
        {"once day 0", [&](auto& f) { onceOn(f.start[0], L"1", L"0"); },
         L"起動日は半角整数で正しく入力してください。 | start 1 OnceDay"},
        {"monthly without days", [&](auto& f) { monthlyOn(f.start[0], L""); },
         L"「毎月」に設定する日にちを入力するか「月末」か「祭日」をチェックしてください。 | start "
         L"1 "
         L"DayList"},
        {"monthly with blanks only", [&](auto& f) { monthlyOn(f.end[0], L" \x3000"); },
         L"「毎月」に設定する日にちを入力するか「月末」か「祭日」をチェックしてください。 | end 1 "
         L"DayList"},
        {"monthly on the month end alone",
         [&](auto& f) {
             // The month-end or holiday box alone is enough for a monthly tab without days.
             monthlyOn(f.start[0], L"");
             f.start[0].monthEnd = true;
         },
         L"ok"},
        {"monthly on holidays alone",
         [&](auto& f) {
             monthlyOn(f.start[0], L"");
             f.start[0].holiday = true;
         },
         L"ok"},
        {"monthly day 32", [&](auto& f) { monthlyOn(f.start[1], L"1,32"); },
         L"1日から31日までを指定してください。 | start 2 DayList"},
        {"monthly day a", [&](auto& f) { monthlyOn(f.start[1], L"1,a"); },
         L"日にちは半角数字でカンマ(,)区切りの整数を指定してください。 | start 2 DayList"},
        {"an excluded day list is read when enabled",
         [&](auto& f) {
             // onceOn supplies the time; switching to daily with the exclusion box checked enables
             // the excluded day list.
             onceOn(f.end[1], L"1", L"1");
             f.end[1].mode = kModeDaily;
             f.end[1].except = true;
             f.end[1].exceptDayList = L"1,a";
         },
         L"日にちは半角数字でカンマ(,)区切りの整数を指定してください。 | end 2 ExceptDayList"},
        {"an excluded day list may be empty",
         [&](auto& f) {
             onceOn(f.end[1], L"1", L"1");
             f.end[1].mode = kModeDaily;
             f.end[1].except = true;
             f.end[1].exceptDayList = L"";
         },
         L"ok"},
        {"a disabled excluded day list is not read",
         [&](auto& f) {
             monthlyOn(f.start[0], L"1");
             f.start[0].except = true; // monthly excludes weekdays only
             f.start[0].exceptDayList = L"1,a";
         },
         L"ok"},
        {"the day list comes before the weekdays",
         [&](auto& f) {
             onceOn(f.start[0], L"1", L"1");
             f.start[0].mode = kModeWeekly;
             f.start[0].except = true;
             // Weekly with exclusion enables excluded days, and 40 fails the range before the
             // missing weekdays are noticed.
             f.start[0].exceptDayList = L"40";
         },
         L"1日から31日までを指定してください。 | start 1 ExceptDayList"},
        {"weekly without a weekday on an end tab",
         [&](auto& f) {
             onceOn(f.end[2], L"1", L"1");
             // Weekly needs at least one weekday; this message differs between start and end tabs,
             // while the time message is the same for both.
             f.end[2].mode = kModeWeekly;
         },
         L"終了する曜日を設定してください。 | end 3 Weekdays"},
        {"weekly without a weekday on a start tab",
         [&](auto& f) {
             onceOn(f.start[0], L"1", L"1");
             f.start[0].mode = kModeWeekly;
         },
         L"起動する曜日を設定してください。 | start 1 Weekdays"},
        {"CPU 101", [&](auto& f) { cpuOn(f.end[0], L"101"); },
         L"制限CPU使用率の値は0～100の間で半角文字で入力してください。 | end 1 CpuPercent"},
        {"CPU empty", [&](auto& f) { cpuOn(f.end[1], L""); },
         L"制限CPU使用率の値は0～100の間で半角文字で入力してください。 | end 2 CpuPercent"},
        {"CPU -1", [&](auto& f) { cpuOn(f.end[1], L"-1"); },
         L"制限CPU使用率の値は0～100の間で半角文字で入力してください。 | end 2 CpuPercent"},
        {"CPU 0 and 100",
         [&](auto& f) {
             // 0 and 100 are the inclusive bounds.
             cpuOn(f.end[0], L"0");
             cpuOn(f.end[1], L"100");
         },
         L"ok"},
        {"CPU text with the box clear",
         [&](auto& f) {
             cpuOn(f.end[0], L"abc");
             // With the limit box clear the percent text is ignored.
             f.end[0].cpuLimited = false;
         },
         L"ok"},
        {"start side before end side",
         [&](auto& f) {
             // Both tabs fail, and the start tab is reported although it is the third.
             onceOn(f.end[0], L"2", L"30");
             onceOn(f.start[2], L"0", L"1");
         },
         L"起動月は半角整数で正しく入力してください。 | start 3 OnceMonth"},
    };
    // The order the cases bear out is the use box, then whether any time exists (reported at start
    // tab 1 with the first-tabs flag), then every time, then each used tab with the start side
    // first. A half-typed time is a time error, not an unused tab.
    for (const auto& c : cases) {
        ScheduleFormControls form = usedForm();
        c.edit(form);
        EXPECT_EQ(describe(checkScheduleForm(form).failure), c.expected) << c.what;
    }
}

TEST(ScheduleFormCheck, PutsCleanedDayListsBackEvenWhenTheyFail) {
    ScheduleFormControls form = usedForm();
    setTime(form.start[0], L"8", L"00", L"00");
    form.start[0].mode = kModeMonthly;
    form.start[0].dayList = L"1, 15,\x3000"
                            L"20";
    setTime(form.end[0], L"9", L"00", L"00");
    form.end[0].mode = kModeWeekly;
    form.end[0].weekdays[kMonday] = true;
    form.end[0].except = true;
    form.end[0].exceptDayList = L"3, 40";

    // checkScheduleForm writes the cleaned lists back into the form it is given, even when a later
    // field fails.
    const ScheduleFormCheck check = checkScheduleForm(form);

    EXPECT_EQ(form.start[0].dayList, L"1,15,20");
    // Values parsed before the failure are still present in the result.
    EXPECT_EQ(check.values.start[0].days, (std::vector<int>{1, 15, 20}));
    EXPECT_EQ(form.end[0].exceptDayList, L"3,40");
    ASSERT_TRUE(check.failure);
    EXPECT_EQ(check.failure->field, Field::ExceptDayList);
}

TEST(ScheduleFormApply, UseBoxClearedSavesNoTimesWithoutChecking) {
    TScheduleData record;
    InitScheduleRecord(record);
    record.UseSchedule = true;
    record.StartTime[0] = clock(7, 0, 0);
    record.StartScheduleMode[0] = kModeWeekly;
    record.StartDaysOfWeek[0] = {kMonday};
    record.RedumeStart[0] = true;
    record.EndTime[1] = clock(8, 0, 0);
    record.LimitCPUPercent[1] = 30;
    // Stale next times that the apply must reset.
    record.NextStartDateTime = 42000.5;
    record.NextEndDateTime = 42001.5;

    ScheduleFormControls form = fillScheduleForm(record);
    form.useSchedule = false;
    // An invalid hour, ignored because the use box is clear.
    form.start[0].hour = L"99";
    const ScheduleFormCheck check = checkScheduleForm(form);
    ASSERT_FALSE(check.failure);
    applyScheduleForm(check.values, record);

    TScheduleData expected;
    InitScheduleRecord(expected);
    expected.StartScheduleMode[0] = kModeWeekly; // the rules stay for a later use
    expected.StartDaysOfWeek[0] = {kMonday};
    expected.RedumeStart[0] = true;
    // Times, next times, CPU limits and the use flag return to their initialised values, while the
    // mode, weekdays and wake flag stay.
    EXPECT_EQ(record, expected);
}

TEST(ScheduleFormApply, WritesTheChosenModeAndKeepsTheOthers) {
    TScheduleData record;
    InitScheduleRecord(record);
    // Every schedule gets values in every mode's fields, so the test can tell exactly which fields
    // apply writes.
    for (int k = 0; k < kSchedulesPerSide; ++k) {
        record.StartDaysOfWeek[k] = {kSunday};
        record.ExceptStartDaysOfWeek[k] = {kSaturday};
        record.OnceStartMonth[k] = 5;
        record.OnceStartDay[k] = 5;
        record.StartDays[k] = {7};
        record.ExceptStartDays[k] = {9};
        record.ExceptStartOnHoliday[k] = true;
        record.RedumeStart[k] = true;
        record.LimitCPUPercent[k] = 40;
    }
    ScheduleFormControls form = usedForm();
    ScheduleTabControls& weekly = form.start[0]; // without 除く: its exclusions are emptied
    setTime(weekly, L"6", L"30", L"00");
    weekly.mode = kModeWeekly;
    weekly.weekdays[kMonday] = true;
    // Typed but not saved, since the exclusion box is clear.
    weekly.exceptDayList = L"3";
    ScheduleTabControls& daily = form.start[1];
    setTime(daily, L"7", L"00", L"00");
    daily.mode = kModeDaily;
    daily.except = true;
    daily.exceptWeekdays[kSunday] = true;
    daily.exceptDayList = L"2, 4";
    daily.exceptMonthEnd = true;
    daily.redume = true;
    form.start[2].redume = true; // unused: no wake-up for it
    ScheduleTabControls& monthly = form.end[0];
    setTime(monthly, L"22", L"00", L"00");
    monthly.mode = kModeMonthly;
    monthly.dayList = L"10,20";
    monthly.monthEnd = true;
    monthly.cpuLimited = true;
    monthly.cpuPercent = L"15";
    form.end[1].cpuLimited = true; // unused: no limit
    form.end[1].cpuPercent = L"30";

    const ScheduleFormCheck check = checkScheduleForm(form);
    ASSERT_FALSE(check.failure) << describe(check.failure);
    // anyCpuLimit is true from end 1's 15% limit alone.
    EXPECT_TRUE(check.values.anyCpuLimit());
    applyScheduleForm(check.values, record);

    EXPECT_TRUE(record.UseSchedule);
    EXPECT_EQ(record.StartTime[0], clock(6, 30, 0));
    EXPECT_EQ(record.StartScheduleMode[0], kModeWeekly);
    EXPECT_EQ(record.StartDaysOfWeek[0], std::vector<int>{kMonday});
    // A weekly tab without exclusion clears the exclusion flag, the excluded days and the holiday
    // exclusion.
    EXPECT_FALSE(record.ExceptStartSchedule[0]);
    EXPECT_EQ(record.ExceptStartDays[0], std::vector<int>{});
    EXPECT_FALSE(record.ExceptStartOnHoliday[0]);
    EXPECT_EQ(record.ExceptStartDaysOfWeek[0], std::vector<int>{kSaturday}); // not weekly's
    // Fields of other modes, such as the monthly days and the once date, are kept.
    EXPECT_EQ(record.StartDays[0], std::vector<int>{7});
    EXPECT_EQ(record.OnceStartMonth[0], 5);
    // The wake flag is written from its control, which was left clear.
    EXPECT_FALSE(record.RedumeStart[0]);

    EXPECT_EQ(record.StartScheduleMode[1], kModeDaily);
    EXPECT_TRUE(record.ExceptStartSchedule[1]);
    EXPECT_EQ(record.ExceptStartDaysOfWeek[1], std::vector<int>{kSunday});
    EXPECT_EQ(record.ExceptStartDays[1], (std::vector<int>{2, 4}));
    EXPECT_TRUE(record.ExceptStartOnMonthEnd[1]);
    // Daily writes its holiday exclusion from the clear control, replacing the stored true.
    EXPECT_FALSE(record.ExceptStartOnHoliday[1]);
    EXPECT_EQ(record.StartDaysOfWeek[1], std::vector<int>{kSunday}); // not daily's
    EXPECT_TRUE(record.RedumeStart[1]);

    // A tab without a time is saved as kUnusedScheduleTime, and its checked wake box is dropped.
    EXPECT_EQ(record.StartTime[2], kUnusedScheduleTime);
    EXPECT_FALSE(record.RedumeStart[2]);

    EXPECT_EQ(record.EndTime[0], clock(22, 0, 0));
    EXPECT_EQ(record.EndScheduleMode[0], kModeMonthly);
    EXPECT_EQ(record.EndDays[0], (std::vector<int>{10, 20}));
    EXPECT_TRUE(record.EndOnMonthEnd[0]);
    EXPECT_EQ(record.LimitCPUPercent[0], 15);
    EXPECT_EQ(record.EndTime[1], kUnusedScheduleTime);
    // An unused end tab loses its limit even with the box checked.
    EXPECT_EQ(record.LimitCPUPercent[1], kNoCpuLimit);
    EXPECT_EQ(record.LimitCPUPercent[2], kNoCpuLimit);
}

TEST(ScheduleFormApply, FillCheckApplyReproducesTheRecord) {
    TScheduleData record;
    InitScheduleRecord(record);
    record.UseSchedule = true;
    record.StartTime[0] = clock(7, 5, 9);
    record.StartScheduleMode[0] = kModeWeekly;
    record.StartDaysOfWeek[0] = {kMonday, kThursday};
    record.ExceptStartSchedule[0] = true;
    record.ExceptStartDays[0] = {1, 31};
    record.ExceptStartOnHoliday[0] = true;
    record.RedumeStart[0] = true;
    record.StartTime[2] = clock(12, 0, 0);
    record.OnceStartMonth[2] = 2;
    record.OnceStartDay[2] = 29;
    record.EndTime[0] = clock(23, 0, 0);
    record.EndScheduleMode[0] = kModeMonthly;
    record.EndDays[0] = {};
    record.EndOnMonthEnd[0] = true;
    record.ExceptEndSchedule[0] = true;
    record.ExceptEndDaysOfWeek[0] = {kSunday, kSaturday};
    record.LimitCPUPercent[0] = 0;
    record.EndTime[1] = clock(18, 30, 0);
    record.EndScheduleMode[1] = kModeDaily;
    record.ExceptEndSchedule[1] = true;
    record.ExceptEndDaysOfWeek[1] = {kSaturday};
    record.ExceptEndDays[1] = {15};
    record.ExceptEndOnMonthEnd[1] = true;
    record.LimitCPUPercent[1] = 100;

    ScheduleFormControls form = fillScheduleForm(record);
    const ScheduleFormCheck check = checkScheduleForm(form);
    ASSERT_FALSE(check.failure) << describe(check.failure);
    // Apply onto a copy, so the comparison sees only what the form writes.
    TScheduleData applied = record;
    applyScheduleForm(check.values, applied);
    // Equality needs fill to show every field that check and apply read back, including 29
    // February, an empty monthly day list with month end, and limits of 0 and 100.
    EXPECT_EQ(applied, record);
}

TEST(ScheduleFormApply, HiddenEndPanelLeavesNoEndSchedule) {
    TScheduleData record;
    InitScheduleRecord(record);
    record.UseSchedule = true;
    record.StartTime[0] = clock(7, 0, 0);
    record.StartScheduleMode[0] = kModeDaily;
    record.EndTime[1] = clock(18, 0, 0);
    record.EndScheduleMode[1] = kModeDaily;
    record.LimitCPUPercent[1] = 30;

    ScheduleFormControls form = fillScheduleForm(record);
    form.endPanelShown = false;
    const ScheduleFormCheck check = checkScheduleForm(form);
    // failure is empty here; the message is streamed only if the assertion fails, when it exists.
    ASSERT_FALSE(check.failure) << check.failure->message;
    EXPECT_FALSE(check.values.anyCpuLimit());
    applyScheduleForm(check.values, record);
    EXPECT_EQ(record.StartTime[0], clock(7, 0, 0));
    // Hiding the end panel clears every end tab, the valid one included, together with its limit.
    EXPECT_EQ(record.EndTime[1], kUnusedScheduleTime);
    EXPECT_EQ(record.LimitCPUPercent[1], kNoCpuLimit);
}

TEST(ScheduleFormNames, JoinRowsWithoutTheRunningMarker) {
    // Only the last running-marker suffix is removed from each row; the same text elsewhere in a
    // name stays.
    const std::vector<std::wstring> rows = {L"メモ帳-起動中", L"表", L"起動中の-起動中-起動中"};
    // Rows are joined with commas and no spaces.
    EXPECT_EQ(scheduleItemNames(rows), L"メモ帳,表,起動中の-起動中");
    // std::span lets a prefix of the rows be passed.
    EXPECT_EQ(scheduleItemNames(std::span(rows).first(1)), L"メモ帳");
    // An empty list gives empty text.
    EXPECT_EQ(scheduleItemNames({}), L"");
}

TEST(ScheduleFormEndPanel, ShowsForProgramsAndShortcutsToThem) {
    const struct {
        ScheduledItemFile item;
        bool canEnd;
    } cases[] = {
        {{L"C:\\Tools\\app.exe", L""}, true},
        {{L"C:\\Tools\\APP.EXE", L""}, true},
        {{L"C:\\Links\\app.lnk", L"C:\\Tools\\app.Exe"}, true},
        {{L"C:\\Links\\APP.LNK", L"C:\\Tools\\app.exe"}, true},
        {{L"C:\\Links\\doc.lnk", L"C:\\Docs\\notes.txt"}, false},
        {{L"C:\\Links\\broken.lnk", L""}, false},
        {{L"C:\\Docs\\notes.txt", L"C:\\Tools\\app.exe"}, false}, // only shortcuts have targets
        {{L"C:\\app.exe\\readme", L""}, false},
        {{L"C:\\Tools\\app.exe.txt", L""}, false},
        {{L"", L""}, false},
    };
    // A program counts when the item's name ends in .exe in any letter case, or when it is a .lnk,
    // in any case, whose target ends in .exe. A target on a non-shortcut is ignored, the extension
    // must come last, and a shortcut without a target or an empty item cannot be ended.
    for (const auto& c : cases)
        EXPECT_EQ(canEndItem(c.item), c.canEnd) << testing::PrintToString(c.item.exeName) << " "
                                                << testing::PrintToString(c.item.shortcutTarget);

    // Only the second item can be ended, and that is enough to show the panel; the first item
    // alone, or no items, hides it.
    const std::vector<ScheduledItemFile> three = {
        {L"C:\\Docs\\a.txt", L""}, {L"C:\\Links\\b.lnk", L"C:\\b.exe"}, {L"C:\\Docs\\c.doc", L""}};
    EXPECT_TRUE(showsEndPanel(three));
    EXPECT_FALSE(showsEndPanel(std::span(three).first(1)));
    EXPECT_FALSE(showsEndPanel({}));
}

} // namespace
} // namespace kelvo
