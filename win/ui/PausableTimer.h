#pragma once
// A window timer that long operations pause for their length, as the main
// cycle's timer is paused while a launch, a menu or a drag runs. Pauses nest
// and end with their scope, on every way out, a throw included: the timer
// ticks again when the last pause has ended, unless it was stopped for good.
#include <windows.h>

#include <utility>

namespace kelvo::ui {

class PausableTimer {
  public:
    PausableTimer(UINT_PTR id, UINT intervalMs) : id_(id), intervalMs_(intervalMs) {}
    ~PausableTimer() { stop(); }
    PausableTimer(const PausableTimer&) = delete;
    PausableTimer& operator=(const PausableTimer&) = delete;

    class [[nodiscard]] Pause {
      public:
        Pause() = default;
        explicit Pause(PausableTimer* timer) : timer_(timer) {
            if (timer_)
                timer_->suspend();
        }
        Pause(Pause&& other) noexcept : timer_(std::exchange(other.timer_, nullptr)) {}
        Pause& operator=(Pause&& other) noexcept {
            if (this != &other) {
                end();
                timer_ = std::exchange(other.timer_, nullptr);
            }
            return *this;
        }
        ~Pause() { end(); }
        // Ends the pause before the scope does.
        void end() {
            if (timer_)
                std::exchange(timer_, nullptr)->resume();
        }

      private:
        PausableTimer* timer_ = nullptr;
    };

    UINT_PTR id() const { return id_; }
    // Ticks on `window` from now on, whenever no pause holds it.
    void start(HWND window);
    // Stops for good: ending a pause no longer restarts it.
    void stop();
    // Takes effect at once when ticking, else when the timer ticks again.
    void setInterval(UINT intervalMs);
    UINT interval() const { return intervalMs_; }
    // Ticking now: started and not paused.
    bool running() const { return ticking_; }
    Pause pause() { return Pause(this); }

  private:
    void suspend();
    void resume();
    void apply();

    UINT_PTR id_;
    UINT intervalMs_;
    HWND window_ = nullptr;
    bool started_ = false;
    bool ticking_ = false;
    int pauses_ = 0;
};

} // namespace kelvo::ui
