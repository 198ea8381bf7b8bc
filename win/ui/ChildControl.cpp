/*
 * Creates the program's own child windows through the Window base and wraps the calls that move,
 * show and measure them. createChild must succeed before any other method is called, because each
 * of them acts on hwnd().
 */
#include "win/ui/ChildControl.h"

namespace kelvo::ui {

bool ChildControl::createChild(const wchar_t* className, HWND parent, int id) {
    if (!registerClass({.className = className}))
        return false;
    WindowCreateArgs args;
    args.className = className;
    args.style = WS_CHILD | WS_CLIPSIBLINGS;
    args.owner = parent;
    if (!create(args))
        return false;
    // The id lets the parent tell this control's notifications apart from its siblings', and lets
    // GetDlgItem find the control.
    SetWindowLongPtrW(hwnd(), GWLP_ID, id);
    return true;
}

void ChildControl::setBounds(int left, int top, int width, int height) {
    SetWindowPos(hwnd(), nullptr, left, top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

void ChildControl::setVisible(bool visible) {
    // SW_SHOWNA shows the control without activating it, so the focus stays where it was.
    ShowWindow(hwnd(), visible ? SW_SHOWNA : SW_HIDE);
}

bool ChildControl::visible() const {
    return IsWindowVisible(hwnd()) != FALSE;
}

RECT ChildControl::bounds() const {
    RECT r{};
    GetWindowRect(hwnd(), &r);
    // GetWindowRect gives screen coordinates. Mapping the two corners as a pair of POINTs turns
    // them into the parent's client coordinates.
    MapWindowPoints(nullptr, GetParent(hwnd()), reinterpret_cast<POINT*>(&r), 2);
    return r;
}

HBRUSH ChildControl::parentBackground(HDC dc) const {
    // Asks the parent for the brush it would give a static control. A parent that does not answer
    // yields 0, and the button-face brush is used instead.
    auto brush = reinterpret_cast<HBRUSH>(SendMessageW(GetParent(hwnd()), WM_CTLCOLORSTATIC,
                                                       reinterpret_cast<WPARAM>(dc),
                                                       reinterpret_cast<LPARAM>(hwnd())));
    return brush ? brush : GetSysColorBrush(COLOR_BTNFACE);
}

} // namespace kelvo::ui
