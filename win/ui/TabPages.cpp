/*
 * Owns no windows: it keeps pointers to the Dialog pages, each created modeless on the owner and
 * laid over the tab control's display area, and shows the one matching the control's current
 * selection. attach must come first, or add fails.
 */
#include "win/ui/TabPages.h"

#include <commctrl.h>

namespace kelvo::ui {

void TabPages::attach(HWND owner, HWND tab) {
    owner_ = owner;
    tab_ = tab;
}

bool TabPages::add(const std::wstring& title, Dialog& page) {
    if (!tab_ || !page.createModeless(owner_))
        return false;
    TCITEMW item{};
    item.mask = TCIF_TEXT;
    item.pszText = const_cast<wchar_t*>(title.c_str());
    // Inserted at count() before push_back, so the tab's index equals the page's index in pages_.
    TabCtrl_InsertItem(tab_, count(), &item);
    pages_.push_back(&page);
    placePage(page.hwnd());
    // Pages follow the tab control in the Tab order.
    SetWindowPos(page.hwnd(), tab_, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    showSelected();
    return true;
}

// Over the display area of the tab control, in the owner's coordinates.
void TabPages::placePage(HWND page) const {
    RECT area{};
    GetWindowRect(tab_, &area);
    // The tab control's screen rectangle mapped to the owner's client coordinates; AdjustRect with
    // FALSE then shrinks it to the area below the tabs.
    MapWindowPoints(nullptr, owner_, reinterpret_cast<POINT*>(&area), 2);
    TabCtrl_AdjustRect(tab_, FALSE, &area);
    SetWindowPos(page, nullptr, area.left, area.top, area.right - area.left, area.bottom - area.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

void TabPages::select(int index) {
    if (index < 0 || index >= count())
        return;
    TabCtrl_SetCurSel(tab_, index);
    showSelected();
}

int TabPages::selected() const {
    return tab_ ? TabCtrl_GetCurSel(tab_) : -1;
}

void TabPages::showSelected() {
    const int current = selected();
    for (int i = 0; i < count(); ++i)
        ShowWindow(pages_[static_cast<std::size_t>(i)]->hwnd(), i == current ? SW_SHOW : SW_HIDE);
}

void TabPages::routeSelectionChange(MessageRouter& routes, int tabId) {
    routes.onNotify(tabId, TCN_SELCHANGE, [this](const NMHDR&) -> LRESULT {
        showSelected();
        return 0;
    });
}

} // namespace kelvo::ui
