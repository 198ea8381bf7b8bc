/*
 * Tests PopupMenu, which builds a system popup menu from a table of MenuEntry values and keeps its
 * own view of each entry's states in step with it. The fixture's table holds a default entry, a
 * separator, a three-entry radio group, a checked option, a disabled entry without handler, a
 * submenu with one inner entry and an end entry; note builds handlers that record the clicked id.
 * Tests compare what the system reports through GetMenuItemInfoW with PopupMenu's accessors, then
 * call handlers directly and through a window's routes.
 */
#include "win/ui/PopupMenu.h"
#include "win/ui/Window.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kelvo::ui {
namespace {

// Ids run from 1 to 9; kSub comes last among the ids although its entry sits at position 7.
enum : UINT { kOpen = 1, kMode0, kMode1, kMode2, kOption, kDisabled, kInner, kEnd, kSub };

// The states the system holds for an entry.
UINT stateOf(HMENU menu, UINT id) {
    MENUITEMINFOW info{};
    info.cbSize = sizeof(info);
    info.fMask = MIIM_STATE | MIIM_FTYPE;
    // FALSE looks the entry up by command id, not by position.
    EXPECT_TRUE(GetMenuItemInfoW(menu, id, FALSE, &info)) << "entry " << id;
    // The radio mark is a type flag rather than a state, so it is merged into the returned value,
    // where it does not collide with the state bits tested here.
    return info.fState | (info.fType & MFT_RADIOCHECK);
}

std::wstring captionOf(HMENU menu, UINT id) {
    wchar_t text[128] = {};
    // At most 127 characters and a terminator are copied; an unknown id leaves the text empty.
    GetMenuStringW(menu, id, text, 128, MF_BYCOMMAND);
    return text;
}

class PopupMenuTest : public ::testing::Test {
  protected:
    std::vector<UINT> clicked;
    std::function<void()> note(UINT id) {
        return [this, id] { clicked.push_back(id); };
    }
    std::vector<MenuEntry> table() {
        return {
            {.id = kOpen, .caption = L"開く(&O)", .isDefault = true, .onClick = note(kOpen)},
            {}, // separator
            {.id = kMode0,
             .caption = L"起動回数順(&0)",
             .checked = true,
             .radioGroup = 1,
             .onClick = note(kMode0)},
            {.id = kMode1, .caption = L"名前順(&1)", .radioGroup = 1, .onClick = note(kMode1)},
            {.id = kMode2, .caption = L"手動(&2)", .radioGroup = 1, .onClick = note(kMode2)},
            {.id = kOption,
             .caption = L"オプション(&P)",
             .checked = true,
             .onClick = note(kOption)},
            {.id = kDisabled, .caption = L"使えない(&D)", .enabled = false},
            {.id = kSub,
             .caption = L"サブメニュー(&S)",
             .submenu = {{.id = kInner, .caption = L"中(&I)", .onClick = note(kInner)}}},
            {.id = kEnd, .caption = L"終了(&E)", .onClick = note(kEnd)},
        };
    }
};

TEST_F(PopupMenuTest, TheMenuShowsEveryStateOfItsTable) {
    PopupMenu menu(table());
    const HMENU h = menu.handle();
    // Nine entries: the separator and the submenu opener count as entries.
    EXPECT_EQ(GetMenuItemCount(h), 9);
    EXPECT_EQ(GetMenuDefaultItem(h, FALSE, 0), kOpen);
    EXPECT_TRUE(stateOf(h, kOpen) & MFS_DEFAULT);
    EXPECT_EQ(stateOf(h, kMode0) & (MFS_CHECKED | MFT_RADIOCHECK), MFS_CHECKED | MFT_RADIOCHECK);
    EXPECT_EQ(stateOf(h, kMode1) & (MFS_CHECKED | MFT_RADIOCHECK), MFT_RADIOCHECK);
    EXPECT_EQ(stateOf(h, kOption) & (MFS_CHECKED | MFT_RADIOCHECK), MFS_CHECKED);
    EXPECT_TRUE(stateOf(h, kDisabled) & MFS_DISABLED);
    EXPECT_FALSE(stateOf(h, kEnd) & MFS_DISABLED);
    EXPECT_EQ(captionOf(h, kMode1), L"名前順(&1)");
    // Position 7 counts the separator at position 1.
    const HMENU sub = GetSubMenu(h, 7);
    ASSERT_NE(sub, nullptr);
    EXPECT_EQ(GetMenuItemID(sub, 0), kInner);
    EXPECT_EQ(GetMenuState(h, 1, MF_BYPOSITION) & MF_SEPARATOR, static_cast<UINT>(MF_SEPARATOR));
}

TEST_F(PopupMenuTest, ChangedStatesReachTheMenuAndRadioEntriesStayExclusive) {
    PopupMenu menu(table());
    // Checking kMode2 clears kMode0 because both share radio group 1, in PopupMenu's view and in
    // the system menu alike.
    menu.setChecked(kMode2, true);
    EXPECT_FALSE(menu.isChecked(kMode0));
    EXPECT_TRUE(menu.isChecked(kMode2));
    EXPECT_FALSE(stateOf(menu.handle(), kMode0) & MFS_CHECKED);
    EXPECT_TRUE(stateOf(menu.handle(), kMode2) & MFS_CHECKED);
    EXPECT_TRUE(menu.isChecked(kOption)) << "an entry outside the group keeps its mark";

    menu.setChecked(kOption, false);
    menu.setEnabled(kDisabled, true);
    menu.setEnabled(kEnd, false);
    menu.setCaption(kOpen, L"別の名前(&O)");
    EXPECT_FALSE(stateOf(menu.handle(), kOption) & MFS_CHECKED);
    EXPECT_FALSE(stateOf(menu.handle(), kDisabled) & MFS_DISABLED);
    EXPECT_TRUE(stateOf(menu.handle(), kEnd) & MFS_DISABLED);
    EXPECT_FALSE(menu.isEnabled(kEnd));
    EXPECT_EQ(captionOf(menu.handle(), kOpen), L"別の名前(&O)");

    // The entry opening the submenu, by its place; the other states stay.
    menu.setEnabled(kSub, false);
    // kEnd, disabled earlier by id, keeps that state after the submenu opener changes.
    EXPECT_TRUE(stateOf(menu.handle(), kEnd) & MFS_DISABLED);
}

// An entry that opens a submenu is found by its place: the system does not
// look such entries up by id reliably, and a command id could also name an
// entry inside the submenu.
TEST_F(PopupMenuTest, SubmenuEntriesAndTheDefaultMarkChangeInPlace) {
    PopupMenu menu(table());
    const HMENU h = menu.handle();
    // Unlike stateOf, this looks entries up by position, which is how the submenu opener is
    // reached.
    auto stateAt = [](HMENU m, UINT position) {
        MENUITEMINFOW info{};
        info.cbSize = sizeof(info);
        info.fMask = MIIM_STATE;
        EXPECT_TRUE(GetMenuItemInfoW(m, position, TRUE, &info));
        return info.fState;
    };
    menu.setEnabled(kSub, false);
    EXPECT_TRUE(stateAt(h, 7) & MFS_DISABLED);
    EXPECT_FALSE(stateAt(GetSubMenu(h, 7), 0) & MFS_DISABLED) << "the inner entry stays usable";
    menu.setEnabled(kSub, true);
    EXPECT_FALSE(stateAt(h, 7) & MFS_DISABLED);

    // The default mark moves from position 0 to the end entry at position 8.
    menu.setDefault(kOpen, false);
    menu.setDefault(kEnd, true);
    EXPECT_FALSE(stateAt(h, 0) & MFS_DEFAULT);
    EXPECT_TRUE(stateAt(h, 8) & MFS_DEFAULT);
    EXPECT_TRUE(menu.isDefault(kEnd));
    EXPECT_FALSE(menu.isDefault(kOpen));

    menu.setCaption(kInner, L"内側(&I)");
    EXPECT_EQ(captionOf(GetSubMenu(h, 7), kInner), L"内側(&I)");
}

TEST_F(PopupMenuTest, AnEntryReachesItsHandler) {
    PopupMenu menu(table());
    EXPECT_TRUE(menu.invoke(kInner));
    EXPECT_TRUE(menu.invoke(kMode1));
    // kDisabled has no onClick and 999 is in no table, so both calls report false.
    EXPECT_FALSE(menu.invoke(kDisabled)) << "no handler bound";
    EXPECT_FALSE(menu.invoke(999));
    // Only handlers that ran are recorded, in call order; the inner submenu entry is found like
    // any other.
    EXPECT_EQ(clicked, (std::vector<UINT>{kInner, kMode1}));
}

TEST_F(PopupMenuTest, AWindowsMenuCommandsReachTheirHandlers) {
    // The local subclass makes the protected routes reachable so the menu can bind its handlers.
    class Owner : public Window {
      public:
        using Window::routes;
    };
    PopupMenu menu(table());
    Owner owner;
    ASSERT_TRUE(Window::registerClass({.className = L"KelvoMenuOwner"}));
    // Routes are bound before the window exists; the WM_COMMAND sent after creation still reaches
    // kEnd's handler.
    menu.routeCommands(owner.routes());
    ASSERT_TRUE(owner.create({.className = L"KelvoMenuOwner", .title = L"owner"}));
    SendMessageW(owner.hwnd(), WM_COMMAND, MAKEWPARAM(kEnd, 0), 0);
    EXPECT_EQ(clicked, (std::vector<UINT>{kEnd}));
}

} // namespace
} // namespace kelvo::ui
