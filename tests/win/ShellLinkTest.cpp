/*
 * Tests writing and resolving shortcuts in a temporary folder whose name holds non-ASCII
 * characters. Target, arguments and working folder read back, and environment variables are
 * expanded when a shortcut is resolved. writeNewShortcut refuses an existing path and leaves no
 * extra file behind. Files that are not links, and missing ones, resolve to nothing. Path
 * splitting at the last backslash is checked too.
 */
#include "win/platform/ShellFolders.h"
#include "win/platform/ShellLink.h"

#include <gtest/gtest.h>

#include <windows.h>

namespace kelvo::win {
namespace {

class ShellLinkTest : public ::testing::Test {
  protected:
    void SetUp() override {
        wchar_t temp[MAX_PATH];
        // GetTempPathW returns a path ending in a backslash, so the folder name is appended
        // directly. CreateDirectoryW failing because the folder already exists is ignored.
        GetTempPathW(MAX_PATH, temp);
        folder_ = std::wstring(temp) + L"kelvo_shelllink_テスト";
        CreateDirectoryW(folder_.c_str(), nullptr);
    }
    // Deletes the files and then the folder. The folder can only be removed once it is empty.
    void TearDown() override {
        for (const std::wstring& name : folderEntries(folder_))
            DeleteFileW((folder_ + L"\\" + name).c_str());
        RemoveDirectoryW(folder_.c_str());
    }
    std::wstring folder_;
};

TEST_F(ShellLinkTest, WrittenLinksReadBackWithTargetArgumentsAndFolder) {
    ShortcutSpec spec;
    spec.linkPath = folder_ + L"\\ケルボランチャー2.lnk";
    spec.target = L"C:\\windows\\notepad.exe";
    spec.arguments = L"/S";
    spec.workingDirectory = L"C:\\windows";
    ASSERT_TRUE(writeShortcut(spec));

    auto info = resolveShortcut(spec.linkPath);
    ASSERT_TRUE(info);
    // Compared without regard to case, since the resolved path may differ from the written one in
    // case only.
    EXPECT_EQ(_wcsicmp(info->target.c_str(), spec.target.c_str()), 0) << info->target;
    EXPECT_EQ(info->arguments, L"/S");
    EXPECT_EQ(_wcsicmp(info->workingDirectory.c_str(), L"C:\\windows"), 0);
}

TEST_F(ShellLinkTest, EnvironmentVariablesAreExpanded) {
    // Set in this process, so the expansion during resolveShortcut can see it.
    SetEnvironmentVariableW(L"KELVO_TEST_DIR", L"C:\\windows");
    ShortcutSpec spec;
    spec.linkPath = folder_ + L"\\env.lnk";
    spec.target = L"C:\\windows\\notepad.exe";
    spec.arguments = L"%KELVO_TEST_DIR%\\win.ini";
    spec.workingDirectory = L"%KELVO_TEST_DIR%";
    ASSERT_TRUE(writeShortcut(spec));
    auto info = resolveShortcut(spec.linkPath);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->arguments, L"C:\\windows\\win.ini");
    EXPECT_EQ(info->workingDirectory, L"C:\\windows");
}

TEST_F(ShellLinkTest, ANewShortcutIsNeverWrittenOverAFile) {
    ShortcutSpec spec;
    spec.linkPath = folder_ + L"\\notepad.exeへのショートカット.lnk";
    spec.target = L"C:\\windows\\notepad.exe";
    spec.workingDirectory = L"C:\\windows";
    ASSERT_TRUE(writeNewShortcut(spec));
    auto info = resolveShortcut(spec.linkPath);
    ASSERT_TRUE(info);
    EXPECT_EQ(_wcsicmp(info->target.c_str(), spec.target.c_str()), 0) << info->target;

    ShortcutSpec other = spec;
    other.target = L"C:\\windows\\regedit.exe";
    // A second write with a different target is refused. The first target still resolves, and the
    // folder holds exactly one entry.
    EXPECT_FALSE(writeNewShortcut(other));
    info = resolveShortcut(spec.linkPath);
    ASSERT_TRUE(info);
    EXPECT_EQ(_wcsicmp(info->target.c_str(), spec.target.c_str()), 0) << info->target;
    EXPECT_EQ(folderEntries(folder_).size(), 1u) << "no draft left behind";
}

TEST_F(ShellLinkTest, FilesThatAreNotLinksGiveNothing) {
    std::wstring path = folder_ + L"\\desktop.ini";
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    DWORD written = 0;
    // 19 bytes is the length of "[.ShellClassInfo]\r\n": 17 characters plus CR and LF.
    WriteFile(file, "[.ShellClassInfo]\r\n", 19, &written, nullptr);
    CloseHandle(file);
    EXPECT_FALSE(resolveShortcut(path));
    EXPECT_FALSE(resolveShortcut(folder_ + L"\\missing.lnk"));
}

TEST(ShellFolders, PathPartsSplitAtTheLastSeparator) {
    EXPECT_EQ(folderOf(L"C:\\a\\b\\launcher.exe"), L"C:\\a\\b\\");
    EXPECT_EQ(fileNameOf(L"C:\\a\\b\\launcher.exe"), L"launcher.exe");
    // A name with no separator has an empty folder part.
    EXPECT_EQ(folderOf(L"launcher.exe"), L"");
}

} // namespace
} // namespace kelvo::win
