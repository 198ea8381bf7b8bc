#pragma once
// A tab control whose pages are child dialogs of the dialog holding it: each
// page comes from a template with WS_CHILD and DS_CONTROL, so Tab moves from
// the dialog's own controls into the shown page and on, and the page's
// mnemonics work from anywhere in the dialog. Only the selected page is shown.
#include "win/ui/Dialog.h"

#include <string>
#include <vector>

namespace kelvo::ui {

class TabPages {
  public:
    // `tab` is a tab control of `owner` (the dialog); the owner routes the
    // tab's TCN_SELCHANGE here through routeSelectionChange.
    void attach(HWND owner, HWND tab);
    // Makes the page and adds its tab; false when the page could not be made.
    bool add(const std::wstring& title, Dialog& page);
    void select(int index);
    int selected() const;
    int count() const { return static_cast<int>(pages_.size()); }
    Dialog& page(int index) { return *pages_[static_cast<std::size_t>(index)]; }
    // Lets the owner's WM_NOTIFY of a new selection show the matching page.
    void routeSelectionChange(MessageRouter& routes, int tabId);

  private:
    void placePage(HWND page) const;
    void showSelected();

    HWND owner_ = nullptr;
    HWND tab_ = nullptr;
    std::vector<Dialog*> pages_;
};

} // namespace kelvo::ui
