#pragma once
// What the schedule dialog's controls hold, apart from the window: filling them
// from a record, which controls a tab enables, reading and checking what the
// user typed, and writing the checked values into the records of the selected
// items. The window copies texts and checks between this model and its
// controls, shows the failure it is given and focuses the named field.
#include "portable/schedule/ScheduleData.h"
#include "portable/schedule/ScheduleEvaluation.h"

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kelvo {

// The controls of one tab (schedule k of one side).
struct ScheduleTabControls {
    std::wstring hour, minute, second;
    int mode = kModeOnce;
    std::array<bool, 7> weekdays{}; // by weekday, 0 = Sunday
    std::wstring onceMonth, onceDay;
    std::wstring dayList = L"1,15";
    bool monthEnd = false;
    bool holiday = false;
    bool except = false; // 除く
    std::array<bool, 7> exceptWeekdays{};
    std::wstring exceptDayList = L"1,15";
    bool exceptMonthEnd = false;
    bool exceptHoliday = false;
    bool redume = false;     // start tabs only
    bool cpuLimited = false; // end tabs only
    std::wstring cpuPercent = L"20";
};

struct ScheduleFormControls {
    PerSchedule<ScheduleTabControls> start{};
    PerSchedule<ScheduleTabControls> end{};
    bool useSchedule = false; // CheckBoxUseSchedule
    // The end panel is shown (some selected item can be ended). Hidden, its
    // fields are neither checked nor written: the end schedules become unused.
    bool endPanelShown = true;

    PerSchedule<ScheduleTabControls>& side(ScheduleSide s) {
        return s == ScheduleSide::Start ? start : end;
    }
    const PerSchedule<ScheduleTabControls>& side(ScheduleSide s) const {
        return s == ScheduleSide::Start ? start : end;
    }
};

// The controls as a record shows them: times as "7", "05", "09"; a time that
// is not used leaves its three fields empty; the once date only when the month
// is set and the day at least 1; day lists in increasing order; the CPU field
// "20" when there is no limit.
ScheduleFormControls fillScheduleForm(const TScheduleData& record);

// Which controls of a tab take input.
struct ScheduleTabEnabling {
    bool weekdays = false;       // 毎週
    bool onceDate = false;       // 1日だけ: month and day
    bool days = false;           // 毎月: the day list, 月末 and 祭日
    bool except = false;         // 除く: every mode but 1日だけ, which has no exclusions
    bool exceptWeekdays = false; // 除く with 毎日 or 毎月
    bool exceptDays = false;     // 除く with 毎週 or 毎日: the day list, 月末 and 祭日
    bool operator==(const ScheduleTabEnabling&) const = default;
};
ScheduleTabEnabling scheduleTabEnabling(int mode, bool except);

inline constexpr const wchar_t* kDayListNotIntegersMessage =
    L"日にちは半角数字でカンマ(,)区切りの整数を指定してください。";
inline constexpr const wchar_t* kDayListOutOfRangeMessage = L"1日から31日までを指定してください。";
inline constexpr const wchar_t* kScheduleTimeMessage =
    L"起動時刻は24時間制で半角整数を入力してください。";
inline constexpr const wchar_t* kNoScheduleTimeMessage = L"起動/終了時刻を設定してください。";
inline constexpr const wchar_t* kOnceMonthMessage = L"月は半角整数で正しく入力してください。";
inline constexpr const wchar_t* kOnceDayMessage = L"日は半角整数で正しく入力してください。";
inline constexpr const wchar_t* kMonthlyWithoutDaysMessage =
    L"「毎月」に設定する日にちを入力するか「月末」か「祭日」をチェックしてください。";
inline constexpr const wchar_t* kWeeklyWithoutWeekdaysMessage = L"する曜日を設定してください。";
inline constexpr const wchar_t* kCpuPercentMessage =
    L"制限CPU使用率の値は0～100の間で半角文字で入力してください。";

// A day list without its blanks (ASCII and full-width), the text the field
// shows afterwards.
std::wstring withoutListBlanks(std::wstring_view text);

struct DayListReading {
    std::vector<int> days;            // increasing, without repeats
    const wchar_t* failure = nullptr; // one of the two day-list messages
};
// Reads a day list already stripped of blanks: "" is the empty set; every
// element between commas must be half-width digits (an empty element, as in
// "1,,2" or a trailing comma, is refused like a letter) and lie in 1 .. 31
// (a minus sign or a number too long for any integer is out of that range).
DayListReading readDayList(std::wstring_view cleaned);

enum class ScheduleField {
    Hour,
    OnceMonth,
    OnceDay,
    DayList,
    ExceptDayList,
    Weekdays,
    CpuPercent,
};

struct ScheduleFormFailure {
    std::wstring message;
    ScheduleSide side = ScheduleSide::Start;
    int k = 0; // the tab to bring to the front, 0 .. 2
    ScheduleField field = ScheduleField::Hour;
    // No schedule has a time: both page controls go back to their first tab.
    bool firstTabsOnBothSides = false;
    bool operator==(const ScheduleFormFailure&) const = default;
};

// One schedule as the checks read it; time kUnusedScheduleTime = unused, and
// the rest then means nothing.
struct CheckedSchedule {
    DateTime time = kUnusedScheduleTime;
    int mode = kModeOnce;
    bool except = false;
    std::vector<int> weekdays, days, exceptWeekdays, exceptDays;
    bool monthEnd = false, holiday = false, exceptMonthEnd = false, exceptHoliday = false;
    int onceMonth = 0, onceDay = 0;
    bool redume = false;
    int cpuLimit = kNoCpuLimit;
};

struct CheckedScheduleForm {
    bool useSchedule = false;
    PerSchedule<CheckedSchedule> start{};
    PerSchedule<CheckedSchedule> end{};

    const PerSchedule<CheckedSchedule>& side(ScheduleSide s) const {
        return s == ScheduleSide::Start ? start : end;
    }
    // An end schedule got a CPU limit: the CPU sampling has to run.
    bool anyCpuLimit() const;
};

struct ScheduleFormCheck {
    std::optional<ScheduleFormFailure> failure; // the first one; nothing is to be saved then
    CheckedScheduleForm values;
};

// Checks the controls in the order the user is told about them: all six times,
// then that any time is set, then each used tab, start side first. A time
// with all three fields empty is unused; one with only some of them filled is
// a wrong time, not an unused one. Nothing is checked while the use box is
// clear, nor the end side while its panel is hidden. Day lists that are read get their blanks
// removed in `form`, also when a check fails, so the window shows them so.
ScheduleFormCheck checkScheduleForm(ScheduleFormControls& form);

// Writes checked values into one item's record. Fields of modes other than the
// chosen one keep their values; an unused schedule gets time -1, no wake flag
// and no CPU limit. With the use box clear every time is -1, the next times 0
// and the CPU limits -1, and the rest of the record stays.
void applyScheduleForm(const CheckedScheduleForm& values, TScheduleData& record);

// What the dialog knows of a selected item for the end panel.
struct ScheduledItemFile {
    std::wstring exeName;
    std::wstring shortcutTarget; // the target of a .lnk; "" when none or unresolved
};
// End schedules close programs: the end panel shows when some selected item is
// an .exe, or a .lnk whose target is one (letter case aside).
bool canEndItem(const ScheduledItemFile& item);
bool showsEndPanel(std::span<const ScheduledItemFile> items);

// The names line over the panels: the rows' texts joined by ",", without the
// marker a running item's row carries.
std::wstring scheduleItemNames(std::span<const std::wstring> rowTexts);

} // namespace kelvo
