/*
 * Turns item schedules into a plan for each tick (starts, missed starts, end checks, late ends),
 * and decides the steps after a wake and when keeping the machine awake ends. ScheduleStamps
 * keeps, per item key, when a start was last tried and an end last checked. planItemSchedules
 * reads and writes these stamps so that neither step repeats within its guard, and forgetExpired
 * drops stamps that are past it.
 */
#include "portable/cycle/ScheduledActions.h"

#include "portable/base/TextCompare.h"

#include <algorithm>
#include <cmath>

namespace kelvo {
namespace {

constexpr double kMsPerDay = 86400000.0;
constexpr long long kMsPerMinute = 60000;

// A stamp of 0, which is also what an unknown item reads as, counts as never tried; otherwise the
// guard passes only strictly after guardMs.
bool guardPassed(TimeStamp now, TimeStamp stamp, std::uint32_t guardMs) {
    return stamp == 0 || elapsedMs(now, stamp) > guardMs;
}

bool contains(const std::vector<ItemKey>& keys, ItemKey key) {
    return std::any_of(keys.begin(), keys.end(), [&](ItemKey k) { return k.names(key); });
}

} // namespace

// DateTime differences count days: 0.5 days rounds to 43,200,000 ms, and the result is negative
// when earlier is the later time.
long long millisecondsBetween(DateTime earlier, DateTime later) {
    return std::llround((later - earlier) * kMsPerDay);
}

// A negative limit means there is no CPU condition; otherwise a sample must be ready and within
// the limit, so with 30 a reading of 30 holds and 31 does not.
bool cpuConditionHolds(int limitPercent, bool sampleReady, int cpuPercent) {
    if (limitPercent < 0)
        return true;
    return sampleReady && cpuPercent <= limitPercent;
}

// --- ScheduleStamps ---

TimeStamp ScheduleStamps::lastStartTry(ItemKey item) const {
    const auto found = stamps_.find(item.value);
    return found == stamps_.end() ? 0 : found->second.startTry;
}

TimeStamp ScheduleStamps::lastEndCheck(ItemKey item) const {
    const auto found = stamps_.find(item.value);
    return found == stamps_.end() ? 0 : found->second.endCheck;
}

void ScheduleStamps::noteStartTry(ItemKey item, TimeStamp now) {
    if (item)
        stamps_[item.value].startTry = now;
}

void ScheduleStamps::noteEndCheck(ItemKey item, TimeStamp now) {
    if (item)
        stamps_[item.value].endCheck = now;
}

void ScheduleStamps::forgetExpired(TimeStamp now) {
    // Each stamp is cleared once it is past its own guard, and an entry with both cleared is
    // erased; the walk continues from the iterator that erase returns.
    for (auto it = stamps_.begin(); it != stamps_.end();) {
        Stamps& s = it->second;
        if (s.startTry != 0 && elapsedMs(now, s.startTry) > kStartGuardMs)
            s.startTry = 0;
        if (s.endCheck != 0 && elapsedMs(now, s.endCheck) > kEndGuardMs)
            s.endCheck = 0;
        it = s.startTry == 0 && s.endCheck == 0 ? stamps_.erase(it) : std::next(it);
    }
}

// --- Item schedules ---

ScheduleTickPlan planItemSchedules(const ScheduleTickFacts& facts,
                                   const std::vector<ScheduledItem>& items,
                                   ScheduleStamps& stamps) {
    ScheduleTickPlan plan;
    for (const ScheduledItem& item : items) {
        // In the start pass, late is how far now lies past the start: a negative value is not due
        // yet, and a value beyond the window is reported as missed and never started.
        if (!item.useSchedule || !item.key || item.nextStart <= 0)
            continue;
        const long long late = millisecondsBetween(item.nextStart, facts.now);
        if (late < 0)
            continue;
        if (late > kStartWindowMs) {
            plan.missedStart.push_back(item.key);
            continue;
        }
        // The stamp is written as the start is planned, so the next ticks within the guard do not
        // start the item again. A tick that does not allow actions records nothing, so the item is
        // tried again while it stays inside the window.
        if (facts.actionsAllowed &&
            guardPassed(facts.nowMs, stamps.lastStartTry(item.key), kStartGuardMs)) {
            stamps.noteStartTry(item.key, facts.nowMs);
            plan.start.push_back(item.key);
        }
    }
    const auto cpuHolds = [&](int limit) {
        return cpuConditionHolds(limit, facts.cpuSampleReady, facts.cpuPercent);
    };
    for (const ScheduledItem& item : items) {
        if (!item.useSchedule || !item.key || item.nextEnd <= 0)
            continue;
        const long long late = millisecondsBetween(item.nextEnd, facts.now);
        if (late < 0)
            continue;
        // This pass runs after the start pass so that it can see this tick's starts and misses. An
        // end that cannot be checked now is reported late only after kLateEndMs, and only if the
        // same item is not being started or missed in this tick.
        if (facts.actionsAllowed &&
            guardPassed(facts.nowMs, stamps.lastEndCheck(item.key), kEndGuardMs) &&
            cpuHolds(item.endLimitCpuPercent)) {
            stamps.noteEndCheck(item.key, facts.nowMs);
            plan.endCheck.push_back(item.key);
        } else if (late > kLateEndMs && !contains(plan.start, item.key) &&
                   !contains(plan.missedStart, item.key)) {
            plan.lateEnd.push_back(item.key);
        }
    }
    return plan;
}

bool endClosesApplication(const ScheduleStamps& stamps, ItemKey item, TimeStamp nowMs,
                          bool processRunning) {
    // A start try within kEndAfterStartMs keeps the application open; a stamp that was never set
    // or was already forgotten counts as long ago.
    if (!processRunning)
        return false;
    const TimeStamp started = stamps.lastStartTry(item);
    return started == 0 || elapsedMs(nowMs, started) >= kEndAfterStartMs;
}

// --- After the machine woke ---

ResumeStep decideResume(const ResumeFacts& facts) {
    ResumeStep step;
    if (facts.pendingResumeTime <= 0)
        return step;
    // Minutes become milliseconds: a wait of 2 gives 120000, and the step stays not due until that
    // much time has passed since the pending resume.
    const long long waitMs = static_cast<long long>(facts.redumeWaitMinutes) * kMsPerMinute;
    if (millisecondsBetween(facts.pendingResumeTime, facts.now) < waitMs)
        return step;
    step.due = true;
    // The wake timer is shared: the instant it fired for tells whose wake-up it was.
    step.forPowerSchedule = facts.powerWakeTime > 0 &&
                            millisecondsBetween(facts.pendingResumeTime, facts.powerWakeTime) == 0;
    // A launcher number from 1 to kLauncherCount starts an item; any other number starts a file.
    if (step.forPowerSchedule && facts.useResumeApp)
        step.start = facts.resumeLauncher >= 1 && facts.resumeLauncher <= kLauncherCount
                         ? ResumeStart::Item
                         : ResumeStart::File;
    return step;
}

int findResumeItem(const LauncherItems& items, ItemKey remembered, const std::wstring& path) {
    // An empty path finds nothing. The remembered item wins while its file name still matches,
    // ignoring case; otherwise the first match in JuniNo order is used, skipping indices that are
    // out of range.
    if (path.empty())
        return -1;
    const int known = findItem(items, remembered);
    if (known >= 0 &&
        sameTextIgnoringCase(items.Items[static_cast<std::size_t>(known)].ExeName, path))
        return known;
    for (int index : items.JuniNo)
        if (index >= 0 && index < items.ItemCount() &&
            sameTextIgnoringCase(items.Items[static_cast<std::size_t>(index)].ExeName, path))
            return index;
    return -1;
}

bool keepAwakeEnds(TimeStamp nowMs, TimeStamp since, bool launchRunning) {
    // Keeping the machine awake always ends at the maximum; after the minimum it ends once no
    // launch is running.
    const std::uint32_t held = elapsedMs(nowMs, since);
    return held >= kKeepAwakeMaxMs || (held >= kKeepAwakeMinMs && !launchRunning);
}

} // namespace kelvo
