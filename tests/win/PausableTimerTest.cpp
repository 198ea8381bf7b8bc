/*
 * Tests PausableTimer on a window whose timer 1 counts ticks. pause returns a guard that stops the
 * timer while it lives and restarts it when it ends, whether the scope is left normally, by an
 * exception or after the guard was moved. Nested pauses restart only when the last one ends, and
 * stop wins over any pause. ticksAgain pumps messages to confirm the system timer really fires
 * again.
 */
#include "win/ui/MessageLoop.h"
#include "win/ui/PausableTimer.h"
#include "win/ui/Window.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace kelvo::ui {
namespace {

class TickingWindow : public Window {
  public:
    int ticks = 0;
    // The id 1 must match the onTimer route in the constructor for ticks to be counted.
    PausableTimer timer{1, 10};
    TickingWindow() { routes().onTimer(1, [this] { ++ticks; }); }
};

class PausableTimerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(Window::registerClass({.className = L"KelvoTickingWindow"}));
        ASSERT_TRUE(window.create({.className = L"KelvoTickingWindow", .title = L"ticking"}));
        window.timer.start(window.hwnd());
    }
    // True when a tick arrives within a generous time.
    bool ticksAgain() {
        const int before = window.ticks;
        const DWORD start = GetTickCount();
        // The unsigned tick difference stays correct across wraparound; the result is true only
        // when a tick arrived, not when the 10-second limit ended the wait.
        return waitAnsweringUntil([&] {
                   return window.ticks > before || GetTickCount() - start > 10000;
               }) &&
               window.ticks > before;
    }
    TickingWindow window;
};

TEST_F(PausableTimerTest, AnExceptionInsideAPauseLeavesTheTimerRunning) {
    try {
        auto pause = window.timer.pause();
        EXPECT_FALSE(window.timer.running());
        throw std::runtime_error("a step of the tick failed");
    } catch (const std::runtime_error&) {
    }
    EXPECT_TRUE(window.timer.running());
    EXPECT_TRUE(ticksAgain());
}

TEST_F(PausableTimerTest, NestedPausesHoldTheTimerUntilTheLastEnds) {
    {
        auto outer = window.timer.pause();
        {
            auto inner = window.timer.pause();
        }
        EXPECT_FALSE(window.timer.running()) << "the inner pause must not restart the timer";
        // A pause may be handed on, as one started in one handler and ended in another.
        PausableTimer::Pause handedOn = std::move(outer);
        EXPECT_FALSE(window.timer.running());
    }
    EXPECT_TRUE(window.timer.running());
    EXPECT_TRUE(ticksAgain());
}

TEST_F(PausableTimerTest, AStoppedTimerStaysStoppedWhenAPauseEnds) {
    {
        auto pause = window.timer.pause();
        window.timer.stop(); // the program is ending
    }
    EXPECT_FALSE(window.timer.running());
}

} // namespace
} // namespace kelvo::ui
