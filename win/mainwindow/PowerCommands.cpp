// Ending the session, sleeping, and the trays of the optical drives, from the
// tray menu and from the power schedule. The system calls go through
// win::PowerControl.
#include "win/mainwindow/LauncherMainForm.h"

#include "portable/base/AppText.h"
#include "portable/menus/PowerPlan.h"
#include "win/dialogs/LauncherPowerScheduleForm.h"
#include "win/dialogs/LauncherSetteiForm.h"
#include "win/mainwindow/MenuCommands.h"
#include "win/ui/MessageLoop.h"

namespace kelvo {
namespace {

constexpr const wchar_t* kCannotOperate = L"操作できません。";

bool isNtFamily() {
    // The high bit of the version word marks the old consumer family, whose
    // power calls differ; every system since reports it clear.
    return (GetVersion() & 0x80000000u) == 0;
}

} // namespace

void TLauncherMainForm::PowerOperation(int code) {
    const std::optional<PowerPlan> plan = powerPlan(code);
    if (!plan || !power_)
        return;
    if (!isNtFamily()) {
        MakeLaunchersNotTopmost();
        MessageBoxW(hwnd(), kCannotOperate, kAppTitle, MB_OK);
        return;
    }
    if (TLauncherSetteiForm* settei = parts_.settei) {
        if (settei->HasUnsavedChanges()) {
            MakeLaunchersNotTopmost();
            if (MessageBoxW(hwnd(), L"設定が変更されていますが、保存しますか？", kAppTitle,
                            MB_YESNO) == IDYES)
                settei->SaveChanges();
            else
                settei->ClearUnsavedChanges();
        }
        if (settei->CapturingMainKey()) {
            settei->EndMainKeyCapture();
            settei->ClearUnsavedChanges();
        }
    }
    if (!power_->enableShutdownPrivilege()) {
        MakeLaunchersNotTopmost();
        MessageBoxW(hwnd(), kCannotOperate, kAppTitle, MB_OK);
        return;
    }
    if (plan->call == PowerCall::ExitWindows) {
        // A refused end is not reported; the program simply goes on.
        AwaitSessionEnd();
        if (!power_->exitWindows(plan->exitFlags))
            SessionWentOn();
    } else {
        power_->setSystemPowerState(plan->suspend, plan->force);
    }
}

// The session ends under the program: the cycle must not start work the end
// would cut off. But an application may refuse to end, or the user cancel:
// the system then says so with WM_ENDSESSION (FALSE), or, when the program
// was never asked, says nothing at all; after a while without an end the
// session has gone on, and the cycle ticks again.
void TLauncherMainForm::AwaitSessionEnd() {
    SessionEndPause = Timer1.pause();
    SetTimer(hwnd(), kSessionEndTimer, kSessionEndWaitMs, nullptr);
}

void TLauncherMainForm::SessionWentOn() {
    KillTimer(hwnd(), kSessionEndTimer);
    SessionEndPause.end();
}

void TLauncherMainForm::MenuShutDownClick() {
    PowerOperation(kPowerShutDown);
}

void TLauncherMainForm::MenuLogOffClick() {
    PowerOperation(kPowerLogOff);
}

void TLauncherMainForm::MenuReBootClick() {
    PowerOperation(kPowerReboot);
}

// Sleep, stand-by and hibernation: with Shift held the power schedule dialog
// comes first, so the user can set the wake-up before the machine sleeps.
void TLauncherMainForm::SleepCommand(int code) {
    if (GetKeyState(VK_SHIFT) < 0 || KeyHeld(VK_SHIFT)) {
        MakeLaunchersNotTopmost();
        if (parts_.powerSchedule)
            parts_.powerSchedule->ShowSchedule(hwnd(), true);
    }
    state_.MenuOpen = false;
    ui::processPendingMessages();
    PowerOperation(code);
}

void TLauncherMainForm::MenuSleepClick() {
    SleepCommand(kPowerSleep);
}

void TLauncherMainForm::MenuStandbyClick() {
    SleepCommand(kPowerStandby);
}

void TLauncherMainForm::MenuKyushiClick() {
    SleepCommand(kPowerHibernate);
}

// Builds the drive entries anew each time the menu opens: a drive may have
// been plugged in or out since.
void TLauncherMainForm::EnumerateDrives() {
    if (!power_ || !PopupMenu1)
        return;
    CDDrives = opticalDriveRoots(power_->logicalDrives(), [this](const std::wstring& root) {
        return power_->driveType(root);
    });
    std::vector<ui::MenuEntry> opens, closes;
    if (CDDrives.size() > 1) {
        const std::size_t count =
            std::min<std::size_t>(CDDrives.size(), static_cast<std::size_t>(kMenuCDDrivesAtMost));
        for (std::size_t i = 0; i < count; ++i) {
            const std::wstring root = CDDrives[i];
            opens.push_back({.id = kMenuCDDriveOpenFirst + static_cast<UINT>(i),
                             .caption = root,
                             .onClick = [this, root] { DriveTray(root, true); }});
            closes.push_back({.id = kMenuCDDriveCloseFirst + static_cast<UINT>(i),
                              .caption = root,
                              .onClick = [this, root] { DriveTray(root, false); }});
        }
    }
    PopupMenu1->setSubmenu(kMenuCDDriveOpenCaption, std::move(opens));
    PopupMenu1->setSubmenu(kMenuCDDriveCloseCaption, std::move(closes));
    PopupMenu1->setEnabled(kMenuCDDVD, !CDDrives.empty());
}

void TLauncherMainForm::MenuCDDriveOpenClick() {
    if (CDDrives.size() == 1)
        DriveTray(CDDrives.front(), true);
}

void TLauncherMainForm::MenuCDDriveCloseClick() {
    if (CDDrives.size() == 1)
        DriveTray(CDDrives.front(), false);
}

void TLauncherMainForm::DriveTray(const std::wstring& root, bool open) {
    if (!power_)
        return;
    for (const std::wstring& command : driveTrayCommands(root, open))
        power_->sendMciCommand(command);
}

} // namespace kelvo
