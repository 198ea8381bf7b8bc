#pragma once
// The display options the tray menu switches on and off: which setting each
// one is, whether it waits while the settings dialog holds changes of its
// own, and how the new state reaches Settei0.ini.
#include "portable/storage/GlobalSettings.h"

#include <optional>
#include <string>

namespace kelvo {

enum class OptionToggle {
    ZKey,
    AfterRunHide,
    AfterShowHide,
    ShowItemAnime,
    Anime,
    ShowButtonNearMouse,
    OnActiveWindowShow,
    HideTaskBarBtn,
};

// The section of Settei0.ini that keeps the option under "Value".
const wchar_t* toggleSection(OptionToggle toggle);

// Options the settings dialog edits as well: while it holds unsaved changes,
// a switch from the menu would be overwritten by its OK, so the menu leaves
// them alone.
bool toggleWaitsForSettingsDialog(OptionToggle toggle);

bool& toggleValue(GlobalSettings& settings, OptionToggle toggle);

// Flips the option in `settings` and writes it (with whatever belongs to it)
// to Settei0.ini in `dataDir`. Nothing happens, and nothing is returned,
// when the option waits for the settings dialog.
std::optional<bool> flipToggle(GlobalSettings& settings, OptionToggle toggle,
                               const std::wstring& dataDir, bool settingsDialogUnsaved);

// The position mode ([Position] Mode) and a launcher's sort mode
// ([SortMode] <N>), written as the menu chooses them.
void writePositionMode(const std::wstring& dataDir, int mode);
void writeSortMode(const std::wstring& dataDir, int launcherNo, int mode);

} // namespace kelvo
