#include "portable/schedule/SchedulesAtStart.h"

#include "portable/schedule/ScheduleEvaluation.h"

namespace kelvo {

void LoadSchedulesAtStart(ScheduleStore& store, const ScheduleLoadFacts& facts) {
    // The next times depend on the wake-up lead, and the load computes them
    // before it reads the lead itself.
    store.RedumeWaitTime = ReadRedumeWaitTime(facts.dataDir);
    ScheduleStartup startup;
    startup.dataDir = facts.dataDir;
    startup.itemCounts = facts.itemCounts;
    startup.computeNextTimes = [&store, &facts](int launcherNo, int item) {
        ComputeNextTimes(
            store.Schedules[static_cast<std::size_t>(launcherNo)][static_cast<std::size_t>(item)],
            store.RedumeWaitTime, facts.now());
    };
    startup.armScheduleWakeTimer = facts.armScheduleWakeTimer;
    InitSchedules(store, startup);
}

} // namespace kelvo
