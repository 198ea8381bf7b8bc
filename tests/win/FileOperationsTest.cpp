/*
 * Tests the file helpers on a scratch tree under the temp folder, with non-ASCII folder names. The
 * tests cover moving a folder's contents to a new place, refusing to replace an existing folder or
 * file, short paths, and deleting whole trees. SetUp first deletes any tree left by an earlier
 * run, so leftover files cannot change a result.
 */
#include "win/platform/FileOperations.h"

#include <gtest/gtest.h>

#include <windows.h>

namespace kelvo::win {
namespace {

bool exists(const std::wstring& path) {
    return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

void writeFile(const std::wstring& path) {
    // CREATE_ALWAYS replaces an existing file with a one-byte one, and no sharing is allowed while
    // it is open.
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    // Inside a void helper, a failed ASSERT returns only from the helper, not from the test.
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    DWORD written = 0;
    WriteFile(file, "x", 1, &written, nullptr);
    CloseHandle(file);
}

// A folder with a file and a sub-folder holding another file.
class FileOperationsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        wchar_t temp[MAX_PATH];
        GetTempPathW(MAX_PATH, temp);
        root_ = std::wstring(temp) + L"kelvo_fileops_テスト";
        deleteFolderTree(root_);
        CreateDirectoryW(root_.c_str(), nullptr);
        source_ = root_ + L"\\写真";
        CreateDirectoryW(source_.c_str(), nullptr);
        CreateDirectoryW((source_ + L"\\旅行").c_str(), nullptr);
        writeFile(source_ + L"\\a.txt");
        writeFile(source_ + L"\\旅行\\b.txt");
    }
    void TearDown() override { deleteFolderTree(root_); }

    std::wstring root_, source_;
};

TEST_F(FileOperationsTest, MovingContentsMakesTheTargetAndRemovesTheEmptiedFolder) {
    const std::wstring target = root_ + L"\\移動されたファイル\\写真";
    // Only the target's parent exists; the target folder itself is made by the move.
    CreateDirectoryW((root_ + L"\\移動されたファイル").c_str(), nullptr);

    ASSERT_TRUE(moveFolderContents(source_, target));

    EXPECT_TRUE(exists(target + L"\\a.txt"));
    EXPECT_TRUE(exists(target + L"\\旅行\\b.txt"));
    EXPECT_FALSE(exists(source_));
}

// What lies at the target stays as it was: nothing is merged into a folder
// or copied over a file.
TEST_F(FileOperationsTest, NothingThereIsReplaced) {
    const std::wstring folder = root_ + L"\\写真 (2)";
    CreateDirectoryW(folder.c_str(), nullptr);
    // The target folder already exists, so the move is refused and the source stays untouched.
    EXPECT_FALSE(moveFolderContents(source_, folder));
    EXPECT_TRUE(exists(source_ + L"\\a.txt"));
    EXPECT_FALSE(exists(folder + L"\\a.txt"));

    const std::wstring other = root_ + L"\\other.txt";
    writeFile(other);
    // copyFileIfAbsent refuses a destination that exists and succeeds for a new one.
    EXPECT_FALSE(copyFileIfAbsent(source_ + L"\\a.txt", other));
    EXPECT_TRUE(copyFileIfAbsent(source_ + L"\\a.txt", root_ + L"\\new.txt"));
    EXPECT_TRUE(exists(root_ + L"\\new.txt"));
}

TEST_F(FileOperationsTest, ShortPathsLeadToTheSameFile) {
    // A path that does not exist gives an empty string.
    EXPECT_EQ(shortPathOf(root_ + L"\\missing.txt"), L"");
    const std::wstring shortPath = shortPathOf(source_ + L"\\a.txt");
    ASSERT_FALSE(shortPath.empty());
    EXPECT_TRUE(exists(shortPath)) << "the short form leads to the file";
}

TEST_F(FileOperationsTest, DeletingATreeTakesEverythingAndMissingFoldersFail) {
    ASSERT_TRUE(deleteFolderTree(source_));
    EXPECT_FALSE(exists(source_));
    EXPECT_TRUE(exists(root_));
    // With the source gone, the move fails.
    EXPECT_FALSE(moveFolderContents(source_, root_ + L"\\elsewhere"));
}

} // namespace
} // namespace kelvo::win
