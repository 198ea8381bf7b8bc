/*
 * Checks the window-attach helpers: the dialog texts they build, the one-minute wait limit, and
 * how attaching a window marks a launcher item as running and records that window.
 */
#include "portable/launching/WindowAttach.h"

#include <gtest/gtest.h>

namespace kelvo {
namespace {

TEST(WindowAttach, TextsOfTheCommand) {
    EXPECT_EQ(attachInstructions(L"メモ帳"),
              L"このダイアログを閉じてから「メモ帳」が起動していなかったら起動させてください。\r"
              L"その後、「メモ帳」のウィンドウをアクティブにして最前面にしてから[Ctrl]キーを押して"
              L"ください。");
    EXPECT_EQ(attachQuestion(L"C:\\a\\app.exe", L"無題 - app"),
              L"本ソフトから操作できるようにしようとしているアプリの実行ファイルは\r"
              L"\"C:\\a\\app.exe\"で\rウィンドウタイトルは\"無題 - app\"ですか？");
    // An empty window title drops the whole title clause, so the question ends after the file
    // path.
    EXPECT_EQ(attachQuestion(L"C:\\a\\app.exe", L""),
              L"本ソフトから操作できるようにしようとしているアプリの実行ファイルは\r"
              L"\"C:\\a\\app.exe\"ですか？");
}

TEST(WindowAttach, TheWaitEndsAfterAMinuteAcrossTheClockWrap) {
    const struct {
        TimeStamp now, start;
        bool expired;
    } cases[] = {
        {1000, 1000, false},         {61000, 1000, false}, {61001, 1000, true},
        {30000, 0xFFFFF000u, false}, // the millisecond clock wrapped meanwhile
        {70000, 0xFFFFF000u, true},
    };
    // The cases show that expiry means more than 60000 ms have passed. For example, start
    // 0xFFFFF000 and now 30000 give 4096 + 30000 = 34096 ms, which has not expired yet.
    for (const auto& c : cases)
        EXPECT_EQ(attachWaitExpired(c.now, c.start), c.expired) << c.now << " " << c.start;
}

TEST(WindowAttach, TheItemAtTheRowFollowsTheWindowOnce) {
    LauncherItems launcher;
    appendItem(launcher, {.ItemName = L"a", .ExeName = L"C:\\a.lnk"});
    appendItem(launcher, {.ItemName = L"b", .ExeName = L"C:\\b.exe"});
    // Row 1 maps through JuniNo[1] to item 0 ("a"), which is why Items[0] changes below.
    launcher.JuniNo = {1, 0};

    EXPECT_EQ(attachWindow(launcher, 1, L"a", 0x1234, 77, L"C:\\real\\a.exe", true), L"a-起動中");
    const TItemData& a = launcher.Items[0];
    EXPECT_EQ(a.MainWnd, 0x1234u);
    EXPECT_EQ(a.ProcessId, 77u);
    EXPECT_EQ(a.ExeFile, L"C:\\real\\a.exe");
    EXPECT_EQ(launcher.SavedName[0], L"a");
    EXPECT_EQ(launcher.RunningItems, (std::vector<int>{0}));
    EXPECT_EQ(launcher.RunningIs64, (std::vector<bool>{true}));

    // Attached again (a second window): still followed once, marked once.
    EXPECT_EQ(attachWindow(launcher, 1, L"a-起動中", 0x5678, 78, L"C:\\real\\a.exe", false),
              L"a-起動中");
    EXPECT_EQ(launcher.RunningItems.size(), 1u);
    EXPECT_EQ(launcher.SavedName[0], L"a");
    EXPECT_EQ(launcher.Items[0].MainWnd, 0x5678u);

    // Row 2 lies past JuniNo's two entries, so the name comes back unchanged and no item is
    // touched.
    EXPECT_EQ(attachWindow(launcher, 2, L"x", 1, 1, L"x.exe", false), L"x") << "no such row";
    EXPECT_EQ(launcher.Items[1].MainWnd, 0u);
}

} // namespace
} // namespace kelvo
