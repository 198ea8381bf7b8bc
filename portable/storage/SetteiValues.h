#pragma once
// Every value the settings dialog shows and saves, in the encodings the
// program works with (colours as 0x00BBGGRR with the system-colour bit kept,
// combo choices as the values they stand for, not as list indices). The
// dialog's pages copy between their controls and this; loading and saving
// Settei0.ini is done here, so the file's keys and defaults live in one place.
#include "portable/storage/GlobalSettings.h"

#include <array>
#include <cstdint>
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

} // namespace kelvo
