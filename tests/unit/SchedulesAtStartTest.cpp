// The program's side of kelvotool's "next": the files the tool's tests run
// on, loaded as the program loads them at start, give the same next times
// the tool is expected to print.
#include "common/TempFolder.h"
#include "portable/schedule/SchedulesAtStart.h"
#include "portable/storage/DataFolder.h"
#include "portable/storage/FileIO.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace kelvo {
namespace {

// Reads a fixture from the folder named by KELVO_TOOL_TESTS_DIR. A missing file fails the check
// but yields empty text, so the case still runs to its comparison.
std::string toolFile(const char* name) {
    const auto bytes = fileio::readFile(fromUtf8(std::string(KELVO_TOOL_TESTS_DIR "/") + name));
    EXPECT_TRUE(bytes.has_value()) << name;
    return bytes.value_or("");
}

std::string timeText(DateTime value) {
    // 0 means no time and is printed as "0", so the text can match the tool's output for an unset
    // time.
    return value == 0 ? "0" : toUtf8(dateTimeToString(value));
}

TEST(SchedulesAtStart, TheProgramComputesWhatTheToolPrints) {
    const struct {
        const char* schedules;
        int section;
        const wchar_t* now;
        std::optional<int> wait; // minutes; the settings give none
        const char* expected;
    } cases[] = {
        {"schedule-sample.ini", 1, L"2026/05/01 8:00:00", 5, "next-schedule.txt"},
        {"schedule-month-end.ini", 0, L"2026/05/10 8:00:00", std::nullopt, "next-month-end.txt"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.schedules);
        const testsupport::TempFolder folder;
        folder.writeBytes(L"NewSchedule1.ini", toolFile(c.schedules));
        // Without a wait the settings file is not written at all, so the loader uses its own
        // default.
        if (c.wait)
            folder.writeBytes(kGlobalSettingsFile,
                              "[RedumeWaitTime]\r\nValue=" + std::to_string(*c.wait) + "\r\n");
        const DateTime now = parseDateTime(c.now).value();
        ScheduleStore store;
        ScheduleLoadFacts facts;
        facts.dataDir = folder.path();
        // The count is one more than the section index, so the record under test exists.
        facts.itemCounts[1] = c.section + 1;
        // A fixed clock, so the next times depend only on the case's now.
        facts.now = [now] { return now; };
        LoadSchedulesAtStart(store, facts);

        // at() throws if the loader made fewer records than asked, which fails the case.
        const TScheduleData& record = store.Schedules[1].at(static_cast<std::size_t>(c.section));
        EXPECT_EQ("start=" + timeText(record.NextStartDateTime) + "\n" +
                      "end=" + timeText(record.NextEndDateTime) + "\n" +
                      "endlimit=" + std::to_string(record.NextEndLimitCPUPercent) + "\n",
                  toolFile(c.expected));
    }
}

} // namespace
} // namespace kelvo
