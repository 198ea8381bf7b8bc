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

} // namespace kelvo
