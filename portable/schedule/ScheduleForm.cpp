/*
 * Converts a schedule record to the dialog's control model and back. fillScheduleForm copies each
 * side's three schedules into tab controls through RecordSchedule, a bundle of references to one
 * side's fields, so one fill and one apply serve both sides. checkScheduleForm reads every shown
 * time, requires at least one, then runs a TabCheck on each used tab, stopping at the first
 * failure. applyScheduleForm writes the checked values back through the same references. It
 * expects values from a check that returned no failure.
 */
#include "portable/schedule/ScheduleForm.h"

#include "portable/base/TextCompare.h"
#include "portable/schedule/CalendarDay.h"
#include "portable/schedule/ScheduleStore.h"
#include "portable/storage/IntegerText.h"
#include "portable/storage/ItemModel.h"

#include <algorithm>
#include <cstdint>

namespace kelvo {
namespace {

// Stripped from day lists along with the ASCII space, since both blanks are typed between numbers.
constexpr wchar_t kFullWidthBlank = 0x3000;
constexpr std::int32_t kMillisecondsPerSecond = 1000;

// A field read as an integer: an optional minus and half-width digits. Numbers
// too long for an int are held at a bound far outside every range checked
// here, so "99999999999" is out of range rather than not a number.
std::optional<int> fieldInteger(std::wstring_view text) {
    // A plus sign is refused here and then fails the digits test below, so "+5" is not a number.
    if (const auto value = parseDecimalInt32(text, PlusSign::Refused))
        return value;
    // Reached only when the strict parse failed: either the text is no integer at all or it is too
    // long for an int.
    const bool negative = !text.empty() && text.front() == L'-';
    if (negative)
        text.remove_prefix(1);
    // A lone "-" leaves nothing after the sign and is not a number.
    if (text.empty() ||
        !std::all_of(text.begin(), text.end(), [](wchar_t c) { return c >= L'0' && c <= L'9'; }))
        return std::nullopt;
    // For example "99999999999" becomes 1,000,000,000 and fails inRange for months, days, hours
    // and percents, so the user sees the range message.
    constexpr int kBeyondEveryRange = 1'000'000'000;
    return negative ? -kBeyondEveryRange : kBeyondEveryRange;
}

// A missing value fails the same way as one out of range; readDayList tests presence first where
// the two need different messages.
bool inRange(std::optional<int> value, int low, int high) {
    return value && *value >= low && *value <= high;
}

std::wstring twoDigits(int value) {
    // Pads only below ten: 5 gives "05", 42 gives "42". Hours are not passed through this, so they
    // show as "7".
    return (value < 10 ? L"0" : L"") + std::to_wstring(value);
}

// Members outside 0..6, such as the 7 the file reader still accepts, get no box and are dropped.
std::array<bool, 7> weekdayChecks(const std::vector<int>& set) {
    std::array<bool, 7> checks{};
    for (int day : set)
        if (day >= 0 && day < 7)
            checks[static_cast<std::size_t>(day)] = true;
    return checks;
}

// Produces the checked days in increasing order, an empty vector when no box is ticked.
std::vector<int> checkedWeekdays(const std::array<bool, 7>& checks) {
    std::vector<int> set;
    for (int day = 0; day < 7; ++day)
        if (checks[static_cast<std::size_t>(day)])
            set.push_back(day);
    return set;
}

// The fields of one side and number of a record, so that both sides share one
// fill and one apply.
struct RecordSchedule {
    // Every member refers into one record, so a RecordSchedule must not outlive the record it was
    // made from.
    DateTime& time;
    int& mode;
    std::vector<int>& weekdays;
    std::vector<int>& days;
    bool& monthEnd;
    bool& holiday;
    int& onceDay;
    int& onceMonth;
    bool& except;
    std::vector<int>& exceptWeekdays;
    std::vector<int>& exceptDays;
    bool& exceptMonthEnd;
    bool& exceptHoliday;
};

// k must lie in 0 .. kSchedulesPerSide - 1; it indexes the record's per-schedule arrays directly.
RecordSchedule scheduleOf(TScheduleData& r, ScheduleSide side, int k) {
    if (side == ScheduleSide::Start)
        return {r.StartTime[k],           r.StartScheduleMode[k],
                r.StartDaysOfWeek[k],     r.StartDays[k],
                r.StartOnMonthEnd[k],     r.StartOnHoliday[k],
                r.OnceStartDay[k],        r.OnceStartMonth[k],
                r.ExceptStartSchedule[k], r.ExceptStartDaysOfWeek[k],
                r.ExceptStartDays[k],     r.ExceptStartOnMonthEnd[k],
                r.ExceptStartOnHoliday[k]};
    return {r.EndTime[k],           r.EndScheduleMode[k],
            r.EndDaysOfWeek[k],     r.EndDays[k],
            r.EndOnMonthEnd[k],     r.EndOnHoliday[k],
            r.OnceEndDay[k],        r.OnceEndMonth[k],
            r.ExceptEndSchedule[k], r.ExceptEndDaysOfWeek[k],
            r.ExceptEndDays[k],     r.ExceptEndOnMonthEnd[k],
            r.ExceptEndOnHoliday[k]};
}

// A negative time marks an unused schedule: the three fields keep their empty defaults, which the
// check reads as unused.
void fillTime(DateTime time, ScheduleTabControls& tab) {
    if (time < 0)
        return;
    // Example: 7:05:09 gives 25509 seconds, so hour "7", minute 25509 / 60 % 60 = 5 as "05",
    // second "09".
    const std::int32_t seconds = millisecondOfDay(time) / kMillisecondsPerSecond;
    tab.hour = std::to_wstring(seconds / 3600);
    tab.minute = twoDigits(seconds / 60 % 60);
    tab.second = twoDigits(seconds % 60);
}

// The record is non-const only because scheduleOf binds non-const references; nothing here writes
// to it.
void fillTab(TScheduleData& record, ScheduleSide side, int k, ScheduleTabControls& tab) {
    const RecordSchedule s = scheduleOf(record, side, k);
    fillTime(s.time, tab);
    tab.mode = s.mode;
    tab.weekdays = weekdayChecks(s.weekdays);
    // Otherwise the once fields stay empty rather than showing a month 0 or day 0.
    if (s.onceMonth > 0 && s.onceDay >= 1) {
        tab.onceMonth = std::to_wstring(s.onceMonth);
        tab.onceDay = std::to_wstring(s.onceDay);
    }
    // Overwrites the "1,15" default of the control; an empty set shows as an empty field.
    tab.dayList = DayListText(s.days);
    tab.monthEnd = s.monthEnd;
    tab.holiday = s.holiday;
    tab.except = s.except;
    tab.exceptWeekdays = weekdayChecks(s.exceptWeekdays);
    tab.exceptDayList = DayListText(s.exceptDays);
    tab.exceptMonthEnd = s.exceptMonthEnd;
    tab.exceptHoliday = s.exceptHoliday;
}

// 2001 is not a leap year, so only February needs this special case; April still gives 30.
int daysInOnceMonth(int month) {
    // A once date recurs every year, so 29 February counts as a day of February.
    return month == 2 ? 29 : daysInMonth(2001, month);
}

// Prefixed to the messages that must say which side failed.
const wchar_t* sideWord(ScheduleSide side) {
    return side == ScheduleSide::Start ? L"起動" : L"終了";
}

// Checks of one used tab; the first failure, if any.
class TabCheck {
  public:
    // Keeps references: run() writes blank-free day lists back into the tab and the read values
    // into out.
    TabCheck(ScheduleTabControls& tab, ScheduleSide side, int k, CheckedSchedule& out)
        : tab_(tab), side_(side), k_(k), out_(out) {}

    // Checks run in the order the fields sit on the tab, and the first failure names the field to
    // focus, so reordering changes which field the user is sent to.
    std::optional<ScheduleFormFailure> run() {
        const ScheduleTabEnabling enabled = scheduleTabEnabling(tab_.mode, tab_.except);
        // Mode and exclusion flag are copied before any check, because applySchedule reads them
        // for every used schedule.
        out_.mode = tab_.mode;
        out_.except = tab_.except;
        if (tab_.mode == kModeOnce) {
            const auto month = fieldInteger(tab_.onceMonth);
            if (!inRange(month, 1, 12))
                return fail(std::wstring(sideWord(side_)) + kOnceMonthMessage,
                            ScheduleField::OnceMonth);
            const auto day = fieldInteger(tab_.onceDay);
            // month is known to be set here, since it passed its range check. Example: month 2
            // allows day 29 but refuses 30.
            if (!inRange(day, 1, daysInOnceMonth(*month)))
                return fail(std::wstring(sideWord(side_)) + kOnceDayMessage,
                            ScheduleField::OnceDay);
            out_.onceMonth = *month;
            out_.onceDay = *day;
        }
        if (tab_.mode == kModeMonthly) {
            // Blanks alone are no day either: clean before asking for one.
            tab_.dayList = withoutListBlanks(tab_.dayList);
            // An empty list passes when month end or holiday is ticked; readInto then yields no
            // days.
            if (tab_.dayList.empty() && !tab_.monthEnd && !tab_.holiday)
                return fail(kMonthlyWithoutDaysMessage, ScheduleField::DayList);
            if (auto failure = readInto(tab_.dayList, out_.days, ScheduleField::DayList))
                return failure;
            out_.monthEnd = tab_.monthEnd;
            out_.holiday = tab_.holiday;
        }
        // Only when the exclusion box is on with weekly or daily mode; otherwise the exclusion day
        // list is neither cleaned nor read.
        if (enabled.exceptDays) {
            tab_.exceptDayList = withoutListBlanks(tab_.exceptDayList);
            if (auto failure =
                    readInto(tab_.exceptDayList, out_.exceptDays, ScheduleField::ExceptDayList))
                return failure;
            out_.exceptMonthEnd = tab_.exceptMonthEnd;
            out_.exceptHoliday = tab_.exceptHoliday;
        }
        // A weekly schedule with no weekday ticked could never fire, so it is refused.
        if (tab_.mode == kModeWeekly) {
            out_.weekdays = checkedWeekdays(tab_.weekdays);
            if (out_.weekdays.empty())
                return fail(std::wstring(sideWord(side_)) + kWeeklyWithoutWeekdaysMessage,
                            ScheduleField::Weekdays);
        }
        // No exclusion weekdays ticked is accepted and stored as an empty set.
        if (enabled.exceptWeekdays)
            out_.exceptWeekdays = checkedWeekdays(tab_.exceptWeekdays);
        // Without a CPU limit the end schedule keeps cpuLimit at kNoCpuLimit from its default.
        if (side_ == ScheduleSide::Start)
            out_.redume = tab_.redume;
        else if (tab_.cpuLimited) {
            const auto percent = fieldInteger(tab_.cpuPercent);
            // 0 and 100 are both accepted.
            if (!inRange(percent, 0, 100))
                return fail(kCpuPercentMessage, ScheduleField::CpuPercent);
            out_.cpuLimit = *percent;
        }
        return std::nullopt;
    }

  private:
    // A tab failure never resets both page controls; only the no-time failure does.
    ScheduleFormFailure fail(std::wstring message, ScheduleField field) const {
        return {std::move(message), side_, k_, field, false};
    }

    // On failure `days` keeps what it held; the whole check is discarded anyway.
    std::optional<ScheduleFormFailure> readInto(const std::wstring& cleaned, std::vector<int>& days,
                                                ScheduleField field) const {
        DayListReading reading = readDayList(cleaned);
        if (reading.failure)
            return fail(reading.failure, field);
        days = std::move(reading.days);
        return std::nullopt;
    }

    ScheduleTabControls& tab_;
    ScheduleSide side_;
    int k_;
    CheckedSchedule& out_;
};

// The flag separates the two empty results: unused (all three fields empty, valid) and wrong
// (valid false). Example: "7", "", "" is wrong, since the empty minute is not a number.
std::optional<DateTime> tabTime(const ScheduleTabControls& tab, bool& valid) {
    valid = true;
    if (tab.hour.empty() && tab.minute.empty() && tab.second.empty())
        return std::nullopt;
    const auto hour = fieldInteger(tab.hour);
    const auto minute = fieldInteger(tab.minute);
    const auto second = fieldInteger(tab.second);
    if (!inRange(hour, 0, 23) || !inRange(minute, 0, 59) || !inRange(second, 0, 59)) {
        valid = false;
        return std::nullopt;
    }
    // Example: 7:05:09 gives ((7 * 60 + 5) * 60 + 9) * 1000 = 25,509,000 milliseconds on day 0.
    return dateTimeOf(0, ((*hour * 60 + *minute) * 60 + *second) * kMillisecondsPerSecond);
}

// Start comes first so that a form with a hidden end panel can take just the first element.
constexpr ScheduleSide kSides[] = {ScheduleSide::Start, ScheduleSide::End};

// s is passed by value but holds references, so every assignment writes the record.
void applySchedule(const CheckedSchedule& c, RecordSchedule s) {
    // The time is written even when unused; the early return then leaves every rule field of the
    // record as it was.
    s.time = c.time;
    if (c.time < 0)
        return;
    s.mode = c.mode;
    s.except = c.except;
    // Each mode writes only the fields its tab enables, mirroring scheduleTabEnabling; fields of
    // other modes keep their stored values. A cleared exclusion box empties the enabled exclusion
    // lists and clears their flags.
    switch (c.mode) {
    case kModeWeekly:
        s.weekdays = c.weekdays;
        s.exceptDays = c.except ? c.exceptDays : std::vector<int>{};
        s.exceptMonthEnd = c.except && c.exceptMonthEnd;
        s.exceptHoliday = c.except && c.exceptHoliday;
        break;
    case kModeDaily:
        s.exceptWeekdays = c.except ? c.exceptWeekdays : std::vector<int>{};
        s.exceptDays = c.except ? c.exceptDays : std::vector<int>{};
        s.exceptMonthEnd = c.except && c.exceptMonthEnd;
        s.exceptHoliday = c.except && c.exceptHoliday;
        break;
    case kModeOnce:
        s.onceMonth = c.onceMonth;
        s.onceDay = c.onceDay;
        break;
    case kModeMonthly:
        s.days = c.days;
        s.monthEnd = c.monthEnd;
        s.holiday = c.holiday;
        s.exceptWeekdays = c.except ? c.exceptWeekdays : std::vector<int>{};
        break;
    // An unknown mode writes nothing beyond time, mode and exclusion flag.
    default:
        break;
    }
}

// The extension with its dot, "" when the file name has none.
std::wstring_view extensionOf(std::wstring_view path) {
    // Finds the last dot or path separator; only a dot there starts an extension. "dir.v2\app"
    // ends in a backslash and has none, "a.EXE" gives ".EXE".
    const std::size_t dot = path.find_last_of(L".\\/:");
    if (dot == std::wstring_view::npos || path[dot] != L'.')
        return {};
    return path.substr(dot);
}

bool hasExtension(std::wstring_view path, std::wstring_view extension) {
    return sameTextIgnoringCase(extensionOf(path), extension);
}

} // namespace

// fillTab takes a non-const record, hence the local copy.
ScheduleFormControls fillScheduleForm(const TScheduleData& record) {
    TScheduleData copy = record;
    ScheduleFormControls form;
    for (ScheduleSide side : kSides)
        for (int k = 0; k < kSchedulesPerSide; ++k)
            fillTab(copy, side, k, form.side(side)[k]);
    for (int k = 0; k < kSchedulesPerSide; ++k) {
        form.start[k].redume = record.RedumeStart[k];
        // A negative stored limit means none; the field then shows "20" for when the user ticks
        // the box.
        form.end[k].cpuLimited = record.LimitCPUPercent[k] >= 0;
        form.end[k].cpuPercent =
            record.LimitCPUPercent[k] >= 0 ? std::to_wstring(record.LimitCPUPercent[k]) : L"20";
    }
    form.useSchedule = record.UseSchedule;
    return form;
}

// The once mode has no exclusions, so its exclusion box is disabled; each exclusion list is
// enabled only for the modes applySchedule writes it for.
ScheduleTabEnabling scheduleTabEnabling(int mode, bool except) {
    ScheduleTabEnabling e;
    e.weekdays = mode == kModeWeekly;
    e.onceDate = mode == kModeOnce;
    e.days = mode == kModeMonthly;
    e.except = mode != kModeOnce;
    e.exceptWeekdays = except && (mode == kModeDaily || mode == kModeMonthly);
    e.exceptDays = except && (mode == kModeWeekly || mode == kModeDaily);
    return e;
}

// Only the ASCII space and U+3000 go; a tab stays and makes its element no number.
std::wstring withoutListBlanks(std::wstring_view text) {
    std::wstring cleaned;
    for (wchar_t c : text)
        if (c != L' ' && c != kFullWidthBlank)
            cleaned.push_back(c);
    return cleaned;
}

// An empty text yields no days and no failure.
DayListReading readDayList(std::wstring_view cleaned) {
    DayListReading reading;
    if (cleaned.empty())
        return reading;
    std::vector<std::optional<int>> elements;
    for (std::size_t start = 0;;) {
        const std::size_t comma = cleaned.find(L',', start);
        // When no comma is left, comma is npos and the substring runs to the end. A trailing comma
        // or ",," yields an empty element, which fieldInteger rejects.
        elements.push_back(fieldInteger(cleaned.substr(start, comma - start)));
        if (comma == std::wstring_view::npos)
            break;
        start = comma + 1;
    }
    // Every element must be a number before any is judged by its range.
    if (std::any_of(elements.begin(), elements.end(), [](const auto& e) { return !e; })) {
        reading.failure = kDayListNotIntegersMessage;
        return reading;
    }
    for (const auto& element : elements) {
        // "0", "-3" and over-long numbers all land here.
        if (!inRange(element, 1, 31)) {
            reading.failure = kDayListOutOfRangeMessage;
            // A range failure leaves no days at all, not the elements read before it.
            reading.days.clear();
            return reading;
        }
        reading.days.push_back(*element);
    }
    // Duplicates collapse after sorting: "15,1,15" gives {1, 15}.
    std::sort(reading.days.begin(), reading.days.end());
    reading.days.erase(std::unique(reading.days.begin(), reading.days.end()), reading.days.end());
    return reading;
}

bool CheckedScheduleForm::anyCpuLimit() const {
    // Only used end schedules count, since an unused one may still carry a stored value.
    return std::any_of(end.begin(), end.end(),
                       [](const CheckedSchedule& s) { return s.time >= 0 && s.cpuLimit >= 0; });
}

ScheduleFormCheck checkScheduleForm(ScheduleFormControls& form) {
    ScheduleFormCheck check;
    check.values.useSchedule = form.useSchedule;
    // With the use box clear, every schedule keeps its unused default time and nothing is checked.
    if (!form.useSchedule)
        return check;
    // With the end panel hidden, end values keep their unused defaults, so applying them marks
    // every end schedule unused.
    const std::span<const ScheduleSide> sides =
        form.endPanelShown ? std::span(kSides) : std::span(kSides).first(1);
    bool anyTime = false;
    for (ScheduleSide side : sides)
        for (int k = 0; k < kSchedulesPerSide; ++k) {
            bool valid = true;
            const auto time = tabTime(form.side(side)[k], valid);
            // Whichever of the three fields is wrong, the hour field is the one named for focus.
            if (!valid) {
                check.failure =
                    ScheduleFormFailure{kScheduleTimeMessage, side, k, ScheduleField::Hour, false};
                return check;
            }
            auto& out = side == ScheduleSide::Start ? check.values.start[k] : check.values.end[k];
            // An unused time gets kUnusedScheduleTime, which the loop below skips.
            out.time = time.value_or(kUnusedScheduleTime);
            anyTime = anyTime || time.has_value();
        }
    // Reported only after every time was read, so a malformed time is reported before a missing
    // one.
    if (!anyTime) {
        check.failure = ScheduleFormFailure{kNoScheduleTimeMessage, ScheduleSide::Start, 0,
                                            ScheduleField::Hour, true};
        return check;
    }
    for (ScheduleSide side : sides)
        for (int k = 0; k < kSchedulesPerSide; ++k) {
            auto& out = side == ScheduleSide::Start ? check.values.start[k] : check.values.end[k];
            if (out.time < 0)
                continue;
            // Stops at the first failing tab; earlier tabs' day lists have already been cleaned in
            // the form.
            if (auto failure = TabCheck(form.side(side)[k], side, k, out).run()) {
                check.failure = std::move(failure);
                return check;
            }
        }
    return check;
}

void applyScheduleForm(const CheckedScheduleForm& values, TScheduleData& record) {
    record.UseSchedule = values.useSchedule;
    // Clearing the use box clears times, CPU limits and next times but leaves the rule fields in
    // the record.
    if (!values.useSchedule) {
        for (int k = 0; k < kSchedulesPerSide; ++k) {
            record.StartTime[k] = kUnusedScheduleTime;
            record.EndTime[k] = kUnusedScheduleTime;
            record.LimitCPUPercent[k] = kNoCpuLimit;
        }
        // Zero next times mean nothing is pending for this record.
        record.NextStartDateTime = 0;
        record.NextEndDateTime = 0;
        return;
    }
    // Both sides are always written; an end side that was not checked carries unused times.
    for (int k = 0; k < kSchedulesPerSide; ++k) {
        applySchedule(values.start[k], scheduleOf(record, ScheduleSide::Start, k));
        applySchedule(values.end[k], scheduleOf(record, ScheduleSide::End, k));
        // An unused schedule was not checked and carries neither a wake flag nor
        // a CPU limit, which would only make the wake timer and the CPU
        // sampling run for nothing.
        record.RedumeStart[k] = values.start[k].redume;
        record.LimitCPUPercent[k] = values.end[k].cpuLimit;
    }
}

// A .lnk counts only when its resolved target is an .exe; letter case is ignored throughout.
bool canEndItem(const ScheduledItemFile& item) {
    return hasExtension(item.exeName, L".exe") ||
           (hasExtension(item.exeName, L".lnk") && hasExtension(item.shortcutTarget, L".exe"));
}

bool showsEndPanel(std::span<const ScheduledItemFile> items) {
    return std::any_of(items.begin(), items.end(), canEndItem);
}

std::wstring scheduleItemNames(std::span<const std::wstring> rowTexts) {
    std::wstring names;
    for (std::size_t i = 0; i < rowTexts.size(); ++i)
        names += (i == 0 ? L"" : L",") + withoutRunningMarker(rowTexts[i]);
    return names;
}

} // namespace kelvo
