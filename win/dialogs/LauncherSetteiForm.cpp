/*
 * Builds and runs the program's resizable settings dialog: a tab control with four pages for names
 * and colours, general settings, start-menu registration and startup order, plus OK and Cancel.
 * FormCreate creates it hidden at the size kept in the INI. ShowSettings loads the saved values
 * into the pages and runs it modally while the host's cycle is paused. The pages report back
 * through the callbacks pageParts hands them: edits set changed_, and busy work counts in busy_,
 * which holds off OK, Cancel and closing. OK gathers the values, refuses bad ones, saves them,
 * applies them to the program state and relocates moved files if their folder changed.
 */
#include "win/dialogs/LauncherSetteiForm.h"

#include "portable/base/AppText.h"
#include "portable/model/ProgramState.h"
#include "portable/storage/DataFolder.h"
#include "portable/storage/IniFile.h"
#include "portable/storage/MovedFilesRelocation.h"
#include "win/dialogs/LauncherSetteiFormIds.h"
#include "win/dialogs/MovedFilesFolder.h"
#include "win/dialogs/SetteiColorPage.h"
#include "win/dialogs/SetteiConfigPage.h"
#include "win/dialogs/SetteiStartMenuPage.h"
#include "win/dialogs/SetteiStartUpPage.h"
#include "win/launchers/ButtonForm.h"
#include "win/launchers/LauncherHost.h"
#include "win/ui/MessageLoop.h"

#include <commctrl.h>
#include <imm.h>

#include <algorithm>

namespace kelvo {
namespace {

// The window class named in the template and registered in FormCreate.
constexpr const wchar_t* kClassName = L"TLauncherSetteiForm";
constexpr const wchar_t* kSizeSection = L"SetteiForm";
constexpr int kProgramIconId = 1;
// Indices of the tabs in the order addPages adds them: colours first, startup order fourth.
constexpr int kColorPage = 0, kStartUpPage = 3;
// Dialog units, mapped to pixels in layOut and in the minimum-size handler.
constexpr short kMargin = 4, kButtonWidth = 50, kButtonHeight = 14;

ui::DialogTemplate formTemplate() {
    constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
    // The tab control is 8 units wider and 20 higher than a page, which leaves room for its border
    // and tab row. The dialog height adds three margins and the button row.
    constexpr short kTabWidth = kSetteiPageWidth + 8, kTabHeight = kSetteiPageHeight + 20;
    constexpr short kButtonsTop = kMargin + kTabHeight + kMargin;
    constexpr short kWidth = kMargin + kTabWidth + kMargin;
    ui::DialogTemplate t({.title = L"ケルボランチャーの設定",
                          .style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME |
                                   DS_MODALFRAME | WS_CLIPCHILDREN,
                          .cx = kWidth,
                          .cy = static_cast<short>(kButtonsTop + kButtonHeight + kMargin),
                          .className = kClassName});
    t.add({.className = WC_TABCONTROLW,
           .id = IDC_SETTEI_TABS,
           .style = kChild | WS_TABSTOP | WS_CLIPSIBLINGS,
           .x = kMargin,
           .y = kMargin,
           .cx = kTabWidth,
           .cy = kTabHeight});
    t.add({.className = L"BUTTON",
           .text = L"OK",
           .id = IDOK,
           .style = kChild | WS_TABSTOP | WS_GROUP | BS_DEFPUSHBUTTON,
           .x = static_cast<short>(kWidth - kMargin - 2 * kButtonWidth - kMargin),
           .y = kButtonsTop,
           .cx = kButtonWidth,
           .cy = kButtonHeight});
    t.add({.className = L"BUTTON",
           .text = L"キャンセル",
           .id = IDCANCEL,
           .style = kChild | WS_TABSTOP | BS_PUSHBUTTON,
           .x = static_cast<short>(kWidth - kMargin - kButtonWidth),
           .y = kButtonsTop,
           .cx = kButtonWidth,
           .cy = kButtonHeight});
    return t;
}

// Strips trailing backslashes or slashes but keeps at least three characters, so "C:\" stays whole
// and "D:\Moved\\" becomes "D:\Moved".
std::wstring withoutTrailingSeparator(std::wstring folder) {
    while (folder.size() > 3 && (folder.back() == L'\\' || folder.back() == L'/'))
        folder.pop_back();
    return folder;
}

} // namespace

// Only the address of template_ goes to the base, and the routes are set before any window exists.
TLauncherSetteiForm::TLauncherSetteiForm(const SetteiFormParts& parts)
    : Dialog({.built = &template_}), parts_(parts), slot_(parts.forms.enroll()),
      template_(formTemplate()) {
    routeMessages();
}

// The menu is destroyed here only when it is no longer attached to the window; an attached menu
// goes with its window.
TLauncherSetteiForm::~TLauncherSetteiForm() {
    if (menu_ && !GetMenu(hwnd()))
        DestroyMenu(menu_);
}

// ---- Creation ---------------------------------------------------------------

bool TLauncherSetteiForm::FormCreate(const std::wstring& dataDir) {
    // Kept for FormShow and OK, which load and save through it.
    dataDir_ = dataDir;
    registerDialogClass(kClassName,
                        LoadIconW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(kProgramIconId)));
    {
        // Scoped so that the INI object is gone before the window is created.
        IniFile ini(dataDir + kGlobalSettingsFile);
        keptSize_.cx = ini.readInteger(kSizeSection, L"Width", keptSize_.cx);
        keptSize_.cy = ini.readInteger(kSizeSection, L"Height", keptSize_.cy);
    }
    const bool created = createModeless(parts_.host.MainWindow());
    if (created) {
        // At its kept size from the start: the exit saves it even when it never opened.
        SetWindowPos(hwnd(), nullptr, 0, 0, keptSize_.cx, keptSize_.cy,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        layOut();
        parts_.forms.keepSize(kSizeSection, hwnd());
        ui::processPendingMessages();
    }
    // markReady runs whether or not the window was created.
    parts_.forms.markReady(slot_);
    return created;
}

// Every callback captures this and acts on the dialog itself.
SetteiPageParts TLauncherSetteiForm::pageParts() {
    SetteiPageParts page{parts_.state, parts_.launchers, parts_.host};
    page.changed = [this] { changed_ = true; };
    page.fontFaceChosen = [this](const std::wstring& face) { faceFonts_.apply(hwnd(), face); };
    // Counts nested busy reports and never goes below zero: true, true, false leaves 1.
    page.setBusy = [this](bool busy) { busy_ = std::max(0, busy_ + (busy ? 1 : -1)); };
    // A page can disable OK while its input is unusable.
    page.enableOk = [this](bool enabled) { EnableWindow(item(IDOK), enabled); };
    page.desktopDestinationChosen = [this](const std::wstring& folder) {
        if (configPage_)
            configPage_->ShowDesktopDestination(folder);
    };
    page.launcherShown = [this](int launcherNo) {
        // Registration saved it already: not a change of the dialog.
        if (launcherNo >= 1 && launcherNo <= kLauncherCount)
            shown_.launchers[static_cast<std::size_t>(launcherNo - 1)].hyoji = true;
        if (colorPage_)
            colorPage_->markShown(launcherNo);
    };
    // The startup-registration functions pass straight through from the parts.
    page.programRegisteredAtStartup = parts_.programRegisteredAtStartup;
    page.registerProgramAtStartup = parts_.registerProgramAtStartup;
    return page;
}

void TLauncherSetteiForm::onInitDialog() {
    tabs_.attach(hwnd(), item(IDC_SETTEI_TABS));
    hints_.attach(hwnd());
    hints_.setShowTime(5000);
    // The pages and the menu both need the window, so they are made here.
    addPages();
    buildMenu();
}

void TLauncherSetteiForm::addPages() {
    // All four pages share one set of parts and callbacks.
    const SetteiPageParts page = pageParts();
    colorPage_ = std::make_unique<SetteiColorPage>(page);
    configPage_ = std::make_unique<SetteiConfigPage>(page);
    startMenuPage_ = std::make_unique<SetteiStartMenuPage>(page);
    startUpPage_ = std::make_unique<SetteiStartUpPage>(page);
    tabs_.add(L"ボタン/アイテムの名前・色など", *colorPage_);
    tabs_.add(L"全般", *configPage_);
    tabs_.add(L"スタートメニューなどの登録", *startMenuPage_);
    tabs_.add(L"スタートアッププログラムの起動順設定", *startUpPage_);
    // Above the tab control, which would otherwise paint its body over them.
    for (int i = tabs_.count() - 1; i >= 0; --i)
        SetWindowPos(tabs_.page(i).hwnd(), HWND_TOP, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    tabs_.select(kColorPage);
}

void TLauncherSetteiForm::buildMenu() {
    // A menu bar with one Help popup; the popup belongs to the bar once appended.
    menu_ = CreateMenu();
    HMENU help = CreatePopupMenu();
    AppendMenuW(help, MF_STRING, IDM_SETTEI_HELP, L"使い方(&H)");
    AppendMenuW(help, MF_STRING, IDM_SETTEI_VERSION, L"バージョン情報(&V)");
    AppendMenuW(menu_, MF_POPUP, reinterpret_cast<UINT_PTR>(help), L"ヘルプ(&H)");
    SetMenu(hwnd(), menu_);
}

void TLauncherSetteiForm::routeMessages() {
    // The page shown follows the tab control's selection, and the startup page is activated each
    // time it is chosen.
    routes().onNotify(IDC_SETTEI_TABS, TCN_SELCHANGE, [this](const NMHDR&) -> LRESULT {
        const int index = TabCtrl_GetCurSel(item(IDC_SETTEI_TABS));
        tabs_.select(index);
        if (index == kStartUpPage && startUpPage_)
            startUpPage_->Activate();
        return 0;
    });
    routes().onCommand(IDOK, BN_CLICKED, [this] {
        // Enter in a name edit ends the edit, not the dialog.
        if (colorPage_ && colorPage_->endNameEdit())
            return;
        BtnOKClick();
    });
    // Cancel is ignored while a page is busy.
    routes().onCommand(IDCANCEL, BN_CLICKED, [this] {
        if (busy_ == 0)
            BtnCancelClick();
    });
    routes().onCommand(IDM_SETTEI_HELP, [this] {
        if (parts_.showHelp)
            parts_.showHelp();
    });
    routes().onCommand(IDM_SETTEI_VERSION, [this] {
        if (parts_.showVersion)
            parts_.showVersion();
    });
    // Closing goes through FormCloseQuery, which asks about changes.
    routes().onMessage(WM_CLOSE, [this](WPARAM, LPARAM) -> LRESULT {
        FormCloseQuery();
        return 0;
    });
    routes().onMessage(WM_SIZE, [this](WPARAM, LPARAM) -> LRESULT {
        layOut();
        return 0;
    });
    // The least window size is the template's tab control with margins and the button row, mapped
    // to pixels and grown by a frame with a menu (TRUE). Before the window exists, nothing is set.
    routes().onMessage(WM_GETMINMAXINFO, [this](WPARAM, LPARAM info) -> LRESULT {
        RECT least{0, 0, 2 * kMargin + kSetteiPageWidth + 8,
                   3 * kMargin + kSetteiPageHeight + 20 + kButtonHeight};
        if (!hwnd())
            return 0;
        MapDialogRect(hwnd(), &least);
        AdjustWindowRectEx(&least, static_cast<DWORD>(GetWindowLongPtrW(hwnd(), GWL_STYLE)), TRUE,
                           static_cast<DWORD>(GetWindowLongPtrW(hwnd(), GWL_EXSTYLE)));
        auto* limits = reinterpret_cast<MINMAXINFO*>(info);
        limits->ptMinTrackSize = {least.right - least.left, least.bottom - least.top};
        return 0;
    });
}

// The tab control takes what the buttons leave; the pages keep their size
// in its top left corner.
void TLauncherSetteiForm::layOut() {
    if (!hwnd() || !item(IDC_SETTEI_TABS))
        return;
    // Maps margin, button height and button width to pixels in one call, read back from the RECT's
    // fields.
    RECT unit{kMargin, kButtonHeight, kButtonWidth, 0};
    MapDialogRect(hwnd(), &unit);
    const int margin = unit.left, buttonHeight = unit.top, buttonWidth = unit.right;
    RECT client{};
    GetClientRect(hwnd(), &client);
    const int buttonsTop = client.bottom - margin - buttonHeight;
    ui::placeControl(item(IDCANCEL), client.right - margin - buttonWidth, buttonsTop, buttonWidth,
                     buttonHeight);
    // OK sits one button and one margin left of Cancel.
    ui::placeControl(item(IDOK), client.right - 2 * (margin + buttonWidth), buttonsTop, buttonWidth,
                     buttonHeight);
    const HWND tab = item(IDC_SETTEI_TABS);
    // The tab control runs from margin to margin across, and down to one margin above the buttons.
    ui::placeControl(tab, margin, margin, client.right - 2 * margin, buttonsTop - 2 * margin);
    RECT area = ui::rectInParent(hwnd(), tab);
    TabCtrl_AdjustRect(tab, FALSE, &area);
    RECT page{0, 0, kSetteiPageWidth, kSetteiPageHeight};
    MapDialogRect(hwnd(), &page);
    // Pages fill the display area but are never made smaller than kSetteiPageWidth by
    // kSetteiPageHeight.
    for (int i = 0; i < tabs_.count(); ++i)
        ui::placeControl(tabs_.page(i).hwnd(), area.left, area.top,
                         std::max<int>(page.right, area.right - area.left),
                         std::max<int>(page.bottom, area.bottom - area.top));
    InvalidateRect(hwnd(), nullptr, TRUE);
}

// ---- Showing ----------------------------------------------------------------

void TLauncherSetteiForm::ShowSettings(HWND owner) {
    // Nothing happens if there is no window or it is already showing.
    if (!hwnd() || visible())
        return;
    auto pause = parts_.host.PauseCycle();
    // Restores the kept size, and the size the window has when the modal loop ends becomes the
    // kept size.
    SetWindowPos(hwnd(), nullptr, 0, 0, keptSize_.cx, keptSize_.cy,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    layOut();
    // Fresh values are loaded before the dialog is centred and shown.
    FormShow();
    ui::centreOnPointerMonitor(hwnd());
    // The owner falls back to the main window.
    showModal(owner ? owner : parts_.host.MainWindow());
    RECT kept{};
    GetWindowRect(hwnd(), &kept);
    keptSize_ = {kept.right - kept.left, kept.bottom - kept.top};
    afterClose();
}

void TLauncherSetteiForm::FormShow() {
    const ProgramState& state = parts_.state;
    // The font comes from the current settings, and the list colours from each existing launcher
    // (index n - 1 for launcher n). Launchers that don't exist leave their colours as they are.
    // loadSetteiValues' result becomes shown_.
    SetteiLoadFacts facts;
    facts.fontName = state.Settings.fontName;
    facts.fontSize = state.Settings.fontSize;
    facts.fontStyle = state.Settings.fontStyle;
    for (int n = 1; n <= kLauncherCount; ++n)
        if (const TButtonForm* launcher = parts_.launchers[static_cast<std::size_t>(n)]) {
            const ListColors colors = launcher->CurrentListColors();
            facts.itemBackColors[static_cast<std::size_t>(n - 1)] = colors.background;
            facts.itemTextColors[static_cast<std::size_t>(n - 1)] = colors.text;
        }
    shown_ = loadSetteiValues(dataDir_, facts);
    // The startup page is not filled here; it is activated when its tab is chosen.
    colorPage_->show(shown_);
    configPage_->show(shown_, state.Settings.activeWindowApps);
    startMenuPage_->show(shown_);
    faceFonts_.apply(hwnd(), shown_.fontName);
    tabs_.select(kColorPage);
    // Filling does not count as a change.
    changed_ = false;
}

// ---- OK, Cancel and closing -------------------------------------------------

SetteiValues TLauncherSetteiForm::gatherValues() const {
    // Starts from shown_, so fields neither page reads keep what was loaded.
    SetteiValues values = shown_;
    colorPage_->read(values);
    configPage_->read(values);
    // Normalised, so comparing with the old folder ignores trailing separators.
    values.moveToDir = withoutTrailingSeparator(values.moveToDir);
    return values;
}

void TLauncherSetteiForm::tell(const std::wstring& message) {
    parts_.host.MakeLaunchersNotTopmost();
    MessageBoxW(hwnd(), message.c_str(), kAppTitle, MB_OK | MB_ICONWARNING);
}

// Returns true after telling why, in this order: no launcher is shown (the colour page is
// selected), a field cannot be saved, or the new destination lies inside the old one. For example,
// old "D:\Moved" with new "D:\Moved\Sub" is refused, while the same folder passes.
bool TLauncherSetteiForm::refused(const SetteiValues& values) {
    const bool anyShown = std::any_of(values.launchers.begin(), values.launchers.end(),
                                      [](const LauncherLook& look) { return look.hyoji; });
    if (!anyShown) {
        tabs_.select(kColorPage);
        tell(L"最低1個のランチャーは表示するように設定してください。");
        return true;
    }
    if (const auto field = unsavableField(values)) {
        tell(*field);
        return true;
    }
    const std::wstring oldDir = withoutTrailingSeparator(shown_.moveToDir);
    if (!oldDir.empty() && values.moveToDir != oldDir &&
        isSameOrInsideFolder(values.moveToDir, oldDir)) {
        tell(L"登録ファイル・フォルダの移動先に、元の移動先フォルダの中のフォルダは指定できません"
             L"。");
        return true;
    }
    return false;
}

bool TLauncherSetteiForm::BtnOKClick() {
    // Refused while a page is busy or before the pages exist.
    if (busy_ > 0 || !colorPage_)
        return false;
    const SetteiValues values = gatherValues();
    if (refused(values))
        return false;
    // Read from the INI before the save overwrites it, defaulting to the data folder plus
    // kMovedFilesFolder.
    const std::wstring oldDir = withoutTrailingSeparator(
        IniFile(dataDir_ + kGlobalSettingsFile)
            .readString(L"MoveToDir", L"Value", dataDir_ + kMovedFilesFolder));
    // When saving fails, nothing is applied and the dialog stays open.
    if (!saveSetteiValues(dataDir_, values)) {
        tell(L"設定を保存できませんでした。\r" + dataDir_ + kGlobalSettingsFile);
        return false;
    }
    SavedSettingsChange change;
    change.sortChanged = colorPage_->sortChanged();
    // Compared before applySavedValues overwrites the settings.
    change.fontFaceChanged = values.fontName != parts_.state.Settings.fontName;
    applySavedValues(values, parts_.state.Settings);
    parts_.state.ListGrowStep = values.lbZoomInterval;
    // shown_ becomes what was saved, so later reads and the relocation check start from it.
    shown_ = values;
    if (parts_.applySaved)
        parts_.applySaved(change);
    // Relocation runs only when an old folder existed and differs, after the new settings are
    // applied.
    if (!oldDir.empty() && oldDir != values.moveToDir) {
        MovedFilesFolderParts relocation{parts_.state};
        relocation.power = parts_.power;
        relocation.owner = hwnd();
        relocation.makeLaunchersNotTopmost = [this] { parts_.host.MakeLaunchersNotTopmost(); };
        relocateMovedFiles(relocation, oldDir, values.moveToDir);
    }
    changed_ = false;
    // BtnOKClick also runs from FormCloseQuery, so the dialog is ended only while it is showing.
    if (visible())
        end(IDOK);
    return true;
}

void TLauncherSetteiForm::BtnCancelClick() {
    // The colour page restores its alphas before the edits are dropped.
    colorPage_->restoreAlphas();
    changed_ = false;
    end(IDCANCEL);
}

void TLauncherSetteiForm::FormCloseQuery() {
    // Closing is ignored while a page is busy. A running key capture is ended, and its change
    // forgotten, before asking about changes.
    if (busy_ > 0)
        return;
    if (CapturingMainKey()) {
        EndMainKeyCapture();
        changed_ = false;
    }
    if (changed_) {
        parts_.host.MakeLaunchersNotTopmost();
        const int answer = MessageBoxW(hwnd(), L"設定が変更されていますが、保存しますか？",
                                       kAppTitle, MB_YESNO | MB_ICONQUESTION);
        // Yes saves and stays open if saving is refused, while No cancels. Finally, Cancel ends a
        // dialog that is still showing.
        if (answer == IDYES) {
            if (!BtnOKClick())
                return;
        } else {
            BtnCancelClick();
        }
    }
    if (!changed_ && visible())
        BtnCancelClick();
}

void TLauncherSetteiForm::afterClose() {
    const HWND main = parts_.host.MainWindow();
    // The main window's IME is closed after the dialog, and only a context actually got is
    // released.
    if (const HIMC context = ImmGetContext(main)) {
        ImmSetOpenStatus(context, FALSE);
        ImmReleaseContext(main, context);
    }
}

// ---- What others ask of the dialog -------------------------------------------

bool TLauncherSetteiForm::CapturingMainKey() const {
    // Outside calls go to the pages and do nothing before the pages exist.
    return configPage_ && configPage_->CapturingMainKey();
}

void TLauncherSetteiForm::EndMainKeyCapture() {
    if (configPage_)
        configPage_->EndMainKeyCapture();
}

void TLauncherSetteiForm::RunDesktopClearing(int toNo, const std::wstring& folder) {
    if (startMenuPage_)
        startMenuPage_->RunDesktopClearing(toNo, folder);
}

void TLauncherSetteiForm::RegisterSpecialFolders(int launcherNo, const std::vector<int>& entries) {
    if (startMenuPage_)
        startMenuPage_->RegisterSpecialFolders(launcherNo, entries);
}

void TLauncherSetteiForm::SetAfterRunHide(bool checked) {
    // shown_ is updated with the page, so values gathered from it on OK agree with the new choice.
    shown_.afterRunHide = checked;
    if (configPage_)
        configPage_->SetAfterRunHide(checked);
}

void TLauncherSetteiForm::SetAfterShowHide(bool checked) {
    shown_.afterShowHide = checked;
    if (configPage_)
        configPage_->SetAfterShowHide(checked);
}

void TLauncherSetteiForm::SetPositionChoice(int mode) {
    shown_.positionMode = mode;
    if (configPage_)
        configPage_->SetPositionChoice(mode);
}

void TLauncherSetteiForm::SetSortChoice(int launcherNo, int mode) {
    // An out-of-range launcher number leaves shown_ alone, but the colour page still gets it.
    if (launcherNo >= 1 && launcherNo <= kLauncherCount)
        shown_.launchers[static_cast<std::size_t>(launcherNo - 1)].sortMode = mode;
    if (colorPage_)
        colorPage_->SetSortChoice(launcherNo, mode);
}

} // namespace kelvo
