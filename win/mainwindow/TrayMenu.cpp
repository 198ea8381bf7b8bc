// The tray menu: its table, where it opens (the tray icon and a launcher's
// button) and what it shows each time it opens.
#include "win/mainwindow/LauncherMainForm.h"

#include "portable/base/AppText.h"
#include "portable/base/ScopedFlag.h"
#include "portable/menus/TrayMenuRules.h"
#include "win/dialogs/LauncherSetScheduleForm.h"
#include "win/dialogs/LauncherSetteiForm.h"
#include "win/launchers/ButtonForm.h"
#include "win/mainwindow/MenuCommands.h"

namespace kelvo {
namespace {

// The position entries and the sort entries carry different radio-group numbers, so the six
// positions and the three sort modes are kept as two separate sets.
constexpr int kPositionGroup = 1;
constexpr int kSortGroup = 2;

// An entry with every field left at its default stands for each separator in the table below.
ui::MenuEntry separator() {
    return {};
}

} // namespace

// Builds the whole menu table once. Captions and enabled states written into the table here hold
// until PopupMenu1Popup rewrites the entries it covers at each opening, and every entry's click
// calls the matching member of this form.
void TLauncherMainForm::BuildTrayMenu() {
    using ui::MenuEntry;
    // Makes a plain entry whose click calls the given member through a pointer to member. The
    // eight option toggles are built this way, and their check marks are set only in
    // PopupMenu1Popup.
    auto toggle = [this](UINT id, const wchar_t* caption, void (TLauncherMainForm::*click)()) {
        return MenuEntry{
            .id = id, .caption = caption, .onClick = [this, click] { (this->*click)(); }};
    };
    std::vector<MenuEntry> positions;
    const wchar_t* positionCaptions[] = {L"画面中心(&C)", L"設定しない(&N)", L"画面下端(&B)",
                                         L"画面上端(&T)", L"画面左端(&L)",   L"画面右端(&R)"};
    // The index is both the offset of the id and the mode that is passed on. For example, the
    // third entry (i = 2) gets kMenuButtonPosMode0 + 2 and calls MenuButtonPosModeClick(2).
    // PopupMenu1Popup checks only modes 0 to 5, which matches these six entries.
    for (int i = 0; i < 6; ++i)
        positions.push_back({.id = kMenuButtonPosMode0 + static_cast<UINT>(i),
                             .caption = positionCaptions[i],
                             .radioGroup = kPositionGroup,
                             .onClick = [this, i] { MenuButtonPosModeClick(i); }});
    std::vector<MenuEntry> sorts;
    const wchar_t* sortCaptions[] = {L"起動回数順(&K)", L"名前順(&N)", L"任意(&M)"};
    // The three sort modes follow the same rule: id kMenuSortMode0 + i calls MenuSortModeClick(i),
    // and PopupMenu1Popup checks only modes 0 to 2.
    for (int i = 0; i < 3; ++i)
        sorts.push_back({.id = kMenuSortMode0 + static_cast<UINT>(i),
                         .caption = sortCaptions[i],
                         .radioGroup = kSortGroup,
                         .onClick = [this, i] { MenuSortModeClick(i); }});
    std::vector<MenuEntry> hides, shows;
    // Launchers are numbered from 1, while the ids use n - 1 as their offset. The caption's
    // accelerator is the launcher's number, so launcher 3 ends in "(&3)". PopupMenu1Popup
    // overwrites both captions with state.launcherCaptions at each opening.
    for (int n = 1; n <= kLauncherCount; ++n) {
        const std::wstring caption =
            L"ランチャー" + std::to_wstring(n) + L"(&" + std::to_wstring(n) + L")";
        hides.push_back({.id = kMenuHideButton1 + static_cast<UINT>(n - 1),
                         .caption = caption,
                         .onClick = [this, n] { MenuHideButtonClick(n); }});
        shows.push_back({.id = kMenuShowButton1 + static_cast<UINT>(n - 1),
                         .caption = caption,
                         .onClick = [this, n] { MenuShowButtonClick(n); }});
    }

    // The startup entry falls back to the add caption while MenuStartUp.caption is empty. The
    // enabled states of MenuSleep, MenuStandby and MenuKyushi are copied only here, because
    // PopupMenu1Popup never sets those three entries again.
    PopupMenu1 =
        std::make_unique<ui::PopupMenu>(std::vector<MenuEntry>{
            {.id = kMenuPower,
             .caption = L"電源操作(&P)",
             .submenu =
                 {
                     {.id = kMenuShutDown,
                      .caption = L"シャットダウン(&S)",
                      .onClick = [this] { MenuShutDownClick(); }},
                     {.id = kMenuLogOff,
                      .caption = L"ログオフ(&L)",
                      .onClick = [this] { MenuLogOffClick(); }},
                     {.id = kMenuReBoot,
                      .caption = L"再起動(&R)",
                      .onClick = [this] { MenuReBootClick(); }},
                     {.id = kMenuSleep,
                      .caption = L"スリープ(&P)",
                      .enabled = MenuSleep.enabled,
                      .onClick = [this] { MenuSleepClick(); }},
                     {.id = kMenuStandby,
                      .caption = L"スタンバイ(&T)",
                      .enabled = MenuStandby.enabled,
                      .onClick = [this] { MenuStandbyClick(); }},
                     {.id = kMenuKyushi,
                      .caption = L"休止状態(&Q)",
                      .enabled = MenuKyushi.enabled,
                      .onClick = [this] { MenuKyushiClick(); }},
                 }},
            {.id = kMenuCDDVD,
             .caption = L"CD/DVDドライブトレイ(&D)",
             .submenu =
                 {
                     {.id = kMenuCDDriveOpen,
                      .caption = kMenuCDDriveOpenCaption,
                      .onClick = [this] { MenuCDDriveOpenClick(); }},
                     {.id = kMenuCDDriveClose,
                      .caption = kMenuCDDriveCloseCaption,
                      .onClick = [this] { MenuCDDriveCloseClick(); }},
                 }},
            separator(),
            {.id = kMenuStartUp,
             .caption = MenuStartUp.caption.empty() ? kMenuStartUpAddCaption : MenuStartUp.caption,
             .enabled = MenuStartUp.enabled,
             .onClick = [this] { MenuStartUpClick(); }},
            separator(),
            {.id = kMenuSettei,
             .caption = L"設定画面を表示(&S)",
             .onClick = [this] { MenuSetteiClick(); }},
            separator(),
            {.id = kMenuSetting,
             .caption = L"ケルボボタン表示の設定(&Z)",
             .submenu =
                 {
                     toggle(kMenuZKey, L"[Z]キーが押されているときだけすべてのボタンを表示する(&Z)",
                            &TLauncherMainForm::MenuZKeyClick),
                     toggle(kMenuAfterRunHide, L"アイテム起動後はケルボボタンを隠す(&J)",
                            &TLauncherMainForm::MenuAfterRunHideClick),
                     toggle(kMenuAfterShowHide, L"ケルボボタンを表示後設定時間経過したら隠す(&R)",
                            &TLauncherMainForm::MenuAfterShowHideClick),
                     toggle(kMenuShowItemAnime, L"アイテム一覧は伸びながら表示される(&L)",
                            &TLauncherMainForm::MenuShowItemAnimeClick),
                     toggle(kMenuAnime, L"画面上をクリックしたときはケルボボタンが上がって来る(&F)",
                            &TLauncherMainForm::MenuAnimeClick),
                     toggle(kMenuShowButtonNearMouse, MenuShowButtonNearMouse.caption.c_str(),
                            &TLauncherMainForm::MenuShowButtonNearMouseClick),
                     toggle(kMenuOnActiveWindowShow,
                            L"アクティブウィンドウの上段に小さなケルボボタンを表示する(&W)",
                            &TLauncherMainForm::MenuOnActiveWindowShowClick),
                 }},
            {.id = kMenuButtonPosition,
             .caption = L"ケルボボタンの定位置(&Q)",
             .submenu = positions},
            {.id = kMenuItemSort,
             .caption = L"このボタンに登録されたアイテムの並び順(&K)",
             .submenu = sorts},
            toggle(kMenuHideTaskBarBtn, L"起動させたアプリはタスクバーに表示しない(&I)",
                   &TLauncherMainForm::MenuHideTaskBarBtnClick),
            separator(),
            {.id = kMenuButtonHide, .caption = L"ボタンを隠す(&H)", .submenu = hides},
            {.id = kMenuALLButtonHide,
             .caption = L"すべてのボタンを隠す(&A)",
             .onClick = [this] { MenuALLButtonHideClick(); }},
            {.id = kMenuShowButton, .caption = L"ボタンを表示(&C)", .submenu = shows},
            {.id = kMenuAllButtonShow,
             .caption = L"すべてのボタンを表示(&B)",
             .onClick = [this] { MenuAllButtonShowClick(); }},
            separator(),
            {.id = kMenuMinimizeApp,
             .caption = L"アプリの最小化(&M)",
             .submenu =
                 {
                     {.id = kMenuMinimizeAll,
                      .caption = L"本ソフトから起動した全アプリ(&A)",
                      .onClick = [this] { MenuMinimizeAllClick(); }},
                     {.id = kMenuMinimizeAllOnThisButton,
                      .caption = L"このボタンから起動した全アプリ(&X)",
                      .onClick = [this] { MenuMinimizeAllOnThisButtonClick(); }},
                 }},
            {.id = kMenuCloseApp,
             .caption = L"アプリを閉じる(&Y)",
             .submenu =
                 {
                     {.id = kMenuCloseAll,
                      .caption = L"本ソフトから起動した全アプリ(&N)",
                      .onClick = [this] { MenuCloseAllClick(); }},
                     {.id = kMenuCloseAllOnThisButton,
                      .caption = L"このボタンから起動した全アプリ(&Y)",
                      .onClick = [this] { MenuCloseAllOnThisButtonClick(); }},
                 }},
            separator(),
            {.id = kMenuSetPowerSchedule,
             .caption = L"電源スケジュールの設定(&T)",
             .onClick = [this] { MenuSetPowerScheduleClick(); }},
            {.id = kMenuChangeFont,
             .caption = L"表示フォントの変更(&W)",
             .onClick = [this] { MenuChangeFontClick(); }},
            {.id = kMenuCheckFileExist,
             .caption = L"登録ファイルの存在をチェック(&X)",
             .onClick = [this] { MenuCheckFileExistClick(); }},
            separator(),
            {.id = kMenuHelp, .caption = L"使い方(&G)", .onClick = [this] { MenuHelpClick(); }},
            {.id = kMenuAbout,
             .caption = L"バージョン情報(&V)",
             .onClick = [this] { MenuVersionClick(); }},
            separator(),
            {.id = kMenuEnd, .caption = kMenuEndCaption, .onClick = [this] { MenuEndClick(); }},
        });
    // Other programs and the tests may send any entry's id as a command.
    PopupMenu1->routeCommands(routes());
    // EnumerateDrives runs once the table exists, and again at the end of every PopupMenu1Popup.
    EnumerateDrives();
}

// Does nothing while the settings or schedule window is visible. A left button release opens the
// settings. A right button release closes every launcher's list and opens the menu at the cursor.
// Any other mouse message only resets ContextLauncher.
void TLauncherMainForm::TrayIconCallback(LPARAM mouseMessage) {
    const auto* settei = parts_.settei;
    const auto* schedule = parts_.schedule;
    if ((settei && settei->visible()) || (schedule && schedule->visible()))
        return;
    // With ContextLauncher at 0, the "this button" commands do nothing when chosen from the tray:
    // the minimise and close ones need a value above 0, and MenuSortModeClick needs 1 to
    // kLauncherCount.
    ContextLauncher = 0;
    if (mouseMessage == WM_LBUTTONUP) {
        MenuSetteiClick();
        return;
    }
    if (mouseMessage == WM_RBUTTONUP) {
        for (int n = 1; n <= kLauncherCount; ++n)
            if (Launcher(n))
                Launcher(n)->HideList();
        POINT at{};
        GetCursorPos(&at);
        ShowTrayMenu(0, at);
    }
}

// The order matters here. The context launcher is set first so that the refresh can read it. The
// menu is refreshed and tracked while state_.MenuOpen is held, and the chosen command runs only
// after that block has ended.
void TLauncherMainForm::ShowTrayMenu(int launcherNo, POINT at) {
    ContextLauncher = launcherNo;
    UINT command = 0;
    {
        // menuOpen holds state_.MenuOpen for this block only, so the flag covers refreshing and
        // tracking but not the command that runs afterwards.
        ScopedFlag menuOpen(state_.MenuOpen);
        {
            // The timer is paused only while the entries are rewritten; the pause ends before
            // track, so ticks keep running while the menu is open.
            auto pause = Timer1.pause();
            PopupMenu1Popup();
        }
        command = PopupMenu1->track(hwnd(), at);
    }
    // The command runs after the menu has closed and MenuOpen has been released, so it can open
    // dialogs of its own, as MenuSetteiClick does.
    PopupMenu1->invoke(command);
}

// Brings every entry up to date as the menu opens: check marks from the
// settings, the launchers' names, and what can be chosen now.
void TLauncherMainForm::PopupMenu1Popup() {
    ui::PopupMenu& menu = *PopupMenu1;
    // These entries are enabled again at every opening. The other entries keep their state from
    // the build or from the trayMenuState results applied below.
    for (UINT id :
         {kMenuPower, kMenuButtonHide, kMenuALLButtonHide, kMenuShowButton, kMenuAllButtonShow,
          kMenuSettei, kMenuSetPowerSchedule, kMenuChangeFont, kMenuZKey, kMenuAnime,
          kMenuAfterRunHide, kMenuAfterShowHide, kMenuShowItemAnime, kMenuButtonPosition})
        menu.setEnabled(id, true);
    const GlobalSettings& settings = state_.Settings;
    menu.setChecked(kMenuZKey, settings.zKey);
    menu.setChecked(kMenuAfterRunHide, settings.afterRunHide);
    menu.setChecked(kMenuAfterShowHide, settings.afterShowHide);
    menu.setChecked(kMenuShowItemAnime, settings.showItemAnime);
    menu.setChecked(kMenuAnime, settings.anime);
    menu.setChecked(kMenuShowButtonNearMouse, settings.showButtonNearMouse);
    menu.setChecked(kMenuOnActiveWindowShow, settings.onActiveWindowShow);
    menu.setChecked(kMenuHideTaskBarBtn, settings.hideTaskBarBtn);
    // A positionMode outside 0 to 5 leaves every position entry unchecked.
    if (settings.positionMode >= 0 && settings.positionMode <= 5)
        menu.setChecked(kMenuButtonPosMode0 + static_cast<UINT>(settings.positionMode), true);

    // trayMenuState decides from these facts alone; this method only gathers the facts and applies
    // the result.
    TrayMenuFacts facts;
    facts.contextLauncher = ContextLauncher;
    facts.launchersBusy = state_.LaunchBusy || state_.ItemEditBusy || state_.ItemsHeld;
    // Only a non-empty StartupShortcutPath is tested here, not whether the file exists.
    facts.startupShortcutExists = !StartupShortcutPath.empty();
    facts.startupProgramsListed = state_.StartupAppCount() > 0;
    for (int n = 1; n <= kLauncherCount; ++n) {
        LauncherMenuFacts& launcher = facts.launchers[static_cast<std::size_t>(n - 1)];
        TButtonForm* form = Launcher(n);
        // A launcher with no form gets an empty name, and windowVisible is false.
        launcher.nameCaption = form ? form->NameCaption() : std::wstring();
        launcher.displayed = LauncherDisplayed(n);
        launcher.windowVisible = form && IsWindowVisible(form->hwnd());
        launcher.sortMode = settings.sortMode[static_cast<std::size_t>(n - 1)];
        // Each tracked application is judged minimised by its owner window when it has one, as
        // ownerOrSelf does. For example, three tracked applications, one with a minimised owner,
        // give trackedApps 3 and minimisedApps 1.
        for (const TrackedWindow& app : TrackedWindows(n)) {
            ++launcher.trackedApps;
            // Minimising an application with a hidden owner minimises the owner.
            const HWND window = reinterpret_cast<HWND>(app.window);
            const HWND owner = GetWindow(window, GW_OWNER);
            if (IsIconic(owner ? owner : window))
                ++launcher.minimisedApps;
        }
    }
    const TrayMenuState state = trayMenuState(facts);
    for (int n = 1; n <= kLauncherCount; ++n) {
        const auto i = static_cast<std::size_t>(n - 1);
        const UINT hide = kMenuHideButton1 + static_cast<UINT>(i);
        const UINT show = kMenuShowButton1 + static_cast<UINT>(i);
        menu.setCaption(hide, state.launcherCaptions[i]);
        menu.setCaption(show, state.launcherCaptions[i]);
        menu.setEnabled(hide, state.hideEnabled[i]);
        menu.setEnabled(show, state.showEnabled[i]);
        // Only the hide entry whose launcher number equals defaultHideEntry becomes the default.
        // For example, 2 marks launcher 2's entry, while 0 marks none.
        menu.setDefault(hide, n == state.defaultHideEntry);
    }
    menu.setEnabled(kMenuStartUp, state.startUpEnabled);
    menu.setEnabled(kMenuItemSort, state.itemSortEnabled);
    // A checkedSortMode outside 0 to 2 leaves no sort entry checked.
    if (state.checkedSortMode >= 0 && state.checkedSortMode <= 2)
        menu.setChecked(kMenuSortMode0 + static_cast<UINT>(state.checkedSortMode), true);
    // Without appEntries, the show-all and hide-all entries stay enabled from the list above. The
    // four minimise and close entries keep whatever state they had at the last opening.
    if (state.appEntries) {
        const AppEntriesState& apps = *state.appEntries;
        menu.setEnabled(kMenuAllButtonShow, apps.showAll);
        menu.setEnabled(kMenuALLButtonHide, apps.hideAll);
        menu.setEnabled(kMenuMinimizeAll, apps.minimizeAll);
        menu.setEnabled(kMenuCloseAll, apps.closeAll);
        menu.setEnabled(kMenuMinimizeAllOnThisButton, apps.minimizeThisButton);
        menu.setEnabled(kMenuCloseAllOnThisButton, apps.closeThisButton);
    }
    // Drives are enumerated again at every opening, after all the entries have been set.
    EnumerateDrives();
}

} // namespace kelvo
