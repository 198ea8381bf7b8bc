#pragma once
// The state the program's windows share: the facts of the system read once at
// start, the global settings, the five launchers, the list that is unrolling,
// the time stamps the main cycle's phases compare, and the flags of work going
// on. One object, made by the program block and handed to every window that
// needs it; a window changes what it owns here, and asks the window in charge
// for everything else.
#include "portable/base/CycleClock.h"
#include "portable/model/LauncherModel.h"
#include "portable/storage/GlobalSettings.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace kelvo {

struct SystemFacts {
    std::wstring DataDir; // ends in a backslash
    std::wstring ExeDir;  // ends in a backslash
    bool IsVistaOrLater = false, IsWin8 = false, IsWin10 = false;
    bool Is64BitWindows = false;
};

struct ProgramState {
    ProgramState();

    SystemFacts System;
    GlobalSettings Settings;
    std::array<LauncherModel, kLauncherCount + 1> Launchers{}; // by launcher number; 0 unused

    // The list that is unrolling, if any.
    int ListGrowLauncher = 0;
    bool ListGrowing = false;
    TimeStamp ListGrowTime = 0;
    int ListGrowStep = 100;
    // Ends the unrolling of `launcherNo`'s list (0: whichever list unrolls).
    void StopListGrowth(int launcherNo = 0);

    TimeStamp ListActivityTime = 0; // the user last worked in a list
    TimeStamp BubbleShownTime = 0;  // the bubble over a button was shown
    TimeStamp ShownTime = 0;        // the launchers were shown, for hiding them after a set time
    TimeStamp HintShownTime = 0;    // the hint window is showing since
    // The schedule dialog closed over this launcher's list; the cycle hides
    // the list a moment later, once the click that closed it is over.
    TimeStamp ScheduleDialogCloseTime = 0;
    int ScheduleDialogLauncher = 0;

    bool MenuOpen = false; // a pop-up menu of the main window is open
    // A launch is running; a second one waits for it (except the files of a
    // folder started one by one).
    bool LaunchBusy = false;
    bool FolderStartBusy = false;
    bool ItemEditBusy = false; // items are being deleted or moved
    // A wait that answers messages is going on while an operation holds on
    // to items (closing an application, a drop's questions, a removal's
    // confirmation). Drops queue, item menus, removals and scheduled launches
    // refuse until it ends, so the items do not change under the operation.
    bool ItemsHeld = false;
    // The programs the launcher starts after logon in place of the Startup
    // folders ([StartUpRank]): full paths of the shortcuts taken over into the
    // folder for moved files, in starting order, and per entry the seconds
    // after the previous start (the first entry's is 0 and unused). The
    // settings dialog's startup page edits them, the start-up work reads them.
    std::vector<std::wstring> StartupApps;
    std::vector<int> StartupIntervals;
    int StartupAppCount() const { return static_cast<int>(StartupApps.size()); }

    // Launch modes a caller sets for the length of one launch.
    bool ScheduledLaunch = false;
    bool ShowByMiddleClick = false;
    // The window in front before a launcher appeared; a click on its item's
    // row sends it back.
    std::uintptr_t PreviousForeground = 0;

    LauncherModel& Launcher(int launcherNo) {
        return Launchers[static_cast<std::size_t>(launcherNo)];
    }
    const LauncherModel& Launcher(int launcherNo) const {
        return Launchers[static_cast<std::size_t>(launcherNo)];
    }
};

} // namespace kelvo
