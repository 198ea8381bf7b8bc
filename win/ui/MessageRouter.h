#pragma once
// Typed routing of window messages to handlers: commands by id (and by
// notification code), notifications by id and code, timers by id, owner-draw
// requests by control id, the context menu, and any other message by number,
// the ones registered at run time included. A window or dialog fills its
// router once, when it is created; what the router does not take goes to the
// window's raw handler.
#include <windows.h>

#include <functional>
#include <vector>

namespace kelvo::ui {

class MessageRouter {
  public:
    // WM_COMMAND from a menu, an accelerator or a control, whatever its code.
    void onCommand(int id, std::function<void()> handler);
    // WM_COMMAND of one notification code from a control (BN_CLICKED, LBN_DBLCLK).
    void onCommand(int id, int code, std::function<void()> handler);
    // WM_NOTIFY; the handler's answer is the message's result.
    void onNotify(int id, UINT code, std::function<LRESULT(const NMHDR&)> handler);
    void onTimer(UINT_PTR id, std::function<void()> handler);
    void onDrawItem(int id, std::function<void(const DRAWITEMSTRUCT&)> handler);
    void onMeasureItem(int id, std::function<void(MEASUREITEMSTRUCT&)> handler);
    // WM_CONTEXTMENU: the window clicked and the point in screen coordinates
    // (-1, -1 when the menu key asked for it).
    void onContextMenu(std::function<void(HWND, POINT)> handler);
    // Any other message; a number of 0 (a registration that failed) is ignored.
    void onMessage(UINT msg, std::function<LRESULT(WPARAM, LPARAM)> handler);

    // True when a handler took the message; `result` then holds its answer.
    bool route(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) const;

  private:
    struct Command {
        int id;
        int code; // -1: any code
        std::function<void()> handler;
    };
    struct Notify {
        int id;
        UINT code;
        std::function<LRESULT(const NMHDR&)> handler;
    };
    template <typename Handler> struct ById {
        UINT_PTR id;
        Handler handler;
    };
    struct Raw {
        UINT msg;
        std::function<LRESULT(WPARAM, LPARAM)> handler;
    };

    bool routeCommand(WPARAM wParam) const;

    std::vector<Command> commands_;
    std::vector<Notify> notifies_;
    std::vector<ById<std::function<void()>>> timers_;
    std::vector<ById<std::function<void(const DRAWITEMSTRUCT&)>>> drawItems_;
    std::vector<ById<std::function<void(MEASUREITEMSTRUCT&)>>> measureItems_;
    std::function<void(HWND, POINT)> contextMenu_;
    std::vector<Raw> raw_;
};

} // namespace kelvo::ui
