#include "win/services/ScheduleService.h"

#include "portable/schedule/ScheduleEvaluation.h"
#include "win/platform/LocalClock.h"
#include "win/services/PowerScheduleService.h"
#include "win/services/WakeTimer.h"

namespace kelvo {

void ScheduleService::InitSchedules(const std::wstring& dataDir,
                                    const std::array<int, kLauncherCount + 1>& itemCounts) {
    ScheduleStartup startup;
    startup.dataDir = dataDir;
    startup.itemCounts = itemCounts;
    startup.computeNextTimes = [this](int launcherNo, int item) {
        ComputeNextTimes(launcherNo, item);
    };
    startup.armScheduleWakeTimer = [this] { ArmScheduleWakeTimer(); };
    // The next times depend on the wake-up lead, and the load computes them
    // before it reads the lead itself.
    Store.RedumeWaitTime = ReadRedumeWaitTime(dataDir);
    kelvo::InitSchedules(Store, startup);
    SchedulesLoaded = true;
}

void ScheduleService::ComputeNextTimes(int launcherNo, int item) {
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
    ScheduleWakeTime = result.scheduleWakeTime;
    if (result.armFailed)
        power_.ShowWakeTimerFailure();
}

} // namespace kelvo
