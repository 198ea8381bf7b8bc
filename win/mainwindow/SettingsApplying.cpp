// What the settings dialog's OK asks of the main window once the settings are
// saved and in the program state: the launchers take their new look, order
// and visibility, the tray tip its key, the other dialogs the font, the
// launchers their places; and the program's own startup link for the
// dialog's startup page.
#include "win/mainwindow/LauncherMainForm.h"

#include "portable/base/AppText.h"
#include "portable/base/ScopedFlag.h"
#include "portable/storage/FileIO.h"
#include "win/auxiliary/ActiveWindowForm.h"
#include "win/dialogs/KelvoLauncherVersionForm.h"
#include "win/dialogs/LauncherPowerScheduleForm.h"
#include "win/dialogs/LauncherSetScheduleForm.h"
#include "win/dialogs/LauncherSetteiForm.h"
#include "win/launchers/ButtonForm.h"
#include "win/mainwindow/MenuCommands.h"
#include "win/platform/CycleStamp.h"
#include "win/ui/MessageLoop.h"

namespace kelvo {

void TLauncherMainForm::ApplySavedSettings(const SavedSettingsChange& change) {
    const GlobalSettings& settings = state_.Settings;
    // Trigger settings, menu checks and time-outs read the settings where
    // they are used; the tip carries the key's name.
    if (trayIcon_ && FindWindowW(L"Shell_TrayWnd", nullptr))
        trayIcon_->setTip(TrayTipText());
    state_.ListGrowStep = settings.lbZoomInterval;

    for (int n = 1; n <= kLauncherCount; ++n)
        if (change.sortChanged[static_cast<std::size_t>(n)] && Launcher(n) && Launcher(n)->hwnd())
            Launcher(n)->SortItems();

    if (!settings.onActiveWindowShow) {
        if (parts_.activeWindow && parts_.activeWindow->hwnd())
            ShowWindow(parts_.activeWindow->hwnd(), SW_HIDE);
        ActiveTrackedWindow = nullptr;
    } else if (settings.activeWindowAppMode != 0 && parts_.activeWindow &&
               parts_.activeWindow->hwnd() && IsWindowVisible(parts_.activeWindow->hwnd())) {
        // The new application list may not want the button where it is.
        ShowWindow(parts_.activeWindow->hwnd(), SW_HIDE);
        ActiveTrackedWindow = nullptr;
        ScopedFlag placing(ActiveButtonPlacing);
        PlaceActiveWindowButton(GetForegroundWindow());
        ui::processPendingMessages();
    }

    for (int n = 1; n <= kLauncherCount; ++n)
        if (Launcher(n) && Launcher(n)->hwnd())
            Launcher(n)->ReloadLook();

    if (change.fontFaceChanged) {
        if (parts_.schedule)
            parts_.schedule->ApplyFontName(settings.fontName);
        if (parts_.version)
            parts_.version->ApplyFontName(settings.fontName);
        if (parts_.powerSchedule)
            parts_.powerSchedule->ApplyFontName(settings.fontName);
    }

    for (int n = 1; n <= kLauncherCount; ++n) {
        TButtonForm* form = Launcher(n);
        if (!form || !form->hwnd())
            continue;
        if (LauncherDisplayed(n)) {
            form->ShowButton();
            if (Model(n).NameFuchidori)
                form->ShowNameImage();
            else
                form->ShowLabel();
            ShowWindow(form->hwnd(), SW_SHOWNOACTIVATE);
            if (settings.afterShowHide)
                state_.ShownTime = win::stampNow();
        } else {
            form->HideList();
            form->HideIconName();
            ShowWindow(form->hwnd(), SW_HIDE);
        }
    }
    if (settings.positionMode != 1)
        ArrangeLaunchers(settings.positionMode);
}

} // namespace kelvo
