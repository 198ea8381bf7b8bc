#pragma once
// The command ids of the main window's menus. Other programs and the tests
// send some of them as WM_COMMAND to the main window, so a number, once given,
// keeps its meaning.
#include <windows.h>

namespace kelvo {

enum MenuCommand : UINT {
    // The tray menu.
    kMenuEnd = 100,
    kMenuVersion = 101,
    kMenuAbout = kMenuVersion,
    kMenuPower = 102, // submenu
    kMenuShutDown = 103,
    kMenuLogOff = 104,
    kMenuReBoot = 105,
    kMenuSleep = 106,
    kMenuStandby = 107,
    kMenuKyushi = 108,
    kMenuCDDVD = 110, // submenu
    kMenuCDDriveOpen = 111,
    kMenuCDDriveClose = 112,
    kMenuStartUp = 113,
    kMenuSettei = 114,
    kMenuSetting = 115, // submenu of the display toggles
    kMenuZKey = 116,
    kMenuAfterRunHide = 117,
    kMenuAfterShowHide = 118,
    kMenuShowItemAnime = 119,
    kMenuAnime = 120,
    kMenuShowButtonNearMouse = 121,
    kMenuOnActiveWindowShow = 122,
    kMenuButtonPosition = 123, // submenu
    kMenuButtonPosMode0 = 124, // .. 129
    kMenuItemSort = 130,       // submenu
    kMenuSortMode0 = 131,      // .. 133
    kMenuHideTaskBarBtn = 134,
    kMenuButtonHide = 135,  // submenu
    kMenuHideButton1 = 136, // .. 140
    kMenuALLButtonHide = 141,
    kMenuShowButton = 142,  // submenu
    kMenuShowButton1 = 143, // .. 147
    kMenuAllButtonShow = 148,
    kMenuMinimizeApp = 149, // submenu
    kMenuMinimizeAll = 150,
    kMenuMinimizeAllOnThisButton = 151,
    kMenuCloseApp = 152, // submenu
    kMenuCloseAll = 153,
    kMenuCloseAllOnThisButton = 154,
    kMenuSetPowerSchedule = 155,
    kMenuChangeFont = 156,
    kMenuCheckFileExist = 157,
    kMenuHelp = 158,
    // One entry per optical drive under "開く" and under "閉じる" when there
    // are several: the drive's index is added.
    kMenuCDDriveOpenFirst = 160,  // .. 178
    kMenuCDDriveCloseFirst = 180, // .. 198
    kMenuCDDrivesAtMost = 19,
    // The item menu.
    kMenuNameChange = 200,
    kMenuComment = 201,
    kMenuDelete = 202,
    kMenuDeleteWithFile = 203,
    kMenuOneClick = 204,
    kMenuSetSchedule = 205,
    kMenuRedumeApp = 206,
    kMenuMinimizeStart = 207,
    kMenuAllFileStart = 208,
    kMenuShowByExplorer = 209,
    kMenuEnableActive = 210,
    // Moving items to launcher N is kMenuToForm1 + N − 1.
    kMenuToForm1 = 211,
    kMenuToForm5 = 215,
    kMenuMove = 216, // opens the submenu of the five above
};

// The drive entries are found by their captions when their submenus are
// built anew.
inline constexpr const wchar_t* kMenuCDDriveOpenCaption = L"開く(&O)";
inline constexpr const wchar_t* kMenuCDDriveCloseCaption = L"閉じる(&C)";

} // namespace kelvo
