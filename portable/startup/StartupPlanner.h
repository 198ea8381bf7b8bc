#pragma once
// Carrying out the start of the programs after logon, one cycle tick at a
// time: which program is due now. Program i + 1 is due once more than its
// delay has passed since program i was started; the first at once, and the one
// after a program that failed to start at once too. The cycle never waits
// inside a tick for a delay, so the menus and windows answer meanwhile.
#include "portable/base/CycleClock.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace kelvo {

struct StartupProgram {
    std::wstring path;
    int interval = 0; // seconds after the previous program's start
};

class StartupPlanner {
  public:
    StartupPlanner() = default;
    // The list is copied: changes to it on the settings page while the starts
    // are going on do not change this run.
    explicit StartupPlanner(std::vector<StartupProgram> programs);

    // Programs are left to start.
    bool pending() const { return next_ < programs_.size(); }
    // The program to start now, or nothing while the next one's delay runs or
    // none is left.
    std::optional<StartupProgram> due(TimeStamp now) const;
    // The program `due` gave was started (or failed to start) at `now`.
    void started(TimeStamp now, bool succeeded);

  private:
    std::vector<StartupProgram> programs_;
    std::size_t next_ = 0;
    TimeStamp previousStart_ = 0;
    bool waitForDelay_ = false; // the previous start succeeded
};

} // namespace kelvo
