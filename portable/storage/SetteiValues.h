#pragma once
// Every value the settings dialog shows and saves, in the encodings the
// program works with (colours as 0x00BBGGRR with the system-colour bit kept,
// combo choices as the values they stand for, not as list indices). The
// dialog's pages copy between their controls and this; loading and saving
// Settei0.ini is done here, so the file's keys and defaults live in one place.
#include "portable/storage/GlobalSettings.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace kelvo {

struct LauncherLook {
    std::wstring name;
    std::uint32_t nameColor = 0xFFFFFF;
    std::uint32_t nameBackColor = 0;
    std::uint32_t itemBackColor = 0;
    std::uint32_t itemTextColor = 0;
    bool hyoji = false;
    bool nameBackTransparent = true;
    bool nameFuchidori = true;
    int sortMode = 0;          // 0 launch count, 1 name, 2 by hand
    int alphaBlendValue = 200; // 0..255

    bool operator==(const LauncherLook&) const = default;
};

struct SetteiValues {
    std::array<LauncherLook, kLauncherCount> launchers{}; // launcher N at N - 1

    std::wstring moveToDir; // no trailing backslash
    std::array<bool, 4> hyojiMousePos{true, true, true, true};
    int mainKeyCode = 29;
    std::wstring mainKeyName = L"無変換";
    int positionMode = 3; // 0..5
    bool zKey = false;
    bool anime = true;
    bool showItemAnime = true;
    int lbZoomInterval = 100; // 100..300
    bool afterRunHide = false;
    bool afterShowHide = false;
    int afterShowHideSecond = 0; // 0..5: 10 s .. 1 min
    int redumeWaitTime = 1;      // minutes, 1..5
    bool hideTaskBarBtn = true;
    bool moveDeskTopIcon = false;
    int moveDeskTopIconCount = 3; // 3..10
    int moveDeskTopIconToNo = 1;  // 1..5
    bool showButtonNearMouse = true;
    bool onActiveWindowShow = true;
    int activeWindowBtnPos = 0; // non-negative
    int activeWindowAppMode = 0;
    // Shown on the general page; written by the registration page itself.
    std::wstring deskTopTorokuToFolda;

    std::wstring fontName;
    int fontSize = 11;
    std::uint8_t fontStyle = 0;

    bool operator==(const SetteiValues&) const = default;
};

// What the running program holds where the file says nothing: the values the
// launchers loaded with, so that saving without touching a control never
// changes what the user sees.
struct SetteiLoadFacts {
    std::wstring fontName;      // the item font now in use
    int fontSize = 11;          // its size
    std::uint8_t fontStyle = 0; // its style, used when Font.dat is missing
    // The colours list N shows now, at N - 1.
    std::array<std::uint32_t, kLauncherCount> itemBackColors{};
    std::array<std::uint32_t, kLauncherCount> itemTextColors{};
};

// Reads Settei0.ini and Font.dat of `dataDir` (ending in a separator).
SetteiValues loadSetteiValues(const std::wstring& dataDir, const SetteiLoadFacts& facts);

// The message naming the first field whose text code page 932 cannot keep, or
// nothing when every name and path can be saved as it is.
std::optional<std::wstring> unsavableField(const SetteiValues& values);

// Writes every key the dialog owns to Settei0.ini in one save, then Font.dat.
// False when either could not be written; a failed Settei0.ini leaves the file
// as it was and Font.dat untouched.
bool saveSetteiValues(const std::wstring& dataDir, const SetteiValues& values);

// The program's settings after a save: what the other windows read.
void applySavedValues(const SetteiValues& values, GlobalSettings& settings);

} // namespace kelvo
