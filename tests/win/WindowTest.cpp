/*
 * Checks the Window base class through ProbeWindow. Its handleMessage override records WM_CREATE,
 * answers kPing with 42 and throws on kThrow. Each test registers the class, creates a window and
 * sends messages synchronously with SendMessageW, so the effects are visible as soon as the call
 * returns.
 */
#include "win/ui/Window.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace kelvo::ui {
namespace {

// Taken from the WM_APP range so they cannot clash with system messages.
constexpr UINT kPing = WM_APP + 10;
constexpr UINT kThrow = WM_APP + 11;

class ProbeWindow : public Window {
  public:
    int pings = 0;
    bool sawCreate = false;

  protected:
    LRESULT handleMessage(UINT msg, WPARAM wParam, LPARAM lParam) override {
        switch (msg) {
        case WM_CREATE:
            sawCreate = true; // the object is reachable from the very first messages
            return 0;
        case kPing:
            ++pings;
            return 42;
        case kThrow:
            throw std::runtime_error("handler failed");
        }
        return defaultHandling(msg, wParam, lParam);
    }
};

TEST(Window, MessagesReachTheObjectFromCreationOn) {
    ASSERT_TRUE(Window::registerClass({.className = L"KelvoProbeWindow"}));
    // A second registration of the same class name must also report success.
    ASSERT_TRUE(Window::registerClass({.className = L"KelvoProbeWindow"})); // again: fine
    ProbeWindow window;
    ASSERT_TRUE(window.create({.className = L"KelvoProbeWindow", .title = L"probe"}));
    // CreateWindowEx sends WM_CREATE before returning, so this shows the object was already bound
    // to the handle then.
    EXPECT_TRUE(window.sawCreate);
    // SendMessageW hands back whatever handleMessage returned.
    EXPECT_EQ(SendMessageW(window.hwnd(), kPing, 0, 0), 42);
    EXPECT_EQ(window.pings, 1);
}

TEST(Window, AnExceptionInAHandlerDoesNotLeaveTheWindowProcedure) {
    ASSERT_TRUE(Window::registerClass({.className = L"KelvoProbeWindow"}));
    ProbeWindow window;
    ASSERT_TRUE(window.create({.className = L"KelvoProbeWindow", .title = L"probe"}));
    // The result is ignored. The test only needs the throw not to escape, and the window to keep
    // answering afterwards.
    SendMessageW(window.hwnd(), kThrow, 0, 0);
    EXPECT_EQ(SendMessageW(window.hwnd(), kPing, 0, 0), 42); // still serving messages
}

TEST(Window, DestroyingTheObjectDestroysItsWindow) {
    ASSERT_TRUE(Window::registerClass({.className = L"KelvoProbeWindow"}));
    HWND hwnd = nullptr;
    {
        ProbeWindow window;
        ASSERT_TRUE(window.create({.className = L"KelvoProbeWindow", .title = L"probe"}));
        hwnd = window.hwnd();
        EXPECT_TRUE(IsWindow(hwnd));
    }
    // The handle is no longer a window once the ProbeWindow destructor has run.
    EXPECT_FALSE(IsWindow(hwnd));
}

} // namespace
} // namespace kelvo::ui
