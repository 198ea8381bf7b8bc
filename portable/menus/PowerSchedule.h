#pragma once
// The power schedule: one power operation due after a delay or at a time of
// day, optionally only while the machine is quiet and optionally after asking;
// and the wake-up after the tray menu put the machine to sleep. Here are the
// dialog's checks and results, when things fall due, what the main cycle does
// with a pending operation at each tick, and the keys of Settei0.ini the
// dialog keeps. The dialog and the cycle carry the answers out.
#include "portable/storage/DateTime.h"

#include <optional>
#include <string>
#include <vector>

namespace kelvo {

// Operation indexes of the dialog's list; the list keeps this order.
inline constexpr int kPowerNoOperation = -1;
inline constexpr int kPowerOpShutDown = 0;
inline constexpr int kPowerOpLogOff = 1;
inline constexpr int kPowerOpReboot = 2;
inline constexpr int kPowerOpSleep = 3;
inline constexpr int kPowerOpStandby = 4;
inline constexpr int kPowerOpHibernate = 5;

inline constexpr int kPowerNoCpuLimit = -1;
inline constexpr int kDefaultPowerCpuLimit = 20;
// A wake-up asked for "from now" lies at least this far ahead, and one at a
// time of day nearer than this is taken for tomorrow: the machine needs the
// time to go to sleep before it can be woken.
inline constexpr int kMinWakeDelayMinutes = 7;

// The captions of the operation list. Sleep exists from Vista on, stand-by and
// hibernation before; there the sleep slot stays, empty, so the indexes agree.
std::vector<std::wstring> offeredPowerOperations(bool vistaOrLater);
// "シャットダウン" and so on; empty for an index no operation has.
std::wstring powerOperationName(int operation);
// The power operation code that carries the operation out.
std::optional<int> powerOperationCode(int operation);

// The hours, minutes and seconds fields of one page of the dialog.
struct TimeFields {
    std::wstring hours, minutes, seconds;
};

enum class ScheduleKind { FromNow = 0, AtTimeOfDay = 1 };

// The control the dialog focuses when it refuses its input.
enum class PowerFormField {
    None,
    Operation,      // the operation list
    FromNowHours,   // hours of the "from now" fields
    TimeOfDayHours, // hours of the time-of-day fields
    CpuPercent,
};

struct PowerSchedule {
    DateTime actionTime = 0; // 0 = nothing pending
    int operation = kPowerNoOperation;
    bool confirm = false;
    int limitCpuPercent = kPowerNoCpuLimit;
    // A time of day comes round again the next day; a delay does not.
    bool atTimeOfDay = false;
};

struct PowerPageInput {
    DateTime now = 0;
    bool vistaOrLater = true;
    int selectedOperation = kPowerNoOperation;
    ScheduleKind kind = ScheduleKind::FromNow;
    TimeFields fromNow;
    TimeFields timeOfDay;
    bool confirm = true;
    bool cpuLimitChecked = true;
    std::wstring cpuPercent;
};

struct PowerPageResult {
    // On a refusal the message to show and the field to focus; the pending
    // schedule is then left as it was.
    std::wstring message;
    PowerFormField focus = PowerFormField::None;
    bool accepted() const { return message.empty(); }

    PowerSchedule schedule;     // replaces the pending one when accepted
    bool storeCpuLimit = false; // write the limit and restart the CPU sampling
};
PowerPageResult acceptPowerPage(const PowerPageInput& in);

// Cancel on the power page withdraws a pending schedule; the message tells
// the user when there was one, empty otherwise.
std::wstring powerCancelMessage(const PowerSchedule& pending);

// The wake-up page.
struct WakePageInput {
    DateTime now = 0;
    ScheduleKind kind = ScheduleKind::FromNow;
    TimeFields fromNow;
    TimeFields timeOfDay;
    int leadMinutes = 1;       // the lead time of every wake-up, 1..5
    DateTime scheduleWake = 0; // the item schedules' next wake-up; 0 = none
    DateTime armedWake = 0;    // the wake-up the power schedule armed last; 0 = none
};

struct WakePageResult {
    std::wstring message;
    PowerFormField focus = PowerFormField::None;
    bool accepted() const { return message.empty(); }

    DateTime wakeAt = 0;   // the wake-up asked for
    DateTime armAt = 0;    // wakeAt less the lead time: when the timer must fire
    bool armTimer = false; // false: an earlier wake-up ahead already wakes the machine
    // What to store: each set of fields only when it is valid, so a page not
    // in use cannot spoil the value kept for it.
    std::optional<int> storeSeconds;
    std::optional<int> storeTimeOfDaySeconds;
};
WakePageResult acceptWakePage(const WakePageInput& in);

// --- When things fall due (whole milliseconds, so equal times compare equal) --

// now + seconds.
DateTime afterDelay(DateTime now, long long seconds);
// Today at the time of day, or tomorrow when now is at or after it.
DateTime nextTimeOfDay(DateTime now, int secondOfDay);
// Today at the time of day, unless it is less than `minAheadSeconds` ahead of
// now: then tomorrow.
DateTime nextTimeOfDayAtLeast(DateTime now, int secondOfDay, int minAheadSeconds);

// Whether to arm the wake timer for `armAt`, or leave it to an earlier
// wake-up that still lies ahead.
bool wakeTimerNeeded(DateTime now, DateTime armAt, DateTime scheduleWake, DateTime armedWake);

// --- The main cycle -----------------------------------------------------------

struct PowerTickFacts {
    DateTime now = 0;
    // The cycle's previous look at the schedule; 0 before the first. A due
    // time that passed between two looks far apart passed while the machine
    // slept or the cycle was held: the operation is then asked for first.
    DateTime previousTick = 0;
    int cpuUsage = 0; // percent
    // A usage figure exists; until then no CPU limit is met.
    bool cpuSampled = true;
    PowerSchedule pending;
};

enum class PowerTickAction {
    Wait, // nothing due, or the machine is not quiet enough yet
    Run,  // run the operation's code now
    Ask,  // ask `question`; on yes run the code
};

// How late the cycle may notice a due time and still act on it unasked.
inline constexpr int kPowerMissGraceSeconds = 60;

struct PowerTickDecision {
    PowerTickAction action = PowerTickAction::Wait;
    int code = 0;
    std::wstring question;
    // The pending schedule after this tick; stored before the question is
    // asked, so a tick nested in the question's message loop finds nothing due.
    PowerSchedule next;
};
PowerTickDecision decidePowerTick(const PowerTickFacts& in);

// Whether the CPU usage lets the operation run: no limit, or at most the limit
// (the dialog offers "…%以下で実行").
bool powerCpuConditionHolds(int limitCpuPercent, int cpuUsage);

// --- Settei0.ini --------------------------------------------------------------

struct WakeSettings {
    ScheduleKind kind = ScheduleKind::FromNow; // [Redume] Type
    int seconds = 0;                           // [Redume] Seconds: the delay
    int timeOfDaySeconds = 0;                  // [Redume] Time, as seconds of the day
    std::wstring appName;                      // [RedumeApp] Name
};
// Defaults when the file does not exist. `dataDir` ends in a separator.
WakeSettings readWakeSettings(const std::wstring& dataDir);
bool writeWakeKind(const std::wstring& dataDir, ScheduleKind kind);
bool writeWakeSeconds(const std::wstring& dataDir, int seconds);
bool writeWakeTimeOfDay(const std::wstring& dataDir, int secondOfDay);
bool writeWakeAppName(const std::wstring& dataDir, const std::wstring& name);
int readPowerCpuLimit(const std::wstring& dataDir); // [LimitCPUPercent] Value
bool writePowerCpuLimit(const std::wstring& dataDir, int percent);

// The three fields as the dialog shows them, at least two digits each.
TimeFields delayFields(int seconds);
TimeFields timeOfDayFields(int secondOfDay);

} // namespace kelvo
