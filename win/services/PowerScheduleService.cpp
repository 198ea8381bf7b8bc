#include "win/services/PowerScheduleService.h"

#include "portable/base/AppText.h"
#include "win/services/CpuSampling.h"

namespace kelvo {
namespace {

constexpr UINT_PTR kCPUTimer = 1;
constexpr UINT kCPUTimerInterval = 10000;
// Posted by the wake thread when the timer fired.
constexpr UINT kWakeThreadEndMessage = WM_APP + 20;
constexpr const wchar_t* kClassName = L"KelvoPowerScheduleService";
constexpr const wchar_t* kCpuSampleFailedMessage = L"CPU使用率の取得に失敗しました。";
constexpr const wchar_t* kTrayTipFailedMessage = L"CPU使用率の書き換えに失敗しました。";

} // namespace

PowerScheduleService::PowerScheduleService() : cpuSource_(cpuPercentSourceForThisRun()) {
    routes().onTimer(kCPUTimer, [this] { CPUTimerTimer(); });
    routes().onMessage(kWakeThreadEndMessage, [this](WPARAM token, LPARAM) -> LRESULT {
        // The machine may just have woken for it: the main cycle does what
        // the wake-up was for once its lead time is over.
        if (RedumeTimer.ThreadEnd(token))
            PendingResumeTime = RedumeTimer.ArmedWakeTime();
        return 0;
    });
}

bool PowerScheduleService::Start() {
    if (!registerClass({.className = kClassName}))
        return false;
    ui::WindowCreateArgs args;
    args.className = kClassName;
    args.style = 0;
    args.owner = HWND_MESSAGE; // receives messages only, never shown
    if (!create(args))
        return false;
    RedumeTimer.SetNotifyTarget(hwnd(), kWakeThreadEndMessage);
    StartCPUTimer();
    return true;
}

void PowerScheduleService::StartCPUTimer() {
    SetTimer(hwnd(), kCPUTimer, kCPUTimerInterval, nullptr);
}

void PowerScheduleService::StopCPUTimer() {
    KillTimer(hwnd(), kCPUTimer);
}

void PowerScheduleService::CPUTimerTimer() {
    const CpuSample sample = cpuSource_->sample();
    if (sample.percent) {
        CPUPercent = *sample.percent;
        CPUSampleReady = true;
    }
    // The run is marked before the box shows: the ticks that come while it is
    // up (its loop serves this timer) see the failure as already told.
    if (sampleFailures_.ReportNow(sample.failed))
        Tell(kCpuSampleFailedMessage);
    if (RefreshTrayTip && tipFailures_.ReportNow(!RefreshTrayTip()))
        Tell(kTrayTipFailedMessage);
}

void PowerScheduleService::Tell(const wchar_t* message) {
    if (ShowMessage)
        ShowMessage(message);
    else
        MessageBoxW(nullptr, message, kAppTitle, MB_OK);
}

bool PowerScheduleService::ArmWakeTimer(DateTime at) {
    if (RedumeTimer.ArmWakeTimer(at))
        return true;
    ShowWakeTimerFailure();
    return false;
}

void PowerScheduleService::CancelWakeTimer() {
    RedumeTimer.Cancel();
}

void PowerScheduleService::ShowWakeTimerFailure() {
    MessageBoxW(nullptr, L"復帰の設定に失敗しました。", kAppTitle, MB_OK);
}

} // namespace kelvo
