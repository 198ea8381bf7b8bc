/*
 * Checks decideItemMenu, which turns a launcher number, a running-or-shift flag, the selected
 * rows, the resume file and whether the folder walk is available into an ItemMenuState of enabled
 * and checked menu entries. Each case builds its input inline and compares every flag, so a new
 * ItemMenuState field needs a matching check here. The last test covers the two text helpers that
 * build the menu: the special-folder name check and the move-entry caption.
 */
#include "portable/launching/ItemMenuRules.h"

#include <gtest/gtest.h>

namespace kelvo {
namespace {

const ItemMenuRow kProgram{.exeName = L"C:\\bin\\app.exe", .exists = true};
const ItemMenuRow kFolder{.exeName = L"C:\\docs", .exists = true, .isFolder = true};
// This row sets no existence flag; its expected state below differs from a program's in having no
// removeWithFile, minimizeStart or attachWindow.
const ItemMenuRow kUrl{.exeName = L"http://example.com/"};

TEST(ItemMenuRules, OneSelectedRow) {
    // Running rows (runningOrShift true) lose move, remove, rename and comment, yet keep oneClick
    // and resume. In the attached case, exeFileKnown is set and attachWindow is expected off,
    // while resume is checked because resumeFile equals the row's exeName.
    const struct {
        const char* what;
        ItemMenuRow row;
        bool runningOrShift;
        std::wstring resumeFile;
        ItemMenuState expected;
    } cases[] = {
        {"a program",
         kProgram,
         false,
         L"",
         {.move = true,
          .remove = true,
          .removeWithFile = true,
          .rename = true,
          .comment = true,
          .oneClick = true,
          .resume = true,
          .minimizeStart = true,
          .attachWindow = true}},
        {"a program already attached, one-click, minimised, the resume item",
         {.exeName = kProgram.exeName,
          .exists = true,
          .oneClick = true,
          .minimizeStart = true,
          .exeFileKnown = true},
         false,
         kProgram.exeName,
         {.move = true,
          .remove = true,
          .removeWithFile = true,
          .rename = true,
          .comment = true,
          .oneClick = true,
          .oneClickChecked = true,
          .resume = true,
          .resumeChecked = true,
          .minimizeStart = true,
          .minimizeStartChecked = true}},
        {"a running program",
         {.exeName = kProgram.exeName, .exists = true, .running = true},
         true,
         L"",
         {.oneClick = true, .resume = true, .minimizeStart = true, .attachWindow = true}},
        {"a folder",
         kFolder,
         false,
         L"",
         {.move = true,
          .remove = true,
          .removeWithFile = true,
          .rename = true,
          .comment = true,
          .oneClick = true,
          .resume = true,
          .startAllFiles = true,
          .showInExplorer = true}},
        {"a running folder",
         {.exeName = L"C:\\docs", .exists = true, .isFolder = true, .running = true},
         true,
         L"",
         {.oneClick = true, .resume = true, .showInExplorer = true}},
        {"a web address",
         kUrl,
         false,
         L"",
         {.move = true,
          .remove = true,
          .rename = true,
          .comment = true,
          .oneClick = true,
          .resume = true}},
        {"a shortcut to a program",
         {.exeName = L"C:\\a.lnk", .exists = true, .shortcutToProgram = true},
         false,
         L"",
         {.move = true,
          .remove = true,
          .removeWithFile = true,
          .rename = true,
          .comment = true,
          .oneClick = true,
          .resume = true,
          .minimizeStart = true,
          .attachWindow = true}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Launcher 3 with one row and the folder walk available; the last argument only matters
        // for folders, as the next test shows.
        const ItemMenuState s = decideItemMenu({3, c.runningOrShift, {c.row}, c.resumeFile, true});
        const ItemMenuState& e = c.expected;
        EXPECT_EQ(s.move, e.move);
        EXPECT_EQ(s.remove, e.remove);
        EXPECT_EQ(s.removeWithFile, e.removeWithFile);
        EXPECT_EQ(s.rename, e.rename);
        EXPECT_EQ(s.comment, e.comment);
        EXPECT_EQ(s.oneClick, e.oneClick);
        EXPECT_EQ(s.oneClickChecked, e.oneClickChecked);
        // Schedule stays enabled in every one-row case, whatever the row kind or running state.
        EXPECT_TRUE(s.schedule);
        EXPECT_EQ(s.resume, e.resume);
        EXPECT_EQ(s.resumeChecked, e.resumeChecked);
        EXPECT_EQ(s.minimizeStart, e.minimizeStart);
        EXPECT_EQ(s.minimizeStartChecked, e.minimizeStartChecked);
        EXPECT_EQ(s.startAllFiles, e.startAllFiles);
        EXPECT_EQ(s.showInExplorer, e.showInExplorer);
        EXPECT_EQ(s.attachWindow, e.attachWindow);
        // Indexes 1 to kLauncherCount: with runningOrShift false, toLauncher[3] is off because the
        // item already sits in launcher 3, and every other slot is on; with it true, all slots are
        // off.
        for (int n = 1; n <= kLauncherCount; ++n)
            EXPECT_EQ(s.toLauncher[static_cast<std::size_t>(n)], !c.runningOrShift && n != 3)
                << "launcher " << n;
    }
}

// An entry that would do nothing is grey rather than silently ignored.
TEST(ItemMenuRules, StartingAFoldersFilesNeedsTheFolderWalk) {
    // Without the folder walk, startAllFiles is grey even for an existing folder.
    EXPECT_FALSE(decideItemMenu({3, false, {kFolder}, L"", false}).startAllFiles);
    EXPECT_TRUE(decideItemMenu({3, false, {kFolder}, L"", true}).startAllFiles);
}

TEST(ItemMenuRules, SeveralSelectedRows) {
    ItemMenuRow oneClickProgram = kProgram;
    oneClickProgram.oneClick = true;
    const struct {
        const char* what;
        std::vector<ItemMenuRow> rows;
        bool oneClick, oneClickChecked, removeWithFile;
    } cases[] = {
        {"the same one-click mark", {oneClickProgram, oneClickProgram}, true, true, true},
        {"none marked, no files", {kUrl, kUrl}, true, false, false},
        {"mixed marks", {kProgram, oneClickProgram}, false, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Launcher 1, with resumeFile naming the program, yet resume stays unchecked and disabled
        // because several rows are selected. The folder-walk argument is left to its default.
        const ItemMenuState s = decideItemMenu({1, false, c.rows, kProgram.exeName});
        // oneClick is offered only when every row carries the same mark, so mixed marks disable
        // it. removeWithFile follows the rows: two programs allow it, two addresses do not.
        EXPECT_EQ(s.oneClick, c.oneClick);
        EXPECT_EQ(s.oneClickChecked, c.oneClickChecked);
        EXPECT_EQ(s.removeWithFile, c.removeWithFile);
        EXPECT_TRUE(s.move && s.remove);
        // Entries that act on one item stay grey for any multi-row selection.
        EXPECT_FALSE(s.rename || s.comment || s.resume || s.resumeChecked || s.minimizeStart ||
                     s.minimizeStartChecked || s.startAllFiles || s.attachWindow ||
                     s.showInExplorer);
    }
}

TEST(ItemMenuRules, SpecialFoldersAndMoveCaptions) {
    for (const wchar_t* name :
         {L"コンピューター", L"マイコンピュータ", L"コントロールパネル", L"ゴミ箱"})
        EXPECT_TRUE(isSpecialFolderName(name));
    // The running marker or a different name makes no special folder; neither does an empty name.
    for (const wchar_t* name : {L"ドキュメント", L"ゴミ箱-起動中", L""})
        EXPECT_FALSE(isSpecialFolderName(name));
    // Captions append "へ(&n)" to the launcher name, where n is the launcher number: the name "仕事"
    // with launcher 5 gives "仕事へ(&5)".
    EXPECT_EQ(moveEntryCaption(L"ランチャー3", 3), L"ランチャー3へ(&3)");
    EXPECT_EQ(moveEntryCaption(L"仕事", 5), L"仕事へ(&5)");
}

} // namespace
} // namespace kelvo
