// The cycle's phases for the schedules: what follows a wake-up of the machine,
// the starts and ends of items at their scheduled times, the pending power
// operation, and the list put away after the schedule dialog closed. They
// decide from the times held in memory (ScheduledActions, PowerSchedule) and
// touch no window, process or file unless something is due.
#include "win/mainwindow/LauncherMainForm.h"

#include "portable/base/AppText.h"
#include "portable/base/ScopedFlag.h"
#include "portable/cycle/ScheduledActions.h"
#include "win/launchers/ButtonForm.h"
#include "win/platform/LocalClock.h"
#include "win/platform/Processes.h"
#include "win/services/PowerScheduleService.h"
#include "win/services/ScheduleService.h"

#include <mmsystem.h>
#include <shellapi.h>

namespace kelvo {
namespace {

constexpr const wchar_t* kResumeStartFailed = L"指定されたアプリを起動できませんでした。";

bool mayActOnItems(const ProgramState& state) {
    return !state.LaunchBusy && !state.ItemsHeld;
}

// Start and end times that have come: the only items worth a closer look.
bool somethingMayBeDue(const TScheduleData& record, DateTime now) {
    if (!record.UseSchedule)
        return false;
    return (record.NextStartDateTime > 0 && record.NextStartDateTime <= now) ||
           (record.NextEndDateTime > 0 && record.NextEndDateTime <= now);
}

} // namespace

// --- After the machine woke ---------------------------------------------------

void TLauncherMainForm::ResumePhase() {
    EndKeepAwakeWhenDone();
    PowerScheduleService* power = parts_.power;
    if (!power || power->PendingResumeTime == 0)
        return;
    ResumeFacts facts;
    facts.now = localNow();
    facts.pendingResumeTime = power->PendingResumeTime;
    facts.redumeWaitMinutes = parts_.schedules ? parts_.schedules->Store.RedumeWaitTime : 1;
    facts.powerWakeTime = power->PowerWakeTime;
    facts.useResumeApp = power->UseRedumeApp && !power->RedumeAppName.empty();
    facts.resumeLauncher = power->RedumeLauncher;
    const ResumeStep step = decideResume(facts);
    if (!step.due)
        return;
    // The item's launch waits while another holds the items.
    if (step.start == ResumeStart::Item && !mayActOnItems(state_))
        return;
    power->PendingResumeTime = 0;
    KeepAwake();
    if (step.forPowerSchedule)
        power->PowerWakeTime = 0;
    else if (parts_.schedules)
        parts_.schedules->ScheduleWakeTime = 0;
    if (step.start == ResumeStart::Item)
        StartResumeItem(power->RedumeLauncher, power->RedumeAppName);
    else if (step.start == ResumeStart::File)
        OpenResumeFile(power->RedumeAppName);
    // The timer has fired: it is aimed anew at whatever wake-up is still
    // wanted, the items' next one or a power wake-up further ahead.
    if (parts_.schedules && parts_.schedules->SchedulesLoaded)
        parts_.schedules->ArmScheduleWakeTimer();
}

// The display comes on and the machine stays awake while the starts the
// wake-up was for are made; EndKeepAwakeWhenDone lets it go afterwards.
void TLauncherMainForm::KeepAwake() {
    if (!power_)
        return;
    power_->setThreadExecutionState(ES_DISPLAY_REQUIRED);
    power_->setThreadExecutionState(ES_CONTINUOUS | ES_SYSTEM_REQUIRED);
    keepAwakeSince_ = timeGetTime() | 1; // never 0, which means none
}

void TLauncherMainForm::EndKeepAwakeWhenDone() {
    if (keepAwakeSince_ == 0 || !keepAwakeEnds(timeGetTime(), keepAwakeSince_, state_.LaunchBusy))
        return;
    keepAwakeSince_ = 0;
    if (power_)
        power_->setThreadExecutionState(ES_CONTINUOUS);
}

// The lists re-sort after launches: the item is found by what it opens.
void TLauncherMainForm::StartResumeItem(int launcherNo, const std::wstring& path) {
    TButtonForm* form = Launcher(launcherNo);
    if (!form)
        return;
    const int index = findResumeItem(Model(launcherNo).Items, RedumeAppItem, path);
    if (index < 0)
        return;
    auto pause = Timer1.pause();
    ScopedFlag scheduled(state_.ScheduledLaunch);
    form->LaunchItems({Model(launcherNo).Items.Items[static_cast<std::size_t>(index)].Key});
}

void TLauncherMainForm::OpenResumeFile(const std::wstring& path) {
    const HINSTANCE result =
        ShellExecuteW(hwnd(), L"open", path.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
    if (reinterpret_cast<INT_PTR>(result) > 32)
        return;
    MakeLaunchersNotTopmost();
    MessageBoxW(hwnd(), kResumeStartFailed, kAppTitle, MB_OK);
}

// --- Item schedules -----------------------------------------------------------

void TLauncherMainForm::ItemSchedulePhase() {
    ScheduleService* schedules = parts_.schedules;
    if (!schedules || !schedules->SchedulesLoaded)
        return;
    const DateTime now = localNow();
    const TimeStamp nowMs = timeGetTime();
    if (!scheduleStamps_.empty())
        scheduleStamps_.forgetExpired(nowMs);
    ScheduleTickFacts facts;
    facts.now = now;
    facts.nowMs = nowMs;
    if (const PowerScheduleService* power = parts_.power) {
        facts.cpuSampleReady = power->CPUSampleReady;
        facts.cpuPercent = power->CPUPercent;
    }
    facts.actionsAllowed = mayActOnItems(state_);
    for (int n = 1; n <= kLauncherCount; ++n) {
        const std::vector<ScheduledItem> due = ItemsWithTimesDue(n, now);
        if (due.empty())
            continue;
        const ScheduleTickPlan plan = planItemSchedules(facts, due, scheduleStamps_);
        if (plan.empty())
            continue;
        // Launches and closes answer messages; the cycle waits meanwhile,
        // and every item is looked up by its key after each wait.
        auto pause = Timer1.pause();
        StartScheduledItems(n, plan.start);
        EndScheduledItems(n, plan.endCheck);
        for (ItemKey key : plan.missedStart)
            AdvanceSchedule(n, key);
        for (ItemKey key : plan.lateEnd)
            AdvanceLateEnd(n, key);
    }
}

std::vector<ScheduledItem> TLauncherMainForm::ItemsWithTimesDue(int launcherNo, DateTime now) {
    std::vector<ScheduledItem> due;
    const std::vector<TScheduleData>& records =
        parts_.schedules->Store.Schedules[static_cast<std::size_t>(launcherNo)];
    const std::vector<TItemData>& items = Model(launcherNo).Items.Items;
    const std::size_t count = std::min(records.size(), items.size());
    for (std::size_t i = 0; i < count; ++i) {
        const TScheduleData& record = records[i];
        if (!somethingMayBeDue(record, now))
            continue;
        due.push_back({items[i].Key, record.UseSchedule, record.NextStartDateTime,
                       record.NextEndDateTime, record.NextEndLimitCPUPercent});
    }
    return due;
}

void TLauncherMainForm::StartScheduledItems(int launcherNo, const std::vector<ItemKey>& keys) {
    if (keys.empty())
        return;
    if (TButtonForm* form = Launcher(launcherNo)) {
        ScopedFlag scheduled(state_.ScheduledLaunch);
        form->LaunchItems(keys);
    }
    for (ItemKey key : keys)
        AdvanceSchedule(launcherNo, key);
}

void TLauncherMainForm::EndScheduledItems(int launcherNo, const std::vector<ItemKey>& keys) {
    for (ItemKey key : keys) {
        const LauncherItems& items = Model(launcherNo).Items;
        const int index = findItem(items, key);
        if (index < 0)
            continue;
        const TItemData& item = items.Items[static_cast<std::size_t>(index)];
        const bool running = item.ProcessId != 0 && win::processStillActive(item.ProcessId);
        if (endClosesApplication(scheduleStamps_, key, timeGetTime(), running))
            CloseAtScheduledEnd(launcherNo, key);
        AdvanceSchedule(launcherNo, key);
    }
}

void TLauncherMainForm::CloseAtScheduledEnd(int launcherNo, ItemKey key) {
    TButtonForm* form = Launcher(launcherNo);
    const LauncherItems& items = Model(launcherNo).Items;
    const int index = findItem(items, key);
    if (!form || index < 0)
        return;
    const std::size_t i = static_cast<std::size_t>(index);
    const std::wstring name = withoutRunningMarker(
        i < items.SavedName.size() && !items.SavedName[i].empty() ? items.SavedName[i]
                                                                  : items.Items[i].ItemName);
    // The usage measured while an application closes says nothing of the
    // machine at rest.
    PowerScheduleService* power = parts_.power;
    if (power)
        power->StopCPUTimer();
    form->CloseTrackedApp(key, name, nullptr);
    if (power)
        power->StartCPUTimer();
}

// The next start and end from now, saved; an item gone meanwhile is skipped.
void TLauncherMainForm::AdvanceSchedule(int launcherNo, ItemKey key) {
    const int index = findItem(Model(launcherNo).Items, key);
    if (index < 0 || index >= parts_.schedules->Store.ItemCount(launcherNo))
        return;
    parts_.schedules->ComputeNextTimes(launcherNo, index);
    SaveSchedule(parts_.schedules->Store, launcherNo, index);
}

// An end long past whose application is gone is advanced; one whose
// application still runs waits for its CPU condition.
void TLauncherMainForm::AdvanceLateEnd(int launcherNo, ItemKey key) {
    const LauncherItems& items = Model(launcherNo).Items;
    const int index = findItem(items, key);
    if (index < 0)
        return;
    const TItemData& item = items.Items[static_cast<std::size_t>(index)];
    const bool running = item.ProcessId != 0 && win::processStillActive(item.ProcessId);
    const bool windowThere =
        item.MainWnd != 0 && IsWindow(reinterpret_cast<HWND>(item.MainWnd)) != FALSE;
    if (!running && !windowThere)
        AdvanceSchedule(launcherNo, key);
}

// --- After the schedule dialog ------------------------------------------------

// The list the dialog was opened over goes away once the click that closed
// the dialog is over.
void TLauncherMainForm::ScheduleDialogClosePhase() {
    if (state_.ScheduleDialogCloseTime == 0)
        return;
    const int n = state_.ScheduleDialogLauncher;
    if (n < 1 || n > kLauncherCount) {
        state_.ScheduleDialogCloseTime = 0; // no list to put away
        return;
    }
    if (listHiddenAfterScheduleClose({timeGetTime(), state_.ScheduleDialogCloseTime, n}) == 0)
        return;
    state_.ScheduleDialogCloseTime = 0;
    if (TButtonForm* form = Launcher(n))
        form->HideList();
}

// --- The power schedule ------------------------------------------------------

// The pending power operation, once its time has come and the machine is
// quiet enough. The schedule after this tick is stored before the question is
// asked: ticks inside the question's message loop find nothing due.
void TLauncherMainForm::PowerSchedulePhase() {
    PowerScheduleService* power = parts_.power;
    if (!power || power->Pending.actionTime == 0) {
        PowerLookTime = 0;
        return;
    }
    PowerTickFacts facts;
    facts.now = localNow();
    facts.previousTick = PowerLookTime;
    facts.cpuUsage = power->CPUPercent;
    facts.cpuSampled = power->CPUSampleReady;
    facts.pending = power->Pending;
    PowerLookTime = facts.now;
    const PowerTickDecision decision = decidePowerTick(facts);
    power->Pending = decision.next;
    const int operation = facts.pending.operation;
    if (decision.action == PowerTickAction::Run) {
        PowerOperation(decision.code);
    } else if (decision.action == PowerTickAction::Ask) {
        MakeLaunchersNotTopmost();
        if (MessageBoxW(hwnd(), decision.question.c_str(), kAppTitle, MB_YESNO | MB_ICONQUESTION) !=
            IDYES)
            return;
        // Asked for, the sleep states go the way of the tray menu's commands.
        if (operation >= kPowerOpSleep)
            SleepCommand(decision.code);
        else
            PowerOperation(decision.code);
    }
}

} // namespace kelvo
