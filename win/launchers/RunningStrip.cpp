/*
 * Implements the icon strip of running applications. create registers the class and makes a popup
 * owned by the launcher that never takes activation. append gives each key its own ImageControl
 * and passes that control's mouse events on through onIconMouse. removeAt destroys the control and
 * erases its entry, so a position always indexes the current order. place applies a StripLayout,
 * and sizeIcon and iconWidth serve the hover growth.
 */
#include "win/launchers/RunningStrip.h"

#include "win/launchers/LauncherControls.h"

#include <string>

namespace kelvo {

// Fails without creating a window when class registration fails. The title is the launcher number
// in decimal, so launcher 3 gets "3".
bool RunningStrip::create(HWND launcher, int launcherNo) {
    if (!registerClass({.className = kClassName}))
        return false;
    ui::WindowCreateArgs args;
    args.className = kClassName;
    args.title = std::to_wstring(launcherNo);
    args.style = WS_POPUP | WS_CLIPCHILDREN;
    // A click on an icon must leave the foreground where it is: the icon
    // minimises the application in front, which it could not tell otherwise.
    args.exStyle = WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE;
    // The strip starts as one strip cell square; place later gives it its real size from the
    // layout.
    args.width = kStripCell;
    args.height = kStripCell;
    args.owner = launcher;
    return ui::Window::create(args);
}

void RunningStrip::setBackground(std::uint32_t color) {
    // reset replaces the previous brush. A repaint is asked for only once the window exists, so a
    // call before create just keeps the colour.
    background_.reset(CreateSolidBrush(colorRef(color)));
    if (hwnd())
        InvalidateRect(hwnd(), nullptr, TRUE);
}

int RunningStrip::positionOf(ItemKey key) const {
    for (std::size_t p = 0; p < entries_.size(); ++p)
        if (entries_[p].key.names(key))
            return static_cast<int>(p);
    return -1;
}

void RunningStrip::append(ItemKey key, win::UniqueIcon icon) {
    auto control = std::make_unique<ui::ImageControl>();
    if (!control->create(hwnd(), 0))
        return;
    control->setIcon(icon.get());
    // The lambda captures the key rather than a position, so events still name the right item
    // after earlier icons are removed and positions shift.
    control->onMouse = [this, key](const ui::MouseEvent& event) {
        if (onIconMouse)
            onIconMouse(key, event);
    };
    entries_.push_back({key, std::move(icon), std::move(control)});
}

void RunningStrip::removeAt(int position) {
    if (position < 0 || position >= iconCount())
        return;
    // Out-of-range positions, including -1 from positionOf, do nothing. The child window is
    // destroyed before its entry is erased.
    DestroyWindow(entries_[static_cast<std::size_t>(position)].control->hwnd());
    entries_.erase(entries_.begin() + position);
}

void RunningStrip::place(const StripLayout& layout) {
    iconPlaces_ = layout.icons;
    for (std::size_t p = 0; p < entries_.size(); ++p) {
        // Entries beyond the layout's slots are moved to (0,0) and hidden. With 5 places and 7
        // entries, entries 5 and 6 are out of sight.
        const Point at = p < iconPlaces_.size() ? iconPlaces_[p] : Point{};
        entries_[p].control->setBounds(at.x, at.y, kIconSize, kIconSize);
        entries_[p].control->setVisible(p < iconPlaces_.size());
    }
    const Box& s = layout.strip;
    // SWP_NOACTIVATE keeps the foreground where it is, as the extended style does for clicks.
    SetWindowPos(hwnd(), nullptr, s.left, s.top, s.width, s.height, SWP_NOZORDER | SWP_NOACTIVATE);
}

void RunningStrip::setShown(bool shown) {
    // ShowWindow is skipped when the visibility already matches.
    if (shown == this->shown())
        return;
    ShowWindow(hwnd(), shown ? SW_SHOWNOACTIVATE : SW_HIDE);
}

RECT RunningStrip::screenRect() const {
    RECT r{};
    GetWindowRect(hwnd(), &r);
    return r;
}

void RunningStrip::sizeIcon(int position, int size) {
    if (position < 0 || position >= iconCount())
        return;
    // The top-left corner stays, so the icon grows right and down. Bounds at left 40, top 0 with
    // size 40 become 40,0 to 80,40.
    const RECT r = entries_[static_cast<std::size_t>(position)].control->bounds();
    entries_[static_cast<std::size_t>(position)].control->setBounds(r.left, r.top, size, size);
    InvalidateRect(entries_[static_cast<std::size_t>(position)].control->hwnd(), nullptr, TRUE);
}

int RunningStrip::iconWidth(int position) const {
    // An out-of-range position reports the base size 32, so a caller comparing against kIconSize
    // sees no growth.
    if (position < 0 || position >= iconCount())
        return kIconSize;
    return rectWidth(entries_[static_cast<std::size_t>(position)].control->bounds());
}

RECT RunningStrip::iconScreenRect(int position) const {
    RECT r{};
    // An out-of-range position yields an all-zero rect, which contains no point.
    if (position >= 0 && position < iconCount())
        GetWindowRect(entries_[static_cast<std::size_t>(position)].control->hwnd(), &r);
    return r;
}

LRESULT RunningStrip::handleMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_MOUSEACTIVATE:
        return MA_NOACTIVATE;
    case WM_ERASEBKGND: {
        RECT client{};
        GetClientRect(hwnd(), &client);
        // Fills the client area with the set brush, or with the button-face colour before
        // setBackground. Returning 1 marks the background as erased.
        FillRect(reinterpret_cast<HDC>(wParam), &client,
                 background_ ? background_.get() : GetSysColorBrush(COLOR_BTNFACE));
        return 1;
    }
    case WM_CTLCOLORSTATIC: // the icons are drawn on the strip's colour
        // Without a brush the icons fall through to default handling.
        if (background_)
            return reinterpret_cast<LRESULT>(background_.get());
        break;
    }
    return defaultHandling(msg, wParam, lParam);
}

} // namespace kelvo
