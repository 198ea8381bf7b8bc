#pragma once
// The schedule records of every launcher's items, loaded at start, with the
// computation of their next start and end times and the wake-up the items
// need. The schedule dialog edits these records; the main cycle reads them.
#include "portable/schedule/ScheduleStore.h"
#include "portable/storage/DateTime.h"

#include <array>
#include <string>

namespace kelvo {

class PowerScheduleService;

class ScheduleService {
  public:
    explicit ScheduleService(PowerScheduleService& power) : power_(power) {}

    // The start-up load: migrates the older files, loads the records of the
    // items counted in `itemCounts` (by launcher number), computes their next
    // times and aims the wake timer; SchedulesLoaded once it has succeeded.
    // File errors other than a missing file throw EZuFileAccessError.
    void InitSchedules(const std::wstring& dataDir,
                       const std::array<int, kLauncherCount + 1>& itemCounts);
    // The next start and end of one item, from now; not saved.
    void ComputeNextTimes(int launcherNo, int item);
    // Aims the shared wake timer at the earliest wake-up the items need.
    void ArmScheduleWakeTimer();

    ScheduleStore Store;
    bool SchedulesLoaded = false;
    DateTime ScheduleWakeTime = 0; // the earliest wake-up the items need; 0 = none

  private:
    PowerScheduleService& power_;
};

} // namespace kelvo
