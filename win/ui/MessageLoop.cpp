/*
 * Holds the thread's modeless dialog list and key filter as function-local statics, and sends
 * every message the loops pull through dispatchMessage. There it goes first to the key filter,
 * then to the dialog manager of the registered dialog that owns the target window, and only then
 * to TranslateMessage and DispatchMessageW. The nested loops and waits put any WM_QUIT they meet
 * back, so the outer main loop still ends.
 */
#include "win/ui/MessageLoop.h"

#include "win/platform/UnexpectedError.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace kelvo::ui {
namespace {

bool quitRequested() {
    MSG msg;
    // PM_NOREMOVE and the WM_QUIT-only range look for a quit without taking it from the queue.
    return PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_NOREMOVE) != FALSE;
}

// A handful at most, so a vector searched in order is the cheapest set.
std::vector<HWND>& modelessDialogs() {
    static std::vector<HWND> dialogs;
    return dialogs;
}

KeyFilter& keyFilter() {
    static KeyFilter filter;
    return filter;
}

bool keyboardMessage(const MSG& msg) {
    return msg.message >= WM_KEYFIRST && msg.message <= WM_KEYLAST;
}

bool takenByKeyFilter(const MSG& msg) {
    if (!keyboardMessage(msg) || !keyFilter())
        return false;
    // A copy: the filter may remove itself while it runs.
    const KeyFilter filter = keyFilter();
    try {
        return filter(msg);
    } catch (...) {
        win::swallowUnexpectedError("key filter");
        return false;
    }
}

bool takenByDialog(MSG& msg) {
    if (!keyboardMessage(msg))
        return false; // the dialog manager only translates keyboard input
    // The root window is used so that a key aimed at a dialog's child control finds the dialog.
    const HWND root = GetAncestor(msg.hwnd, GA_ROOT);
    const auto& dialogs = modelessDialogs();
    if (!root || std::find(dialogs.begin(), dialogs.end(), root) == dialogs.end())
        return false;
    return IsDialogMessageW(root, &msg) != FALSE;
}

} // namespace

void registerModelessDialog(HWND dialog) {
    auto& dialogs = modelessDialogs();
    // Registering twice keeps one entry.
    if (std::find(dialogs.begin(), dialogs.end(), dialog) == dialogs.end())
        dialogs.push_back(dialog);
}

void unregisterModelessDialog(HWND dialog) {
    std::erase(modelessDialogs(), dialog);
}

void setKeyFilter(KeyFilter filter) {
    keyFilter() = std::move(filter);
}

void dispatchMessage(MSG& msg) {
    if (takenByKeyFilter(msg) || takenByDialog(msg))
        return;
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
}

void processPendingMessages() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            // The quit is posted again with its code. Returning at once matters, because the next
            // peek would take the re-posted quit again and loop forever.
            PostQuitMessage(static_cast<int>(msg.wParam));
            return;
        }
        dispatchMessage(msg);
    }
}

int runMessageLoop() {
    MSG msg;
    // GetMessageW returns 0 for WM_QUIT and -1 on error, and both end the loop. After WM_QUIT,
    // wParam is the quit code.
    while (GetMessageW(&msg, nullptr, 0, 0) > 0)
        dispatchMessage(msg);
    return static_cast<int>(msg.wParam);
}

bool runLoopWhile(const std::function<bool()>& condition) {
    MSG msg;
    while (condition()) {
        const BOOL got = GetMessageW(&msg, nullptr, 0, 0);
        // A return of 0 means WM_QUIT was taken, so it is put back for the outer loop.
        if (got == 0) {
            PostQuitMessage(static_cast<int>(msg.wParam));
            return false;
        }
        // An error ends the loop without posting anything.
        if (got < 0)
            return false;
        dispatchMessage(msg);
    }
    return true;
}

void waitAnswering(DWORD milliseconds) {
    const DWORD start = GetTickCount();
    for (;;) {
        processPendingMessages();
        // Unsigned subtraction stays right across a wrap of the tick count: a start of 0xFFFFFF00
        // and a current tick of 0x100 give 0x200.
        const DWORD elapsed = GetTickCount() - start;
        if (elapsed >= milliseconds || quitRequested())
            return;
        // This sleeps until input arrives or the remaining time runs out, then loops to drain and
        // re-check.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, milliseconds - elapsed, QS_ALLINPUT);
    }
}

bool waitAnsweringUntil(const std::function<bool()>& done, DWORD pollMs) {
    while (!done()) {
        processPendingMessages();
        if (quitRequested())
            return false;
        // Handlers run while draining may have made `done` true, so it is checked again before
        // sleeping.
        if (done())
            return true;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, pollMs, QS_ALLINPUT);
    }
    return true;
}

} // namespace kelvo::ui
