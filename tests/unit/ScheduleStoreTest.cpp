/*
 * Tests for ScheduleStore's saving and loading of per-launcher schedule records, run in a
 * temporary folder. Each test fills store.Schedules for one launcher number, calls one of the free
 * functions (SaveSchedule, LoadSchedule, RemoveScheduleRecords, AppendScheduleRecord,
 * MoveScheduleRecordIn), then checks the records in memory or the NewSchedule<n>.ini text, which
 * is converted from CP932. Three record builders give a default record, a sparse weekly one and
 * one with every slot changed, so a round trip can be checked by comparing whole records. A
 * derived fixture adds ScheduleStartup hooks that log each computed (launcher, item) pair and each
 * wake-timer arming, for tests of InitSchedules, including its migration of legacy Schedule<n>.ini
 * files.
 */
#include "common/TempFolder.h"
#include "portable/schedule/ScheduleStore.h"
#include "portable/storage/TextCodec.h"
#include "portable/storage/ZuMemIniFile.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace kelvo {
namespace {

using Set = std::vector<int>;

// Gives a time of day as a fraction of a day, the form the time slots hold. For example, 7:30 is
// 450 / 1440 = 0.3125, and the saved text writes it with the date part 1899/12/30.
DateTime timeOfDay(int hour, int minute) {
    return (hour * 60 + minute) / 1440.0;
}

// Returns the record as InitScheduleRecord leaves it. The tests treat this as the unused state to
// compare against.
TScheduleData initialRecord() {
    TScheduleData r;
    InitScheduleRecord(r);
    return r;
}

// A weekly start at 7:30 on Monday and Thursday, and a daily end at 18:00 that
// waits for the CPU to calm down.
TScheduleData weeklyRecord() {
    TScheduleData r = initialRecord();
    r.UseSchedule = true;
    r.NextStartDateTime = *encodeDateTime({2016, 5, 9, 7, 30, 0});
    r.StartTime[0] = timeOfDay(7, 30);
    r.StartScheduleMode[0] = kModeWeekly;
    // Slot index 0 is written with the key suffix 1, so this set appears in the file as
    // StartDaysOfWeek1=1,4.
    r.StartDaysOfWeek[0] = {1, 4};
    r.EndTime[1] = timeOfDay(18, 0);
    r.EndScheduleMode[1] = kModeDaily;
    // The list is emptied on purpose, so the save must write EndDays2 with an empty value.
    r.EndDays[1] = {};
    // This is the only CPU limit set; it shows up as LimitCPUPerCent2=30 in the expected text.
    r.LimitCPUPercent[1] = 30;
    return r;
}

// Every field away from its initial value, to see each one go and come back.
TScheduleData busyRecord() {
    // Each slot k gets values that depend on k. If a loader put a value into the wrong slot, or
    // read it shifted by one, the whole-record comparison would fail.
    TScheduleData r;
    r.UseSchedule = true;
    r.NextStartDateTime = *encodeDateTime({2016, 5, 9, 7, 30, 0});
    r.NextEndDateTime = *encodeDateTime({2016, 5, 10});
    for (int k = 0; k < kSchedulesPerSide; ++k) {
        r.StartTime[k] = timeOfDay(1 + k, 5);
        r.EndTime[k] = timeOfDay(20 + k, 45);
        r.StartScheduleMode[k] = k;
        r.EndScheduleMode[k] = 3 - k;
        r.StartDaysOfWeek[k] = {k, 6};
        r.EndDaysOfWeek[k] = {0, k + 2};
        r.StartDays[k] = {k + 2, 31};
        r.EndDays[k] = {1, k + 10};
        r.StartOnMonthEnd[k] = k != 0;
        r.EndOnMonthEnd[k] = k != 1;
        r.StartOnHoliday[k] = k != 2;
        r.EndOnHoliday[k] = true;
        r.OnceStartDay[k] = 20 + k;
        r.OnceEndDay[k] = 10 + k;
        r.OnceStartMonth[k] = 1 + k;
        r.OnceEndMonth[k] = 12 - k;
        r.ExceptStartSchedule[k] = true;
        r.ExceptEndSchedule[k] = k == 1;
        r.ExceptStartDaysOfWeek[k] = {5};
        r.ExceptEndDaysOfWeek[k] = {k};
        r.ExceptStartDays[k] = {3, 4};
        r.ExceptEndDays[k] = {28 + k};
        r.ExceptStartOnMonthEnd[k] = k == 0;
        r.ExceptEndOnMonthEnd[k] = k == 2;
        r.ExceptStartOnHoliday[k] = true;
        r.ExceptEndOnHoliday[k] = k == 0;
        r.RedumeStart[k] = k == 1;
        r.LimitCPUPercent[k] = 10 * k + 5;
    }
    // This field is not written to the file. A round trip loads into an initial record, so the
    // value here must match what that load leaves.
    r.NextEndLimitCPUPercent = kNoCpuLimit; // memory only
    return r;
}

class ScheduleStoreTest : public ::testing::Test {
  protected:
    // Every test gets a new empty folder as the data directory, so no file carries over from one
    // test to the next.
    ScheduleStoreTest() { store.DataDir = folder.path(); }

    void giveItems(int launcherNo, std::vector<TScheduleData> records) {
        // The launcher number indexes Schedules directly, and the new list replaces whatever items
        // the launcher held.
        store.Schedules[static_cast<std::size_t>(launcherNo)] = std::move(records);
    }
    TScheduleData& record(int launcherNo, int item) {
        // Uses at() so that an item index past the launcher's count fails the test instead of
        // reading past the end.
        return store.Schedules[static_cast<std::size_t>(launcherNo)].at(
            static_cast<std::size_t>(item));
    }
    std::wstring fileName(int launcherNo) const {
        // For example, launcher 1 maps to NewSchedule1.ini.
        return L"NewSchedule" + std::to_wstring(launcherNo) + L".ini";
    }
    void writeFile(const std::wstring& name, std::wstring_view text) const {
        // Writes the text as CP932 bytes, the same encoding readFile decodes.
        folder.writeBytes(name, toCp932(text));
    }
    std::wstring readFile(const std::wstring& name) const {
        return fromCp932(folder.readBytes(name));
    }
    // One value as the file holds it, quotes removed.
    std::wstring stored(int launcherNo, int item, const wchar_t* key) const {
        const TZuMemIniFile ini(folder.file(fileName(launcherNo)));
        return ini.ReadString(std::to_wstring(item), key, L"<none>");
    }

    testsupport::TempFolder folder;
    ScheduleStore store;
};

TEST_F(ScheduleStoreTest, InitialRecordHasTheDocumentedValues) {
    const TScheduleData r = initialRecord();
    EXPECT_FALSE(r.UseSchedule);
    for (int k = 0; k < kSchedulesPerSide; ++k) {
        // An unset time is -1.0. The save writes it as 1899/12/29, which is one day before the
        // zero date 1899/12/30.
        EXPECT_EQ(r.StartTime[k], -1.0);
        EXPECT_EQ(r.EndTime[k], -1.0);
        EXPECT_EQ(r.StartScheduleMode[k], kModeOnce);
        EXPECT_EQ(r.EndScheduleMode[k], kModeOnce);
        EXPECT_EQ(r.StartDays[k], (Set{1, 15}));
        EXPECT_EQ(r.ExceptEndDays[k], (Set{1, 15}));
        EXPECT_TRUE(r.StartDaysOfWeek[k].empty());
        EXPECT_EQ(r.LimitCPUPercent[k], -1);
    }
    EXPECT_EQ(r.NextStartDateTime, 0);
    EXPECT_EQ(r.NextEndLimitCPUPercent, -1);
}

// Checks the file byte for byte. Slot 1 has only a start time, so it writes the start keys plus
// EndTime1. Slot 2 has only an end time, so it writes the end keys and its CPU limit. Slot 3 has
// neither, so it writes just its two times. Values that have a time part are quoted, and date-only
// values are not.
TEST_F(ScheduleStoreTest, SaveWritesTheKeysInOrderAndOnlyThoseThatApply) {
    giveItems(1, {weeklyRecord()});
    // An item index of -1 saves every item of the launcher.
    SaveSchedule(store, 1, -1);
    EXPECT_EQ(readFile(fileName(1)), L"[0]\r\n"
                                     L"\r\n"
                                     L"UseSchedule=1\r\n"
                                     L"NextStartDateTime=\"2016/05/09 7:30:00\"\r\n"
                                     L"NextEndDateTime=1899/12/30\r\n"
                                     L"StartTime1=\"1899/12/30 7:30:00\"\r\n"
                                     L"EndTime1=1899/12/29\r\n"
                                     L"RedumeStart1=0\r\n"
                                     L"ExceptStartSchedule1=0\r\n"
                                     L"StartScheduleMode1=0\r\n"
                                     L"OnceStartDay1=0\r\n"
                                     L"OnceStartMonth1=0\r\n"
                                     L"StartDaysOfWeek1=1,4\r\n"
                                     L"StartDays1=1,15\r\n"
                                     L"StartOnMonthEnd1=0\r\n"
                                     L"StartOnHoliday1=0\r\n"
                                     L"ExceptStartDaysOfWeek1=\r\n"
                                     L"ExceptStartDays1=1,15\r\n"
                                     L"ExceptStartOnMonthEnd1=0\r\n"
                                     L"ExceptStartOnHoliday1=0\r\n"
                                     L"StartTime2=1899/12/29\r\n"
                                     L"EndTime2=\"1899/12/30 18:00:00\"\r\n"
                                     L"ExceptEndSchedule2=0\r\n"
                                     L"EndScheduleMode2=1\r\n"
                                     L"OnceEndDay2=0\r\n"
                                     L"OnceEndMonth2=0\r\n"
                                     L"EndDaysOfWeek2=\r\n"
                                     L"EndDays2=\r\n"
                                     L"EndOnMonthEnd2=0\r\n"
                                     L"EndOnHoliday2=0\r\n"
                                     L"ExceptEndDaysOfWeek2=\r\n"
                                     L"ExceptEndDays2=1,15\r\n"
                                     L"ExceptEndOnMonthEnd2=0\r\n"
                                     L"ExceptEndOnHoliday2=0\r\n"
                                     L"LimitCPUPerCent2=30\r\n"
                                     L"StartTime3=1899/12/29\r\n"
                                     L"EndTime3=1899/12/29\r\n"
                                     L"\r\n");
}

TEST_F(ScheduleStoreTest, EveryFieldComesBackAfterSaveAndLoad) {
    giveItems(2, {initialRecord(), busyRecord()});
    SaveSchedule(store, 2, -1);
    // Default records go in before the load, so the equality checks below prove the values came
    // from the file.
    giveItems(2, {initialRecord(), initialRecord()});
    LoadSchedule(store, 2, -1);
    // Item 0 was saved as a default record and must come back equal as well.
    EXPECT_EQ(record(2, 1), busyRecord());
    TScheduleData unused = initialRecord();
    EXPECT_EQ(record(2, 0), unused);
}

// The file has UseSchedule=0 yet still holds times, a mode, a holiday flag and a next start. The
// load still resets the schedule fields to their defaults. The weekday sets, once-month values and
// wake flags checked below keep their in-memory values.
TEST_F(ScheduleStoreTest, AnUnusedSectionLoadsAsUnusedWhateverItStillHolds) {
    writeFile(fileName(1), L"[0]\r\nUseSchedule=0\r\nStartTime1=\"1899/12/30 7:00:00\"\r\n"
                           L"EndTime2=\"1899/12/30 9:00:00\"\r\nStartScheduleMode1=0\r\n"
                           L"StartOnHoliday1=1\r\nNextStartDateTime=2030/01/01\r\n");
    TScheduleData r = busyRecord();
    giveItems(1, {r});
    // Item index 0 loads only that item's section.
    LoadSchedule(store, 1, 0);
    const TScheduleData& loaded = record(1, 0);
    EXPECT_FALSE(loaded.UseSchedule);
    for (int k = 0; k < kSchedulesPerSide; ++k) {
        EXPECT_EQ(loaded.StartTime[k], -1.0);
        EXPECT_EQ(loaded.EndTime[k], -1.0);
        EXPECT_EQ(loaded.StartScheduleMode[k], kModeOnce);
        EXPECT_EQ(loaded.EndScheduleMode[k], kModeOnce);
        EXPECT_EQ(loaded.StartDays[k], (Set{1, 15}));
        EXPECT_EQ(loaded.ExceptEndDays[k], (Set{1, 15}));
        EXPECT_FALSE(loaded.StartOnHoliday[k]);
        EXPECT_FALSE(loaded.ExceptStartSchedule[k]);
        EXPECT_EQ(loaded.LimitCPUPercent[k], -1);
        // These are left as they were in memory.
        EXPECT_EQ(loaded.StartDaysOfWeek[k], r.StartDaysOfWeek[k]);
        EXPECT_EQ(loaded.OnceEndMonth[k], r.OnceEndMonth[k]);
        EXPECT_EQ(loaded.RedumeStart[k], r.RedumeStart[k]);
    }
    // The 2030/01/01 in the file is ignored, and the next start goes back to 0.
    EXPECT_EQ(loaded.NextStartDateTime, 0);
}

// A list the user emptied is written empty, so the file never brings back
// the days or weekdays it held before.
TEST_F(ScheduleStoreTest, AnEmptiedListIsWrittenEmpty) {
    // The first save writes non-empty lists, so the second save must overwrite them rather than
    // skip empty values.
    giveItems(1, {weeklyRecord()});
    record(1, 0).ExceptStartDaysOfWeek[0] = {0, 6};
    record(1, 0).EndDays[1] = {3};
    SaveSchedule(store, 1, 0);

    record(1, 0).StartDaysOfWeek[0].clear();
    record(1, 0).ExceptStartDaysOfWeek[0].clear();
    record(1, 0).StartDays[0].clear();
    record(1, 0).EndDays[1].clear();
    SaveSchedule(store, 1, 0);
    for (const wchar_t* key :
         {L"StartDaysOfWeek1", L"ExceptStartDaysOfWeek1", L"StartDays1", L"EndDays2"})
        EXPECT_EQ(stored(1, 0, key), L"") << key;

    // Reloading an item (as the schedule dialog does) brings back no set it
    // held in memory, such as the {1, 15} of a new item's record.
    record(1, 0).StartDays[0] = {1, 15};
    // These sets are filled in memory first, so the checks below show the load replaced them with
    // the file's empty lists.
    record(1, 0).StartDaysOfWeek[0] = {2};
    LoadSchedule(store, 1, 0);
    EXPECT_TRUE(record(1, 0).StartDays[0].empty());
    EXPECT_TRUE(record(1, 0).StartDaysOfWeek[0].empty());
    EXPECT_TRUE(record(1, 0).EndDays[1].empty());
}

// The key is matched whatever its case: both LimitCPUPerCent2 and limitcpupercent3 are found. Slot
// 1 has no key and keeps -1.
TEST_F(ScheduleStoreTest, TheCpuLimitIsFoundWhicheverWayItIsSpelt) {
    writeFile(fileName(3), L"[0]\r\nUseSchedule=1\r\nEndTime2=\"1899/12/30 9:00:00\"\r\n"
                           L"LimitCPUPerCent2=30\r\nlimitcpupercent3=40\r\n");
    giveItems(3, {initialRecord()});
    LoadSchedule(store, 3, 0);
    EXPECT_EQ(record(3, 0).LimitCPUPercent, (PerSchedule<int>{-1, 30, 40}));
}

// Each case gives a text and the set it must produce for weekdays and for days. One unreadable
// element, such as "x", an empty element or a number too big to fit, empties the whole result. A
// number outside the range, such as 40 or -1, is dropped on its own. Blanks separate elements the
// same way commas do, and the result is sorted. "$1F" gives day 31 but no weekday.
TEST_F(ScheduleStoreTest, ListsParseWithTheirRangesAndFallBacks) {
    const struct {
        const wchar_t* text;
        Set weekdays;
        Set days;
    } cases[] = {
        {L"1,15", {1}, {1, 15}},
        {L"1,40", {1}, {1}},
        {L"1,x", {}, {}},
        {L"0,7,8", {0, 7}, {0, 7, 8}},
        {L"6 0,,", {}, {}}, // ",," holds an empty element
        {L"3,", {}, {}},    // so does a comma at the very end
        {L"3, ", {3}, {3}}, // but not one followed by a blank
        {L"5 2  3", {2, 3, 5}, {2, 3, 5}},
        {L"\"1,2\"", {}, {}}, // one quoted element that is no number
        {L"\"4\",\"2\"", {2, 4}, {2, 4}},
        {L"-1,2", {2}, {2}},
        {L"$1F", {}, {31}},
        {L"99999999999", {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(toUtf8(c.text));
        // Both sets start as {9}, so a case that expects an empty set proves the old contents are
        // cleared rather than kept.
        Set weekdays{9}, days{9};
        ParseWeekdayList(c.text, weekdays);
        ParseDayList(c.text, days);
        EXPECT_EQ(weekdays, c.weekdays);
        EXPECT_EQ(days, c.days);
    }
    // A list the user emptied is empty, whatever the set held before.
    for (const wchar_t* blank : {L"", L"  ", L"\t"}) {
        // Blank text, including tabs and spaces, empties sets that held values before.
        Set weekdays{3}, days{1, 15};
        ParseWeekdayList(blank, weekdays);
        ParseDayList(blank, days);
        EXPECT_TRUE(weekdays.empty()) << toUtf8(blank);
        EXPECT_TRUE(days.empty()) << toUtf8(blank);
    }
}

TEST_F(ScheduleStoreTest, ListsAreWrittenInOrderWithinTheirRange) {
    // Sorts the values, drops duplicates and keeps the range: {6, 0, 3, 7, 6} becomes "0,3,6".
    // Days keep 1 to 31: {31, 0, 1, 15, 32} becomes "1,15,31".
    EXPECT_EQ(WeekdayListText({6, 0, 3, 7, 6}), L"0,3,6");
    EXPECT_EQ(DayListText({31, 0, 1, 15, 32}), L"1,15,31");
    EXPECT_EQ(DayListText({}), L"");
}

TEST_F(ScheduleStoreTest, RemovingItemsRenumbersTheirSections) {
    TScheduleData first = weeklyRecord();
    TScheduleData second = busyRecord();
    TScheduleData third = weeklyRecord();
    third.StartDaysOfWeek[0] = {2};
    giveItems(1, {first, second, third});
    SaveSchedule(store, 1, -1);
    // Item 2 has cleared its weekdays since; the removal writes it as it is now.
    record(1, 2).StartDaysOfWeek[0].clear();

    // The list gives each item's new index, and -1 removes the item. Here item 0 is removed and
    // items 1 and 2 become 0 and 1. The call returns whether any removed item had a wake flag.
    EXPECT_FALSE(RemoveScheduleRecords(store, 1, {-1, 0, 1})); // item 0 had no wake flag
    EXPECT_EQ(store.ItemCount(1), 2);
    EXPECT_EQ(record(1, 0), second);

    const TZuMemIniFile ini(folder.file(fileName(1)));
    // The sections are renumbered to 0 and 1, and no section 2 is left behind.
    EXPECT_EQ(ini.ReadSections(), (std::vector<std::wstring>{L"0", L"1"}));
    giveItems(1, {initialRecord(), initialRecord()});
    LoadSchedule(store, 1, -1);
    EXPECT_EQ(record(1, 0), second);
    // Item 1 is the old item 2. Its empty weekdays show the removal rewrote it from memory rather
    // than keeping the {2} saved earlier.
    EXPECT_TRUE(record(1, 1).StartDaysOfWeek[0].empty()); // its own, not item 1's
}

TEST_F(ScheduleStoreTest, RemovalReportsWakeFlagsOfRemovedItemsOnly) {
    TScheduleData waking = weeklyRecord();
    waking.RedumeStart[2] = true;
    giveItems(1, {weeklyRecord(), waking});
    // Only item 0 is removed here, so the wake flag on slot 3 of the item that stays is not
    // reported.
    EXPECT_FALSE(RemoveScheduleRecords(store, 1, {-1, 0}));
    EXPECT_TRUE(RemoveScheduleRecords(store, 1, {-1}));
    EXPECT_EQ(store.ItemCount(1), 0);
    // With no items left, an empty list removes nothing and returns false.
    EXPECT_FALSE(RemoveScheduleRecords(store, 1, {})); // nothing left to remove
}

TEST_F(ScheduleStoreTest, RemovingEveryItemEmptiesTheFile) {
    giveItems(4, {weeklyRecord(), weeklyRecord()});
    SaveSchedule(store, 4, -1);
    // Both entries are -1, so both items are removed and the file is left empty.
    RemoveScheduleRecords(store, 4, {-1, -1});
    EXPECT_EQ(readFile(fileName(4)), L"");
    // A new first item must not inherit the schedule of the old one.
    AppendScheduleRecord(store, 4);
    LoadSchedule(store, 4, 0);
    EXPECT_FALSE(record(4, 0).UseSchedule);
}

TEST_F(ScheduleStoreTest, AnItemMovedInIsAppendedAndSaved) {
    giveItems(5, {initialRecord()});
    // Returns the new item's index: with one item, the new one is at index 1.
    EXPECT_EQ(AppendScheduleRecord(store, 5), 1);
    // Places the record at index 2 and writes only that section. Item 0 is never saved, as the
    // last check shows.
    MoveScheduleRecordIn(store, 5, 2, weeklyRecord());
    EXPECT_EQ(store.ItemCount(5), 3);
    EXPECT_EQ(record(5, 2), weeklyRecord());
    EXPECT_EQ(stored(5, 2, L"StartDaysOfWeek1"), L"1,4");
    EXPECT_EQ(stored(5, 0, L"UseSchedule"), L"<none>"); // only the new item is written
}

TEST_F(ScheduleStoreTest, ItemsOutsideTheLauncherAreLeftAlone) {
    giveItems(1, {weeklyRecord()});
    // Item 1 is past the launcher's single item, launchers 0 and 6 are outside the range, and
    // launcher 2 has no items. None of these writes a file.
    SaveSchedule(store, 1, 1);
    SaveSchedule(store, 0, -1);
    SaveSchedule(store, 6, -1);
    SaveSchedule(store, 2, -1); // no items: no file
    EXPECT_EQ(folder.entryCount(), 0u);
    SaveSchedule(store, 1, 0);
    // Item indexes 7 and -2 are out of range, so the loads leave the record as it was.
    LoadSchedule(store, 1, 7);
    LoadSchedule(store, 1, -2);
    EXPECT_EQ(record(1, 0), weeklyRecord());
}

class ScheduleStartupTest : public ScheduleStoreTest {
  protected:
    ScheduleStartup startup() {
        ScheduleStartup s;
        s.dataDir = folder.path();
        // The list is indexed by launcher number: launcher 1 has two items, launcher 3 has one,
        // and the rest have none.
        s.itemCounts = {0, 2, 0, 1, 0, 0};
        // Logs each (launcher, item) pair whose next start and end times are computed.
        s.computeNextTimes = [this](int n, int i) { computed.emplace_back(n, i); };
        s.armScheduleWakeTimer = [this] { ++armed; };
        return s;
    }

    std::vector<std::pair<int, int>> computed;
    int armed = 0;
};

// The legacy file mixes numbered keys with unnumbered ones. The checks show that the unnumbered
// start keys go to the slots that have a start time (1 and 3). The unnumbered end mode and CPU
// limit go to slot 2, which has the end time. A numbered key wins over the unnumbered form:
// ExceptEndDays2=5 beats ExceptEndDays=6.
TEST_F(ScheduleStartupTest, MigratesTheLegacyFilesAndDeletesThem) {
    writeFile(L"Schedule1.ini", L"[0]\r\nUseSchedule=1\r\nStartTime1=1899/12/30 7:00:00\r\n"
                                L"StartTime3=1899/12/30 8:00:00\r\nScheduleMode=0\r\n"
                                L"StartDaysOfWeek=1,3\r\nRedumeStart=1\r\n"
                                L"EndTime2=1899/12/30 9:00:00\r\nEndScheduleMode=1\r\n"
                                L"LimitCPUPercent=25\r\nExceptEndDays2=5\r\nExceptEndDays=6\r\n"
                                L"[1]\r\nUseSchedule=0\r\nStartTime1=1899/12/30 7:00:00\r\n");
    // This file is removed, but no new file replaces it, because launcher 2 has no items.
    writeFile(L"Schedule2.ini", L"[0]\r\nUseSchedule=1\r\n"); // launcher 2 has no items
    writeFile(L"Schedule.dat", L"old");

    InitSchedules(store, startup());

    EXPECT_FALSE(folder.exists(L"Schedule1.ini"));
    EXPECT_FALSE(folder.exists(L"Schedule2.ini"));
    EXPECT_FALSE(folder.exists(L"Schedule.dat"));
    EXPECT_FALSE(folder.exists(fileName(2)));
    ASSERT_TRUE(folder.exists(fileName(1)));
    // Item 1 has UseSchedule=0, so it gets no section in the new file. It is still loaded, as a
    // default record.
    EXPECT_EQ(stored(1, 1, L"UseSchedule"), L"<none>"); // only active items are carried over

    const TScheduleData& r = record(1, 0);
    EXPECT_TRUE(r.UseSchedule);
    // Slots 1 and 3 take the legacy mode 0. Slot 2 has no start time and expects 2 instead.
    EXPECT_EQ(r.StartScheduleMode, (PerSchedule<int>{0, 2, 0}));
    EXPECT_EQ(r.StartDaysOfWeek[2], (Set{1, 3}));
    EXPECT_TRUE(r.StartDaysOfWeek[1].empty());
    EXPECT_EQ(r.RedumeStart, (PerSchedule<bool>{true, false, true}));
    EXPECT_EQ(r.EndScheduleMode, (PerSchedule<int>{2, 1, 2}));
    EXPECT_EQ(r.LimitCPUPercent, (PerSchedule<int>{-1, 25, -1}));
    EXPECT_EQ(r.ExceptEndDays[1], (Set{5}));
    EXPECT_EQ(r.StartTime[1], -1.0);
    EXPECT_EQ(r.EndTime[1], timeOfDay(9, 0));
    EXPECT_FALSE(record(1, 1).UseSchedule);
    EXPECT_EQ(record(1, 1).StartTime[0], -1.0);

    // Next times are computed only for the active item. One wake-timer arming follows its
    // RedumeStart flag.
    EXPECT_EQ(computed, (std::vector<std::pair<int, int>>{{1, 0}}));
    EXPECT_EQ(armed, 1);
}

TEST_F(ScheduleStartupTest, LauncherWithoutAFileGetsUnusedDefaults) {
    // Launcher 3 has no file, so start-up replaces this record with a default one and writes
    // nothing.
    giveItems(3, {busyRecord()}); // whatever was there before start-up
    InitSchedules(store, startup());
    EXPECT_EQ(store.ItemCount(1), 2);
    EXPECT_EQ(store.ItemCount(2), 0);
    ASSERT_EQ(store.ItemCount(3), 1);
    EXPECT_EQ(record(3, 0), initialRecord());
    EXPECT_TRUE(computed.empty());
    EXPECT_EQ(armed, 0);
    EXPECT_EQ(folder.entryCount(), 0u); // start-up alone writes nothing
}

// What the user set, saved and loaded at the next start, is what the
// schedules use: no days of a new record's defaults creep into emptied lists.
TEST_F(ScheduleStartupTest, EmptiedListsStayEmptyAcrossARestart) {
    TScheduleData monthEnd = initialRecord();
    monthEnd.UseSchedule = true;
    monthEnd.StartTime[0] = timeOfDay(7, 0);
    monthEnd.StartScheduleMode[0] = kModeMonthly;
    monthEnd.StartDays[0].clear();
    monthEnd.StartOnMonthEnd[0] = true;
    monthEnd.EndTime[0] = timeOfDay(18, 0);
    monthEnd.EndScheduleMode[0] = kModeMonthly;
    monthEnd.EndDays[0].clear();
    monthEnd.EndOnMonthEnd[0] = true;
    TScheduleData dailyWithExclusions = initialRecord();
    dailyWithExclusions.UseSchedule = true;
    dailyWithExclusions.StartTime[0] = timeOfDay(8, 0);
    dailyWithExclusions.StartScheduleMode[0] = kModeDaily;
    dailyWithExclusions.ExceptStartSchedule[0] = true;
    dailyWithExclusions.ExceptStartDays[0].clear();
    dailyWithExclusions.ExceptStartOnHoliday[0] = true;
    giveItems(1, {monthEnd, dailyWithExclusions});
    SaveSchedule(store, 1, -1);

    // A new store, so only the file can supply the loaded values.
    ScheduleStore restarted;
    InitSchedules(restarted, startup());
    const auto& records = restarted.Schedules[1];
    ASSERT_EQ(records.size(), 2u);
    EXPECT_TRUE(records[0].StartDays[0].empty());
    EXPECT_TRUE(records[0].StartOnMonthEnd[0]);
    EXPECT_TRUE(records[0].EndDays[0].empty());
    EXPECT_TRUE(records[1].ExceptStartDays[0].empty());
    EXPECT_TRUE(records[1].ExceptStartOnHoliday[0]);
}

TEST_F(ScheduleStartupTest, LoadsTheFilesAndReadsTheWakeLead) {
    writeFile(fileName(3), L"[0]\r\nUseSchedule=1\r\nStartTime1=\"1899/12/30 6:00:00\"\r\n"
                           L"RedumeStart1=0\r\n");
    // The wait is read from Value in section RedumeWaitTime of Settei0.ini. The cases run in
    // order: the first one has no file, and each later one overwrites it. 3 and 5 are kept, while
    // 0, 600 and a missing section all give 1.
    const struct {
        const wchar_t* settings;
        int minutes;
    } cases[] = {
        {nullptr, 1},
        {L"[RedumeWaitTime]\r\nValue=3\r\n", 3},
        {L"[RedumeWaitTime]\r\nValue=5\r\n", 5},
        {L"[RedumeWaitTime]\r\nValue=0\r\n", 1},
        {L"[RedumeWaitTime]\r\nValue=600\r\n", 1},
        {L"[Other]\r\nValue=3\r\n", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.minutes);
        if (c.settings)
            writeFile(L"Settei0.ini", c.settings);
        // InitSchedules runs again for each case, so the log is cleared to check only this run's
        // computed items.
        computed.clear();
        InitSchedules(store, startup());
        EXPECT_EQ(store.RedumeWaitTime, c.minutes);
        EXPECT_EQ(record(3, 0).StartTime[0], timeOfDay(6, 0));
        EXPECT_EQ(computed, (std::vector<std::pair<int, int>>{{3, 0}}));
    }
    // The counter is never reset, but it stays 0 because the one start has RedumeStart1=0.
    EXPECT_EQ(armed, 0); // no start asks to wake the machine
}

} // namespace
} // namespace kelvo
