/*
 * Wraps a LISTBOX control that is created owner-drawn with extended multi-selection. Its window
 * procedure is replaced so that mouse and key input is handed to the launcher window as custom
 * messages. Posted messages reach the form later, while the drag messages are sent and answered
 * before the list handles the input. The other members read and set row text, selection, caret and
 * geometry by list box messages on list_, so create must come first and forwardInputTo after it.
 */
#include "win/launchers/ItemListBox.h"

#include "win/launchers/LauncherControls.h"

#include <algorithm>

namespace kelvo {

// The list box's own procedure is replaced directly, with `this` kept in its
// user data. Every message of the list passes here, other programs' LB_GETTEXT
// included; the common controls' subclassing looks its chain up in window
// properties for each message, which costs a round trip to the window server
// under some systems and made filling a long list take seconds.
void ItemListBox::forwardInputTo(HWND launcherWindow) {
    launcherWindow_ = launcherWindow;
    // The user data is stored before the procedure is swapped, so listProc finds `this` from the
    // very first message it receives.
    SetWindowLongPtrW(list_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    original_ = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(list_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&listProc)));
}

LRESULT CALLBACK ItemListBox::listProc(HWND list, UINT msg, WPARAM wParam, LPARAM lParam) {
    auto* self = reinterpret_cast<ItemListBox*>(GetWindowLongPtrW(list, GWLP_USERDATA));
    return self->forward(msg, wParam, lParam);
}

LRESULT ItemListBox::forward(UINT msg, WPARAM wParam, LPARAM lParam) {
    const HWND form = launcherWindow_;
    switch (msg) {
    case WM_KEYUP:
        // The key-up is reported to the form and then still handled by the list.
        PostMessageW(form, kListKeyUpMessage, wParam, 0);
        break;
    case WM_MOUSEMOVE:
        // A row dragged by hand takes the pointer from the list's own
        // selecting by dragging.
        if ((wParam & MK_LBUTTON) != 0 &&
            SendMessageW(form, kListDragMoveMessage,
                         static_cast<WPARAM>(static_cast<short>(LOWORD(lParam))),
                         static_cast<short>(HIWORD(lParam))) != 0)
            return 0;
        // Leave tracking is requested once per entry; WM_MOUSELEAVE ends it, so the enter message
        // is posted once for each visit.
        if (!trackingLeave_) {
            TRACKMOUSEEVENT track{sizeof(track), TME_LEAVE, list_, 0};
            if (TrackMouseEvent(&track)) {
                trackingLeave_ = true;
                PostMessageW(form, kListEnterMessage, 0, 0);
            }
        }
        break;
    case WM_MOUSELEAVE:
        trackingLeave_ = false;
        PostMessageW(form, kListLeaveMessage, 0, 0);
        break;
    case WM_LBUTTONDOWN:
        // The drag press is sent only for a plain left press, with no Shift, Ctrl or Alt, because
        // those presses belong to the list's own extended selection.
        if ((wParam & (MK_SHIFT | MK_CONTROL)) == 0 && GetKeyState(VK_MENU) >= 0)
            SendMessageW(form, kListDragPressMessage,
                         static_cast<WPARAM>(static_cast<short>(LOWORD(lParam))),
                         static_cast<short>(HIWORD(lParam)));
        PostMessageW(form, kListPressMessage,
                     static_cast<WPARAM>(static_cast<short>(HIWORD(lParam))), 0);
        break;
    case WM_LBUTTONUP: {
        // The release is sent first, then the list handles the button-up and updates its
        // selection, and only then is the click posted with the y coordinate. The form's click
        // handling therefore sees the caret the list has just set.
        SendMessageW(form, kListDragReleaseMessage,
                     static_cast<WPARAM>(static_cast<short>(LOWORD(lParam))),
                     static_cast<short>(HIWORD(lParam)));
        const LRESULT result = CallWindowProcW(original_, list_, msg, wParam, lParam);
        PostMessageW(form, kListClickMessage,
                     static_cast<WPARAM>(static_cast<short>(HIWORD(lParam))), 0);
        return result;
    }
    case WM_KEYDOWN:
        // Return never reaches the list; the form handles it as a return on the selection.
        if (wParam == VK_RETURN) {
            PostMessageW(form, kListReturnMessage, 0, 0);
            return 0;
        }
        break;
    case WM_RBUTTONUP: {
        // The point is converted to screen coordinates and packed into 16-bit halves by
        // MAKELPARAM. The list itself never sees the right button-up.
        POINT at{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
        ClientToScreen(list_, &at);
        PostMessageW(form, kListRightClickMessage, 0, MAKELPARAM(at.x, at.y));
        return 0;
    }
    case WM_NCDESTROY: {
        // The list goes first: give it back its own procedure for the rest.
        const WNDPROC original = original_;
        // The procedure and user data are restored before the original procedure is called, so no
        // later message reaches this object.
        SetWindowLongPtrW(list_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(original));
        SetWindowLongPtrW(list_, GWLP_USERDATA, 0);
        return CallWindowProcW(original, list_, msg, wParam, lParam);
    }
    }
    return CallWindowProcW(original_, list_, msg, wParam, lParam);
}

bool ItemListBox::create(HWND parent, int id, int width) {
    // LBS_HASSTRINGS keeps the strings inside the list for rowText while the parent draws the
    // rows. LBS_NOINTEGRALHEIGHT allows any height, and the list starts with a height of 0.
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
    // LB_GETTEXTLEN returns LB_ERR, which is -1, for a row that does not exist, and that row reads
    // as empty.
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
    // Unchanged text returns early. A change is made by deleting and inserting, which loses the
    // row's selection and the scroll position, so both are saved and put back with redrawing
    // switched off.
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
    // Reserves room for count rows and count × 64 bytes of strings; for 200 rows, that is 12800
    // bytes.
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
    // LB_GETSELCOUNT gives LB_ERR for a list that is not multi-select; clamping at 0 then yields
    // an empty vector.
    std::vector<int> rows(static_cast<std::size_t>(std::max(count, 0)));
    if (count > 0)
        SendMessageW(list_, LB_GETSELITEMS, count, reinterpret_cast<LPARAM>(rows.data()));
    return rows;
}

bool ItemListBox::isSelected(int row) const {
    // LB_GETSEL returns a positive value for a selected row, 0 for an unselected one and LB_ERR
    // for a row that does not exist.
    return SendMessageW(list_, LB_GETSEL, row, 0) > 0;
}

void ItemListBox::select(int row) {
    // In a multi-select list, LB_SETSEL takes the new state in wParam and the row in lParam; a row
    // of -1 applies to every row, as deselectAll uses it.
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
    // FALSE scrolls the list until the row is fully visible.
    SendMessageW(list_, LB_SETCARETINDEX, row, FALSE);
}

int ItemListBox::rowAt(POINT at) const {
    const LRESULT hit = SendMessageW(list_, LB_ITEMFROMPOINT, 0, MAKELPARAM(at.x, at.y));
    // The low word gives the nearest row, and the high word is non-zero when the point lies
    // outside the client area; in that case the result is -1.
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
    // The screen rectangle is mapped to the parent's client coordinates, the same space that
    // setBounds uses.
    MapWindowPoints(nullptr, GetParent(list_), reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

void ItemListBox::setBounds(int left, int top, int width, int height) const {
    SetWindowPos(list_, nullptr, left, top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

void ItemListBox::setFont(HFONT font, int itemHeight) const {
    SendMessageW(list_, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    // For a fixed owner-drawn list, LB_SETITEMHEIGHT with row 0 sets the height of every row.
    SendMessageW(list_, LB_SETITEMHEIGHT, 0, itemHeight);
}

} // namespace kelvo
