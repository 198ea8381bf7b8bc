#pragma once
// A pop-up menu built from one table: every entry with its id, caption
// (mnemonic included, "(&E)"), submenu, check mark, radio group, default
// entry and enabled state, bound to its handler. The table stays the truth:
// a state changed here is written to the menu at once, so what the menu shows
// and what the program asks of it never differ.
#include "win/platform/Handles.h"
#include "win/ui/MessageRouter.h"

#include <functional>
#include <string>
#include <vector>

namespace kelvo::ui {

struct MenuEntry {
    UINT id = 0;            // 0 for a separator or an entry that only opens a submenu
    std::wstring caption{}; // empty: a separator
    std::vector<MenuEntry> submenu{};
    bool checked = false;
    // Entries sharing a non-zero group show a round mark and are checked one
    // at a time.
    int radioGroup = 0;
    bool isDefault = false; // drawn bold: the entry a double click stands for
    bool enabled = true;
    std::function<void()> onClick{};
};

class PopupMenu {
  public:
    explicit PopupMenu(std::vector<MenuEntry> table);
    HMENU handle() const { return menu_.get(); }

    // Checking an entry of a radio group unchecks the rest of its group.
    void setChecked(UINT id, bool checked);
    void setEnabled(UINT id, bool enabled);
    void setCaption(UINT id, const std::wstring& caption);
    // The default entry is drawn bold; more than one may be marked so, but a
    // menu usually has one.
    void setDefault(UINT id, bool isDefault);
    // Replaces the entries of the submenu opened by the entry with that
    // caption, as a list built anew each time the menu opens.
    void setSubmenu(const std::wstring& caption, std::vector<MenuEntry> entries);
    bool isChecked(UINT id) const;
    bool isDefault(UINT id) const;
    bool isEnabled(UINT id) const;
    const MenuEntry* find(UINT id) const;

    // Shows the menu at a screen point and returns the chosen id (0: none),
    // without running its handler. The owner takes the foreground first, or
    // the menu would not close when the user clicks elsewhere.
    UINT track(HWND owner, POINT at, UINT flags = TPM_RIGHTBUTTON) const;
    // Runs the handler bound to `id`; false when the id is none of this menu's.
    bool invoke(UINT id) const;
    // Lets a window's WM_COMMAND of every entry reach its handler, for menus
    // tracked without TPM_RETURNCMD.
    void routeCommands(MessageRouter& routes) const;

  private:
    MenuEntry* findEntry(UINT id);
    void render();
    // Writes the entry's check mark, enabled state and default mark to the
    // menu. Found by its place in the table rather than by id, because an
    // entry that opens a submenu has no command of its own to be found by.
    void writeState(const MenuEntry& entry) const;

    std::vector<MenuEntry> table_;
    win::UniqueMenu menu_;
};

} // namespace kelvo::ui
