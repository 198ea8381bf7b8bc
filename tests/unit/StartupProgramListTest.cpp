/*
 * Checks the startup program list, whose entries are shortcuts taken over into a moved-files
 * folder, each with a start delay in seconds. The helpers build a list with takeOverStartupEntry
 * and read it back two ways: as page rows from startupRowText and as stored intervals. The first
 * entry always starts at once, shows no prefix and holds 0. Moves, give-backs and edits leave the
 * other delays alone. The fixture tests write the list into the StartUpRank section of an ini
 * file, and the last tests cover which startup-folder files are offered and how a free shortcut
 * name is found.
 */
#include "portable/startup/StartupProgramList.h"

#include "common/TempFolder.h"
#include "portable/storage/IniFile.h"
#include "portable/storage/TextCodec.h"

#include <gtest/gtest.h>

#include <set>

namespace kelvo {
namespace {

// Prefix of every taken-over path. It ends in a backslash, so a bare file name can be appended,
// and its Japanese folder names make the CP932 test cover the folder as well as the file name.
const std::wstring kMoved =
    L"C:\\Users\\u\\Documents\\ルコポ\\KelvoLaucherData\\移動されたファイル\\";

// Names are taken over in argument order, so the list order matches the call. The first test shows
// the default delays this gives: 0 for the first entry and 1 for the rest.
StartupEntries takenOver(std::initializer_list<const wchar_t*> names) {
    StartupEntries entries;
    for (const wchar_t* name : names)
        takeOverStartupEntry(entries, kMoved + name);
    return entries;
}

// The list as the page shows it, one row per entry.
std::vector<std::wstring> rows(const StartupEntries& entries) {
    std::vector<std::wstring> out;
    // Row text is asked for per index rather than per entry because the prefix depends on
    // position: the same entry shows no prefix at index 0 and "(N秒後)" anywhere else.
    for (std::size_t i = 0; i < entries.size(); ++i)
        out.push_back(startupRowText(entries, i));
    return out;
}

// The stored numbers are compared as well as the rows, because a row alone does not show the value
// held for the first entry.
std::vector<int> intervals(const StartupEntries& entries) {
    std::vector<int> out;
    for (const StartupEntry& entry : entries)
        out.push_back(entry.interval);
    return out;
}

// Three take-overs give intervals 0, 1, 1. The row shows only the file name, while the entry keeps
// the full path.
TEST(StartupProgramList, TakingOverThreeStartsTheFirstAtOnceAndTheOthersASecondApart) {
    const StartupEntries entries = takenOver({L"a.lnk", L"b.lnk", L"c.lnk"});
    EXPECT_EQ(rows(entries),
              (std::vector<std::wstring>{L"a.lnk", L"(1秒後)b.lnk", L"(1秒後)c.lnk"}));
    EXPECT_EQ(intervals(entries), (std::vector<int>{0, 1, 1}));
    EXPECT_EQ(entries[1].path, kMoved + L"b.lnk");
}

// Every case starts from a, b, c with delays 0, 5, 7. Delays travel with their entries, except
// that whichever entry ends up first gets 0 and the entry pushed out of first place gets 1.
// Example, first to last: the order becomes b, c, a; b takes 0 instead of 5, c keeps 7, a becomes
// 1. Indices are positions after the move, so 'to' 2 in a list of three means the last row.
TEST(StartupProgramList, DraggingKeepsTheFirstImmediateAndTheDisplacedFirstWaiting) {
    struct Case {
        const char* name;
        std::size_t from, to;
        std::vector<std::wstring> rows;
        std::vector<int> intervals;
    } cases[] = {
        {"first to last", 0, 2, {L"b.lnk", L"(7秒後)c.lnk", L"(1秒後)a.lnk"}, {0, 7, 1}},
        {"last to first", 2, 0, {L"c.lnk", L"(1秒後)a.lnk", L"(5秒後)b.lnk"}, {0, 1, 5}},
        {"first one down", 0, 1, {L"b.lnk", L"(1秒後)a.lnk", L"(7秒後)c.lnk"}, {0, 1, 7}},
        {"between the others", 2, 1, {L"a.lnk", L"(7秒後)c.lnk", L"(5秒後)b.lnk"}, {0, 7, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh list per case, because moveStartupEntry changes it in place.
        StartupEntries entries = takenOver({L"a.lnk", L"b.lnk", L"c.lnk"});
        setStartupInterval(entries, 1, 5);
        setStartupInterval(entries, 2, 7);
        // ASSERT ends the whole test at the first refused move, so the later cases are skipped.
        ASSERT_TRUE(moveStartupEntry(entries, c.from, c.to));
        EXPECT_EQ(rows(entries), c.rows);
        EXPECT_EQ(intervals(entries), c.intervals);
    }
}

// A move onto the same index, or to one past the last index, returns false and leaves rows and
// delays unchanged. With two rows, 'to' 2 is out of range, while in the three-row drag test it is
// the last row.
TEST(StartupProgramList, DropsThatMoveNothingChangeNothing) {
    StartupEntries entries = takenOver({L"a.lnk", L"b.lnk"});
    const StartupEntries before = entries;
    EXPECT_FALSE(moveStartupEntry(entries, 1, 1)); // onto itself
    EXPECT_FALSE(moveStartupEntry(entries, 0, 2)); // below the last row
    EXPECT_EQ(rows(entries), rows(before));
    EXPECT_EQ(intervals(entries), intervals(before));
}

// Removing a makes b first: its 5 becomes 0, and c keeps its 1.
TEST(StartupProgramList, GivingBackTheFirstMakesTheNextOneStartAtOnce) {
    StartupEntries entries = takenOver({L"a.lnk", L"b.lnk", L"c.lnk"});
    setStartupInterval(entries, 1, 5);
    giveBackStartupEntry(entries, 0);
    EXPECT_EQ(rows(entries), (std::vector<std::wstring>{L"b.lnk", L"(1秒後)c.lnk"}));
    EXPECT_EQ(intervals(entries), (std::vector<int>{0, 1}));
}

// Entry 0 refuses any delay, so 9 leaves it at 0, and -1 on entry 1 leaves its 1 in place. A later
// entry does accept 0, and its row then reads "(0秒後)": the prefix follows the position, not the
// value.
TEST(StartupProgramList, TheFirstEntryKeepsNoDelay) {
    StartupEntries entries = takenOver({L"a.lnk", L"b.lnk"});
    setStartupInterval(entries, 0, 9);
    setStartupInterval(entries, 1, -1);
    EXPECT_EQ(intervals(entries), (std::vector<int>{0, 1}));
    setStartupInterval(entries, 1, 0);
    EXPECT_EQ(rows(entries)[1], L"(0秒後)b.lnk");
}

class StartUpRankFile : public ::testing::Test {
  protected:
    // oldCount is the number of entries the file held before this write; the give-back test shows
    // keys beyond the new count being deleted. The write result is checked, but the bytes are
    // returned anyway so the caller's own checks still run.
    std::string written(const StartupEntries& entries, int oldCount) {
        IniFile ini(folder.file(L"Settei0.ini"));
        EXPECT_TRUE(writeStartUpRank(ini, entries, oldCount));
        return folder.readBytes(L"Settei0.ini");
    }
    // Key names as a set, so the check does not depend on the order the file lists them in.
    std::set<std::wstring> keys() {
        IniFile ini(folder.file(L"Settei0.ini"));
        const auto names = ini.readSection(L"StartUpRank");
        return {names.begin(), names.end()};
    }

    testsupport::TempFolder folder;
};

// Three entries are written, b is given back, and two are written over them with oldCount 3.
// FileName2 and Interval2 disappear, c moves to index 1 with its delay 4, AppsCount becomes 2, and
// the unrelated MoveToDir section survives.
TEST_F(StartUpRankFile, GivingBackTheMiddleEntryDeletesTheLastKeysAndMovesTheRest) {
    folder.writeBytes(L"Settei0.ini", "[MoveToDir]\r\nValue=C:\\m\r\n");
    StartupEntries entries = takenOver({L"a.lnk", L"b.lnk", L"c.lnk"});
    setStartupInterval(entries, 2, 4);
    written(entries, 0);
    giveBackStartupEntry(entries, 1);
    written(entries, 3);
    EXPECT_EQ(keys(), (std::set<std::wstring>{L"AppsCount", L"FileName0", L"Interval0",
                                              L"FileName1", L"Interval1"}));
    IniFile ini(folder.file(L"Settei0.ini"));
    EXPECT_EQ(ini.readInteger(L"StartUpRank", L"AppsCount", -1), 2);
    EXPECT_EQ(ini.readString(L"StartUpRank", L"FileName1", L""), kMoved + L"c.lnk");
    EXPECT_EQ(ini.readInteger(L"StartUpRank", L"Interval1", -1), 4);
    EXPECT_EQ(ini.readString(L"MoveToDir", L"Value", L""), L"C:\\m");
}

// With no entries left, the section is removed entirely rather than left as an empty header: its
// name must not occur anywhere in the bytes.
TEST_F(StartUpRankFile, GivingBackTheOnlyEntryErasesTheSection) {
    StartupEntries entries = takenOver({L"a.lnk"});
    written(entries, 0);
    giveBackStartupEntry(entries, 0);
    const std::string bytes = written(entries, 1);
    EXPECT_EQ(bytes.find("StartUpRank"), std::string::npos) << bytes;
}

// The search is for the whole key line encoded as CP932, so the key and the path must be written
// together in that code page.
TEST_F(StartUpRankFile, PathsAreWrittenInCodePage932) {
    written(takenOver({L"メモ帳.lnk"}), 0);
    EXPECT_NE(
        folder.readBytes(L"Settei0.ini").find(toCp932(L"FileName0=" + kMoved + L"メモ帳.lnk")),
        std::string::npos);
}

// offeredForTakeOver takes the link's file name, its target and the launcher's path. The extension
// must be exactly lowercase .lnk. A target equal to the launcher's path in any letter case refuses
// the link. An empty target alone does not.
TEST(StartupFolderScan, OnlyExactLnkFilesThatAreNotTheLauncherAreOffered) {
    const std::wstring program = L"C:\\Program Files\\Kelvo\\launcher.exe";
    struct Case {
        const wchar_t* fileName;
        const wchar_t* target;
        bool offered;
    } cases[] = {
        {L"メモ帳.lnk", L"C:\\Windows\\notepad.exe", true},
        {L"NOTEPAD.LNK", L"C:\\Windows\\notepad.exe", false},
        {L"notepad.Lnk", L"C:\\Windows\\notepad.exe", false},
        {L"desktop.ini", L"", false},
        {L"notepad.lnk.txt", L"", false},
        {L"ケルボランチャー2.lnk", L"c:\\program files\\KELVO\\LAUNCHER.EXE", false},
        {L"壊れた.lnk", L"", true}, // a link whose target cannot be read is still offered
    };
    // The file name is printed as UTF-8 so the Japanese names stay readable in failure output.
    for (const Case& c : cases)
        EXPECT_EQ(offeredForTakeOver(c.fileName, c.target, program), c.offered)
            << toUtf8(c.fileName);
}

// A free name is kept. Otherwise " (n)" goes before the extension, with n counting from 2, and the
// first untaken name is returned: メモ帳.lnk and メモ帳 (2).lnk are taken, so the result is (3). A name
// without an extension gets the suffix at its end.
TEST(StartupFolderScan, ATakenNameGetsTheFirstFreeNumber) {
    const std::set<std::wstring> present = {L"メモ帳.lnk", L"メモ帳 (2).lnk", L"x"};
    const auto taken = [&](const std::wstring& name) { return present.count(name) > 0; };
    EXPECT_EQ(freeShortcutName(L"電卓.lnk", taken), L"電卓.lnk");
    EXPECT_EQ(freeShortcutName(L"メモ帳.lnk", taken), L"メモ帳 (3).lnk");
    EXPECT_EQ(freeShortcutName(L"x", taken), L"x (2)");
}

} // namespace
} // namespace kelvo
