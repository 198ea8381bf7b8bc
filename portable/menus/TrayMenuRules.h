#pragma once
// Which entries of the tray menu can be chosen, and how the per-launcher
// entries read, decided from what the main window sees when the menu opens:
// whether it came from the tray or from a launcher's button, the launchers'
// windows, names and the applications they follow.
#include "portable/storage/GlobalSettings.h"

#include <array>
#include <optional>
#include <string>

namespace kelvo {

struct LauncherMenuFacts {
    std::wstring nameCaption; // the text of the launcher's name label
    bool displayed = false;   // the launcher is one of those the user shows
    bool windowVisible = false;
    int trackedApps = 0;   // applications launched from it and still followed
    int minimisedApps = 0; // of those, the ones whose window is minimised
    int sortMode = 0;
};

struct TrayMenuFacts {
    int contextLauncher = 0; // the launcher whose button opened the menu; 0 = the tray
    std::array<LauncherMenuFacts, kLauncherCount> launchers{};
    bool launchersBusy = false; // a launch, drop or item command runs
    bool startupShortcutExists = false;
    bool startupProgramsListed = false;
};

// The entries that follow the launched applications and the all-launchers
// show and hide; left as they stand while the launchers are busy.
struct AppEntriesState {
    bool showAll = false;
    bool hideAll = false;
    bool minimizeAll = false;
    bool closeAll = false;
    bool minimizeThisButton = false;
    bool closeThisButton = false;
};

struct TrayMenuState {
    // Captions of the show and hide entries of each launcher: its name and
    // its number as the mnemonic.
    std::array<std::wstring, kLauncherCount> launcherCaptions{};
    std::array<bool, kLauncherCount> hideEnabled{};
    std::array<bool, kLauncherCount> showEnabled{};
    int defaultHideEntry = 0; // launcher whose hide entry is drawn bold; 0 none
    bool startUpEnabled = true;
    bool itemSortEnabled = false;
    int checkedSortMode = -1; // -1: the sort entries keep their marks
    std::optional<AppEntriesState> appEntries;
};

TrayMenuState trayMenuState(const TrayMenuFacts& facts);

} // namespace kelvo
