/*
 * Connects the dialog manager's callbacks to a Dialog object and runs the three ways of showing
 * one. dialogProc binds the object to the window on WM_INITDIALOG through DWLP_USER. It then hands
 * each message to dispatch, which tries the MessageRouter first, then the IDOK/IDCANCEL default,
 * then handleMessage. runModal sets inDialogBox_ so that end() calls EndDialog. showModal instead
 * runs a nested message loop over a modeless dialog and keeps the thread's other windows disabled
 * until endModalLoop enables them again.
 */
#include "win/ui/Dialog.h"

#include "win/platform/UnexpectedError.h"
#include "win/ui/MessageLoop.h"

namespace kelvo::ui {
namespace {

// Messages whose answer is the dialog procedure's return value itself; every
// other answer goes through DWLP_MSGRESULT.
bool answersDirectly(UINT msg) {
    switch (msg) {
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC:
    case WM_COMPAREITEM:
    case WM_VKEYTOITEM:
    case WM_CHARTOITEM:
    case WM_QUERYDRAGICON:
    case WM_INITDIALOG:
        return true;
    }
    return false;
}

BOOL CALLBACK collectEnabledWindow(HWND window, LPARAM list) {
    // Only visible, enabled windows are collected, so windows that were already disabled are not
    // enabled again when the modal run ends.
    if (IsWindowVisible(window) && IsWindowEnabled(window))
        reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
    return TRUE;
}

// The thread's enabled, visible top-level windows but one: the windows a
// modal dialog holds off while it is shown.
std::vector<HWND> disableOtherWindows(HWND keep) {
    std::vector<HWND> windows;
    EnumThreadWindows(GetCurrentThreadId(), &collectEnabledWindow,
                      reinterpret_cast<LPARAM>(&windows));
    std::erase(windows, keep);
    for (HWND window : windows)
        EnableWindow(window, FALSE);
    return windows;
}

} // namespace

Dialog::~Dialog() {
    // A dialog inside runModal is destroyed by the system after EndDialog, so only a living
    // modeless dialog is destroyed here. Clearing DWLP_USER first keeps messages sent during
    // DestroyWindow from reaching an object that is being destroyed.
    if (hwnd_ && !inDialogBox_) {
        SetWindowLongPtrW(hwnd_, DWLP_USER, 0);
        unregisterModelessDialog(hwnd_);
        DestroyWindow(hwnd_);
    }
}

bool Dialog::registerDialogClass(const wchar_t* className, HICON icon) {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    wc.lpfnWndProc = DefDlgProcW;
    wc.cbWndExtra = DLGWINDOWEXTRA;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hIcon = icon;
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = className;
    // A second registration under the same name counts as success, so every dialog using the class
    // may call this.
    return RegisterClassExW(&wc) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

INT_PTR Dialog::runModal(HWND owner) {
    inDialogBox_ = true;
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    const LPARAM self = reinterpret_cast<LPARAM>(this);
    const INT_PTR result =
        source_.built
            ? DialogBoxIndirectParamW(instance, source_.built->data(), owner, &dialogProc, self)
            : DialogBoxParamW(instance, source_.resource, owner, &dialogProc, self);
    inDialogBox_ = false;
    hwnd_ = nullptr;
    return result;
}

bool Dialog::createModeless(HWND owner) {
    // A dialog that already exists is reused; this is also showModal's first step on every call.
    if (hwnd_)
        return true;
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    const LPARAM self = reinterpret_cast<LPARAM>(this);
    const HWND made =
        source_.built
            ? CreateDialogIndirectParamW(instance, source_.built->data(), owner, &dialogProc, self)
            : CreateDialogParamW(instance, source_.resource, owner, &dialogProc, self);
    if (!made)
        return false;
    registerModelessDialog(made);
    return true;
}

INT_PTR Dialog::showModal(HWND owner) {
    if (!createModeless(owner))
        return -1;
    // A second showModal while the loop runs, for example from a handler inside that loop, only
    // brings the dialog forward instead of nesting another loop.
    if (inModalLoop_) {
        SetForegroundWindow(hwnd_);
        return -1;
    }
    // IDCANCEL is the result when the loop ends without end(), for example when the window is
    // hidden from outside.
    modalResult_ = IDCANCEL;
    inModalLoop_ = true;
    disabledForModal_ = disableOtherWindows(hwnd_);
    ShowWindow(hwnd_, SW_SHOW);
    SetForegroundWindow(hwnd_);
    // The loop stops as soon as end() clears inModalLoop_ or the window is hidden by anything
    // else.
    runLoopWhile([this] { return inModalLoop_ && IsWindowVisible(hwnd_); });
    // Ended from outside the dialog (the window hidden, the loop told to quit).
    endModalLoop();
    return modalResult_;
}

void Dialog::endModalLoop() {
    if (!inModalLoop_)
        return;
    inModalLoop_ = false;
    // The other windows come back before this one goes, so the activation
    // falls back on them rather than on another program.
    for (HWND window : disabledForModal_)
        if (IsWindow(window))
            EnableWindow(window, TRUE);
    disabledForModal_.clear();
}

void Dialog::end(INT_PTR result) {
    if (!hwnd_)
        return;
    if (inDialogBox_) {
        EndDialog(hwnd_, result);
        return;
    }
    // The code is kept for showModal to return. The other windows are enabled before the hide, so
    // they can take the activation.
    modalResult_ = result;
    endModalLoop();
    ShowWindow(hwnd_, SW_HIDE);
}

INT_PTR Dialog::handleMessage(UINT, WPARAM, LPARAM) {
    return FALSE;
}

INT_PTR Dialog::dispatch(UINT msg, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    if (routes_.route(msg, wParam, lParam, result)) {
        if (answersDirectly(msg))
            return static_cast<INT_PTR>(result);
        // TRUE tells the dialog manager that the message was handled and that its answer is in
        // DWLP_MSGRESULT.
        SetWindowLongPtrW(hwnd_, DWLP_MSGRESULT, result);
        return TRUE;
    }
    // The dialog manager sends Enter and Escape as IDOK and IDCANCEL with notification code 0,
    // which is BN_CLICKED. Keys and buttons therefore both end the dialog here, with that id as
    // the result.
    if (msg == WM_COMMAND && HIWORD(wParam) == BN_CLICKED &&
        (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL)) {
        end(LOWORD(wParam));
        return TRUE;
    }
    return handleMessage(msg, wParam, lParam);
}

INT_PTR CALLBACK Dialog::dialogProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    Dialog* self = nullptr;
    if (msg == WM_INITDIALOG) {
        self = reinterpret_cast<Dialog*>(lParam);
        self->hwnd_ = hwnd;
        SetWindowLongPtrW(hwnd, DWLP_USER, lParam);
    } else {
        self = reinterpret_cast<Dialog*>(GetWindowLongPtrW(hwnd, DWLP_USER));
    }
    // Messages that arrive before WM_INITDIALOG, or after WM_NCDESTROY has cleared the pointer,
    // find no object and get the default handling.
    if (!self)
        return FALSE;
    INT_PTR answer = FALSE;
    try {
        if (msg == WM_INITDIALOG) {
            self->onInitDialog();
            answer = TRUE; // the dialog manager puts the focus on the first control
        } else {
            answer = self->dispatch(msg, wParam, lParam);
        }
    } catch (...) {
        // Nothing may unwind into the dialog manager.
        win::swallowUnexpectedError("dialog procedure");
        answer = FALSE;
    }
    // WM_NCDESTROY is the window's last message. The object drops its handle so that visible() and
    // the destructor no longer use a destroyed window.
    if (msg == WM_NCDESTROY) {
        unregisterModelessDialog(hwnd);
        SetWindowLongPtrW(hwnd, DWLP_USER, 0);
        self->hwnd_ = nullptr;
    }
    return answer;
}

void centreOnPointerMonitor(HWND window) {
    POINT pointer{};
    GetCursorPos(&pointer);
    MONITORINFO monitor{};
    monitor.cbSize = sizeof(monitor);
    if (!GetMonitorInfoW(MonitorFromPoint(pointer, MONITOR_DEFAULTTONEAREST), &monitor))
        return;
    RECT bounds{};
    GetWindowRect(window, &bounds);
    const RECT& screen = monitor.rcMonitor;
    const LONG width = bounds.right - bounds.left, height = bounds.bottom - bounds.top;
    // Only the vertical offset is clamped at 0, so a window taller than the monitor keeps its
    // caption on screen. For example, a window 1200 pixels tall on a 1080-pixel monitor gives -60,
    // which becomes 0.
    const LONG top = (screen.bottom - screen.top - height) / 2;
    SetWindowPos(window, nullptr, screen.left + (screen.right - screen.left - width) / 2,
                 screen.top + (top > 0 ? top : 0), 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

RECT rectInParent(HWND parent, HWND child) {
    RECT r{};
    GetWindowRect(child, &r);
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

void placeControl(HWND control, int left, int top, int width, int height) {
    SetWindowPos(control, nullptr, left, top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

} // namespace kelvo::ui
