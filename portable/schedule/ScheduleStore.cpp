/*
 * Keeps the schedule records of each launcher in memory and in one ini file per launcher, one
 * section per item index. InitSchedules sizes the record vectors, converts any old-format file
 * into the new one and deletes it, loads each new file or gives defaults, asks for next times of
 * the used records and arms the wake timer. A load reads each section once against a fixed name
 * table whose slots IndexOf computes. A save rewrites only the covered sections. Removing items
 * renumbers the sections so each section name keeps matching the record's vector position. Every
 * other call needs InitSchedules to have sized the vectors.
 */
#include "portable/schedule/ScheduleStore.h"

#include "portable/storage/DataFolder.h"
#include "portable/storage/FileIO.h"
#include "portable/storage/IniFile.h"
#include "portable/storage/ZuBlockIniFile.h"
#include "portable/storage/ZuMemIniFile.h"

#include <algorithm>
#include <optional>

namespace kelvo {
namespace {

// Used when a day-list key is absent, so a missing list reads as {1, 15}, while a present empty
// value reads as the empty set.
constexpr const wchar_t* kDefaultDayList = L"1,15";
// Unused schedules get the once mode.
constexpr int kUnusedMode = kModeOnce;
// The wait time in minutes is kept within 1 .. 5; any other value falls back to the minimum.
constexpr int kMinRedumeWaitTime = 1;
constexpr int kMaxRedumeWaitTime = 5;

// Launchers are numbered from 1; slot 0 of Schedules is never sized or read.
bool IsValidLauncher(int launcherNo) {
    return launcherNo >= 1 && launcherNo <= kLauncherCount;
}

// Sections are named by the item's decimal index: item 0 is "0".
std::wstring SectionName(int item) {
    return std::to_wstring(item);
}

// "StartTime" + 1 → "StartTime1": the key of schedule k (index 0..2).
std::wstring Numbered(std::wstring_view key, int k) {
    std::wstring name(key);
    // Works for a single digit only; k is 0..2, giving '1'..'3'.
    name += static_cast<wchar_t>(L'1' + k);
    return name;
}

// The old file only; scheduleFilePath gives the current one.
std::wstring LegacyFilePath(const std::wstring& dataDir, int launcherNo) {
    return dataDir + L"Schedule" + std::to_wstring(launcherNo) + L".ini";
}

// The items a call covers: one, or all when item is -1; none when out of range.
std::pair<int, int> ItemRange(int itemCount, int item) {
    // Examples with 5 items: item 2 gives {2, 3}, item -1 gives {0, 5}, item 7 or -2 gives {0, 0}.
    if (item == -1)
        return {0, itemCount};
    if (item < 0 || item >= itemCount)
        return {0, 0};
    return {item, item + 1};
}

// --- Reading and writing one record ---

// The keys a record is read from: three of its own, then every numbered key
// for schedules 1 to 3. A section is read against them once, in file order.
enum class Key {
    StartTime,
    EndTime,
    RedumeStart,
    ExceptStartSchedule,
    StartScheduleMode,
    OnceStartDay,
    OnceStartMonth,
    StartDaysOfWeek,
    StartDays,
    StartOnMonthEnd,
    StartOnHoliday,
    ExceptStartDaysOfWeek,
    ExceptStartDays,
    ExceptStartOnMonthEnd,
    ExceptStartOnHoliday,
    ExceptEndSchedule,
    EndScheduleMode,
    OnceEndDay,
    OnceEndMonth,
    EndDaysOfWeek,
    EndDays,
    EndOnMonthEnd,
    EndOnHoliday,
    ExceptEndDaysOfWeek,
    ExceptEndDays,
    ExceptEndOnMonthEnd,
    ExceptEndOnHoliday,
    LimitCPUPercent,
};
// Must list the names in the same order as Key, since a Key's value picks both its name here and
// its slots in the table.
constexpr const wchar_t* kKeyNames[] = {
    L"StartTime",
    L"EndTime",
    L"RedumeStart",
    L"ExceptStartSchedule",
    L"StartScheduleMode",
    L"OnceStartDay",
    L"OnceStartMonth",
    L"StartDaysOfWeek",
    L"StartDays",
    L"StartOnMonthEnd",
    L"StartOnHoliday",
    L"ExceptStartDaysOfWeek",
    L"ExceptStartDays",
    L"ExceptStartOnMonthEnd",
    L"ExceptStartOnHoliday",
    L"ExceptEndSchedule",
    L"EndScheduleMode",
    L"OnceEndDay",
    L"OnceEndMonth",
    L"EndDaysOfWeek",
    L"EndDays",
    L"EndOnMonthEnd",
    L"EndOnHoliday",
    L"ExceptEndDaysOfWeek",
    L"ExceptEndDays",
    L"ExceptEndOnMonthEnd",
    L"ExceptEndOnHoliday",
    L"LimitCPUPercent",
};
// The unnumbered keys fill the first three slots of the name table.
enum OwnKey : std::size_t { kUseScheduleKey, kNextStartKey, kNextEndKey, kOwnKeyCount };

// Each Key has three consecutive slots after the own keys. Example: EndTime (1), k 2 gives 3 + 1 *
// 3 + 2 = 8, the slot of "EndTime3".
std::size_t IndexOf(Key key, int k) {
    return kOwnKeyCount + static_cast<std::size_t>(key) * kSchedulesPerSide +
           static_cast<std::size_t>(k);
}

const TZuIniNameTable& RecordKeys() {
    // Built once on first use; 3 own names plus 28 keys times 3 schedules make 87 slots.
    static const TZuIniNameTable table = [] {
        std::vector<std::wstring> names = {L"UseSchedule", L"NextStartDateTime",
                                           L"NextEndDateTime"};
        for (const wchar_t* name : kKeyNames) {
            for (int k = 0; k < kSchedulesPerSide; ++k)
                names.push_back(Numbered(name, k));
        }
        return TZuIniNameTable(names);
    }();
    return table;
}

// Gives the section's values by key and schedule number; it holds a reference, so values must
// outlive it.
class RecordReader {
  public:
    explicit RecordReader(const TZuIniSectionValues& values) : values_(values) {}

    bool Bool(Key key, int k, bool def) const { return values_.ReadBool(IndexOf(key, k), def); }
    int Int(Key key, int k, int def) const { return values_.ReadInteger(IndexOf(key, k), def); }
    DateTime Time(Key key, int k, DateTime def) const {
        return values_.ReadDateTime(IndexOf(key, k), def);
    }
    void Weekdays(Key key, int k, std::vector<int>& set) const {
        // A missing weekday key gives the empty set.
        ParseWeekdayList(values_.Find(IndexOf(key, k)).value_or(L""), set);
    }
    void Days(Key key, int k, std::vector<int>& set) const {
        // A missing day-list key gives the default {1, 15}.
        ParseDayList(values_.Find(IndexOf(key, k)).value_or(kDefaultDayList), set);
    }

  private:
    const TZuIniSectionValues& values_;
};

// Sets every field of the record except UseSchedule, which ReadRecord reads first; absent keys
// give the defaults shown.
void ReadUsedRecord(const TZuIniSectionValues& values, TScheduleData& r) {
    r.NextStartDateTime = values.ReadDateTime(kNextStartKey, 0);
    r.NextEndDateTime = values.ReadDateTime(kNextEndKey, 0);
    const RecordReader in(values);
    for (int k = 0; k < kSchedulesPerSide; ++k) {
        r.StartTime[k] = in.Time(Key::StartTime, k, kUnusedScheduleTime);
        r.EndTime[k] = in.Time(Key::EndTime, k, kUnusedScheduleTime);
        r.RedumeStart[k] = in.Bool(Key::RedumeStart, k, false);
        r.ExceptStartSchedule[k] = in.Bool(Key::ExceptStartSchedule, k, false);
        r.StartScheduleMode[k] = in.Int(Key::StartScheduleMode, k, kModeOnce);
        r.OnceStartDay[k] = in.Int(Key::OnceStartDay, k, 0);
        r.OnceStartMonth[k] = in.Int(Key::OnceStartMonth, k, 0);
        in.Weekdays(Key::StartDaysOfWeek, k, r.StartDaysOfWeek[k]);
        in.Days(Key::StartDays, k, r.StartDays[k]);
        r.StartOnMonthEnd[k] = in.Bool(Key::StartOnMonthEnd, k, false);
        r.StartOnHoliday[k] = in.Bool(Key::StartOnHoliday, k, false);
        in.Weekdays(Key::ExceptStartDaysOfWeek, k, r.ExceptStartDaysOfWeek[k]);
        in.Days(Key::ExceptStartDays, k, r.ExceptStartDays[k]);
        r.ExceptStartOnMonthEnd[k] = in.Bool(Key::ExceptStartOnMonthEnd, k, false);
        r.ExceptStartOnHoliday[k] = in.Bool(Key::ExceptStartOnHoliday, k, false);
        r.ExceptEndSchedule[k] = in.Bool(Key::ExceptEndSchedule, k, false);
        r.EndScheduleMode[k] = in.Int(Key::EndScheduleMode, k, kModeOnce);
        r.OnceEndDay[k] = in.Int(Key::OnceEndDay, k, 0);
        r.OnceEndMonth[k] = in.Int(Key::OnceEndMonth, k, 0);
        in.Weekdays(Key::EndDaysOfWeek, k, r.EndDaysOfWeek[k]);
        in.Days(Key::EndDays, k, r.EndDays[k]);
        r.EndOnMonthEnd[k] = in.Bool(Key::EndOnMonthEnd, k, false);
        r.EndOnHoliday[k] = in.Bool(Key::EndOnHoliday, k, false);
        in.Weekdays(Key::ExceptEndDaysOfWeek, k, r.ExceptEndDaysOfWeek[k]);
        in.Days(Key::ExceptEndDays, k, r.ExceptEndDays[k]);
        r.ExceptEndOnMonthEnd[k] = in.Bool(Key::ExceptEndOnMonthEnd, k, false);
        r.ExceptEndOnHoliday[k] = in.Bool(Key::ExceptEndOnHoliday, k, false);
        r.LimitCPUPercent[k] = in.Int(Key::LimitCPUPercent, k, kNoCpuLimit);
    }
}

// `values` is only the memory to read into, kept from item to item.
void ReadRecord(const TZuBlockIniFile& file, int item, TZuIniSectionValues& values,
                TScheduleData& record) {
    // The same values buffer is reused for each item, so one read must be consumed before the
    // next.
    file.ReadSection(SectionName(item), RecordKeys(), values);
    record.UseSchedule = values.ReadBool(kUseScheduleKey, false);
    // An unused record ignores whatever else its section holds and gets the unused defaults.
    if (record.UseSchedule)
        ReadUsedRecord(values, record);
    else
        ApplyUnusedScheduleDefaults(record);
}

// Writes the numbered keys of one section.
class RecordWriter {
  public:
    RecordWriter(TZuMemIniFile& ini, std::wstring section)
        : ini_(ini), section_(std::move(section)) {}

    void Bool(std::wstring_view key, int k, bool value) {
        ini_.WriteBool(section_, Numbered(key, k), value);
    }
    void Int(std::wstring_view key, int k, int value) {
        ini_.WriteInteger(section_, Numbered(key, k), value);
    }
    void Time(std::wstring_view key, int k, DateTime value) {
        ini_.WriteDateTime(section_, Numbered(key, k), value);
    }
    // Every list is written, an empty one as an empty value, so that a set
    // the user emptied loads empty again rather than as whatever the file
    // held before.
    void Weekdays(std::wstring_view key, int k, const std::vector<int>& set) {
        ini_.WriteString(section_, Numbered(key, k), WeekdayListText(set));
    }
    void Days(std::wstring_view key, int k, const std::vector<int>& set) {
        ini_.WriteString(section_, Numbered(key, k), DayListText(set));
    }

  private:
    TZuMemIniFile& ini_;
    std::wstring section_;
};

// The start time itself is written by WriteRecord; this covers the rules of a used start schedule.
void WriteStartSide(RecordWriter& out, const TScheduleData& r, int k) {
    out.Bool(L"RedumeStart", k, r.RedumeStart[k]);
    out.Bool(L"ExceptStartSchedule", k, r.ExceptStartSchedule[k]);
    out.Int(L"StartScheduleMode", k, r.StartScheduleMode[k]);
    out.Int(L"OnceStartDay", k, r.OnceStartDay[k]);
    out.Int(L"OnceStartMonth", k, r.OnceStartMonth[k]);
    out.Weekdays(L"StartDaysOfWeek", k, r.StartDaysOfWeek[k]);
    out.Days(L"StartDays", k, r.StartDays[k]);
    out.Bool(L"StartOnMonthEnd", k, r.StartOnMonthEnd[k]);
    out.Bool(L"StartOnHoliday", k, r.StartOnHoliday[k]);
    out.Weekdays(L"ExceptStartDaysOfWeek", k, r.ExceptStartDaysOfWeek[k]);
    out.Days(L"ExceptStartDays", k, r.ExceptStartDays[k]);
    out.Bool(L"ExceptStartOnMonthEnd", k, r.ExceptStartOnMonthEnd[k]);
    out.Bool(L"ExceptStartOnHoliday", k, r.ExceptStartOnHoliday[k]);
}

void WriteEndSide(RecordWriter& out, const TScheduleData& r, int k) {
    out.Bool(L"ExceptEndSchedule", k, r.ExceptEndSchedule[k]);
    out.Int(L"EndScheduleMode", k, r.EndScheduleMode[k]);
    out.Int(L"OnceEndDay", k, r.OnceEndDay[k]);
    out.Int(L"OnceEndMonth", k, r.OnceEndMonth[k]);
    out.Weekdays(L"EndDaysOfWeek", k, r.EndDaysOfWeek[k]);
    out.Days(L"EndDays", k, r.EndDays[k]);
    out.Bool(L"EndOnMonthEnd", k, r.EndOnMonthEnd[k]);
    out.Bool(L"EndOnHoliday", k, r.EndOnHoliday[k]);
    out.Weekdays(L"ExceptEndDaysOfWeek", k, r.ExceptEndDaysOfWeek[k]);
    out.Days(L"ExceptEndDays", k, r.ExceptEndDays[k]);
    out.Bool(L"ExceptEndOnMonthEnd", k, r.ExceptEndOnMonthEnd[k]);
    out.Bool(L"ExceptEndOnHoliday", k, r.ExceptEndOnHoliday[k]);
    // Spelt so in every file written so far; lookups ignore case, so reading
    // "LimitCPUPercent" finds it.
    out.Int(L"LimitCPUPerCent", k, r.LimitCPUPercent[k]);
}

// UseSchedule and the next times are always written; the rest only for a used record, since
// ReadRecord reads nothing more of an unused one.
void WriteRecord(TZuMemIniFile& ini, int item, const TScheduleData& r) {
    const std::wstring section = SectionName(item);
    ini.WriteBool(section, L"UseSchedule", r.UseSchedule);
    ini.WriteDateTime(section, L"NextStartDateTime", r.NextStartDateTime);
    ini.WriteDateTime(section, L"NextEndDateTime", r.NextEndDateTime);
    if (!r.UseSchedule)
        return;
    RecordWriter out(ini, section);
    for (int k = 0; k < kSchedulesPerSide; ++k) {
        out.Time(L"StartTime", k, r.StartTime[k]);
        out.Time(L"EndTime", k, r.EndTime[k]);
        // The rules of a side are written only when its time is used; keys already in the section
        // for an unused side are not touched.
        if (r.StartTime[k] >= 0)
            WriteStartSide(out, r, k);
        if (r.EndTime[k] >= 0)
            WriteEndSide(out, r, k);
    }
}

// Covers one item or, with item -1, all of them, as ItemRange decides.
void WriteRecords(TZuMemIniFile& ini, const std::vector<TScheduleData>& records, int item) {
    const auto [first, last] = ItemRange(static_cast<int>(records.size()), item);
    for (int i = first; i < last; ++i)
        WriteRecord(ini, i, records[static_cast<std::size_t>(i)]);
}

// --- The previous file format ---

// One set of rules served all three start times and one all three end times;
// only the times (and, by an old slip, ExceptEndDays) carry the number.
void ReadLegacyStart(const IniFile& legacy, const std::wstring& section, TScheduleData& r, int k) {
    // An unused start schedule only gets the unused mode; its other fields keep what they held.
    if (r.StartTime[k] < 0) {
        r.StartScheduleMode[k] = kUnusedMode;
        return;
    }
    r.RedumeStart[k] = legacy.readBool(section, L"RedumeStart", false);
    r.ExceptStartSchedule[k] = legacy.readBool(section, L"ExceptSchedule", false);
    // The old format has one unnumbered key set per side, so every used start schedule reads the
    // same rules.
    r.StartScheduleMode[k] = legacy.readInteger(section, L"ScheduleMode", kModeOnce);
    r.OnceStartDay[k] = legacy.readInteger(section, L"OnceStartDay", 0);
    r.OnceStartMonth[k] = legacy.readInteger(section, L"OnceStartMonth", 0);
    ParseWeekdayList(legacy.readString(section, L"StartDaysOfWeek", L""), r.StartDaysOfWeek[k]);
    ParseDayList(legacy.readString(section, L"StartDays", kDefaultDayList), r.StartDays[k]);
    ParseWeekdayList(legacy.readString(section, L"ExceptStartDaysOfWeek", L""),
                     r.ExceptStartDaysOfWeek[k]);
    ParseDayList(legacy.readString(section, L"ExceptStartDays", kDefaultDayList),
                 r.ExceptStartDays[k]);
}

void ReadLegacyEnd(const IniFile& legacy, const std::wstring& section, TScheduleData& r, int k) {
    if (r.EndTime[k] < 0) {
        r.EndScheduleMode[k] = kUnusedMode;
        r.LimitCPUPercent[k] = kNoCpuLimit;
        return;
    }
    // The limit too is unnumbered, shared by all used end schedules.
    r.LimitCPUPercent[k] = legacy.readInteger(section, L"LimitCPUPercent", kNoCpuLimit);
    r.ExceptEndSchedule[k] = legacy.readBool(section, L"ExceptEndSchedule", false);
    r.EndScheduleMode[k] = legacy.readInteger(section, L"EndScheduleMode", kModeOnce);
    r.OnceEndDay[k] = legacy.readInteger(section, L"OnceEndDay", 0);
    r.OnceEndMonth[k] = legacy.readInteger(section, L"OnceEndMonth", 0);
    ParseWeekdayList(legacy.readString(section, L"EndDaysOfWeek", L""), r.EndDaysOfWeek[k]);
    ParseDayList(legacy.readString(section, L"EndDays", kDefaultDayList), r.EndDays[k]);
    ParseWeekdayList(legacy.readString(section, L"ExceptEndDaysOfWeek", L""),
                     r.ExceptEndDaysOfWeek[k]);
    ParseDayList(legacy.readString(section, Numbered(L"ExceptEndDays", k), kDefaultDayList),
                 r.ExceptEndDays[k]);
}

void ReadLegacyRecord(const IniFile& legacy, int item, TScheduleData& r) {
    const std::wstring section = SectionName(item);
    // For an unused item nothing more is read, and the record keeps the zero fill InitSchedules
    // gave it.
    r.UseSchedule = legacy.readBool(section, L"UseSchedule", false);
    if (!r.UseSchedule)
        return;
    r.NextStartDateTime = legacy.readDateTime(section, L"NextStartDateTime", 0);
    r.NextEndDateTime = legacy.readDateTime(section, L"NextEndDateTime", 0);
    for (int k = 0; k < kSchedulesPerSide; ++k) {
        r.StartTime[k] =
            legacy.readDateTime(section, Numbered(L"StartTime", k), kUnusedScheduleTime);
        r.EndTime[k] = legacy.readDateTime(section, Numbered(L"EndTime", k), kUnusedScheduleTime);
    }
    for (int k = 0; k < kSchedulesPerSide; ++k) {
        ReadLegacyStart(legacy, section, r, k);
        ReadLegacyEnd(legacy, section, r, k);
    }
}

// Reads every item of the old file and stores the active ones in the new file.
void MigrateLegacyFile(ScheduleStore& store, int launcherNo) {
    std::vector<TScheduleData>& records = store.Schedules[static_cast<std::size_t>(launcherNo)];
    // With no items there is nothing to read or write; InitSchedules still deletes the old file.
    if (records.empty())
        return;
    {
        // The scope ends the old file's object before the new file is written.
        const IniFile legacy(LegacyFilePath(store.DataDir, launcherNo));
        for (std::size_t i = 0; i < records.size(); ++i)
            ReadLegacyRecord(legacy, static_cast<int>(i), records[i]);
    }
    // No used item means no new file at all; InitSchedules then gives every record the defaults.
    if (std::none_of(records.begin(), records.end(),
                     [](const TScheduleData& r) { return r.UseSchedule; }))
        return;
    // Only used items get a section; an unused item reads back as unused because it has none.
    TZuMemIniFile ini(scheduleFilePath(store.DataDir, launcherNo));
    for (std::size_t i = 0; i < records.size(); ++i) {
        if (records[i].UseSchedule)
            WriteRecord(ini, static_cast<int>(i), records[i]);
    }
    ini.UpdateFile();
}

// The item index a section stands for, or nothing for other names.
std::optional<int> ItemOfSection(const std::wstring& name) {
    // At most nine digits, so std::stoi cannot exceed an int: the largest is 999,999,999.
    if (name.empty() || name.size() > 9 ||
        !std::all_of(name.begin(), name.end(), [](wchar_t c) { return c >= L'0' && c <= L'9'; }))
        return std::nullopt;
    return std::stoi(name);
}

// Sections of removed items go; those of the others take their new numbers,
// lowest first, so that a new name is always free when it is taken.
void RenumberSections(TZuMemIniFile& ini, const std::vector<bool>& kept) {
    // Removed sections go first so that their names are free for renames. Example: kept {no, yes,
    // yes} erases "0", then renames "1" to "0" and "2" to "1".
    for (std::size_t old = 0; old < kept.size(); ++old) {
        if (!kept[old])
            ini.EraseSection(SectionName(static_cast<int>(old)));
    }
    int next = 0;
    for (std::size_t old = 0; old < kept.size(); ++old) {
        if (!kept[old])
            continue;
        const int item = next++;
        // An item whose number did not change keeps its section as it is.
        if (item == static_cast<int>(old))
            continue;
        // No section of its own: nothing another item left may pass for it.
        if (!ini.RenameSection(SectionName(static_cast<int>(old)), SectionName(item)))
            ini.EraseSection(SectionName(item));
    }
}

// Drops numbered sections at or beyond the item count; other section names stay.
void EraseSectionsFrom(TZuMemIniFile& ini, int itemCount) {
    for (const std::wstring& name : ini.ReadSections()) {
        const std::optional<int> item = ItemOfSection(name);
        if (item && *item >= itemCount)
            ini.EraseSection(name);
    }
}

// True when any of the three start schedules carries the wake flag, whether or not the record is
// used.
bool HasWakeFlag(const TScheduleData& record) {
    return std::any_of(record.RedumeStart.begin(), record.RedumeStart.end(),
                       [](bool flag) { return flag; });
}

} // namespace

// An invalid launcher number has no items.
int ScheduleStore::ItemCount(int launcherNo) const {
    return IsValidLauncher(launcherNo)
               ? static_cast<int>(Schedules[static_cast<std::size_t>(launcherNo)].size())
               : 0;
}

std::wstring scheduleFilePath(const std::wstring& dataDir, int launcherNo) {
    return dataDir + L"NewSchedule" + std::to_wstring(launcherNo) + L".ini";
}

// Without the settings file the wait is the minimum, 1 minute.
int ReadRedumeWaitTime(const std::wstring& dataDir) {
    const std::wstring path = dataDir + kGlobalSettingsFile;
    if (!fileio::fileExists(path))
        return kMinRedumeWaitTime;
    // The minutes sit in section "RedumeWaitTime" under key "Value".
    const int minutes = IniFile(path).readInteger(L"RedumeWaitTime", L"Value", kMinRedumeWaitTime);
    // The dialog offers 1 to 5 minutes; anything else was not written by it.
    return minutes >= kMinRedumeWaitTime && minutes <= kMaxRedumeWaitTime ? minutes
                                                                          : kMinRedumeWaitTime;
}

// Leaves UseSchedule, the weekday lists, the once dates and the wake flags as they were.
void ApplyUnusedScheduleDefaults(TScheduleData& r) {
    for (int k = 0; k < kSchedulesPerSide; ++k) {
        r.StartTime[k] = kUnusedScheduleTime;
        r.EndTime[k] = kUnusedScheduleTime;
        r.StartScheduleMode[k] = kUnusedMode;
        r.EndScheduleMode[k] = kUnusedMode;
        r.StartDays[k] = defaultScheduleDays();
        r.EndDays[k] = defaultScheduleDays();
        r.ExceptStartDays[k] = defaultScheduleDays();
        r.ExceptEndDays[k] = defaultScheduleDays();
        r.ExceptStartSchedule[k] = false;
        r.ExceptEndSchedule[k] = false;
        r.StartOnMonthEnd[k] = false;
        r.EndOnMonthEnd[k] = false;
        r.StartOnHoliday[k] = false;
        r.EndOnHoliday[k] = false;
        r.ExceptStartOnMonthEnd[k] = false;
        r.ExceptEndOnMonthEnd[k] = false;
        r.ExceptStartOnHoliday[k] = false;
        r.ExceptEndOnHoliday[k] = false;
        r.LimitCPUPercent[k] = kNoCpuLimit;
    }
    r.NextStartDateTime = 0;
    r.NextEndDateTime = 0;
}

// item -1 loads every record of the launcher.
void LoadSchedule(ScheduleStore& store, int launcherNo, int item) {
    if (!IsValidLauncher(launcherNo))
        return;
    std::vector<TScheduleData>& records = store.Schedules[static_cast<std::size_t>(launcherNo)];
    const auto [first, last] = ItemRange(static_cast<int>(records.size()), item);
    const std::wstring path = scheduleFilePath(store.DataDir, launcherNo);
    // With no file or no items covered, the records keep what they hold.
    if (first == last || !fileio::fileExists(path))
        return;
    // The file is read once and every covered section is parsed from it.
    const TZuBlockIniFile file(path);
    TZuIniSectionValues values;
    for (int i = first; i < last; ++i)
        ReadRecord(file, i, values, records[static_cast<std::size_t>(i)]);
}

void SaveSchedule(const ScheduleStore& store, int launcherNo, int item) {
    if (!IsValidLauncher(launcherNo))
        return;
    const std::vector<TScheduleData>& records =
        store.Schedules[static_cast<std::size_t>(launcherNo)];
    const auto [first, last] = ItemRange(static_cast<int>(records.size()), item);
    if (first == last)
        return;
    // Only the sections written are parsed and rendered again; the others,
    // thousands in a large launcher, are copied as the file holds them.
    TZuBlockIniFile file(scheduleFilePath(store.DataDir, launcherNo));
    for (int i = first; i < last; ++i) {
        const std::wstring section = SectionName(i);
        WriteRecord(file.Edit(section), i, records[static_cast<std::size_t>(i)]);
    }
    file.UpdateFile();
}

// The steps run in order: size the vectors, convert old files, load or default, compute next
// times, drop the oldest file, read the wait time, arm the wake timer.
void InitSchedules(ScheduleStore& store, const ScheduleStartup& startup) {
    store.DataDir = startup.dataDir;
    // Zero-filled: a file's section overwrites every field it uses, and a
    // launcher without a file gets the defaults below.
    for (int n = 1; n <= kLauncherCount; ++n) {
        // A negative count from startup gives an empty launcher.
        const int count = std::max(0, startup.itemCounts[static_cast<std::size_t>(n)]);
        store.Schedules[static_cast<std::size_t>(n)].assign(static_cast<std::size_t>(count),
                                                            TScheduleData{});
    }
    // Conversion comes before loading so that the file it writes is loaded in the next loop.
    for (int n = 1; n <= kLauncherCount; ++n) {
        const std::wstring legacyPath = LegacyFilePath(store.DataDir, n);
        if (!fileio::fileExists(legacyPath))
            continue;
        MigrateLegacyFile(store, n);
        // The old file goes even when no item was used and nothing was written from it.
        fileio::removeFile(legacyPath);
    }
    for (int n = 1; n <= kLauncherCount; ++n) {
        if (fileio::fileExists(scheduleFilePath(store.DataDir, n))) {
            LoadSchedule(store, n, -1);
            continue;
        }
        // A launcher without a file gets the defaults, including UseSchedule false.
        for (TScheduleData& record : store.Schedules[static_cast<std::size_t>(n)]) {
            ApplyUnusedScheduleDefaults(record);
            record.UseSchedule = false;
        }
    }
    for (int n = 1; n <= kLauncherCount; ++n) {
        const auto& records = store.Schedules[static_cast<std::size_t>(n)];
        for (std::size_t i = 0; i < records.size(); ++i) {
            // Next times are asked for only of used records, and only when a callback was given.
            if (records[i].UseSchedule && startup.computeNextTimes)
                startup.computeNextTimes(n, static_cast<int>(i));
        }
    }
    // The oldest format is deleted without being read.
    const std::wstring oldestFormat = store.DataDir + L"Schedule.dat";
    if (fileio::fileExists(oldestFormat))
        fileio::removeFile(oldestFormat);
    store.RedumeWaitTime = ReadRedumeWaitTime(store.DataDir);
    // The wake timer is armed only when some used record carries a wake flag and a callback was
    // given.
    if (AnyScheduleWantsWakeUp(store) && startup.armScheduleWakeTimer)
        startup.armScheduleWakeTimer();
}

// Returns the new record's index, or -1 for an invalid launcher; the file is not written here.
int AppendScheduleRecord(ScheduleStore& store, int launcherNo) {
    if (!IsValidLauncher(launcherNo))
        return -1;
    auto& records = store.Schedules[static_cast<std::size_t>(launcherNo)];
    InitScheduleRecord(records.emplace_back());
    return static_cast<int>(records.size()) - 1;
}

// A record is kept when its mapping entry is non-negative; records past the end of mapping are
// removed, and survivors keep their order. Example: three records with mapping {0, -1} keep only
// the first. Returns true only when a removed record had a wake flag.
bool RemoveScheduleRecords(ScheduleStore& store, int launcherNo, const std::vector<int>& mapping) {
    if (!IsValidLauncher(launcherNo))
        return false;
    auto& records = store.Schedules[static_cast<std::size_t>(launcherNo)];
    std::vector<bool> kept(records.size());
    std::vector<TScheduleData> survivors;
    bool removedWakeFlag = false;
    for (std::size_t i = 0; i < records.size(); ++i) {
        kept[i] = i < mapping.size() && mapping[i] >= 0;
        if (kept[i])
            survivors.push_back(std::move(records[i]));
        else
            removedWakeFlag = removedWakeFlag || HasWakeFlag(records[i]);
    }
    // Nothing removed: the file is left alone and false returned.
    if (survivors.size() == records.size())
        return false;
    records = std::move(survivors);

    const std::wstring path = scheduleFilePath(store.DataDir, launcherNo);
    // No file and no records left: there is nothing to renumber or write.
    if (!fileio::fileExists(path) && records.empty())
        return removedWakeFlag;
    TZuMemIniFile ini(path);
    RenumberSections(ini, kept);
    // After renumbering, every remaining record is written under its new index, then leftover
    // numbered sections are erased.
    WriteRecords(ini, records, -1);
    EraseSectionsFrom(ini, static_cast<int>(records.size()));
    ini.UpdateFile();
    return removedWakeFlag;
}

// A newItem past the end grows the vector with initialised records; only newItem itself is saved,
// not those added in between.
void MoveScheduleRecordIn(ScheduleStore& store, int launcherNo, int newItem,
                          const TScheduleData& record) {
    if (!IsValidLauncher(launcherNo) || newItem < 0)
        return;
    auto& records = store.Schedules[static_cast<std::size_t>(launcherNo)];
    if (records.size() <= static_cast<std::size_t>(newItem)) {
        TScheduleData initial;
        InitScheduleRecord(initial);
        records.resize(static_cast<std::size_t>(newItem) + 1, initial);
    }
    records[static_cast<std::size_t>(newItem)] = record;
    SaveSchedule(store, launcherNo, newItem);
}

// An unused record never asks for a wake-up, whatever its flags.
bool WantsWakeUp(const TScheduleData& record) {
    return record.UseSchedule && HasWakeFlag(record);
}

// Searches every launcher; slot 0 is empty and adds nothing.
bool AnyScheduleWantsWakeUp(const ScheduleStore& store) {
    return std::any_of(store.Schedules.begin(), store.Schedules.end(), [](const auto& records) {
        return std::any_of(records.begin(), records.end(), WantsWakeUp);
    });
}

} // namespace kelvo
