#include "portable/menus/MissingFiles.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace kelvo {
namespace {

// A small made-up drive: what exists, and where its shortcuts point.
class MissingFilesTest : public ::testing::Test {
  protected:
    MissingFilesTest() {
        probe.isFolder = [this](const std::wstring& p) { return folders.count(p) > 0; };
        probe.isFile = [this](const std::wstring& p) { return files.count(p) > 0; };
        probe.shortcutTarget = [this](const std::wstring& p) {
            auto at = links.find(p);
            return at == links.end() ? std::wstring() : at->second;
        };
    }

    std::set<std::wstring> folders{L"C:\\Tools", L"D:\\写真"};
    std::set<std::wstring> files{L"C:\\Tools\\edit.exe",  L"C:\\Links\\edit.lnk",
                                 L"C:\\Links\\gone.LNK",  L"C:\\Links\\folder.lnk",
                                 L"C:\\Links\\empty.lnk", L"C:\\Docs\\memo.txt"};
    std::map<std::wstring, std::wstring> links{{L"C:\\Links\\edit.lnk", L"C:\\Tools\\edit.exe"},
                                               {L"C:\\Links\\gone.LNK", L"C:\\Old\\gone.exe"},
                                               {L"C:\\Links\\folder.lnk", L"D:\\写真"}};
    FileProbe probe;
};

TEST_F(MissingFilesTest, OnlyLocalPathsThatLeadNowhereAreMissing) {
    struct Case {
        const wchar_t* path;
        bool missing;
    } cases[] = {
        {L"C:\\Tools\\edit.exe", false},
        {L"C:\\Tools", false},
        {L"C:\\Docs\\memo.txt", false},
        {L"C:\\Docs\\removed.txt", true},
        {L"E:\\抜いたドライブ\\a.exe", true},
        // Shortcuts count by their target.
        {L"C:\\Links\\edit.lnk", false},
        {L"C:\\Links\\folder.lnk", false},
        {L"C:\\Links\\gone.LNK", true},
        {L"C:\\Links\\empty.lnk", true},
        // Never looked at.
        {L"http://example.com/gone", false},
        {L"www.example.com", false},
        {L"\\\\server\\share\\gone.exe", false},
        {L"::{645FF040-5081-101B-9F08-00AA002F954E}", false},
        {L"C:", false},
        {L"", false},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(registrationMissing(cases[i].path, probe), cases[i].missing) << "case " << i;
}

TEST_F(MissingFilesTest, AWebAddressIsNeverLookedUp) {
    bool asked = false;
    probe.isFile = probe.isFolder = [&](const std::wstring&) {
        asked = true;
        return false;
    };
    EXPECT_FALSE(registrationMissing(L"https://example.com/", probe));
    EXPECT_FALSE(asked);
}

TEST(MissingFilesReport, ListsEveryRemovedRowUnderItsLauncher) {
    EXPECT_EQ(missingFilesReport({}), L"存在しないファイルはありませんでした。");
    EXPECT_EQ(missingFilesReport({{1, L"古いツール"}, {3, L"メモ-起動中"}}),
              L"2個のアイテムを登録削除しました。\r\rNo1 古いツール\rNo3 メモ-起動中\r");
}

} // namespace
} // namespace kelvo
