// The tray menu's commands for the launchers themselves: the display
// toggles, the position and sort modes, showing and hiding launchers, the
// startup registration and the entries that open other windows.
#include "win/mainwindow/LauncherMainForm.h"

#include "portable/base/AppText.h"
#include "portable/menus/OptionToggles.h"
#include "portable/storage/FileIO.h"
#include "win/auxiliary/ActiveWindowForm.h"
#include "win/dialogs/KelvoLauncherVersionForm.h"
#include "win/dialogs/LauncherPowerScheduleForm.h"
#include "win/dialogs/LauncherSetteiForm.h"
#include "win/launchers/ButtonForm.h"
#include "win/mainwindow/MenuCommands.h"
#include "win/platform/CycleStamp.h"
#include "win/platform/ShellStart.h"
#include "win/ui/MessageLoop.h"


namespace kelvo {
// flipToggle decides the new value, given whether the settings dialog holds unsaved changes. An
// empty result leaves the check mark and everything else untouched. Otherwise the mark follows the
// returned value, and some options also update the open settings dialog or the windows on screen.
void TLauncherMainForm::ToggleClick(UINT id, OptionToggle option) {
    TLauncherSetteiForm* settei = parts_.settei;
    const bool unsaved = settei && settei->HasUnsavedChanges();
    const std::optional<bool> now =
        flipToggle(state_.Settings, option, state_.System.DataDir, unsaved);
    if (!now)
        return;
    PopupMenu1->setChecked(id, *now);
    switch (option) {
    case OptionToggle::AfterRunHide:
        if (settei)
            settei->SetAfterRunHide(*now);
        break;
    case OptionToggle::AfterShowHide:
        if (settei)
            settei->SetAfterShowHide(*now);
        // Turning the option on starts the shown-time clock from now.
        if (*now)
            state_.ShownTime = win::stampNow();
        break;
    case OptionToggle::OnActiveWindowShow:
        // Turning the option off hides the small active-window button and forgets the window it
        // followed.
        if (!*now) {
            if (parts_.activeWindow && parts_.activeWindow->hwnd())
                ShowWindow(parts_.activeWindow->hwnd(), SW_HIDE);
            ActiveTrackedWindow = nullptr;
        }
        break;
    default:
        // The others take effect where the settings are read.
        break;
    }
}

// Each handler pairs its entry's id with its option, and that id is the one that receives the
// check mark, so the two must stay matched.
void TLauncherMainForm::MenuZKeyClick() {
    ToggleClick(kMenuZKey, OptionToggle::ZKey);
}

void TLauncherMainForm::MenuAfterRunHideClick() {
    ToggleClick(kMenuAfterRunHide, OptionToggle::AfterRunHide);
}

void TLauncherMainForm::MenuAfterShowHideClick() {
    ToggleClick(kMenuAfterShowHide, OptionToggle::AfterShowHide);
}

void TLauncherMainForm::MenuShowItemAnimeClick() {
    ToggleClick(kMenuShowItemAnime, OptionToggle::ShowItemAnime);
}

void TLauncherMainForm::MenuAnimeClick() {
    ToggleClick(kMenuAnime, OptionToggle::Anime);
}

void TLauncherMainForm::MenuShowButtonNearMouseClick() {
    ToggleClick(kMenuShowButtonNearMouse, OptionToggle::ShowButtonNearMouse);
}

void TLauncherMainForm::MenuOnActiveWindowShowClick() {
    ToggleClick(kMenuOnActiveWindowShow, OptionToggle::OnActiveWindowShow);
}

void TLauncherMainForm::MenuHideTaskBarBtnClick() {
    ToggleClick(kMenuHideTaskBarBtn, OptionToggle::HideTaskBarBtn);
}

// Launchers shown away from home go back before the new mode places them.
void TLauncherMainForm::RestoreDisplacedLaunchers() {
    for (int n = 1; n <= kLauncherCount; ++n)
        if (Launcher(n) && Launcher(n)->hwnd() && Model(n).AwayFromHome())
            Launcher(n)->ReturnHome();
}

// The order matters here. Displaced launchers return home before the new mode is stored and
// arranged. The arranged places then become their homes, and the mode is written last. In free
// placement mode the existing homes are kept.
void TLauncherMainForm::MenuButtonPosModeClick(int mode) {
    PopupMenu1->setChecked(kMenuButtonPosMode0 + static_cast<UINT>(mode), true);
    if (parts_.settei)
        parts_.settei->SetPositionChoice(mode);
    RestoreDisplacedLaunchers();
    state_.Settings.positionMode = mode;
    ArrangeLaunchers(mode);
    // The arranged places are the launchers' homes from now on.
    if (mode != kFreePlacementMode)
        for (int n = 1; n <= kLauncherCount; ++n) {
            if (!LauncherDisplayed(n))
                continue;
            RECT r{};
            GetWindowRect(Launcher(n)->hwnd(), &r);
            Model(n).HomeLeft = r.left;
            Model(n).HomeTop = r.top;
        }
    // The mode is written to the data folder only after the launchers have been placed.
    writePositionMode(state_.System.DataDir, mode);
}

void TLauncherMainForm::MenuSortModeClick(int mode) {
    const UINT id = kMenuSortMode0 + static_cast<UINT>(mode);
    const int n = ContextLauncher;
    // Choosing the mode that is already checked does nothing. So does any choice with no context
    // launcher, which is always the case when the menu opens from the tray. For example, mode 1
    // chosen from launcher 2 stores sortMode[1] = 1, writes it, and re-sorts that launcher.
    if (PopupMenu1->isChecked(id) || n < 1 || n > kLauncherCount)
        return;
    PopupMenu1->setChecked(id, true);
    if (parts_.settei)
        parts_.settei->SetSortChoice(n, mode);
    state_.Settings.sortMode[static_cast<std::size_t>(n - 1)] = mode;
    writeSortMode(state_.System.DataDir, n, mode);
    if (Launcher(n))
        Launcher(n)->SortItems();
}

void TLauncherMainForm::MenuShowButtonClick(int n) {
    if (!Launcher(n) || !Launcher(n)->hwnd())
        return;
    // Every visible launcher is hidden first, including launcher n itself. Launcher n is then
    // raised topmost without taking the focus.
    for (int other = 1; other <= kLauncherCount; ++other) {
        TButtonForm* form = Launcher(other);
        if (!form || !form->hwnd())
            continue;
        form->HideList();
        if (IsWindowVisible(form->hwnd())) {
            // Hiding our own window hands the foreground on; that is no reason
            // to put the launcher about to appear away again.
            SuppressDeactivation = true;
            ShowWindow(form->hwnd(), SW_HIDE);
        }
    }
    TButtonForm* form = Launcher(n);
    SetWindowPos(form->hwnd(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    ShowWindow(form->hwnd(), SW_SHOWNOACTIVATE);
    if (state_.Settings.afterShowHide)
        state_.ShownTime = win::stampNow();
    // The list opens by itself only for a launcher that has items, none of which have been run
    // yet.
    if (Model(n).Items.ItemCount() > 0 && Model(n).Items.RunCount() == 0)
        OpenListAfterShow(n);
    form->PlaceBubble(bubbleOnButton(form->CaptureFrame()));
    form->ShowBubble(true);
    state_.BubbleShownTime = win::stampNow();
}

void TLauncherMainForm::MenuHideButtonClick(int n) {
    TButtonForm* form = Launcher(n);
    if (!form || !form->hwnd())
        return;
    form->HideList();
    form->HideIconName();
    form->DeselectAll();
    ShowWindow(form->hwnd(), SW_HIDE);
    // The shown-time clock is cleared only when no launcher is still visible. Hiding launcher 1
    // while launcher 3 stays visible keeps the clock running.
    bool anyVisible = false;
    for (int other = 1; other <= kLauncherCount; ++other)
        anyVisible = anyVisible || (Launcher(other) && IsWindowVisible(Launcher(other)->hwnd()));
    if (!anyVisible)
        state_.ShownTime = 0;
}

void TLauncherMainForm::MenuALLButtonHideClick() {
    for (int n = 1; n <= kLauncherCount; ++n) {
        TButtonForm* form = Launcher(n);
        if (!form || !form->hwnd())
            continue;
        form->DeselectAll();
        form->HideList();
        form->HideIconName();
        ShowWindow(form->hwnd(), SW_HIDE);
    }
    state_.ShownTime = 0;
    SuppressDeactivationOnceMore = true;
}

void TLauncherMainForm::MenuAllButtonShowClick() {
    for (int n = 1; n <= kLauncherCount; ++n) {
        // Launchers that LauncherDisplayed rejects stay hidden. NameFuchidori chooses between the
        // name image and the plain label.
        if (!LauncherDisplayed(n))
            continue;
        TButtonForm* form = Launcher(n);
        form->ShowButton();
        if (Model(n).NameFuchidori)
            form->ShowNameImage();
        else
            form->ShowLabel();
        ShowWindow(form->hwnd(), SW_SHOWNOACTIVATE);
        if (state_.Settings.afterShowHide)
            state_.ShownTime = win::stampNow();
    }
}

void TLauncherMainForm::MenuStartUpClick() {
    const ui::MenuEntry* shown = PopupMenu1->find(kMenuStartUp);
    // Whether the program is registered is judged from the entry's current caption, not from
    // StartupShortcutPath. Any caption other than the add caption counts as registered.
    const bool registered = shown && shown->caption != kMenuStartUpAddCaption;
    if (registered) {
        MakeLaunchersNotTopmost();
        // StartupShortcutPath is cleared and the caption flips only when the file was really
        // removed. A failed removal leaves both as they were.
        if (fileio::removeFile(StartupShortcutPath)) {
            StartupShortcutPath.clear();
            MessageBoxW(hwnd(), L"「ケルボランチャー」をスタートアップから削除しました。",
                        kAppTitle, MB_OK);
            PopupMenu1->setCaption(kMenuStartUp, kMenuStartUpAddCaption);
        } else {
            MessageBoxW(hwnd(), L"「ケルボランチャー」をスタートアップから削除できませんでした。",
                        kAppTitle, MB_OK);
        }
        return;
    }
    const bool created = CreateStartupShortcut();
    MakeLaunchersNotTopmost();
    if (created) {
        MessageBoxW(hwnd(), L"「ケルボランチャー」をスタートアップに登録しました。", kAppTitle,
                    MB_OK);
        PopupMenu1->setCaption(kMenuStartUp, kMenuStartUpRemoveCaption);
    } else {
        MessageBoxW(hwnd(), L"「ケルボランチャー」をスタートアップに登録できませんでした。",
                    kAppTitle, MB_OK);
    }
}

void TLauncherMainForm::MenuSetteiClick() {
    // Each entry that opens a window first calls MakeLaunchersNotTopmost. Here the launchers also
    // return home before the settings open.
    MakeLaunchersNotTopmost();
    RestoreDisplacedLaunchers();
    if (parts_.settei)
        parts_.settei->ShowSettings(hwnd());
}

void TLauncherMainForm::MenuSetPowerScheduleClick() {
    MakeLaunchersNotTopmost();
    if (parts_.powerSchedule)
        parts_.powerSchedule->ShowSchedule(hwnd(), false);
}

void TLauncherMainForm::MenuVersionClick() {
    MakeLaunchersNotTopmost();
    if (parts_.version)
        parts_.version->ShowVersion(hwnd());
}

void TLauncherMainForm::MenuHelpClick() {
    MakeLaunchersNotTopmost();
    win::ShellStartRequest request;
    request.verb = L"Open";
    // ExeDir is joined without a separator, so it has to end in one.
    request.file = state_.System.ExeDir + L"Help\\Help.html";
    request.owner = hwnd();
    // As in StartupProgramsPhase, a shell result of 32 or less counts as a failure to start.
    if (win::shellStart(request).instanceValue <= 32)
        MessageBoxW(hwnd(), L"ヘルプを起動できませんでした。", kAppTitle, MB_OK);
}

} // namespace kelvo
