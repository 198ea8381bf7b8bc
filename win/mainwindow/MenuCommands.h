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
};

} // namespace kelvo
