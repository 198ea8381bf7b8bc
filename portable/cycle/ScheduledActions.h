#pragma once
// What the main cycle does for the schedules at a tick: the work after the
// machine woke for a wake-up, the start and end of items at their scheduled
// times, and the times that went by unseen. The window side gathers the
// times, the millisecond stamps and the CPU figure, asks, and carries the
// answer out: it launches, closes, recomputes and saves.
#include "portable/base/CycleClock.h"
#include "portable/storage/DateTime.h"
#include "portable/storage/GlobalSettings.h"
#include "portable/storage/ItemModel.h"

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace kelvo {

// A start is made from its time to this much after it; a tick that comes
// later (the machine was busy or asleep, the program was not running) only
// advances the schedule: a start is never made up.
inline constexpr long long kStartWindowMs = 10000;
// The start of an item fires at most once in this time, which outlasts the
// window that many ticks fall into.
inline constexpr std::uint32_t kStartGuardMs = 11000;
// An end is acted on at most this often while its CPU condition fails.
inline constexpr std::uint32_t kEndGuardMs = 30000;
// An application started by its schedule is not closed by an end sooner than this.
inline constexpr std::uint32_t kEndAfterStartMs = 10000;
// An end whose application is gone is advanced only when it is this late.
inline constexpr long long kLateEndMs = 60000;

// Whole milliseconds from `earlier` to `later` (negative when it is after it).
long long millisecondsBetween(DateTime earlier, DateTime later);

// The CPU condition of an end or a power operation: no limit (negative), or a
// usage at or below the limit. Until the first figure exists nothing is known
// of the usage, so a limit is not met.
bool cpuConditionHolds(int limitPercent, bool sampleReady, int cpuPercent);

// When each item's start last fired and its end was last acted on, by the
// item's key, so the stamps follow items that move and leave with items that
// go. A stamp older than every guard says no more than no stamp at all.
class ScheduleStamps {
  public:
    TimeStamp lastStartTry(ItemKey item) const;
    TimeStamp lastEndCheck(ItemKey item) const;
    void noteStartTry(ItemKey item, TimeStamp now);
    void noteEndCheck(ItemKey item, TimeStamp now);
    // Drops the stamps no guard reads any more: those of items gone, and any
    // before the 32-bit clock could wrap round to look recent again.
    void forgetExpired(TimeStamp now);
    bool empty() const { return stamps_.empty(); }

  private:
    struct Stamps {
        TimeStamp startTry = 0;
        TimeStamp endCheck = 0;
    };
    std::unordered_map<std::uint64_t, Stamps> stamps_;
};

// --- Item schedules -----------------------------------------------------------

// One item's schedule as the cycle reads it.
struct ScheduledItem {
    ItemKey key;
    bool useSchedule = false;
    DateTime nextStart = 0; // 0 = none
    DateTime nextEnd = 0;   // 0 = none
    int endLimitCpuPercent = -1;
};

struct ScheduleTickFacts {
    DateTime now = 0;
    TimeStamp nowMs = 0;
    bool cpuSampleReady = false;
    int cpuPercent = 0;
    // No launch runs and no operation holds items across a wait: launches
    // and closes may go ahead. Otherwise they wait for a later tick.
    bool actionsAllowed = true;
};

// The items of one launcher to act on, by key. Starts and end checks have
// their stamps noted already.
struct ScheduleTickPlan {
    std::vector<ItemKey> start; // launch together, then recompute and save each
    std::vector<ItemKey>
        endCheck; // close when it runs (endClosesApplication), then recompute and save
    std::vector<ItemKey> missedStart; // recompute and save
    // Late ends: recompute and save when the application no longer runs and
    // its window is gone.
    std::vector<ItemKey> lateEnd;
    bool empty() const {
        return start.empty() && endCheck.empty() && missedStart.empty() && lateEnd.empty();
    }
};

ScheduleTickPlan planItemSchedules(const ScheduleTickFacts& facts,
                                   const std::vector<ScheduledItem>& items, ScheduleStamps& stamps);

// An end check closes the application only when it still runs and had its
// time since its scheduled start.
bool endClosesApplication(const ScheduleStamps& stamps, ItemKey item, TimeStamp nowMs,
                          bool processRunning);

// --- After the machine woke ---------------------------------------------------

struct ResumeFacts {
    DateTime now = 0;
    DateTime pendingResumeTime = 0; // the instant the wake timer fired for; 0 = none
    int redumeWaitMinutes = 1;      // a wake-up precedes its start by this much
    DateTime powerWakeTime = 0;     // the wake-up the power schedule armed; 0 = none
    bool useResumeApp = false;      // the power schedule starts something after its wake-up
    int resumeLauncher = 0;         // its launcher; 0 = a file or address
};

enum class ResumeStart { None, Item, File };

struct ResumeStep {
    bool due = false;              // clear the pending time, keep the machine awake
    bool forPowerSchedule = false; // clear PowerWakeTime; otherwise ScheduleWakeTime
    ResumeStart start = ResumeStart::None;
};
ResumeStep decideResume(const ResumeFacts& facts);

// The item to start after a resume: the one remembered this session while it
// still opens `path`, else the first in list order that opens it (the lists
// re-sort after every launch, so a row says nothing). -1 when none does.
int findResumeItem(const LauncherItems& items, ItemKey remembered, const std::wstring& path);

// The keep-awake request made at a resume lasts while the starts it was for
// are made: the start window after the resume and any launch still running,
// and never longer than the bound.
inline constexpr std::uint32_t kKeepAwakeMinMs = kStartGuardMs;
inline constexpr std::uint32_t kKeepAwakeMaxMs = 180000;
bool keepAwakeEnds(TimeStamp nowMs, TimeStamp since, bool launchRunning);

} // namespace kelvo
