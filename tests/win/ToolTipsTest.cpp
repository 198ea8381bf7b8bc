/*
 * Checks the ToolTips helper and compactPathFor on real windows. OwnedButton makes a top-level
 * STATIC window with a BUTTON child and destroys the owner, and so the child, at scope end.
 * toolCount looks up the tooltip window owned by that owner and asks for its tool count.
 */
#include "win/ui/FolderPicker.h"
#include "win/ui/ToolTips.h"

#include <commctrl.h>
#include <gtest/gtest.h>

namespace kelvo::ui {
namespace {

// The owner is declared first because the button is created with it as parent.
struct OwnedButton {
    HWND owner = CreateWindowExW(0, L"STATIC", L"owner", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200,
                                 nullptr, nullptr, nullptr, nullptr);
    HWND button = CreateWindowExW(0, L"BUTTON", L"b", WS_CHILD | WS_VISIBLE, 0, 0, 80, 20, owner,
                                  nullptr, nullptr, nullptr);
    ~OwnedButton() { DestroyWindow(owner); }
};

// Returns -1 when no tooltip window belongs to the owner, which tells that case apart from a
// tooltip with zero tools.
int toolCount(HWND owner) {
    HWND tip = FindWindowExW(nullptr, nullptr, TOOLTIPS_CLASSW, nullptr);
    while (tip && GetWindow(tip, GW_OWNER) != owner)
        tip = FindWindowExW(nullptr, tip, TOOLTIPS_CLASSW, nullptr);
    return tip ? static_cast<int>(SendMessageW(tip, TTM_GETTOOLCOUNT, 0, 0)) : -1;
}

// A hint set twice is one tool with the new text, not two; an empty text
// removes it.
TEST(ToolTips, OneToolPerControlUntilItsTextIsEmptied) {
    OwnedButton w;
    ToolTips tips;
    ASSERT_TRUE(tips.attach(w.owner));
    tips.set(w.button, L"最初のヒント");
    tips.set(w.button, L"C:\\とても\\長い\\パス");
    EXPECT_EQ(toolCount(w.owner), 1);
    tips.set(w.button, L"");
    EXPECT_EQ(toolCount(w.owner), 0);
}

// A 120-pixel width forces the long path to be shortened with "...", while a short path at 400
// pixels is returned unchanged.
TEST(FolderPicker, LongPathsAreShortenedToTheWidthAndShortOnesKept) {
    OwnedButton w;
    const std::wstring longPath = L"C:\\Users\\someone\\Documents\\ルコポ\\KelvoLaucherData\\"
                                  L"移動されたファイル\\さらに深いフォルダ";
    const std::wstring shortened = compactPathFor(w.button, longPath, 120);
    EXPECT_NE(shortened, longPath);
    EXPECT_NE(shortened.find(L"..."), std::wstring::npos);
    EXPECT_EQ(compactPathFor(w.button, L"C:\\A", 400), L"C:\\A");
}

} // namespace
} // namespace kelvo::ui
