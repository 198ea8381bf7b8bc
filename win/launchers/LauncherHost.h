#pragma once
// What a launcher window asks of the window that hosts all five launchers (the
// main window). A launcher window looks after itself only; whatever concerns
// the other launchers, the main cycle or the program's menus goes through
// here, so no launcher window reaches into another window.
#include "win/ui/PausableTimer.h"

#include <windows.h>

#include <string>
#include <vector>

namespace kelvo {

class LauncherHost {
  public:
    // The program's main window: the owner of shell starts and of the menus.
    virtual HWND MainWindow() const = 0;
    // The main cycle waits for the length of the returned pause.
    virtual ui::PausableTimer::Pause PauseCycle() = 0;
    virtual bool CycleRunning() const = 0;
    // Every window of the program has been made; clicks on rows wait for it.
    virtual bool StartupComplete() const = 0;
    // Launcher 1 has read the global settings into the program state.
    virtual void GlobalSettingsLoaded() = 0;
    // A line for the splash screen while the program starts.
    virtual void ReportProgress(const std::wstring& text) = 0;

    // The tray menu opened from a launcher's button.
    virtual void ShowTrayMenu(int launcherNo, POINT at) = 0;
    // The item menu of a launcher's list; `running` disables what cannot apply
    // to a running item.
    virtual void OpenItemMenu(int launcherNo, bool running, POINT at) = 0;

    // Places all displayed launchers by a placement mode.
    virtual void ArrangeLaunchers(int mode) = 0;
    // A launcher opens its list: the others hide theirs and step back.
    virtual void StepBackOthers(int launcherNo) = 0;
    // Every launcher's current position goes to its item file.
    virtual void SaveLauncherPositions() = 0;
    // A launch starts: every launcher's button and name go out of sight.
    virtual void HideLaunchersForLaunch() = 0;
    // A launch hides every launcher window afterwards.
    virtual void HideAllLaunchers() = 0;
    // Every launcher back to its idle state at home (after a launcher shown
    // away from home brought an application forward).
    virtual void ReturnAllHome() = 0;
    // A launcher is rising to a click; its gestures wait for the motion.
    virtual bool ShowMotionRunning() const = 0;
    // A launch of `launcherNo` has ended: the launchers come back home.
    virtual void RestoreLaunchersAfterLaunch(int launcherNo, bool showWindows) = 0;
    // The visible launchers stop floating above other windows, so a window
    // the user must see (a started program, a message) is not hidden.
    virtual void MakeLaunchersNotTopmost() = 0;
    // A launcher registered a new item: its schedule record is made beside it.
    virtual void ItemAppended(int launcherNo) = 0;
    // Items of a launcher were removed (`mapping`: old item index → new one,
    // −1 removed): their schedule records go with them.
    virtual void ItemsRemoved(int launcherNo, const std::vector<int>& mapping) = 0;

  protected:
    ~LauncherHost() = default;
};

} // namespace kelvo
