#pragma once
// The power schedule's services, which item schedules share: the one wake
// timer with its waiting thread, and the sampling of the total CPU usage every
// ten seconds that end schedules and the power schedule wait on. A hidden
// message window of its own receives the sampling timer and the wake thread's
// report, so no dialog has to exist for them.
#include "portable/menus/PowerSchedule.h"
#include "portable/schedule/CpuUsage.h"
#include "portable/storage/DateTime.h"
#include "win/services/CpuSampling.h"
#include "win/services/WakeTimer.h"
#include "win/ui/Window.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace kelvo {

class PowerScheduleService : private ui::Window {
  public:
    PowerScheduleService();
    // Makes the message window and starts sampling; false when the window
    // could not be made.
    bool Start();

    // Every 10 seconds: CPUPercent = the usage over the last interval (the
    // last figure stays when a sample fails), then the tray tip is refreshed.
    // Each kind of failure is told once per run of failures.
    void CPUTimerTimer();
    // Starting again also restarts the interval, as after a CPU limit was stored.
    void StartCPUTimer();
    void StopCPUTimer();

    // Arms the shared wake timer; tells the user when the system refuses.
    bool ArmWakeTimer(DateTime at);
    // At exit and whenever no wake-up is wanted any more.
    void CancelWakeTimer();
    void ShowWakeTimerFailure();

    // Set by the main window, which owns the tray icon: puts CPUPercent into
    // the tray tip; false when the tip could not be rewritten.
    std::function<bool()> RefreshTrayTip;
    // Set by the main window: shows one of the service's messages (it moves
    // the launchers behind the box first). Without it a plain box is shown.
    std::function<void(const wchar_t* message)> ShowMessage;

    WakeTimer RedumeTimer;
    std::uint8_t CPUPercent = 0; // total CPU usage in percent; 0 until two samples exist
    // A usage figure exists: until then no CPU condition holds.
    bool CPUSampleReady = false;
    // The power operation waiting for its time: the dialog sets it, the main
    // cycle carries it out. It lives in memory only.
    PowerSchedule Pending;
    // The wake timer fired for this instant and the cycle has not yet done
    // what the wake-up was for; 0 = nothing pending.
    DateTime PendingResumeTime = 0;
    DateTime PowerWakeTime = 0; // the wake-up the power schedule wants; 0 = none
    // What is started after the machine resumed: an item of RedumeLauncher,
    // or, with launcher 0, a file or address.
    bool UseRedumeApp = false;
    std::wstring RedumeAppName;
    int RedumeLauncher = 0;

  private:
    void Tell(const wchar_t* message);

    std::unique_ptr<CpuPercentSource> cpuSource_;
    FailureRun sampleFailures_;
    FailureRun tipFailures_;
};

} // namespace kelvo
