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

} // namespace

PowerScheduleService::PowerScheduleService() {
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
    CPUPercent = sampleCpuUsage(cpuSampler_);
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
