/*
 * Validates the power-schedule and wake-up pages of the dialog, computes when actions and wake
 * timers fall due, and decides on each tick whether a pending operation runs or is asked about. It
 * also reads and writes the related values in the global settings file. DateTime values count days
 * and are converted to whole milliseconds for every sum and comparison. The accept functions turn
 * field text into a schedule or wake time. decidePowerTick then takes the pending schedule each
 * tick and returns the one to keep, clearing it once the operation is handed back.
 */
#include "portable/menus/PowerSchedule.h"

#include "portable/menus/PowerPlan.h"
#include "portable/storage/DataFolder.h"
#include "portable/storage/FileIO.h"
#include "portable/storage/IniFile.h"
#include "portable/storage/IntegerText.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace kelvo {
namespace {

constexpr long long kMsPerSecond = 1000;
constexpr long long kSecondsPerDay = 86400;
constexpr long long kMsPerDay = kSecondsPerDay * kMsPerSecond;
constexpr int kMaxDelayHours = 9999;
constexpr int kMinLeadMinutes = 1;
constexpr int kMaxLeadMinutes = 5;

struct OperationEntry {
    const wchar_t* name;
    int code;
};
// The array index is the operation number the dialog and the stored schedule use; each entry pairs
// its caption with the code powerPlan takes.
constexpr std::array<OperationEntry, 6> kOperations{{
    {L"シャットダウン", kPowerShutDown},
    {L"ログオフ", kPowerLogOff},
    {L"再起動", kPowerReboot},
    {L"スリープ", kPowerSleep},
    {L"スタンバイ", kPowerStandby},
    {L"休止状態", kPowerHibernate},
}};

// Date-times in whole milliseconds, so a time built from fields compares equal
// to the same instant read from the clock.
long long toMs(DateTime t) {
    // A DateTime counts days, so 0.5 becomes 43,200,000 ms; rounding to whole milliseconds keeps
    // later sums and comparisons exact.
    return std::llround(t * static_cast<double>(kMsPerDay));
}
DateTime fromMs(long long ms) {
    return static_cast<DateTime>(ms) / static_cast<double>(kMsPerDay);
}
long long floorDiv(long long a, long long b) {
    // Rounds towards negative infinity, so floorDiv(-1, 86400000) is -1 and times before day zero
    // still map to the start of their own day.
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}
long long startOfDayMs(long long ms) {
    return floorDiv(ms, kMsPerDay) * kMsPerDay;
}

struct Hms {
    int hours = 0, minutes = 0, seconds = 0;
    int total() const { return hours * 3600 + minutes * 60 + seconds; }
};

std::optional<Hms> readFields(const TimeFields& f, int maxHours) {
    const auto h = parseDecimalInt32(f.hours, PlusSign::Refused);
    const auto m = parseDecimalInt32(f.minutes, PlusSign::Refused);
    const auto s = parseDecimalInt32(f.seconds, PlusSign::Refused);
    // Hours must lie in 0..maxHours and minutes and seconds in 0..59; any field that does not
    // parse refuses the whole time.
    if (!h || !m || !s || *h < 0 || *h > maxHours || *m < 0 || *m > 59 || *s < 0 || *s > 59)
        return std::nullopt;
    return Hms{*h, *m, *s};
}
std::optional<Hms> readDelay(const TimeFields& f) {
    return readFields(f, kMaxDelayHours);
}
std::optional<Hms> readTimeOfDay(const TimeFields& f) {
    return readFields(f, 23);
}

std::wstring twoDigits(int value) {
    std::wstring text = std::to_wstring(value);
    // Pads only up to two digits: 7 gives "07", while 123 stays "123".
    return text.size() < 2 ? L"0" + text : text;
}

int secondOfDay(DateTime t) {
    // The millisecond offset into the day is truncated to whole seconds.
    const long long ms = toMs(t) - startOfDayMs(toMs(t));
    return static_cast<int>(ms / kMsPerSecond);
}

std::wstring settingsPath(const std::wstring& dataDir) {
    return dataDir + kGlobalSettingsFile;
}

} // namespace

std::vector<std::wstring> offeredPowerOperations(bool vistaOrLater) {
    std::vector<std::wstring> captions;
    for (int op = 0; op < static_cast<int>(kOperations.size()); ++op) {
        const bool sleep = op == kPowerOpSleep;
        const bool oldSleepState = op == kPowerOpStandby || op == kPowerOpHibernate;
        // From Vista on, standby and hibernate are left out; before Vista the sleep entry keeps
        // its place with an empty caption.
        if (vistaOrLater && oldSleepState)
            continue;
        captions.push_back(!vistaOrLater && sleep ? L"" : kOperations[op].name);
    }
    return captions;
}

std::wstring powerOperationName(int operation) {
    if (operation < 0 || operation >= static_cast<int>(kOperations.size()))
        return {};
    return kOperations[operation].name;
}

std::optional<int> powerOperationCode(int operation) {
    if (operation < 0 || operation >= static_cast<int>(kOperations.size()))
        return std::nullopt;
    return kOperations[operation].code;
}

DateTime afterDelay(DateTime now, long long seconds) {
    return fromMs(toMs(now) + seconds * kMsPerSecond);
}

DateTime nextTimeOfDay(DateTime now, int secondOfDay) {
    const long long nowMs = toMs(now);
    long long at = startOfDayMs(nowMs) + secondOfDay * kMsPerSecond;
    // A time equal to now also moves to tomorrow: at 10:00, a target of 10:00 or 9:00 gives
    // tomorrow, while 11:00 gives today.
    if (nowMs >= at)
        at += kMsPerDay;
    return fromMs(at);
}

DateTime nextTimeOfDayAtLeast(DateTime now, int secondOfDay, int minAheadSeconds) {
    const long long nowMs = toMs(now);
    long long at = startOfDayMs(nowMs) + secondOfDay * kMsPerSecond;
    // The target must be at least minAheadSeconds away: at 7:25 with 420 seconds, 7:30 lies before
    // 7:32 and moves to tomorrow.
    if (nowMs + minAheadSeconds * kMsPerSecond > at)
        at += kMsPerDay;
    return fromMs(at);
}

PowerPageResult acceptPowerPage(const PowerPageInput& in) {
    PowerPageResult r;
    // Each refusal clears any schedule already filled in, so a failed page never returns a
    // half-built one.
    auto refuse = [&r](const wchar_t* message, PowerFormField focus) {
        r.message = message;
        r.focus = focus;
        r.schedule = {};
        return r;
    };
    const int opCount = static_cast<int>(offeredPowerOperations(in.vistaOrLater).size());
    // Checks follow the page: operation, then time, then CPU limit; the first failure sets the
    // message and the field to focus.
    if (!in.vistaOrLater && in.selectedOperation == kPowerOpSleep)
        return refuse(L"「操作」は表示されたものから選んでください。", PowerFormField::Operation);
    if (in.selectedOperation < 0 || in.selectedOperation >= opCount)
        return refuse(L"実行する操作を選んでください。", PowerFormField::Operation);

    if (in.kind == ScheduleKind::FromNow) {
        const auto delay = readDelay(in.fromNow);
        if (!delay)
            return refuse(L"予定時刻は10000時間未満に設定してください。",
                          PowerFormField::FromNowHours);
        r.schedule.actionTime = afterDelay(in.now, delay->total());
    } else {
        const auto at = readTimeOfDay(in.timeOfDay);
        if (!at)
            return refuse(L"予定時刻は24時間制で正確に設定してください。",
                          PowerFormField::TimeOfDayHours);
        r.schedule.actionTime = nextTimeOfDay(in.now, at->total());
        r.schedule.atTimeOfDay = true;
    }

    // The percent is checked only when the box is ticked; otherwise limitCpuPercent keeps the
    // default PowerSchedule gives it.
    if (in.cpuLimitChecked) {
        const auto percent = parseDecimalInt32(in.cpuPercent, PlusSign::Refused);
        if (!percent || *percent < 0 || *percent > 100)
            return refuse(L"制限CPU使用率の値は0～100の間で半角文字で入力してください。",
                          PowerFormField::CpuPercent);
        r.schedule.limitCpuPercent = *percent;
        r.storeCpuLimit = true;
    }
    r.schedule.operation = in.selectedOperation;
    r.schedule.confirm = in.confirm;
    return r;
}

std::wstring powerCancelMessage(const PowerSchedule& pending) {
    return pending.actionTime != 0 ? L"以前に設定した電源スケジュールは取り消しました。"
                                   : std::wstring();
}

bool wakeTimerNeeded(DateTime now, DateTime armAt, DateTime scheduleWake, DateTime armedWake) {
    const long long nowMs = toMs(now);
    const long long armMs = toMs(armAt);
    // A zero wake time counts as none. Another wake after now and no later than armAt already
    // wakes the machine in time, so no new timer is needed.
    auto earlierAhead = [&](DateTime other) {
        const long long ms = toMs(other);
        return other != 0 && ms > nowMs && ms <= armMs;
    };
    return !earlierAhead(scheduleWake) && !earlierAhead(armedWake);
}

WakePageResult acceptWakePage(const WakePageInput& in) {
    WakePageResult r;
    const auto delay = readDelay(in.fromNow);
    // Both fields are parsed whatever the kind, so a valid value on the other tab is stored as
    // well.
    const auto at = readTimeOfDay(in.timeOfDay);
    if (in.kind == ScheduleKind::AtTimeOfDay) {
        if (!at) {
            r.message = L"復帰時刻は24時間制で正確に設定してください。";
            r.focus = PowerFormField::TimeOfDayHours;
            return r;
        }
        r.wakeAt = nextTimeOfDayAtLeast(in.now, at->total(), kMinWakeDelayMinutes * 60);
    } else {
        // Only hours and minutes are compared with the minimum, so zero hours and one minute short
        // of it is refused whatever the seconds.
        if (!delay || (delay->hours == 0 && delay->minutes < kMinWakeDelayMinutes)) {
            r.message = L"復帰時刻は7分後以上10000時間未満に設定してください。";
            r.focus = PowerFormField::FromNowHours;
            return r;
        }
        r.wakeAt = afterDelay(in.now, delay->total());
    }
    if (delay)
        r.storeSeconds = delay->total();
    if (at)
        r.storeTimeOfDaySeconds = at->total();

    // The wake-up is at least seven minutes ahead and the lead at most five,
    // so the timer always fires in the future.
    const int lead = std::clamp(in.leadMinutes, kMinLeadMinutes, kMaxLeadMinutes);
    // The timer is armed lead minutes before the wake-up: a wake at 8:00 with a lead of 3 arms at
    // 7:57.
    r.armAt = afterDelay(r.wakeAt, -60LL * lead);
    r.armTimer = wakeTimerNeeded(in.now, r.armAt, in.scheduleWake, in.armedWake);
    return r;
}

bool powerCpuConditionHolds(int limitCpuPercent, int cpuUsage) {
    // A negative limit means no limit; otherwise usage equal to the limit still passes.
    return limitCpuPercent < 0 || cpuUsage <= limitCpuPercent;
}

PowerTickDecision decidePowerTick(const PowerTickFacts& in) {
    PowerTickDecision d;
    d.next = in.pending;
    const PowerSchedule& p = in.pending;
    if (p.actionTime == 0)
        return d;
    const long long nowMs = toMs(in.now);
    const long long dueMs = toMs(p.actionTime);
    // Before the due time the schedule is handed back unchanged.
    if (nowMs < dueMs)
        return d;

    // Woken from sleep (or held) long past the time: a shutdown hours late
    // would take the user by surprise, so it is asked for whatever the
    // schedule said. The answer stays owed while the machine is still busy.
    const bool unseen = in.previousTick != 0 && toMs(in.previousTick) < dueMs;
    if (unseen && nowMs - dueMs > kPowerMissGraceSeconds * kMsPerSecond)
        d.next.confirm = true;

    const bool quiet = p.limitCpuPercent < 0 ||
                       (in.cpuSampled && powerCpuConditionHolds(p.limitCpuPercent, in.cpuUsage));
    // While the CPU is busy or unsampled, the schedule stays pending with any forced confirm kept,
    // and is tried again next tick.
    if (!quiet)
        return d;

    // From here the schedule is used up; an operation number with no code is dropped with no
    // action.
    d.next.actionTime = 0;
    d.next.limitCpuPercent = kPowerNoCpuLimit;
    const auto code = powerOperationCode(p.operation);
    if (!code)
        return d;
    d.code = *code;
    if (d.next.confirm) {
        d.action = PowerTickAction::Ask;
        d.question = powerOperationName(p.operation) + L"の予定時刻ですが、実行しますか？";
    } else {
        d.action = PowerTickAction::Run;
    }
    return d;
}

WakeSettings readWakeSettings(const std::wstring& dataDir) {
    WakeSettings s;
    const std::wstring path = settingsPath(dataDir);
    if (!fileio::fileExists(path))
        return s;
    const IniFile ini(path);
    // Only a stored Type of 1 reads as AtTimeOfDay; any other value falls back to FromNow.
    s.kind = ini.readInteger(L"Redume", L"Type", 0) == 1 ? ScheduleKind::AtTimeOfDay
                                                         : ScheduleKind::FromNow;
    const int seconds = ini.readInteger(L"Redume", L"Seconds", 0);
    // The dialog never wrote more than 9999:59:59; anything else was not its.
    s.seconds = seconds >= 0 && seconds <= kMaxDelayHours * 3600 + 3599 ? seconds : 0;
    // The stored time is read as a DateTime, and only its second within the day is kept.
    s.timeOfDaySeconds = secondOfDay(ini.readDateTime(L"Redume", L"Time", 0));
    s.appName = ini.readString(L"RedumeApp", L"Name", L"");
    return s;
}

bool writeWakeKind(const std::wstring& dataDir, ScheduleKind kind) {
    return IniFile(settingsPath(dataDir)).writeInteger(L"Redume", L"Type", static_cast<int>(kind));
}

bool writeWakeSeconds(const std::wstring& dataDir, int seconds) {
    return IniFile(settingsPath(dataDir)).writeInteger(L"Redume", L"Seconds", seconds);
}

bool writeWakeTimeOfDay(const std::wstring& dataDir, int secondOfDay) {
    // The long time format: "7:30:00".
    const std::wstring text = std::to_wstring(secondOfDay / 3600) + L":" +
                              twoDigits(secondOfDay / 60 % 60) + L":" + twoDigits(secondOfDay % 60);
    return IniFile(settingsPath(dataDir)).writeString(L"Redume", L"Time", text);
}

bool writeWakeAppName(const std::wstring& dataDir, const std::wstring& name) {
    return IniFile(settingsPath(dataDir)).writeString(L"RedumeApp", L"Name", name);
}

int readPowerCpuLimit(const std::wstring& dataDir) {
    const std::wstring path = settingsPath(dataDir);
    if (!fileio::fileExists(path))
        return kDefaultPowerCpuLimit;
    const int percent =
        IniFile(path).readInteger(L"LimitCPUPercent", L"Value", kDefaultPowerCpuLimit);
    // Values outside 0..100 fall back to the default, as a missing file or key does.
    return percent >= 0 && percent <= 100 ? percent : kDefaultPowerCpuLimit;
}

bool writePowerCpuLimit(const std::wstring& dataDir, int percent) {
    return IniFile(settingsPath(dataDir)).writeInteger(L"LimitCPUPercent", L"Value", percent);
}

TimeFields delayFields(int seconds) {
    // 3725 seconds gives "01", "02", "05"; hours above 99 keep all their digits.
    return {twoDigits(seconds / 3600), twoDigits(seconds / 60 % 60), twoDigits(seconds % 60)};
}

TimeFields timeOfDayFields(int secondOfDay) {
    // A value of a day or more wraps round, so 86400 shows as 00:00:00.
    return delayFields(secondOfDay % kSecondsPerDay);
}

} // namespace kelvo
