/*
 * Paints one picture, either an owned bitmap with one colour keyed out or a borrowed icon,
 * stretched to the client area over the parent's background. It also turns raw mouse messages into
 * MouseEvent calls on onMouse. Each setter drops the other picture and invalidates the control, so
 * the next paint shows the change.
 */
#include "win/ui/ImageControl.h"

#include "win/ui/DeviceContexts.h"

#include <windowsx.h>

namespace kelvo::ui {

bool ImageControl::create(HWND parent, int id) {
    return createChild(kClassName, parent, id);
}

void ImageControl::setBitmap(HBITMAP bitmap, std::uint32_t transparent) {
    // The icon is dropped so that only the bitmap shows.
    icon_ = nullptr;
    bitmap_.reset(bitmap);
    transparent_ = transparent;
    InvalidateRect(hwnd(), nullptr, TRUE);
}

void ImageControl::setIcon(HICON icon) {
    // The owned bitmap is given up, so the icon is drawn.
    bitmap_.reset();
    icon_ = icon;
    InvalidateRect(hwnd(), nullptr, TRUE);
}

void ImageControl::clear() {
    bitmap_.reset();
    icon_ = nullptr;
    InvalidateRect(hwnd(), nullptr, TRUE);
}

void ImageControl::paint() {
    PaintDC paint(hwnd());
    const HDC dc = paint.get();
    RECT client{};
    GetClientRect(hwnd(), &client);
    // The parent's colour shows through: it is the window's transparency key.
    FillRect(dc, &client, parentBackground(dc));
    if (bitmap_) {
        BITMAP info{};
        GetObjectW(bitmap_.get(), sizeof(info), &info);
        MemoryDC memory(dc);
        win::ScopedSelectObject select(memory.get(), bitmap_.get());
        // The whole bitmap is stretched to the client size. A 16x16 bitmap in a 32x32 control
        // doubles each pixel. Pixels equal to `transparent_` are skipped, so the parent fill shows
        // there.
        TransparentBlt(dc, 0, 0, client.right, client.bottom, memory.get(), 0, 0, info.bmWidth,
                       info.bmHeight, transparent_);
    } else if (icon_) {
        // Passing the client width and height scales the icon to fill the control.
        DrawIconEx(dc, 0, 0, icon_, client.right, client.bottom, 0, nullptr, DI_NORMAL);
    }
}

void ImageControl::notify(MouseAction action, MouseButton button, WPARAM keys, LPARAM at) {
    // With no handler set, the event is dropped.
    if (onMouse)
        onMouse({action, button, GET_X_LPARAM(at), GET_Y_LPARAM(at), keys});
}

LRESULT ImageControl::handleMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_PAINT:
        paint();
        return 0;
    case WM_ERASEBKGND:
        // Reporting the background as erased leaves the only fill to paint, which covers the whole
        // client area.
        return 1;
    case WM_MOUSEMOVE:
        // The first move after entering asks for WM_MOUSELEAVE and sends Enter before Move. If
        // tracking fails, `tracking_` stays false and Enter repeats on the next move.
        if (!tracking_) {
            TRACKMOUSEEVENT track{sizeof(track), TME_LEAVE, hwnd(), 0};
            tracking_ = TrackMouseEvent(&track) != FALSE;
            notify(MouseAction::Enter, MouseButton::None, wParam, lParam);
        }
        notify(MouseAction::Move, MouseButton::None, wParam, lParam);
        return 0;
    case WM_LBUTTONDOWN:
        // Like a picture control of a form library, the control keeps the mouse
        // while the button is held, so a drag that leaves it is still seen.
        SetCapture(hwnd());
        notify(MouseAction::Down, MouseButton::Left, wParam, lParam);
        return 0;
    case WM_RBUTTONDOWN:
        notify(MouseAction::Down, MouseButton::Right, wParam, lParam);
        return 0;
    case WM_MBUTTONDOWN:
        notify(MouseAction::Down, MouseButton::Middle, wParam, lParam);
        return 0;
    case WM_LBUTTONUP:
        // Capture is released only if this control holds it, so another window's capture stays.
        if (GetCapture() == hwnd())
            ReleaseCapture();
        notify(MouseAction::Up, MouseButton::Left, wParam, lParam);
        return 0;
    case WM_RBUTTONUP:
        notify(MouseAction::Up, MouseButton::Right, wParam, lParam);
        return 0;
    case WM_MBUTTONUP:
        notify(MouseAction::Up, MouseButton::Middle, wParam, lParam);
        return 0;
    case WM_MOUSELEAVE:
        tracking_ = false;
        // A leave carries no position, so x and y arrive as 0.
        notify(MouseAction::Leave, MouseButton::None, 0, 0);
        return 0;
    }
    return defaultHandling(msg, wParam, lParam);
}

} // namespace kelvo::ui
