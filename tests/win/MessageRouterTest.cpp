/*
 * Checks that a Window's router hands commands, notifications, timers, owner-draw and measure
 * requests, context menus and a registered message to typed handlers, and that whatever no handler
 * takes reaches the subclass's handleMessage. RoutedWindow appends a line to seen from each
 * handler, and its handleMessage adds raw lines only for WM_COMMAND and WM_TIMER. The test sends
 * each message with SendMessageW, which waits for the handler, so seen lists them in send order.
 * Values returned by handlers come back as SendMessageW results.
 */
#include "win/ui/Window.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kelvo::ui {
namespace {

// A window whose typed handlers write what reached them; the raw handler
// notes what the router left.
class RoutedWindow : public Window {
  public:
    std::vector<std::string> seen;
    UINT registered = RegisterWindowMessageW(L"KelvoRouterTestMessage");

    RoutedWindow() {
        routes().onCommand(10, [this] { seen.push_back("command 10"); });
        // This route takes only BN_DOUBLECLICKED from id 11, so a click on 11 falls through, while
        // id 10's route accepts any notification code.
        routes().onCommand(11, BN_DOUBLECLICKED, [this] { seen.push_back("double click 11"); });
        routes().onNotify(12, NM_CLICK, [this](const NMHDR& header) -> LRESULT {
            seen.push_back("notify " + std::to_string(header.idFrom));
            return 7;
        });
        routes().onTimer(13, [this] { seen.push_back("timer 13"); });
        routes().onDrawItem(14, [this](const DRAWITEMSTRUCT& item) {
            seen.push_back("draw " + std::to_string(item.itemID));
        });
        routes().onMeasureItem(14, [](MEASUREITEMSTRUCT& item) { item.itemHeight = 21; });
        routes().onContextMenu([this](HWND, POINT at) {
            seen.push_back("menu " + std::to_string(at.x) + "," + std::to_string(at.y));
        });
        routes().onMessage(registered, [this](WPARAM wParam, LPARAM) -> LRESULT {
            seen.push_back("registered " + std::to_string(wParam));
            return 99;
        });
    }

  protected:
    // Reached only by messages the router left, so the raw lines show exactly which sends found no
    // handler.
    LRESULT handleMessage(UINT msg, WPARAM wParam, LPARAM lParam) override {
        if (msg == WM_COMMAND)
            seen.push_back("raw command " + std::to_string(LOWORD(wParam)));
        if (msg == WM_TIMER)
            seen.push_back("raw timer " + std::to_string(wParam));
        return defaultHandling(msg, wParam, lParam);
    }
};

class MessageRouting : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(Window::registerClass({.className = L"KelvoRoutedWindow"}));
        ASSERT_TRUE(window.create({.className = L"KelvoRoutedWindow", .title = L"routed"}));
    }
    LRESULT send(UINT msg, WPARAM wParam, LPARAM lParam) {
        return SendMessageW(window.hwnd(), msg, wParam, lParam);
    }
    RoutedWindow window;
};

TEST_F(MessageRouting, EachKindReachesItsHandlerAndTheRestFallsToTheRawHandler) {
    send(WM_COMMAND, MAKEWPARAM(10, 0), 0);             // a menu command
    send(WM_COMMAND, MAKEWPARAM(10, BN_CLICKED), 0);    // any code of id 10
    send(WM_COMMAND, MAKEWPARAM(11, BN_DOUBLECLICKED), 0);
    send(WM_COMMAND, MAKEWPARAM(11, BN_CLICKED), 0);    // not the routed code
    send(WM_COMMAND, MAKEWPARAM(20, 0), 0);             // no handler
    // The header's idFrom 12 and code NM_CLICK select the route, and the handler's 7 is what
    // WM_NOTIFY returns.
    NMHDR header{window.hwnd(), 12, static_cast<UINT>(NM_CLICK)};
    EXPECT_EQ(send(WM_NOTIFY, 12, reinterpret_cast<LPARAM>(&header)), 7);
    send(WM_TIMER, 13, 0);
    send(WM_TIMER, 30, 0);
    DRAWITEMSTRUCT draw{};
    draw.CtlID = 14;
    draw.itemID = 3;
    // A handled WM_DRAWITEM answers TRUE; the item id 3 is read from the structure.
    EXPECT_EQ(send(WM_DRAWITEM, 14, reinterpret_cast<LPARAM>(&draw)), TRUE);
    MEASUREITEMSTRUCT measure{};
    measure.CtlID = 14;
    send(WM_MEASUREITEM, 14, reinterpret_cast<LPARAM>(&measure));
    EXPECT_EQ(measure.itemHeight, 21u);
    // The point travels in lParam: low word x 40, high word y 50.
    send(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(window.hwnd()), MAKELPARAM(40, 50));
    EXPECT_EQ(send(window.registered, 5, 0), 99);

    // Both sends to id 10 reach its route; id 11 with BN_CLICKED, id 20 and timer 30 have no route
    // and show only as raw lines.
    const std::vector<std::string> expected = {
        "command 10", "command 10",   "double click 11", "raw command 11", "raw command 20",
        "notify 12",  "timer 13",     "raw timer 30",    "draw 3",         "menu 40,50",
        "registered 5"};
    EXPECT_EQ(window.seen, expected);
}

} // namespace
} // namespace kelvo::ui
