// What the main window does with the applications all launchers follow:
// minimising and closing them from the menus, and giving their taskbar
// buttons back at the exit.
#include "win/mainwindow/LauncherMainForm.h"

#include "win/launchers/ButtonForm.h"
#include "win/platform/TaskbarButtons.h"
#include "win/ui/MessageLoop.h"

namespace kelvo {
namespace {

// Applications with a hidden owner window are minimised and shown in the
// taskbar as a whole, through the owner.
HWND ownerOrSelf(WindowId window) {
    const HWND self = reinterpret_cast<HWND>(window);
    const HWND owner = GetWindow(self, GW_OWNER);
    return owner ? owner : self;
}

} // namespace

std::vector<TrackedWindow> TLauncherMainForm::TrackedWindows(int launcherNo) const {
    std::vector<TrackedWindow> tracked;
    for (int n = 1; n <= kLauncherCount; ++n) {
        if (launcherNo != 0 && n != launcherNo)
            continue;
        const LauncherItems& items = state_.Launcher(n).Items;
        for (int i : items.RunningItems)
            tracked.push_back({n, i, items.Items[static_cast<std::size_t>(i)].MainWnd, false});
    }
    return tracked;
}

void TLauncherMainForm::MinimiseTrackedApps(int launcherNo) {
    for (const TrackedWindow& app : TrackedWindows(launcherNo))
        SendMessageW(ownerOrSelf(app.window), WM_SYSCOMMAND, SC_MINIMIZE, 0);
}

void TLauncherMainForm::MenuMinimizeAllClick() {
    MinimiseTrackedApps(0);
}

void TLauncherMainForm::MenuMinimizeAllOnThisButtonClick() {
    if (ContextLauncher > 0)
        MinimiseTrackedApps(ContextLauncher);
}

// Closes the tracked applications one after the other, each by its row's name,
// waiting for the launcher to report that the close has finished. Each close
// waits and asks; the applications are named by their items, so that one
// removed or re-sorted meanwhile is not mistaken for another.
void TLauncherMainForm::CloseTrackedApps(int launcherNo) {
    struct Closing {
        int launcherNo;
        ItemKey item;
        std::wstring name;
    };
    std::vector<Closing> closing;
    for (int n = 1; n <= kLauncherCount; ++n) {
        if ((launcherNo != 0 && n != launcherNo) || !Launcher(n))
            continue;
        const LauncherItems& items = Model(n).Items;
        const std::vector<std::wstring> rows = Launcher(n)->RowTexts();
        for (int i : items.RunningItems)
            for (std::size_t row = 0; row < items.JuniNo.size() && row < rows.size(); ++row)
                if (items.JuniNo[row] == i)
                    closing.push_back({n, items.Items[static_cast<std::size_t>(i)].Key,
                                       withoutRunningMarker(rows[row])});
    }
    for (const Closing& app : closing) {
        bool finished = false;
        Launcher(app.launcherNo)->CloseTrackedApp(app.item, app.name, [&finished] {
            finished = true;
        });
        ui::waitAnsweringUntil([&finished] { return finished; });
    }
}

void TLauncherMainForm::MenuCloseAllClick() {
    CloseTrackedApps(0);
}

void TLauncherMainForm::MenuCloseAllOnThisButtonClick() {
    if (ContextLauncher > 0)
        CloseTrackedApps(ContextLauncher);
}

// The tracked applications get their taskbar buttons back when the program ends.
void TLauncherMainForm::GiveBackTaskbarButtons() {
    for (const TrackedWindow& app : TrackedWindows(0))
        if (IsWindow(reinterpret_cast<HWND>(app.window)))
            win::showTaskbarButton(ownerOrSelf(app.window));
}

} // namespace kelvo
