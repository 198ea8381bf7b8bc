/*
 * Tests one schedule tab page on each side, start and end. A full set of distinct values is filled
 * in and read back. The enabling of the controls is compared with scheduleTabEnabling for every
 * mode and exclusion setting. Focusing a failed field must land on that field's control. SetUp
 * creates the host dialog and then the page inside it, so the page's controls exist before fill,
 * read, applyEnabling or focus runs. Every control id is computed by ScheduleTabPage::controlId
 * from the side, the page index 1 and an offset.
 */
#include "win/dialogs/LauncherSetScheduleFormIds.h"
#include "win/dialogs/ScheduleTabPage.h"
#include "win/ui/MessageLoop.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace kelvo {
namespace {

// A visible dialog to hold one page, as the schedule dialog holds its six.
class HostDialog : public ui::Dialog {
  public:
    HostDialog() : Dialog({.built = &template_}) {}

  private:
    ui::DialogTemplate template_{
        {.title = L"予定", .style = WS_POPUP | WS_CAPTION | WS_VISIBLE, .cx = 340, .cy = 140}};
};

// Flattens every field into one line, so a failed EXPECT_EQ prints both whole states and shows
// which field differs.
std::wstring describe(const ScheduleTabControls& t) {
    std::wostringstream out;
    // Writes the seven flags as digits followed by a space. For the weekdays of distinctValues,
    // {true,false,false,true,false,false,true}, this gives "1001001 ".
    const auto checks = [&](const std::array<bool, 7>& days) {
        for (bool day : days)
            out << (day ? L'1' : L'0');
        out << L' ';
    };
    // Booleans in this stream print as 1 and 0, so monthEnd true followed by holiday false prints
    // as "10".
    out << t.hour << L':' << t.minute << L':' << t.second << L" mode " << t.mode << L' ';
    checks(t.weekdays);
    out << t.onceMonth << L'/' << t.onceDay << L" [" << t.dayList << L"] " << t.monthEnd
        << t.holiday << L" except " << t.except << L' ';
    checks(t.exceptWeekdays);
    out << L'[' << t.exceptDayList << L"] " << t.exceptMonthEnd << t.exceptHoliday << L" redume "
        << t.redume << L" cpu " << t.cpuLimited << L' ' << t.cpuPercent;
    return out.str();
}

// Every field with a value of its own, so that two controls swapped show.
ScheduleTabControls distinctValues(ScheduleSide side) {
    ScheduleTabControls t;
    t.hour = L"7";
    t.minute = L"05";
    t.second = L"59";
    t.mode = kModeMonthly;
    t.weekdays = {true, false, false, true, false, false, true};
    t.onceMonth = L"12";
    t.onceDay = L"31";
    t.dayList = L"1,15,28";
    t.monthEnd = true;
    t.holiday = false;
    t.except = true;
    t.exceptWeekdays = {false, true, true, false, false, true, false};
    t.exceptDayList = L"3,4";
    t.exceptMonthEnd = false;
    t.exceptHoliday = true;
    // Only the start side fills redume, and only the end side fills the CPU fields. The other
    // side's fields keep their defaults, and read must return those defaults too.
    if (side == ScheduleSide::Start) {
        t.redume = true;
    } else {
        t.cpuLimited = true;
        t.cpuPercent = L"35";
    }
    return t;
}

// The suite is parameterized on ScheduleSide, so each test below runs once for the start page and
// once for the end page.
class ScheduleTabPageTest : public testing::TestWithParam<ScheduleSide> {
  protected:
    void SetUp() override {
        // The host is created first because the page needs its window as parent. An ASSERT failing
        // in SetUp stops the test before its body runs.
        ASSERT_TRUE(host.createModeless(nullptr));
        ASSERT_TRUE(page.createModeless(host.hwnd()));
        ShowWindow(page.hwnd(), SW_SHOW);
        // Handles the messages queued by showing the windows before any test touches a control.
        ui::processPendingMessages();
    }
    // Uses page index 1, the same index the page is constructed with, to turn an offset into a
    // control of the current side.
    bool enabled(int offset) const {
        return IsWindowEnabled(page.item(ScheduleTabPage::controlId(GetParam(), 1, offset))) !=
               FALSE;
    }

    HostDialog host;
    int edits = 0;
    // Members are constructed in declaration order, so edits already exists when the edited
    // callback captures this. The page is also destroyed before its host.
    ScheduleTabPage page{GetParam(), 1, {.edited = [this] { ++edits; }}};
};

TEST_P(ScheduleTabPageTest, ShowsEveryFieldAndReadsItBack) {
    const ScheduleTabControls shown = distinctValues(GetParam());
    page.fill(shown);
    EXPECT_EQ(describe(page.read()), describe(shown));
    EXPECT_GT(edits, 0) << "the dialog decides whether a fill counts as an edit";
}

TEST_P(ScheduleTabPageTest, EnablesTheControlsOfTheModeAndTheExclusions) {
    // Runs four modes by two exclusion settings, eight combinations in all. The expected states
    // come from scheduleTabEnabling, so the test checks that the page applies that table, not the
    // table itself.
    for (int mode : {kModeWeekly, kModeDaily, kModeOnce, kModeMonthly})
        for (bool except : {false, true}) {
            ScheduleTabControls tab;
            tab.mode = mode;
            tab.except = except;
            page.fill(tab);
            page.applyEnabling();
            const ScheduleTabEnabling e = scheduleTabEnabling(mode, except);
            const auto where = testing::Message() << "mode " << mode << " except " << except;
            // One control stands for each group: the last weekday (first + 6), the once day, and
            // the holiday box for the day group. The hour must be enabled in every combination.
            EXPECT_EQ(enabled(IDO_WEEKDAY_FIRST + 6), e.weekdays) << where;
            EXPECT_EQ(enabled(IDO_ONCE_DAY), e.onceDate) << where;
            EXPECT_EQ(enabled(IDO_HOLIDAY), e.days) << where;
            EXPECT_EQ(enabled(IDO_EXCEPT), e.except) << where;
            EXPECT_EQ(enabled(IDO_EXCEPT_WEEKDAY_FIRST + 3), e.exceptWeekdays) << where;
            EXPECT_EQ(enabled(IDO_EXCEPT_DAY_LIST), e.exceptDays) << where;
            // The exception day list and the exception holiday box both follow e.exceptDays.
            EXPECT_EQ(enabled(IDO_EXCEPT_HOLIDAY), e.exceptDays) << where;
            EXPECT_TRUE(enabled(IDO_HOUR)) << where;
        }
}

TEST_P(ScheduleTabPageTest, FocusesTheFieldOfAFailure) {
    const struct {
        ScheduleField field;
        int offset;
    } cases[] = {
        {ScheduleField::Hour, IDO_HOUR},
        {ScheduleField::OnceMonth, IDO_ONCE_MONTH},
        {ScheduleField::OnceDay, IDO_ONCE_DAY},
        {ScheduleField::DayList, IDO_DAY_LIST},
        {ScheduleField::ExceptDayList, IDO_EXCEPT_DAY_LIST},
        {ScheduleField::Weekdays, IDO_WEEKDAY_FIRST},
    };
    // Fills the page with default values. Focus is then checked for every field, whatever mode
    // those defaults select.
    page.fill({});
    for (const auto& c : cases) {
        // For Weekdays the focus is expected on the first weekday control.
        page.focus(c.field);
        EXPECT_EQ(GetDlgCtrlID(GetFocus()), ScheduleTabPage::controlId(GetParam(), 1, c.offset))
            << static_cast<int>(c.field);
    }
    // The CPU percent field exists only on the end side, so it is checked there alone.
    if (GetParam() == ScheduleSide::End) {
        page.focus(ScheduleField::CpuPercent);
        EXPECT_EQ(GetDlgCtrlID(GetFocus()),
                  ScheduleTabPage::controlId(GetParam(), 1, IDO_CPU_PERCENT));
    }
}

// Names each instance "Start" or "End" instead of a numeric index.
INSTANTIATE_TEST_SUITE_P(BothSides, ScheduleTabPageTest,
                         testing::Values(ScheduleSide::Start, ScheduleSide::End),
                         [](const auto& info) {
                             return info.param == ScheduleSide::Start ? "Start" : "End";
                         });

} // namespace
} // namespace kelvo
