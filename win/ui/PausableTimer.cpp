/*
 * Tracks whether the timer was started, how many pauses hold it and its window. apply turns these
 * into SetTimer or KillTimer calls only when the wanted state differs from `ticking_`, so repeated
 * calls do nothing.
 */
#include "win/ui/PausableTimer.h"

namespace kelvo::ui {

void PausableTimer::start(HWND window) {
    window_ = window;
    started_ = true;
    apply();
}

void PausableTimer::stop() {
    started_ = false;
    apply();
}

void PausableTimer::setInterval(UINT intervalMs) {
    if (intervalMs == intervalMs_)
        return;
    intervalMs_ = intervalMs;
    // Setting a running timer again replaces its interval.
    if (ticking_)
        ticking_ = SetTimer(window_, id_, intervalMs_, nullptr) != 0;
}

void PausableTimer::suspend() {
    ++pauses_;
    apply();
}

void PausableTimer::resume() {
    // A resume with no pause held leaves the count at zero.
    if (pauses_ > 0)
        --pauses_;
    apply();
}

void PausableTimer::apply() {
    const bool wanted = started_ && pauses_ == 0 && window_ != nullptr;
    if (wanted == ticking_)
        return;
    if (wanted)
        ticking_ = SetTimer(window_, id_, intervalMs_, nullptr) != 0;
    else {
        KillTimer(window_, id_);
        ticking_ = false;
    }
}

} // namespace kelvo::ui
