/*
 * Keeps a table of MenuEntry values as the source of truth and builds a system pop-up menu from
 * it, recursing into submenus. Setters find an entry by id, change the table first and then write
 * the same change to the live menu, or rebuild the whole menu through render. A rebuild destroys
 * the previous HMENU, so a handle taken earlier from handle() is no longer valid afterwards.
 */
#include "win/ui/PopupMenu.h"

namespace kelvo::ui {
namespace {

// Visits depth-first, each entry before its submenu, so a search keeping its first hit prefers
// earlier entries; it works on const and non-const tables alike.
template <typename Entries, typename Visit> void forEachEntry(Entries& entries, Visit visit) {
    for (auto& entry : entries) {
        visit(entry);
        forEachEntry(entry.submenu, visit);
    }
}

// Items are inserted by position (TRUE) with a running counter, so their order matches the table.
HMENU buildMenu(const std::vector<MenuEntry>& entries) {
    HMENU menu = CreatePopupMenu();
    UINT position = 0;
    for (const MenuEntry& entry : entries) {
        MENUITEMINFOW info{};
        info.cbSize = sizeof(info);
        if (entry.caption.empty()) {
            info.fMask = MIIM_FTYPE;
            info.fType = MFT_SEPARATOR;
        } else {
            info.fMask = MIIM_FTYPE | MIIM_STRING | MIIM_ID | MIIM_STATE;
            info.fType = entry.radioGroup != 0 ? MFT_RADIOCHECK : MFT_STRING;
            info.dwTypeData = const_cast<wchar_t*>(entry.caption.c_str());
            info.wID = entry.id;
            info.fState = (entry.checked ? MFS_CHECKED : 0u) |
                          (entry.enabled ? MFS_ENABLED : MFS_DISABLED) |
                          (entry.isDefault ? MFS_DEFAULT : 0u);
            if (!entry.submenu.empty()) {
                info.fMask |= MIIM_SUBMENU;
                info.hSubMenu = buildMenu(entry.submenu);
            }
        }
        InsertMenuItemW(menu, position++, TRUE, &info);
    }
    return menu;
}

} // namespace

PopupMenu::PopupMenu(std::vector<MenuEntry> table) : table_(std::move(table)) {
    render();
}

void PopupMenu::render() {
    // Destroying a menu destroys its submenus with it.
    menu_.reset(buildMenu(table_));
}

// Id 0 and separators never match, so entries that only open a submenu cannot be found here; with
// duplicate ids the first in visiting order wins.
MenuEntry* PopupMenu::findEntry(UINT id) {
    MenuEntry* found = nullptr;
    if (id != 0)
        forEachEntry(table_, [&](MenuEntry& entry) {
            if (!found && entry.id == id && !entry.caption.empty())
                found = &entry;
        });
    return found;
}

const MenuEntry* PopupMenu::find(UINT id) const {
    return const_cast<PopupMenu*>(this)->findEntry(id);
}

void PopupMenu::setChecked(UINT id, bool checked) {
    MenuEntry* entry = findEntry(id);
    if (!entry)
        return;
    // The group is searched across the whole table, submenus included. For example, with entries 5
    // and 6 in group 1 and 5 checked, setChecked(6, true) unchecks 5, then checks 6.
    if (checked && entry->radioGroup != 0) {
        const int group = entry->radioGroup;
        forEachEntry(table_, [&](MenuEntry& other) {
            if (other.radioGroup == group && other.checked && &other != entry) {
                other.checked = false;
                CheckMenuItem(menu_.get(), other.id, MF_BYCOMMAND | MF_UNCHECKED);
            }
        });
    }
    entry->checked = checked;
    CheckMenuItem(menu_.get(), id, MF_BYCOMMAND | (checked ? MF_CHECKED : MF_UNCHECKED));
}

void PopupMenu::setEnabled(UINT id, bool enabled) {
    if (MenuEntry* entry = findEntry(id)) {
        entry->enabled = enabled;
        // An entry opening a submenu is not found by its id in the system's
        // menu; the menu is built anew from the table instead.
        if (!entry->submenu.empty())
            render();
        else
            EnableMenuItem(menu_.get(), id, MF_BYCOMMAND | (enabled ? MF_ENABLED : MF_GRAYED));
    }
}

void PopupMenu::setCaption(UINT id, const std::wstring& caption) {
    // An empty caption is ignored, because in the table it would turn the entry into a separator.
    if (MenuEntry* entry = findEntry(id); entry && !caption.empty()) {
        entry->caption = caption;
        MENUITEMINFOW info{};
        info.cbSize = sizeof(info);
        info.fMask = MIIM_STRING;
        info.dwTypeData = entry->caption.data();
        SetMenuItemInfoW(menu_.get(), id, FALSE, &info);
    }
}

// Matches the first entry with that caption in visiting order; the whole menu is rebuilt because
// the new entries need a new submenu handle.
void PopupMenu::setSubmenu(const std::wstring& caption, std::vector<MenuEntry> entries) {
    bool changed = false;
    forEachEntry(table_, [&](MenuEntry& entry) {
        if (!changed && entry.caption == caption) {
            entry.submenu = std::move(entries);
            changed = true;
        }
    });
    if (changed)
        render();
}

bool PopupMenu::isChecked(UINT id) const {
    const MenuEntry* entry = find(id);
    return entry && entry->checked;
}

bool PopupMenu::isEnabled(UINT id) const {
    const MenuEntry* entry = find(id);
    return entry && entry->enabled;
}

UINT PopupMenu::track(HWND owner, POINT at, UINT flags) const {
    SetForegroundWindow(owner);
    const UINT chosen = static_cast<UINT>(
        TrackPopupMenu(menu_.get(), flags | TPM_RETURNCMD, at.x, at.y, 0, owner, nullptr));
    // The system's advice for menus of tray icons: a message after the menu
    // lets the owner's thread notice it has closed.
    PostMessageW(owner, WM_NULL, 0, 0);
    return chosen;
}

bool PopupMenu::invoke(UINT id) const {
    const MenuEntry* entry = find(id);
    if (!entry || !entry->onClick)
        return false;
    entry->onClick();
    return true;
}

// Each handler captures the id rather than the entry, so it looks the entry up again when the
// command arrives and follows later table changes; `this` is captured, so this menu must outlive
// the router's use.
void PopupMenu::routeCommands(MessageRouter& routes) const {
    forEachEntry(table_, [&](const MenuEntry& entry) {
        if (entry.id != 0 && entry.onClick)
            routes.onCommand(static_cast<int>(entry.id), [this, id = entry.id] { invoke(id); });
    });
}

} // namespace kelvo::ui
