/*
 * Tests registrationMissing, readinessRoot and missingFilesReport against a FileProbe whose four
 * callbacks answer from the fixture's sets and map, so no real disk is touched. driveReady records
 * each root it is asked about in asked. That lets a test check that a file that is found causes no
 * readiness query, and that a path that is not found causes exactly one. The cases cover plain
 * local paths, shortcuts judged by their target, drives and shares that are away, shell objects,
 * relative targets, web addresses and empty input.
 */
#include "portable/menus/MissingFiles.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <set>
#include <vector>

namespace kelvo {
namespace {

// A small made-up machine: what exists, where its shortcuts point, and which
// drives and shares are there. E: is an unplugged stick, F: an optical drive
// without a disc, \\nas\old a share that does not answer.
class MissingFilesTest : public ::testing::Test {
  protected:
    MissingFilesTest() {
        // The lambdas capture this and read the containers at call time, so a test can change
        // folders, files, links or readyRoots after construction and the probe sees it.
        probe.isFolder = [this](const std::wstring& p) { return folders.count(p) > 0; };
        probe.isFile = [this](const std::wstring& p) { return files.count(p) > 0; };
        // A path with no entry in links gives nullopt even when it is in files; broken.lnk is set
        // up this way and is expected to count as missing.
        probe.shortcutTarget = [this](const std::wstring& p) -> std::optional<std::wstring> {
            auto at = links.find(p);
            if (at == links.end())
                return std::nullopt;
            return at->second;
        };
        // Every call is logged before answering, so tests can assert both whether readiness was
        // queried and for which root.
        probe.driveReady = [this](const std::wstring& root) {
            asked.push_back(root);
            return readyRoots.count(root) > 0;
        };
    }

    std::set<std::wstring> folders{L"C:\\Tools", L"D:\\写真"};
    std::set<std::wstring> files{
        L"C:\\Tools\\edit.exe",      L"C:\\Links\\edit.lnk",  L"C:\\Links\\gone.LNK",
        L"C:\\Links\\folder.lnk",    L"C:\\Links\\empty.lnk", L"C:\\Links\\broken.lnk",
        L"C:\\Links\\stick.lnk",     L"C:\\Links\\share.lnk", L"C:\\Links\\oldshare.lnk",
        L"C:\\Links\\sharegone.lnk", L"C:\\Links\\bin.lnk",   L"C:\\Links\\named.lnk",
        L"C:\\Links\\relative.lnk",  L"C:\\Docs\\memo.txt",   L"\\\\nas\\home\\a.txt"};
    std::map<std::wstring, std::wstring> links{
        {L"C:\\Links\\edit.lnk", L"C:\\Tools\\edit.exe"},
        {L"C:\\Links\\gone.LNK", L"C:\\Old\\gone.exe"},
        {L"C:\\Links\\folder.lnk", L"D:\\写真"},
        {L"C:\\Links\\empty.lnk", L""}, // Computer, a control panel item: no file path
        {L"C:\\Links\\stick.lnk", L"E:\\tools\\run.exe"},
        {L"C:\\Links\\share.lnk", L"\\\\nas\\home\\a.txt"},
        {L"C:\\Links\\sharegone.lnk", L"\\\\nas\\home\\b.txt"},
        {L"C:\\Links\\oldshare.lnk", L"\\\\nas\\old\\b.txt"},
        {L"C:\\Links\\bin.lnk", L"::{645FF040-5081-101B-9F08-00AA002F954E}"},
        {L"C:\\Links\\named.lnk", L"shell:Downloads"},
        {L"C:\\Links\\relative.lnk", L"tools\\run.exe"}};
    std::set<std::wstring> readyRoots{L"C:\\", L"D:\\", L"\\\\nas\\home\\"};
    std::vector<std::wstring> asked;
    FileProbe probe;
};

// A path counts as missing only when neither isFile nor isFolder finds it (for a shortcut, its
// target) and the root it lives on answers driveReady; anything without a drive or share root is
// never reported.
TEST_F(MissingFilesTest, OnlyLocalPathsThatLeadNowhereFromAReadyDriveAreMissing) {
    struct Case {
        const wchar_t* path;
        bool missing;
    } cases[] = {
        {L"C:\\Tools\\edit.exe", false},
        {L"C:\\Tools", false},
        {L"C:\\Docs\\memo.txt", false},
        {L"C:\\Docs\\removed.txt", true},
        {L"D:\\写真\\消えた.jpg", true},
        // A drive that is away says nothing about its files.
        {L"E:\\抜いたドライブ\\a.exe", false},
        {L"F:\\setup.exe", false},
        {L"Q:\\無いドライブ", false},
        // Shortcuts count by their target.
        {L"C:\\Links\\edit.lnk", false},
        {L"C:\\Links\\folder.lnk", false},
        {L"C:\\Links\\gone.LNK", true},
        {L"C:\\Links\\broken.lnk", true}, // not readable as a shortcut
        {L"C:\\Links\\stick.lnk", false},
        {L"C:\\Links\\share.lnk", false},
        {L"C:\\Links\\sharegone.lnk", true},
        {L"C:\\Links\\oldshare.lnk", false}, // the share does not answer
        // Shortcuts to shell objects have no file to miss.
        {L"C:\\Links\\empty.lnk", false},
        {L"C:\\Links\\bin.lnk", false},
        {L"C:\\Links\\named.lnk", false},
        {L"C:\\Links\\relative.lnk", false},
        // Never looked at.
        {L"http://example.com/gone", false},
        {L"www.example.com", false},
        {L"\\\\server\\share\\gone.exe", false},
        {L"::{645FF040-5081-101B-9F08-00AA002F954E}", false},
        {L"shell:RecycleBinFolder", false},
        {L"C:", false},
        {L"", false},
    };
    // The index is streamed into the failure message so a failing row can be found in the table.
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(registrationMissing(cases[i].path, probe), cases[i].missing) << "case " << i;
}

// readinessRoot turns a forward slash after the drive into a backslash and adds one to a bare
// share root. Device paths, a server without a share, a bare "C:", rooted-relative paths, shell
// names and URLs give nullopt.
TEST_F(MissingFilesTest, ReadinessIsAskedOfTheDriveOrShareRoot) {
    EXPECT_EQ(readinessRoot(L"e:\\a\\b.exe"), L"e:\\");
    EXPECT_EQ(readinessRoot(L"C:/a"), L"C:\\");
    EXPECT_EQ(readinessRoot(L"\\\\nas\\home\\a\\b.txt"), L"\\\\nas\\home\\");
    EXPECT_EQ(readinessRoot(L"\\\\nas\\home"), L"\\\\nas\\home\\");
    for (const wchar_t* none : {L"\\\\nas", L"\\\\nas\\", L"\\\\?\\C:\\a", L"\\\\.\\pipe\\x",
                                L"::{20D04FE0-3AEA-1069-A2D8-08002B30309D}", L"shell:Downloads",
                                L"tools\\run.exe", L"\\tools", L"C:", L"http://example.com/"})
        EXPECT_EQ(readinessRoot(none), std::nullopt) << testing::PrintToString(std::wstring(none));

    // A file that is there needs no look at its drive.
    EXPECT_FALSE(registrationMissing(L"C:\\Tools\\edit.exe", probe));
    // edit.exe is found by isFile, so driveReady is never reached.
    EXPECT_TRUE(asked.empty());
    EXPECT_FALSE(registrationMissing(L"E:\\a.exe", probe));
    EXPECT_EQ(asked, (std::vector<std::wstring>{L"E:\\"}));
}

TEST_F(MissingFilesTest, AWebAddressIsNeverLookedUp) {
    // This local shadows the fixture's asked vector; it only flags whether a file or folder lookup
    // ran.
    bool asked = false;
    // The chained assignment gives isFile and isFolder the same recording lambda.
    probe.isFile = probe.isFolder = [&](const std::wstring&) {
        asked = true;
        return false;
    };
    EXPECT_FALSE(registrationMissing(L"https://example.com/", probe));
    EXPECT_FALSE(asked);
}

TEST(MissingFilesReport, ListsEveryRemovedRowUnderItsLauncher) {
    // With no rows the result is a single message. Otherwise it gives the row count, then \r\r,
    // then one "No<number> <name>" line per row, each ending in \r.
    EXPECT_EQ(missingFilesReport({}), L"存在しないファイルはありませんでした。");
    EXPECT_EQ(missingFilesReport({{1, L"古いツール"}, {3, L"メモ-起動中"}}),
              L"2個のアイテムを登録削除しました。\r\rNo1 古いツール\rNo3 メモ-起動中\r");
}

} // namespace
} // namespace kelvo
