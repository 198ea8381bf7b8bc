#pragma once
// The schedule records as the program holds them once it has started: the
// files of the data folder migrated and loaded, and the next times of the
// active items computed with the wake-up lead the settings give. The
// program's start and kelvotool's "next" both go through here, so that the
// tool answers what the program would do with the same files.
#include "portable/schedule/ScheduleStore.h"
#include "portable/storage/DateTime.h"

#include <array>
#include <functional>
#include <string>

namespace kelvo {

struct ScheduleLoadFacts {
    std::wstring dataDir;                             // ends in a separator
    std::array<int, kLauncherCount + 1> itemCounts{}; // by launcher number
    std::function<DateTime()> now;                    // the moment the next times are for
    std::function<void()> armScheduleWakeTimer;       // may be empty
};

// File errors other than a missing file throw EZuFileAccessError.
void LoadSchedulesAtStart(ScheduleStore& store, const ScheduleLoadFacts& facts);

} // namespace kelvo
