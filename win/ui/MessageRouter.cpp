/*
 * Keeps a list of handlers for each kind of message, filled by the on* calls. route searches each
 * list in registration order, and the first match wins, so an earlier entry shadows a later one
 * for the same id. A typed message that no typed entry takes falls through to the raw list, which
 * is searched by message number. A false return leaves the message to the window's own handling.
 */
#include "win/ui/MessageRouter.h"

#include <windowsx.h>

namespace kelvo::ui {
namespace {

// A linear search that returns the address of the first matching handler, or a null pointer of
// that type. `entries.front()` sits only inside decltype and is never evaluated, so an empty list
// is fine.
template <typename Entries> auto findById(const Entries& entries, UINT_PTR id) {
    for (const auto& entry : entries)
        if (entry.id == id)
            return &entry.handler;
    // Casting nullptr to the handler-pointer type gives both returns one deduced type.
    return static_cast<decltype(&entries.front().handler)>(nullptr);
}

} // namespace

void MessageRouter::onCommand(int id, std::function<void()> handler) {
    // A code of -1 matches any notification code in routeCommand.
    commands_.push_back({id, -1, std::move(handler)});
}

void MessageRouter::onCommand(int id, int code, std::function<void()> handler) {
    commands_.push_back({id, code, std::move(handler)});
}

void MessageRouter::onNotify(int id, UINT code, std::function<LRESULT(const NMHDR&)> handler) {
    notifies_.push_back({id, code, std::move(handler)});
}

void MessageRouter::onTimer(UINT_PTR id, std::function<void()> handler) {
    timers_.push_back({id, std::move(handler)});
}

void MessageRouter::onDrawItem(int id, std::function<void(const DRAWITEMSTRUCT&)> handler) {
    // Control ids are widened to UINT_PTR so that draw and measure entries share ById with timers.
    drawItems_.push_back({static_cast<UINT_PTR>(id), std::move(handler)});
}

void MessageRouter::onMeasureItem(int id, std::function<void(MEASUREITEMSTRUCT&)> handler) {
    measureItems_.push_back({static_cast<UINT_PTR>(id), std::move(handler)});
}

void MessageRouter::onContextMenu(std::function<void(HWND, POINT)> handler) {
    contextMenu_ = std::move(handler);
}

void MessageRouter::onMessage(UINT msg, std::function<LRESULT(WPARAM, LPARAM)> handler) {
    if (msg != 0)
        raw_.push_back({msg, std::move(handler)});
}

bool MessageRouter::routeCommand(WPARAM wParam) const {
    // The low word is the id and the high word the code: wParam 0x00050064 gives id 100 and code
    // 5.
    const int id = LOWORD(wParam);
    const int code = HIWORD(wParam);
    for (const Command& command : commands_) {
        if (command.id == id && (command.code == -1 || command.code == code)) {
            command.handler();
            return true;
        }
    }
    return false;
}

bool MessageRouter::route(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) const {
    switch (msg) {
    case WM_COMMAND:
        if (!routeCommand(wParam))
            break;
        result = 0;
        return true;
    case WM_NOTIFY: {
        const auto& header = *reinterpret_cast<const NMHDR*>(lParam);
        for (const Notify& notify : notifies_) {
            // `idFrom` is narrowed to int to match the ids as registered.
            if (notify.id == static_cast<int>(header.idFrom) && notify.code == header.code) {
                result = notify.handler(header);
                return true;
            }
        }
        break;
    }
    case WM_TIMER:
        if (auto* handler = findById(timers_, wParam)) {
            (*handler)();
            result = 0;
            return true;
        }
        break;
    case WM_DRAWITEM: {
        const auto& item = *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        if (auto* handler = findById(drawItems_, item.CtlID)) {
            (*handler)(item);
            // TRUE tells the system the item was drawn.
            result = TRUE;
            return true;
        }
        break;
    }
    case WM_MEASUREITEM: {
        auto& item = *reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
        if (auto* handler = findById(measureItems_, item.CtlID)) {
            (*handler)(item);
            result = TRUE;
            return true;
        }
        break;
    }
    case WM_CONTEXTMENU:
        if (contextMenu_) {
            // wParam is the window clicked. GET_X_LPARAM sign-extends, so the keyboard's -1, -1
            // survives.
            contextMenu_(reinterpret_cast<HWND>(wParam),
                         {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
            result = 0;
            return true;
        }
        break;
    }
    // Raw handlers are reached both for unknown messages and for typed ones that no typed entry
    // took.
    for (const Raw& raw : raw_) {
        if (raw.msg == msg) {
            result = raw.handler(wParam, lParam);
            return true;
        }
    }
    return false;
}

} // namespace kelvo::ui
