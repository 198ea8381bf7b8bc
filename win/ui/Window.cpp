/*
 * Binds each window handle to its Window object through GWLP_USERDATA. create passes `this` as the
 * creation parameter, windowProc stores it on WM_NCCREATE and clears it on WM_NCDESTROY, and the
 * destructor clears it before destroying a window still alive.
 */
#include "win/ui/Window.h"

#include "win/platform/UnexpectedError.h"

namespace kelvo::ui {

Window::~Window() {
    if (hwnd_) {
        // Cleared first so the messages sent during DestroyWindow go to DefWindowProcW instead of
        // an object already being destroyed.
        SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
        DestroyWindow(hwnd_);
    }
}

bool Window::registerClass(const WindowClassArgs& args) {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    wc.style = args.style;
    wc.lpfnWndProc = &Window::windowProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hIcon = args.icon;
    wc.hIconSm = args.smallIcon;
    wc.hCursor = args.cursor ? args.cursor : LoadCursorW(nullptr, IDC_ARROW);
    wc.hbrBackground = args.background;
    wc.lpszClassName = args.className;
    // A class registered earlier under the same name counts as success, so registering twice still
    // returns true.
    return RegisterClassExW(&wc) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

bool Window::create(const WindowCreateArgs& args) {
    HWND hwnd = CreateWindowExW(args.exStyle, args.className, args.title.c_str(), args.style,
                                args.x, args.y, args.width, args.height, args.owner, nullptr,
                                GetModuleHandleW(nullptr), this);
    // hwnd_ is set by windowProc during creation, not here.
    return hwnd != nullptr;
}

LRESULT Window::handleMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
    return defaultHandling(msg, wParam, lParam);
}

LRESULT Window::defaultHandling(UINT msg, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcW(hwnd_, msg, wParam, lParam);
}

LRESULT CALLBACK Window::windowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    Window* self = nullptr;
    if (msg == WM_NCCREATE) {
        auto* cs = reinterpret_cast<CREATESTRUCTW*>(lParam);
        self = static_cast<Window*>(cs->lpCreateParams);
        self->hwnd_ = hwnd;
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    } else {
        self = reinterpret_cast<Window*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    }
    // Messages sent before WM_NCCREATE find no object and get default handling.
    if (!self)
        return DefWindowProcW(hwnd, msg, wParam, lParam);

    LRESULT result = 0;
    try {
        if (!self->routes_.route(msg, wParam, lParam, result))
            result = self->handleMessage(msg, wParam, lParam);
    } catch (...) {
        // Nothing may unwind into the system's dispatcher.
        win::swallowUnexpectedError("window procedure");
        result = DefWindowProcW(hwnd, msg, wParam, lParam);
    }
    // WM_NCDESTROY is the last message, so the object forgets the handle and its destructor will
    // not destroy it again.
    if (msg == WM_NCDESTROY) {
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
        self->hwnd_ = nullptr;
    }
    return result;
}

} // namespace kelvo::ui
