#include "win/launchers/ItemListBox.h"

#include <algorithm>

namespace kelvo {

bool ItemListBox::create(HWND parent, int id, int width) {
    list_ =
        CreateWindowExW(0, L"LISTBOX", L"",
                        WS_CHILD | WS_VSCROLL | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS |
                            LBS_EXTENDEDSEL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT,
                        0, 0, width, 0, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                        GetModuleHandleW(nullptr), nullptr);
    return list_ != nullptr;
}

int ItemListBox::rowCount() const {
    return static_cast<int>(SendMessageW(list_, LB_GETCOUNT, 0, 0));
}

std::wstring ItemListBox::rowText(int row) const {
    const int length = static_cast<int>(SendMessageW(list_, LB_GETTEXTLEN, row, 0));
    if (length < 0)
        return {};
    std::wstring text(static_cast<std::size_t>(length), L'\0');
    SendMessageW(list_, LB_GETTEXT, row, reinterpret_cast<LPARAM>(text.data()));
    return text;
}

std::vector<std::wstring> ItemListBox::rowTexts() const {
    std::vector<std::wstring> rows;
    const int count = rowCount();
    rows.reserve(static_cast<std::size_t>(std::max(count, 0)));
    for (int row = 0; row < count; ++row)
        rows.push_back(rowText(row));
    return rows;
}

void ItemListBox::setRowText(int row, const std::wstring& text) {
    if (rowText(row) == text)
        return;
    const bool selected = isSelected(row);
    const int top = static_cast<int>(SendMessageW(list_, LB_GETTOPINDEX, 0, 0));
    SendMessageW(list_, WM_SETREDRAW, FALSE, 0);
    SendMessageW(list_, LB_DELETESTRING, row, 0);
    SendMessageW(list_, LB_INSERTSTRING, row, reinterpret_cast<LPARAM>(text.c_str()));
    if (selected)
        select(row);
    SendMessageW(list_, LB_SETTOPINDEX, top, 0);
    SendMessageW(list_, WM_SETREDRAW, TRUE, 0);
    redraw();
}

void ItemListBox::fill(const std::vector<const std::wstring*>& rows) {
    const auto count = static_cast<WPARAM>(rows.size());
    SendMessageW(list_, WM_SETREDRAW, FALSE, 0);
    SendMessageW(list_, LB_RESETCONTENT, 0, 0);
    SendMessageW(list_, LB_INITSTORAGE, count, static_cast<LPARAM>(count * 64));
    for (const std::wstring* row : rows)
        SendMessageW(list_, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(row->c_str()));
    SendMessageW(list_, WM_SETREDRAW, TRUE, 0);
}

int ItemListBox::selectedCount() const {
    return static_cast<int>(SendMessageW(list_, LB_GETSELCOUNT, 0, 0));
}

std::vector<int> ItemListBox::selectedRows() const {
    const int count = selectedCount();
    std::vector<int> rows(static_cast<std::size_t>(std::max(count, 0)));
    if (count > 0)
        SendMessageW(list_, LB_GETSELITEMS, count, reinterpret_cast<LPARAM>(rows.data()));
    return rows;
}

bool ItemListBox::isSelected(int row) const {
    return SendMessageW(list_, LB_GETSEL, row, 0) > 0;
}

void ItemListBox::select(int row) {
    SendMessageW(list_, LB_SETSEL, TRUE, row);
}

void ItemListBox::selectOnly(int row) {
    deselectAll();
    select(row);
}

void ItemListBox::deselectAll() {
    SendMessageW(list_, LB_SETSEL, FALSE, -1);
}

int ItemListBox::caret() const {
    return static_cast<int>(SendMessageW(list_, LB_GETCARETINDEX, 0, 0));
}

void ItemListBox::setCaret(int row) {
    SendMessageW(list_, LB_SETCARETINDEX, row, FALSE);
}

int ItemListBox::rowAt(POINT at) const {
    const LRESULT hit = SendMessageW(list_, LB_ITEMFROMPOINT, 0, MAKELPARAM(at.x, at.y));
    return HIWORD(hit) != 0 ? -1 : static_cast<int>(LOWORD(hit));
}

RECT ItemListBox::rowRect(int row) const {
    RECT rect{};
    SendMessageW(list_, LB_GETITEMRECT, row, reinterpret_cast<LPARAM>(&rect));
    return rect;
}

RECT ItemListBox::bounds() const {
    RECT rect{};
    GetWindowRect(list_, &rect);
    MapWindowPoints(nullptr, GetParent(list_), reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

void ItemListBox::setBounds(int left, int top, int width, int height) const {
    SetWindowPos(list_, nullptr, left, top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

void ItemListBox::setFont(HFONT font, int itemHeight) const {
    SendMessageW(list_, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    SendMessageW(list_, LB_SETITEMHEIGHT, 0, itemHeight);
}

} // namespace kelvo
