// The main window's tray menu (from the tray icon and from a launcher's
// button) with the commands it carries; the item menu of a launcher's list is
// in ItemMenu.cpp.
#include "win/mainwindow/LauncherMainForm.h"

#include "portable/base/AppText.h"
#include "portable/base/ScopedFlag.h"
#include "win/dialogs/KelvoLauncherVersionForm.h"
#include "win/dialogs/LauncherSetScheduleForm.h"
#include "win/dialogs/LauncherSetteiForm.h"
#include "win/launchers/ButtonForm.h"
#include "win/mainwindow/MenuCommands.h"

#include <mmsystem.h>

namespace kelvo {

void TLauncherMainForm::BuildPopupMenus() {
    PopupMenu1 = std::make_unique<ui::PopupMenu>(std::vector<ui::MenuEntry>{
        {.id = kMenuEnd, .caption = kMenuEndCaption, .onClick = [this] { MenuEndClick(); }},
    });
    BuildItemMenu();
}

void TLauncherMainForm::TrayIconCallback(LPARAM mouseMessage) {
    const auto* settei = parts_.settei;
    const auto* schedule = parts_.schedule;
    if ((settei && settei->visible()) || (schedule && schedule->visible()))
        return;
    ContextLauncher = 0;
    if (mouseMessage == WM_RBUTTONUP) {
        for (int n = 1; n <= kLauncherCount; ++n)
            if (Launcher(n))
                Launcher(n)->HideList();
        POINT at{};
        GetCursorPos(&at);
        ShowTrayMenu(0, at);
    }
}

void TLauncherMainForm::ShowTrayMenu(int launcherNo, POINT at) {
    ContextLauncher = launcherNo;
    UINT command = 0;
    {
        ScopedFlag menuOpen(state_.MenuOpen);
        command = PopupMenu1->track(hwnd(), at);
    }
    PopupMenu1->invoke(command);
}

void TLauncherMainForm::MenuVersionClick() {
    if (parts_.version)
        parts_.version->ShowVersion(hwnd());
}

} // namespace kelvo
