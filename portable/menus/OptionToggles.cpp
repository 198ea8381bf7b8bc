/*
 * Maps each tray-menu option to its GlobalSettings field and its section in the global settings
 * file, and writes option changes there. flipToggle is the path a switch takes: it consults
 * toggleWaitsForSettingsDialog, flips the field through the reference toggleValue returns, then
 * writes the new value under the section toggleSection names. writePositionMode and writeSortMode
 * only write the file and leave the settings in memory untouched.
 */
#include "portable/menus/OptionToggles.h"

#include "portable/storage/DataFolder.h"
#include "portable/storage/IniFile.h"

namespace kelvo {

const wchar_t* toggleSection(OptionToggle toggle) {
    switch (toggle) {
    case OptionToggle::ZKey:
        return L"ZKey";
    case OptionToggle::AfterRunHide:
        return L"AfterRunHide";
    case OptionToggle::AfterShowHide:
        return L"AfterShowHide";
    case OptionToggle::ShowItemAnime:
        return L"ShowItemAnime";
    case OptionToggle::Anime:
        return L"Anime";
    case OptionToggle::ShowButtonNearMouse:
        return L"ShowButtonNearMouse";
    case OptionToggle::OnActiveWindowShow:
        return L"OnActiveWindowShow";
    case OptionToggle::HideTaskBarBtn:
        return L"HideTaskBarBtn";
    }
    // Reached only for a value outside the enumerators.
    return L"";
}

bool toggleWaitsForSettingsDialog(OptionToggle toggle) {
    return toggle == OptionToggle::ZKey || toggle == OptionToggle::ShowItemAnime ||
           toggle == OptionToggle::Anime || toggle == OptionToggle::ShowButtonNearMouse;
}

bool& toggleValue(GlobalSettings& settings, OptionToggle toggle) {
    switch (toggle) {
    case OptionToggle::ZKey:
        return settings.zKey;
    case OptionToggle::AfterRunHide:
        return settings.afterRunHide;
    case OptionToggle::AfterShowHide:
        return settings.afterShowHide;
    case OptionToggle::ShowItemAnime:
        return settings.showItemAnime;
    case OptionToggle::Anime:
        return settings.anime;
    case OptionToggle::ShowButtonNearMouse:
        return settings.showButtonNearMouse;
    case OptionToggle::OnActiveWindowShow:
        return settings.onActiveWindowShow;
    case OptionToggle::HideTaskBarBtn:
        break;
    }
    // HideTaskBarBtn breaks out of the switch to reach this return, which also serves any value
    // outside the enumerators, so a reference is always returned.
    return settings.hideTaskBarBtn;
}

std::optional<bool> flipToggle(GlobalSettings& settings, OptionToggle toggle,
                               const std::wstring& dataDir, bool settingsDialogUnsaved) {
    // Returning before the flip leaves both the settings and the file unchanged.
    if (settingsDialogUnsaved && toggleWaitsForSettingsDialog(toggle))
        return std::nullopt;
    bool& value = toggleValue(settings, toggle);
    value = !value;
    IniFile ini(dataDir + kGlobalSettingsFile);
    IniFile::Batch batch(ini);
    ini.writeBool(toggleSection(toggle), L"Value", value);
    if (toggle == OptionToggle::AfterShowHide) {
        // The seconds stay the choice last saved, so the option comes back
        // with the delay the user set.
        ini.writeInteger(L"AfterShowHide", L"Second", settings.afterShowHideSecond);
        // Only switching the option on recomputes the delay, e.g. a saved second of 2 gives 2 * 10
        // + 10 = 30; switching it off leaves the old delay in place.
        if (value)
            settings.afterShowHideDelaySeconds = settings.afterShowHideSecond * 10 + 10;
    }
    return value;
}

void writePositionMode(const std::wstring& dataDir, int mode) {
    IniFile(dataDir + kGlobalSettingsFile).writeInteger(L"Position", L"Mode", mode);
}

void writeSortMode(const std::wstring& dataDir, int launcherNo, int mode) {
    // The key is the launcher number as text, so launcher 3 is stored under the key "3".
    IniFile(dataDir + kGlobalSettingsFile)
        .writeInteger(L"SortMode", std::to_wstring(launcherNo), mode);
}

} // namespace kelvo
