#pragma once
// The invisible main window: owner of the tray icon, both pop-up menus, the
// main cycle's timer and the input hooks; it runs start-up and the exit
// sequence, calls the launchers up and puts them away, and hosts the five
// launcher windows, doing for them whatever concerns more than one.
#include "portable/base/CycleClock.h"
#include "portable/cycle/CyclePace.h"
#include "portable/cycle/MainCycle.h"
#include "portable/cycle/MainCycleGate.h"
#include "portable/cycle/ScheduledActions.h"
#include "portable/input/HeldInput.h"
#include "portable/input/TriggerLogic.h"
#include "portable/launching/ItemMenuRules.h"
#include "portable/layout/RisingMotion.h"
#include "portable/menus/OptionToggles.h"
#include "portable/model/ProgramState.h"
#include "portable/startup/StartupPlanner.h"
#include "win/launchers/LauncherHost.h"
#include "win/platform/PowerControl.h"
#include "win/platform/TrayIcon.h"
#include "win/ui/Form.h"
#include "win/ui/PausableTimer.h"
#include "win/ui/PopupMenu.h"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kelvo {

class TButtonForm;
class TKelvoLauncherVersionForm;
class TLauncherSetteiForm;
class TLauncherSetScheduleForm;
class TLauncherPowerScheduleForm;
class TActiveWindowForm;
class THintForm;
class ScheduleService;
struct SavedSettingsChange;
class PowerScheduleService;

inline constexpr UINT kTrayCallbackMessage = WM_USER + 100;

// State of a tray-menu entry whose command arrives with the full tray menu.
struct MenuEntryState {
    std::wstring caption;
    bool enabled = true;
};
inline constexpr UINT kWindowEventMessage = WM_APP + 1; // from the window-event library

// The windows and services the main window works with, handed over by the
// program block once they all exist.
struct MainFormParts {
    std::array<TButtonForm*, kLauncherCount + 1> launchers{}; // by launcher number
    TKelvoLauncherVersionForm* version = nullptr;
    TLauncherSetteiForm* settei = nullptr;
    TLauncherSetScheduleForm* schedule = nullptr;
    TLauncherPowerScheduleForm* powerSchedule = nullptr;
    TActiveWindowForm* activeWindow = nullptr;
    THintForm* hint = nullptr;
    ScheduleService* schedules = nullptr;
    PowerScheduleService* power = nullptr;
};

class TLauncherMainForm : public ui::Form, public LauncherHost {
  public:
    TLauncherMainForm(ProgramState& state, ui::FormSet& forms);
    ~TLauncherMainForm();
    void Connect(const MainFormParts& parts);
    bool FormCreate(const std::vector<std::wstring>& arguments);

    // --- For the power schedule service -------------------------------------
    // After a CPU sample: the tray tip names the key and the usage; false when
    // the tip could not be rewritten (no taskbar is no failure).
    bool RefreshCpuTrayTip();
    // A message box in front of the launchers.
    void ShowServiceMessage(const wchar_t* message);

    // --- For the settings dialog (SettingsApplying.cpp) ---------------------
    // The settings just saved, now in the program state, carried to the
    // launchers, the menus, the active-window button and the other dialogs.
    void ApplySavedSettings(const SavedSettingsChange& change);

    // --- For the settings dialog's startup page ------------------------------
    // The launcher's own link in the user's Startup folder exists.
    bool RegisteredAtStartup() const;
    // Makes that link (the tray's startup entry then offers its removal);
    // false when it could not be made.
    bool RegisterAtStartupForList();

    // --- Menu commands ------------------------------------------------------
    void MenuEndClick();
    // The version window, shown modally (the tray's "バージョン情報(&V)").
    void MenuVersionClick();
    // The item menu's commands, on the selected rows of ContextLauncher.
    void MenuToFormClick(int launcherNo);
    // Removes the selected items, with their files and folders when asked.
    void MenuDeleteClick(bool withFiles);
    void MenuNameChangeClick();
    void MenuCommentClick();
    void MenuOneClickClick();
    void MenuSetScheduleClick();
    void MenuRedumeAppClick();
    void MenuMinimizeStartClick();
    void MenuAllFileStartClick();
    void MenuShowByExplorerClick();
    void MenuEnableActiveClick();
    // Minimise the tracked applications of all launchers, or of ContextLauncher.
    void MenuMinimizeAllClick();
    void MenuMinimizeAllOnThisButtonClick();
    // Close the tracked applications of all launchers, or of ContextLauncher.
    void MenuCloseAllClick();
    void MenuCloseAllOnThisButtonClick();

    // The tray menu (TrayMenuCommands.cpp, TrayMenuTools.cpp).
    // The display toggles: each flips its option and writes it at once.
    void MenuZKeyClick();
    void MenuAfterRunHideClick();
    void MenuAfterShowHideClick();
    void MenuShowItemAnimeClick();
    void MenuAnimeClick();
    void MenuShowButtonNearMouseClick();
    void MenuOnActiveWindowShowClick();
    void MenuHideTaskBarBtnClick();
    void MenuButtonPosModeClick(int mode);
    void MenuSortModeClick(int mode);
    void MenuShowButtonClick(int n);
    void MenuHideButtonClick(int n);
    void MenuALLButtonHideClick();
    void MenuAllButtonShowClick();
    void MenuStartUpClick();
    void MenuSetteiClick();
    void MenuSetPowerScheduleClick();
    void MenuHelpClick();
    void MenuChangeFontClick();
    void MenuCheckFileExistClick();

    // Power and drives (PowerCommands.cpp). `code`: 0 log off, 1 shut down,
    // 2 restart, -1 sleep, -2 stand-by, -3 hibernate.
    void PowerOperation(int code);
    // The session was asked to end; the cycle waits until it ends or goes on.
    void AwaitSessionEnd();
    void SessionWentOn();
    void MenuShutDownClick();
    void MenuLogOffClick();
    void MenuReBootClick();
    void MenuSleepClick();
    void MenuStandbyClick();
    void MenuKyushiClick();
    void MenuCDDriveOpenClick();
    void MenuCDDriveCloseClick();
    void EnumerateDrives();
    void DriveTray(const std::wstring& root, bool open);

    // --- LauncherHost -------------------------------------------------------
    HWND MainWindow() const override { return hwnd(); }
    ui::PausableTimer::Pause PauseCycle() override { return Timer1.pause(); }
    bool CycleRunning() const override { return Timer1.running(); }
    bool StartupComplete() const override;
    void GlobalSettingsLoaded() override;
    void ReportProgress(const std::wstring& text) override;
    void ShowTrayMenu(int launcherNo, POINT at) override;
    void OpenItemMenu(int launcherNo, bool running, POINT at) override;
    void ArrangeLaunchers(int mode) override;
    void StepBackOthers(int launcherNo) override;
    void SaveLauncherPositions() override;
    void HideLaunchersForLaunch() override;
    void HideAllLaunchers() override;
    void RestoreLaunchersAfterLaunch(int launcherNo, bool showWindows) override;
    void MakeLaunchersNotTopmost() override;
    void ReturnAllHome() override;
    bool ShowMotionRunning() const override { return Rise.running(); }
    void ItemAppended(int launcherNo) override;
    void ItemsRemoved(int launcherNo, const std::vector<int>& mapping) override;

  protected:
    LRESULT handleMessage(UINT msg, WPARAM wParam, LPARAM lParam) override;

  private:
    TButtonForm* Launcher(int n) const { return parts_.launchers[static_cast<std::size_t>(n)]; }
    LauncherModel& Model(int n) { return state_.Launcher(n); }
    int PositionMode() const { return state_.Settings.positionMode; }
    void RouteMessages();
    std::wstring TrayTipText() const;

    // Start-up (StartUp.cpp).
    void WaitForTaskbar();
    void AddTrayIcon();
    void DetectStartupShortcut(const std::vector<std::wstring>& arguments);
    bool CreateStartupShortcut();
    void ReadStartupPrograms();
    void QueryWindowsVersion();
    void RunStartUpWork();
    // The start-up actions (StartUpActions.cpp).
    void RunStartUpActions();
    void StartStartupPrograms();
    void ClearDesktopAtStart();
    void RegisterFirstItems();
    void StartupProgramsPhase();
    void LoadSchedules();
    void StartHooks();

    // The item menu (Menus.cpp).
    // The tray menu and the tray icon (TrayMenu.cpp).
    void BuildTrayMenu();
    void TrayIconCallback(LPARAM mouseMessage);
    void PopupMenu1Popup();
    void RestoreDisplacedLaunchers();
    void SleepCommand(int code);
    void ToggleClick(UINT id, OptionToggle option);

    // The item menu (ItemMenu.cpp, ItemMenuCommands.cpp).
    void BuildItemMenu();
    TButtonForm* ContextForm() const;
    void ApplyItemMenuState(const ItemMenuState& menu);
    POINT ItemMenuPoint(const TButtonForm& form, POINT pointer) const;
    // The schedule records follow items that left a launcher.

    // The main cycle (CyclePhases.cpp).
    void Timer1Timer();
    void GrowListPhase();
    void ShowTimeoutPhase();
    void PowerSchedulePhase();
    void IgnoredClickPhase();
    void TrackedAppsPhase();
    void AutoHidePhase();
    void IdleListPhase();
    void TaskbarPhase();
    void ButtonPicturePhase();
    void AttachWindowPhase();
    void HintTimeoutPhase();
    // The schedules' phases (SchedulePhases.cpp).
    void ResumePhase();
    void KeepAwake();
    void EndKeepAwakeWhenDone();
    void StartResumeItem(int launcherNo, const std::wstring& path);
    void OpenResumeFile(const std::wstring& path);
    void ItemSchedulePhase();
    std::vector<ScheduledItem> ItemsWithTimesDue(int launcherNo, DateTime now);
    void StartScheduledItems(int launcherNo, const std::vector<ItemKey>& keys);
    void EndScheduledItems(int launcherNo, const std::vector<ItemKey>& keys);
    void CloseAtScheduledEnd(int launcherNo, ItemKey key);
    void AdvanceSchedule(int launcherNo, ItemKey key);
    void AdvanceLateEnd(int launcherNo, ItemKey key);
    void ScheduleDialogClosePhase();
    LauncherViews SnapshotLaunchers() const;
    bool AnyIconHover() const; // a strip icon grows under the pointer
    bool AnyTracked() const;
    // Input arrived: the cycle is brisk again at once if it was resting.
    void NoteInput();
    void ChooseCyclePace();
    CycleFlags SnapshotFlags() const;

    // Input that calls the launchers (TriggerInput.cpp).
    TriggerSettings CurrentTriggerSettings() const;
    // `forClick`: the facts a button release needs, the clipboard's start
    // among them; nothing else reads the clipboard.
    InputFacts GatherInputFacts(bool forClick = false) const;
    bool KeyHeld(int virtualKey) const { return heldInput_.held(virtualKey); }
    bool ShowKeyHeld() const;
    void HookMouseMessage(WPARAM mouseMessage);
    void HookKeyMessage(WPARAM wParam, LPARAM lParam);
    void TriggerPhase();
    void CarryOut(const TriggerActions& actions, int tapCount);
    void RecordPreviousForeground();
    void GestureStart(int n, bool byMiddleClick);
    void WindowEvent(WPARAM window, LPARAM code);
    void PlaceActiveWindowButton(HWND window);

    // Showing, hiding and moving the launchers (LauncherShowing.cpp).
    bool LauncherDisplayed(int n) const;
    void MoveHome(int n);
    void ShowAllLaunchers();
    void HideOtherLaunchers(int shown);
    // The keyboard show: near the pointer when allowed, its list opened.
    void ShowLauncher(int n, int tapCount);
    void OpenListAfterShow(int n);
    // The rising show: the launcher comes up from the bottom edge to the pointer.
    void ShowLauncherAtClick(int n);
    void RisePhase();
    void CloseAllOnEscape();
    void ApplicationDeactivated();
    void DisplayChanged();
    void SettingChanged(WPARAM setting);

    // Tracked applications of all launchers (TrackedApps.cpp).
    void MinimiseTrackedApps(int launcherNo); // 0: all launchers
    void CloseTrackedApps(int launcherNo);    // 0: all launchers
    void GiveBackTaskbarButtons();
    // The tracked applications of one launcher, or of all (0), in launch order.
    std::vector<TrackedWindow> TrackedWindows(int launcherNo) const;

    // The exit (LauncherMainForm.cpp).
    bool FormCloseQuery();
    void ReleaseOnClose();
    void SaveWindowSizes();

    ProgramState& state_;
    MainFormParts parts_;

    // Start-up facts.
    int StartScreenWidth = 0, StartScreenHeight = 0;
    std::wstring StartupShortcutPath;
    bool StartedByStartup = false;
    int CaptionButtonWidth = 0;
    int MenuTextWidth = 0;

    // The exit.
    bool ExitStarted = false;
    bool CloseAllowed = false;
    bool SessionEnding = false;
    // While the session is asked to end, the cycle waits so that it starts no
    // work the end would cut off; it ticks again when the session goes on.
    ui::PausableTimer::Pause SessionEndPause;
    static constexpr UINT_PTR kSessionEndTimer = 2;
    static constexpr UINT kSessionEndWaitMs = 120000;

    // Calling the launchers up and putting them away.
    TriggerState Trigger;
    HeldInput heldInput_; // keys and buttons held, as the hook reported them
    RiseMotion Rise;
    int HookMouseButton = -1;   // last button the input hook reported; -1 none
    TimeStamp LastShowTime = 0; // a trigger showed the launchers; blocks further triggers
    TimeStamp ItemMenuTime = 0; // the item menu opened; releases the ignored click
    // Set by commands that expect the program to lose the foreground.
    bool SuppressDeactivation = false;
    bool SuppressDeactivationOnceMore = false;
    HWND ActiveTrackedWindow = nullptr; // the window carrying the active-window button
    bool ActiveButtonPlacing = false;
    HWND placementWaitingFor_ = nullptr; // a window event's placement waits for this window

    // The menus.
    int ContextLauncher = 0;                   // launcher of the open menu; 0 = the tray
    std::unique_ptr<ui::PopupMenu> PopupMenu1; // the tray menu
    std::unique_ptr<ui::PopupMenu> PopupMenu2; // the item menu
    MenuEntryState MenuStartUp;
    MenuEntryState MenuSleep, MenuStandby, MenuKyushi;
    MenuEntryState MenuShowButtonNearMouse;
    std::vector<std::wstring> CDDrives; // roots of the optical drives, "D:\"
    std::unique_ptr<win::PowerControl> power_;
    ItemKey RedumeAppItem{}; // the item started after a resume, in the resume launcher
    // The power phase's previous look at a pending operation; 0 = none yet.
    DateTime PowerLookTime = 0;
    bool resumeFileRead_ = false;
    // The command attaching a running window waits for the user's Ctrl.
    bool EnableActiveWaiting = false;
    TimeStamp EnableActiveStart = 0;
    int EnableActiveLauncher = 0;
    ItemKey EnableActiveItem{}; // the item chosen, whatever its row by then

    // When each item's start last fired and its end was last acted on.
    ScheduleStamps scheduleStamps_;
    // The keep-awake request made after a wake-up lasts since; 0 = none.
    TimeStamp keepAwakeSince_ = 0;

    ui::PausableTimer Timer1;
    MainCycleGate gate_;
    CyclePace cyclePace_ = CyclePace::Brisk;
    TimeStamp lastInputTime_ = 0;
    std::unique_ptr<win::TrayIcon> trayIcon_;
    bool cpuUsageInTip_ = false; // a sample was put in the tip: every tip since carries it
    UINT taskbarCreatedMessage_ = 0;
    UINT mouseHookMessage_ = 0, keyHookMessage_ = 0;
    bool startUpWorkDone_ = false;
    StartupPlanner startupPlanner_; // the programs after logon still to start
    bool hooksStarted_ = false;
    HWND taskbarButtonRemovedFrom_ = nullptr; // the foreground window last stripped of its button
};

} // namespace kelvo
