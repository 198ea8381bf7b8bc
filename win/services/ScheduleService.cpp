/*
 * Binds the schedule store to the local clock and to the shared power service. It loads the
 * records at start, recomputes one item's next times and aims the wake timer, and a failure to arm
 * that timer is told through the power service.
 */
#include "win/services/ScheduleService.h"

#include "portable/schedule/ScheduleEvaluation.h"
#include "portable/schedule/SchedulesAtStart.h"
#include "win/platform/LocalClock.h"
#include "win/services/PowerScheduleService.h"
#include "win/services/WakeTimer.h"

namespace kelvo {

void ScheduleService::InitSchedules(const std::wstring& dataDir,
                                    const std::array<int, kLauncherCount + 1>& itemCounts) {
    ScheduleLoadFacts facts;
    facts.dataDir = dataDir;
    facts.itemCounts = itemCounts;
    // The loader gets the clock and the wake-timer step only through these callbacks.
    facts.now = [] { return localNow(); };
    facts.armScheduleWakeTimer = [this] { ArmScheduleWakeTimer(); };
    LoadSchedulesAtStart(Store, facts);
    // Set only after the load returns, so a thrown file error leaves it false.
    SchedulesLoaded = true;
}

void ScheduleService::ComputeNextTimes(int launcherNo, int item) {
    // Launcher numbers run from 1 to kLauncherCount; any number or item index out of range changes
    // nothing.
    if (launcherNo < 1 || launcherNo > kLauncherCount || item < 0 ||
        item >= Store.ItemCount(launcherNo))
        return;
    kelvo::ComputeNextTimes(
        Store.Schedules[static_cast<std::size_t>(launcherNo)][static_cast<std::size_t>(item)],
        Store.RedumeWaitTime, localNow());
}

void ScheduleService::ArmScheduleWakeTimer() {
    const ScheduleWakeResult result =
        kelvo::ArmScheduleWakeTimer(power_.RedumeTimer, Store, power_.PowerWakeTime, localNow());
    // The earliest wake-up is recorded even when arming failed.
    ScheduleWakeTime = result.scheduleWakeTime;
    if (result.armFailed)
        power_.ShowWakeTimerFailure();
}

} // namespace kelvo
