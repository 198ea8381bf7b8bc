/*
 * Tests relocateMovedFiles, which moves the contents of an old folder into a new one and makes
 * registered paths follow: the item file Settei1.ini, the settings in Settei0.ini, launcher 1's
 * items in memory, the power schedule's RedumeAppName and the startup list. The fixture builds a
 * temporary tree with a data folder and an old folder holding nested, extensionless, hidden and
 * dotted-folder entries; registerItems writes the item file and mirrors each entry into launcher
 * 1. relocate bundles the state, power service and two callbacks, one counting topmost resets and
 * one collecting messages, and returns false when something could not be moved.
 */
#include "win/dialogs/MovedFilesFolder.h"

#include "common/TempFolder.h"
#include "portable/model/ProgramState.h"
#include "portable/storage/IniFile.h"
#include "portable/storage/TextCodec.h"
#include "win/platform/FileOperations.h"
#include "win/platform/Handles.h"
#include "win/services/PowerScheduleService.h"

#include <gtest/gtest.h>

#include <windows.h>

namespace kelvo {
namespace {

// A data folder with one launcher's items and the settings, and the old
// folder for moved files beside it, holding what registered items point at.
class MovedFilesFolderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        for (const wchar_t* name : {L"data", L"old", L"old\\sub", L"old\\v1.0"})
            CreateDirectoryW(folder.file(name).c_str(), nullptr);
        // DataDir ends in a backslash because file names are appended to it directly, as in
        // itemFileName.
        state.System.DataDir = folder.file(L"data\\");
        oldDir = folder.file(L"old");
        // The new folder and its parent are not created here; the first test expects relocation to
        // make them.
        newDir = folder.file(L"new\\moved");
        folder.writeBytes(L"old\\x.txt", "x");
        folder.writeBytes(L"old\\sub\\y.txt", "y");
        folder.writeBytes(L"old\\README", "readme");
        folder.writeBytes(L"old\\v1.0\\notes", "notes");
        folder.writeBytes(L"old\\hidden.txt", "h");
        SetFileAttributesW(folder.file(L"old\\hidden.txt").c_str(), FILE_ATTRIBUTE_HIDDEN);
    }

    void registerItems(const std::vector<std::wstring>& names) {
        // For names x.txt and README this gives [ItemCount] Value=2, then [ExeName] with 0= and 1=
        // the full old paths, written as CP932 the way the file is stored.
        std::wstring text =
            L"[ItemCount]\r\nValue=" + std::to_wstring(names.size()) + L"\r\n[ExeName]\r\n";
        for (std::size_t i = 0; i < names.size(); ++i) {
            text += std::to_wstring(i) + L"=" + oldDir + L"\\" + names[i] + L"\r\n";
            state.Launcher(1).Items.Items.push_back({.ExeName = oldDir + L"\\" + names[i]});
        }
        folder.writeBytes(L"data\\Settei1.ini", toCp932(text));
    }

    bool relocate() {
        const MovedFilesFolderParts parts{
            .state = state,
            .power = &power,
            .makeLaunchersNotTopmost = [this] { ++notTopmost; },
            .showMessage = [this](const std::wstring& m) { messages.push_back(m); },
        };
        return relocateMovedFiles(parts, oldDir, newDir);
    }

    std::wstring itemFileName(int item) const {
        return IniFile(state.System.DataDir + L"Settei1.ini")
            .readString(L"ExeName", std::to_wstring(item), L"");
    }

    testsupport::TempFolder folder;
    ProgramState state;
    PowerScheduleService power;
    std::wstring oldDir, newDir;
    int notTopmost = 0;
    std::vector<std::wstring> messages;
};

TEST_F(MovedFilesFolderTest, EverythingMovesAndRegisteredPathsFollow) {
    registerItems({L"x.txt", L"sub\\y.txt", L"README"});
    folder.writeBytes(L"data\\Settei0.ini",
                      toCp932(L"[RedumeApp]\r\nName=" + oldDir +
                              L"\\sub\\y.txt\r\n[StartUpRank]\r\n" + L"AppsCount=1\r\nFileName0=" +
                              oldDir + L"\\x.txt\r\n"));
    power.RedumeAppName = oldDir + L"\\sub\\y.txt";
    // The shortcut lies outside the old folder, so its entry must come through unchanged.
    state.StartupApps = {oldDir + L"\\x.txt", folder.file(L"elsewhere.lnk")};

    EXPECT_TRUE(relocate());

    EXPECT_TRUE(messages.empty());
    EXPECT_FALSE(folder.exists(L"old"));
    EXPECT_EQ(folder.readBytes(L"new\\moved\\x.txt"), "x");
    EXPECT_EQ(folder.readBytes(L"new\\moved\\sub\\y.txt"), "y");
    // The streamed text appears only if the expectation fails, naming the case checked.
    EXPECT_EQ(folder.readBytes(L"new\\moved\\README"), "readme") << "a file without extension";
    EXPECT_TRUE(folder.exists(L"new\\moved\\hidden.txt"));
    EXPECT_EQ(folder.readBytes(L"new\\moved\\v1.0\\notes"), "notes") << "a folder with a dot";

    EXPECT_EQ(itemFileName(0), newDir + L"\\x.txt");
    EXPECT_EQ(itemFileName(1), newDir + L"\\sub\\y.txt");
    EXPECT_EQ(itemFileName(2), newDir + L"\\README");
    EXPECT_EQ(state.Launcher(1).Items.Items[1].ExeName, newDir + L"\\sub\\y.txt");
    EXPECT_EQ(power.RedumeAppName, newDir + L"\\sub\\y.txt");
    EXPECT_EQ(state.StartupApps,
              (std::vector<std::wstring>{newDir + L"\\x.txt", folder.file(L"elsewhere.lnk")}));
    const IniFile settings(state.System.DataDir + L"Settei0.ini");
    EXPECT_EQ(settings.readString(L"RedumeApp", L"Name", L""), newDir + L"\\sub\\y.txt");
    EXPECT_EQ(settings.readString(L"StartUpRank", L"FileName0", L""), newDir + L"\\x.txt");
}

TEST_F(MovedFilesFolderTest, ADifferentFileAtTheNewPlaceKeepsItsOriginalWhereItWas) {
    registerItems({L"x.txt", L"clash.txt", L"same.txt"});
    // Registered clash.txt and same.txt get their own content in the old folder before the new
    // folder is prepared.
    folder.writeBytes(L"old\\clash.txt", "mine");
    folder.writeBytes(L"old\\same.txt", "same");
    CreateDirectoryW(folder.file(L"new").c_str(), nullptr);
    CreateDirectoryW(newDir.c_str(), nullptr);
    folder.writeBytes(L"new\\moved\\clash.txt", "theirs");
    folder.writeBytes(L"new\\moved\\same.txt", "same");
    CreateDirectoryW(folder.file(L"new\\moved\\v1.0").c_str(), nullptr);
    folder.writeBytes(L"new\\moved\\v1.0\\other", "other");

    // One file that cannot move makes the whole call report false, while the rest still moves.
    EXPECT_FALSE(relocate());

    // Exactly one message, for clash.txt only: same.txt meets identical content at the new place
    // and does not count as a failure.
    EXPECT_EQ(messages, std::vector<std::wstring>{oldDir + L"\\clash.txt" + L"を" + newDir +
                                                  L"へ移動できませんでした。"});
    // The topmost reset is counted once, and is expected to come before the message is shown.
    EXPECT_EQ(notTopmost, 1) << "before the message";
    EXPECT_EQ(folder.readBytes(L"old\\clash.txt"), "mine");
    EXPECT_EQ(folder.readBytes(L"new\\moved\\clash.txt"), "theirs");
    EXPECT_FALSE(folder.exists(L"old\\same.txt")) << "the copy at the new place stands for it";
    EXPECT_TRUE(folder.exists(L"new\\moved\\x.txt"));
    EXPECT_TRUE(folder.exists(L"new\\moved\\v1.0\\notes")) << "merged into the folder there";
    EXPECT_TRUE(folder.exists(L"new\\moved\\v1.0\\other"));
    EXPECT_FALSE(folder.exists(L"old\\v1.0"));
    EXPECT_TRUE(folder.exists(L"old")) << "it still holds a file";

    EXPECT_EQ(itemFileName(0), newDir + L"\\x.txt");
    // The item whose file stayed keeps its old path; those that moved follow the new folder.
    EXPECT_EQ(itemFileName(1), oldDir + L"\\clash.txt");
    EXPECT_EQ(itemFileName(2), newDir + L"\\same.txt");
    EXPECT_EQ(state.Launcher(1).Items.Items[1].ExeName, oldDir + L"\\clash.txt");
}

// A folder that holds the data folder is never emptied: the program's own
// files would go with it.
TEST_F(MovedFilesFolderTest, AFolderHoldingTheDataFolderKeepsItsContent) {
    // The old folder becomes the temporary root itself, which holds the data folder; the last
    // character of path() is dropped, and the expected message quotes that trimmed form.
    oldDir = folder.path();
    oldDir.pop_back();
    // The destination sits in a separate temporary folder, so it lies outside the one being
    // refused.
    const testsupport::TempFolder elsewhere;
    newDir = elsewhere.file(L"moved");

    EXPECT_FALSE(relocate());

    ASSERT_EQ(messages.size(), 1u);
    // find returning 0 requires the message to begin with the quoted folder; further text may
    // follow.
    EXPECT_EQ(messages[0].find(L"\"" + oldDir + L"\"の中身は移動できません。"), 0u) << messages[0];
    EXPECT_TRUE(folder.exists(L"old\\x.txt"));
    EXPECT_TRUE(folder.exists(L"data"));
    EXPECT_FALSE(elsewhere.exists(L"moved"));
}

// Across volumes a folder cannot be renamed: it is made anew and filled file
// by file, and a read-only original leaves no copy behind.
TEST_F(MovedFilesFolderTest, AcrossVolumesEverythingMovesAllTheSame) {
    // Under Wine, Z: usually maps the Unix root, where /dev/shm is a separate file system; where
    // it is absent the test is skipped.
    const std::wstring otherVolume = L"Z:\\dev\\shm";
    if (GetFileAttributesW(otherVolume.c_str()) == INVALID_FILE_ATTRIBUTES)
        GTEST_SKIP() << "no second volume here";
    // The process id keeps concurrent runs apart, and the tree is deleted first in case an earlier
    // run left it.
    oldDir = otherVolume + L"\\kelvo-relocate-" + std::to_wstring(GetCurrentProcessId());
    win::deleteFolderTree(oldDir);
    CreateDirectoryW(oldDir.c_str(), nullptr);
    CreateDirectoryW((oldDir + L"\\sub").c_str(), nullptr);
    for (const wchar_t* name : {L"\\sub\\y.txt", L"\\locked.txt"}) {
        // CREATE_NEW makes an empty file and the handle closes at the end of each pass.
        const win::UniqueHandle file(CreateFileW((oldDir + name).c_str(), GENERIC_WRITE, 0, nullptr,
                                                 CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
    }
    SetFileAttributesW((oldDir + L"\\locked.txt").c_str(), FILE_ATTRIBUTE_READONLY);

    const bool moved = relocate();
    // The state is captured before cleanup, and cleanup runs before the expectations so a failure
    // leaves nothing behind on the other volume.
    const bool oldFolderLeft = GetFileAttributesW(oldDir.c_str()) != INVALID_FILE_ATTRIBUTES;
    win::deleteFolderTree(oldDir);

    EXPECT_TRUE(moved);
    // Every collected message becomes a failure showing its text.
    for (const std::wstring& message : messages)
        ADD_FAILURE() << message.c_str();
    EXPECT_FALSE(oldFolderLeft);
    EXPECT_TRUE(folder.exists(L"new\\moved\\sub\\y.txt"));
    EXPECT_TRUE(folder.exists(L"new\\moved\\locked.txt"));
}

} // namespace
} // namespace kelvo
