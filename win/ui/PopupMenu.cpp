#include "win/ui/PopupMenu.h"

namespace kelvo::ui {
namespace {

template <typename Entries, typename Visit> void forEachEntry(Entries& entries, Visit visit) {
    for (auto& entry : entries) {
        visit(entry);
        forEachEntry(entry.submenu, visit);
    }
}

UINT stateOf(const MenuEntry& entry) {
    return (entry.checked ? MFS_CHECKED : 0u) | (entry.enabled ? MFS_ENABLED : MFS_DISABLED) |
           (entry.isDefault ? MFS_DEFAULT : 0u);
}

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
            info.fState = stateOf(entry);
            if (!entry.submenu.empty()) {
                info.fMask |= MIIM_SUBMENU;
                info.hSubMenu = buildMenu(entry.submenu);
            }
        }
        InsertMenuItemW(menu, position++, TRUE, &info);
    }
    return menu;
}

// The menu and position that show `target`, walking the table and the menu
// side by side.
bool locate(const std::vector<MenuEntry>& entries, HMENU menu, const MenuEntry* target,
            HMENU& foundMenu, UINT& foundPosition) {
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const MenuEntry& entry = entries[i];
        if (&entry == target) {
            foundMenu = menu;
            foundPosition = static_cast<UINT>(i);
            return true;
        }
        if (!entry.submenu.empty() && locate(entry.submenu, GetSubMenu(menu, static_cast<int>(i)),
                                             target, foundMenu, foundPosition))
            return true;
    }
    return false;
}

} // namespace

PopupMenu::PopupMenu(std::vector<MenuEntry> table) : table_(std::move(table)) {
    render();
}

void PopupMenu::render() {
    // Destroying a menu destroys its submenus with it.
    menu_.reset(buildMenu(table_));
}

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

void PopupMenu::writeState(const MenuEntry& entry) const {
    HMENU menu = nullptr;
    UINT position = 0;
    if (!locate(table_, menu_.get(), &entry, menu, position) || !menu)
        return;
    MENUITEMINFOW info{};
    info.cbSize = sizeof(info);
    info.fMask = MIIM_STATE;
    info.fState = stateOf(entry);
    SetMenuItemInfoW(menu, position, TRUE, &info);
}

void PopupMenu::setChecked(UINT id, bool checked) {
    MenuEntry* entry = findEntry(id);
    if (!entry)
        return;
    if (checked && entry->radioGroup != 0) {
        const int group = entry->radioGroup;
        forEachEntry(table_, [&](MenuEntry& other) {
            if (other.radioGroup == group && other.checked && &other != entry) {
                other.checked = false;
                writeState(other);
            }
        });
    }
    entry->checked = checked;
    writeState(*entry);
}

void PopupMenu::setEnabled(UINT id, bool enabled) {
    if (MenuEntry* entry = findEntry(id)) {
        entry->enabled = enabled;
        writeState(*entry);
    }
}

void PopupMenu::setDefault(UINT id, bool isDefault) {
    if (MenuEntry* entry = findEntry(id)) {
        entry->isDefault = isDefault;
        writeState(*entry);
    }
}

void PopupMenu::setCaption(UINT id, const std::wstring& caption) {
    MenuEntry* entry = findEntry(id);
    if (!entry || caption.empty())
        return;
    entry->caption = caption;
    HMENU menu = nullptr;
    UINT position = 0;
    if (!locate(table_, menu_.get(), entry, menu, position) || !menu)
        return;
    MENUITEMINFOW info{};
    info.cbSize = sizeof(info);
    info.fMask = MIIM_STRING;
    info.dwTypeData = entry->caption.data();
    SetMenuItemInfoW(menu, position, TRUE, &info);
}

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

bool PopupMenu::isDefault(UINT id) const {
    const MenuEntry* entry = find(id);
    return entry && entry->isDefault;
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

void PopupMenu::routeCommands(MessageRouter& routes) const {
    forEachEntry(table_, [&](const MenuEntry& entry) {
        if (entry.id != 0 && entry.onClick)
            routes.onCommand(static_cast<int>(entry.id), [this, id = entry.id] { invoke(id); });
    });
}

} // namespace kelvo::ui
