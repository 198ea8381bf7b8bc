/*
 * Exercises the fileio helpers in a fresh temporary folder for each test. It covers atomic
 * whole-file writes and reads, existence checks that tell files from folders, listing, creating
 * nested folders and removing files, including the result each gives on failure.
 */
#include "common/TempFolder.h"
#include "portable/storage/FileIO.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace kelvo {
namespace {

using namespace fileio;

class FileIOTest : public ::testing::Test {
  protected:
    // Each test has its own folder, so entryCount and fileNames see only what that test made.
    testsupport::TempFolder folder;
};

TEST_F(FileIOTest, WritesAFileWholeAndReplacesItWithoutLeftovers) {
    const std::wstring path = folder.file(L"設定.ini");
    // The explicit length keeps the embedded NUL, which a plain literal would cut off. This proves
    // that binary content survives the round trip.
    ASSERT_TRUE(writeFileAtomic(path, std::string("first\0line", 10)));
    EXPECT_EQ(readFile(path), std::string("first\0line", 10));
    ASSERT_TRUE(writeFileAtomic(path, "second"));
    EXPECT_EQ(readFile(path), "second");
    ASSERT_TRUE(writeFileAtomic(path, ""));
    EXPECT_EQ(readFile(path), "");

    EXPECT_EQ(folder.entryCount(), 1u) << "the temporary file must be gone";
}

TEST_F(FileIOTest, FailsWhereTheFolderIsMissing) {
    const std::wstring path = folder.file(L"missing/file.ini");
    EXPECT_FALSE(writeFileAtomic(path, "x"));
    // A failed read is an empty optional, unlike the empty string that an empty file gives in the
    // test above.
    EXPECT_FALSE(readFile(path).has_value());
    EXPECT_FALSE(fileExists(path));
}

TEST_F(FileIOTest, TellsFilesFromFolders) {
    const std::wstring file = folder.file(L"Font.dat");
    ASSERT_TRUE(writeFileAtomic(file, "\x03"));
    EXPECT_TRUE(fileExists(file));
    EXPECT_FALSE(directoryExists(file));
    EXPECT_TRUE(directoryExists(folder.path()));
    EXPECT_FALSE(fileExists(folder.path()));
    EXPECT_FALSE(readFile(folder.path()).has_value());
    EXPECT_FALSE(fileExists(folder.file(L"absent")));
    EXPECT_FALSE(directoryExists(folder.file(L"absent")));
}

TEST_F(FileIOTest, ListsTheFilesOfAFolderButNotItsFolders) {
    ASSERT_TRUE(writeFileAtomic(folder.file(L"Settei1.ini"), "[ItemCount]"));
    ASSERT_TRUE(writeFileAtomic(folder.file(L"Item1_0.bmp"), "BM"));
    ASSERT_TRUE(createDirectories(folder.file(L"移動されたファイル")));
    std::vector<std::wstring> names = fileNames(folder.path());
    // fileNames promises no order, so the names are sorted before comparing, and the subfolder
    // must not appear among them.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::wstring>{L"Item1_0.bmp", L"Settei1.ini"}));
    EXPECT_TRUE(fileNames(folder.file(L"absent")).empty());
}

TEST_F(FileIOTest, CreatesAllMissingParents) {
    const std::wstring deep = folder.file(L"ルコポ/KelvoLaucherData/移動されたファイル");
    ASSERT_TRUE(createDirectories(deep));
    EXPECT_TRUE(directoryExists(deep));
    EXPECT_TRUE(createDirectories(deep + L"/")) << "an existing folder is fine";

    ASSERT_TRUE(writeFileAtomic(folder.file(L"blocker"), ""));
    // A regular file in the path blocks creation. An empty path fails instead of meaning the
    // current folder.
    EXPECT_FALSE(createDirectories(folder.file(L"blocker/child")));
    EXPECT_FALSE(createDirectories(L""));
}

TEST_F(FileIOTest, RemovesFiles) {
    const std::wstring file = folder.file(L"Edge.bat");
    ASSERT_TRUE(writeFileAtomic(file, "start msedge"));
    EXPECT_TRUE(removeFile(file));
    EXPECT_FALSE(fileExists(file));
    EXPECT_FALSE(removeFile(file)) << "nothing left to remove";
}

} // namespace
} // namespace kelvo
