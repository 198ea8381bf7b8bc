/*
 * Builds and runs the modal dialog that edits the start and end schedules of the items selected in
 * one launcher's list. FormCreate registers the class and creates the window hidden at its kept
 * size. ShowSchedule captures the selected items by key, fills the six tab pages from the first
 * item's record, lays out the panels and runs the modal loop while the host's cycle is paused. OK
 * reads the pages back, checks them and writes the checked values into every selected item's
 * record before saving them and arming the timers. tracking_ and changed_ make only the user's own
 * edits, not the fills, count as unsaved changes.
 */
#include "win/dialogs/LauncherSetScheduleForm.h"

#include "portable/base/AppText.h"
#include "portable/model/ProgramState.h"
#include "portable/schedule/ScheduleStore.h"
#include "portable/storage/DataFolder.h"
#include "portable/storage/IniFile.h"
#include "win/dialogs/LauncherSetScheduleFormIds.h"
#include "win/launchers/ButtonForm.h"
#include "win/launchers/LauncherHost.h"
#include "win/platform/ShellLink.h"
#include "win/services/PowerScheduleService.h"
#include "win/services/ScheduleService.h"
#include "win/ui/MessageLoop.h"

#include <commctrl.h>
#include <imm.h>
#include <mmsystem.h>

#include <algorithm>

namespace kelvo {
namespace {

// The window class named in the template and registered in FormCreate, which gives the dialog the
// program icon.
constexpr const wchar_t* kClassName = L"TLauncherSetScheduleForm";
// INI section under which the width and height are read here and then kept by the form set.
constexpr const wchar_t* kSizeSection = L"ScheduleForm";
constexpr int kProgramIconId = 1;
constexpr COLORREF kRed = RGB(255, 0, 0);
// Asked by closeRequest when the dialog is closed with unsaved edits.
constexpr const wchar_t* kSaveQuestion = L"設定が変更されていますが保存しますか？";

// Order in which pages are added, and the order the fill, the check and layout walk the sides in.
constexpr ScheduleSide kSides[] = {ScheduleSide::Start, ScheduleSide::End};

// Sizes are in dialog units: the start tabs at y 37 and the end tabs at y 181, each 140 high, with
// the use box and the buttons below them. layOut later moves and resizes these from the kept size.
ui::DialogTemplate formTemplate() {
    constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
    ui::DialogTemplate t(
        {.title = L"起動/終了スケジュールの設定",
         .style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | WS_CLIPCHILDREN,
         .cx = 322,
         .cy = 342,
         .className = kClassName});
    t.add({.className = L"STATIC",
           .text = L"起動/終了アイテム:",
           .id = IDC_SCHEDULE_ITEMS_CAPTION,
           .style = kChild | SS_LEFT | SS_NOPREFIX,
           .x = 8,
           .y = 6,
           .cx = 200,
           .cy = 9});
    t.add({.className = L"STATIC",
           .id = IDC_SCHEDULE_ITEM_NAME,
           .style = kChild | SS_LEFT | SS_NOPREFIX,
           .x = 16,
           .y = 17,
           .cx = 298,
           .cy = 17});
    t.add({.className = WC_TABCONTROLW,
           .id = IDC_SCHEDULE_START_TABS,
           .style = kChild | WS_TABSTOP | WS_CLIPSIBLINGS,
           .x = 6,
           .y = 37,
           .cx = 310,
           .cy = 140});
    t.add({.className = WC_TABCONTROLW,
           .id = IDC_SCHEDULE_END_TABS,
           .style = kChild | WS_TABSTOP | WS_CLIPSIBLINGS,
           .x = 6,
           .y = 181,
           .cx = 310,
           .cy = 140});
    t.add({.className = L"BUTTON",
           .text = L"このスケジュールで起動/終了する(&U)",
           .id = IDC_SCHEDULE_USE,
           .style = kChild | WS_TABSTOP | WS_GROUP | BS_AUTOCHECKBOX,
           .x = 8,
           .y = 326,
           .cx = 190,
           .cy = 10});
    t.add({.className = L"BUTTON",
           .text = L"OK",
           .id = IDOK,
           .style = kChild | WS_TABSTOP | WS_GROUP | BS_DEFPUSHBUTTON,
           .x = 210,
           .y = 323,
           .cx = 50,
           .cy = 14});
    t.add({.className = L"BUTTON",
           .text = L"キャンセル",
           .id = IDCANCEL,
           .style = kChild | WS_TABSTOP | BS_PUSHBUTTON,
           .x = 266,
           .y = 323,
           .cx = 50,
           .cy = 14});
    return t;
}

// EnumChildWindows callback: the font handle travels in the LPARAM, the final TRUE redraws the
// control, and returning TRUE keeps the enumeration going over every child.
BOOL CALLBACK setFontOf(HWND control, LPARAM font) {
    SendMessageW(control, WM_SETFONT, static_cast<WPARAM>(font), TRUE);
    return TRUE;
}

// What the end panel needs to know of an item: a shortcut's target.
ScheduledItemFile scheduledFile(const std::wstring& exeName) {
    // The extension test is case-insensitive, and only a name ending in .lnk whose shortcut
    // resolves gets a target. For example, "App.LNK" is resolved, while "app.exe" keeps an empty
    // target.
    ScheduledItemFile file{exeName, {}};
    const std::size_t dot = exeName.find_last_of(L'.');
    if (dot != std::wstring::npos && _wcsicmp(exeName.c_str() + dot, L".lnk") == 0)
        if (const auto link = win::resolveShortcut(exeName))
            file.shortcutTarget = link->target;
    return file;
}

} // namespace

// Only the address of template_ goes to the base here, and the template is built in the member
// initializer. Enrolling with the form set gives the slot that FormCreate later reports as ready.
// The routes are registered before any window exists.
TLauncherSetScheduleForm::TLauncherSetScheduleForm(const ScheduleFormParts& parts)
    : Dialog({.built = &template_}), parts_(parts), slot_(parts.forms.enroll()),
      template_(formTemplate()) {
    routeMessages();
}

TLauncherSetScheduleForm::~TLauncherSetScheduleForm() = default;

// ---- Creation ---------------------------------------------------------------

bool TLauncherSetScheduleForm::FormCreate(const std::wstring& dataDir,
                                          const std::wstring& itemFontName) {
    // The class has to be registered before createModeless, because the template names it.
    registerDialogClass(kClassName,
                        LoadIconW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(kProgramIconId)));
    // When the INI lacks the values, keptSize_ keeps its initial 560 by 665.
    IniFile ini(dataDir + kGlobalSettingsFile);
    keptSize_.cx = ini.readInteger(kSizeSection, L"Width", keptSize_.cx);
    keptSize_.cy = ini.readInteger(kSizeSection, L"Height", keptSize_.cy);
    face_ = itemFontName;
    // Created modeless with the main window as owner; ShowSchedule runs it modally later.
    const bool created = createModeless(parts_.host.MainWindow());
    if (created) {
        // Laid out with the end panel, so the form set keeps the full size.
        layOut(true);
        ApplyFontName(itemFontName);
        parts_.forms.keepSize(kSizeSection, hwnd());
        // Lets the messages raised by creation, layout and fonts be handled before the form is
        // reported ready.
        ui::processPendingMessages();
    }
    // markReady runs whether or not the window was created.
    parts_.forms.markReady(slot_);
    return created;
}

// The tab controls can only be attached once the dialog window exists, and the pages are added to
// them right after.
void TLauncherSetScheduleForm::onInitDialog() {
    startTabs_.attach(hwnd(), item(IDC_SCHEDULE_START_TABS));
    endTabs_.attach(hwnd(), item(IDC_SCHEDULE_END_TABS));
    addPages();
}

// Makes kSchedulesPerSide pages for each side, titled with the side and a 1-based number, so End
// with k 0 gives "終了1". A page the tab control refuses is dropped, and ShowSchedule then declines
// by the page count. Edits on a page call edited(), and clicks on its mode or exception controls
// call applyEnabling().
void TLauncherSetScheduleForm::addPages() {
    for (ScheduleSide side : kSides)
        for (int k = 0; k < kSchedulesPerSide; ++k) {
            auto page = std::make_unique<ScheduleTabPage>(
                side, k,
                ScheduleTabPage::Events{.edited = [this] { edited(); },
                                        .modeOrExceptClicked = [this] { applyEnabling(); }});
            const std::wstring title =
                (side == ScheduleSide::Start ? L"起動" : L"終了") + std::to_wstring(k + 1);
            if (tabs(side).add(title, *page))
                pages_.push_back(std::move(page));
        }
}

// Finds a page by side and zero-based number, and returns the first page when none matches.
ScheduleTabPage& TLauncherSetScheduleForm::page(ScheduleSide side, int k) {
    for (auto& p : pages_)
        if (p->side() == side && p->number() == k)
            return *p;
    return *pages_.front();
}

// WM_CLOSE goes to closeRequest, so the title-bar close asks about unsaved edits. A click on the
// use box counts as an edit.
void TLauncherSetScheduleForm::routeMessages() {
    startTabs_.routeSelectionChange(routes(), IDC_SCHEDULE_START_TABS);
    endTabs_.routeSelectionChange(routes(), IDC_SCHEDULE_END_TABS);
    routes().onCommand(IDOK, BN_CLICKED, [this] { BtnOKClick(); });
    routes().onCommand(IDCANCEL, BN_CLICKED, [this] { BtnCancelClick(); });
    routes().onCommand(IDC_SCHEDULE_USE, BN_CLICKED, [this] { edited(); });
    routes().onMessage(WM_CLOSE, [this](WPARAM, LPARAM) -> LRESULT {
        closeRequest();
        return 0;
    });
    routes().onMessage(WM_CTLCOLORSTATIC,
                       [this](WPARAM dc, LPARAM control) { return colourUseBox(dc, control); });
}

// The use box is red: it decides whether anything of the dialog applies.
LRESULT TLauncherSetScheduleForm::colourUseBox(WPARAM dc, LPARAM control) {
    const HDC hdc = reinterpret_cast<HDC>(dc);
    if (reinterpret_cast<HWND>(control) == item(IDC_SCHEDULE_USE))
        SetTextColor(hdc, kRed);
    SetBkColor(hdc, GetSysColor(COLOR_BTNFACE));
    return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
}

// ---- Fonts and layout -------------------------------------------------------

void TLauncherSetScheduleForm::ApplyFontName(const std::wstring& face) {
    // The face is kept even without a window, and nothing is made until a window exists.
    face_ = face;
    if (!hwnd())
        return;
    makeFonts();
    applyFonts();
}

// Starts from the dialog font's LOGFONT, so the size stays and only the face changes. An empty
// face, or one of LF_FACESIZE characters or more, keeps the dialog font's own face. Without a
// dialog font nothing is made, and the old fonts stay.
void TLauncherSetScheduleForm::makeFonts() {
    // The dialog's own font gives the size; the item font only its face.
    LOGFONTW look{};
    const auto dialogFont = reinterpret_cast<HFONT>(SendMessageW(hwnd(), WM_GETFONT, 0, 0));
    if (!dialogFont || !GetObjectW(dialogFont, sizeof(look), &look))
        return;
    if (!face_.empty() && face_.size() < LF_FACESIZE) {
        // The whole array is cleared first, so the copied face ends in a null; the size check
        // leaves room for it.
        std::fill(std::begin(look.lfFaceName), std::end(look.lfFaceName), L'\0');
        std::copy(face_.begin(), face_.end(), look.lfFaceName);
    }
    // A normal and a bold version of the same look; the bold one is for the caption and the use
    // box.
    look.lfWeight = FW_NORMAL;
    font_.reset(CreateFontIndirectW(&look));
    look.lfWeight = FW_BOLD;
    boldFont_.reset(CreateFontIndirectW(&look));
}

void TLauncherSetScheduleForm::applyFonts() {
    // Every child window, the pages' controls included, takes the normal font, and then the
    // caption and the use box are switched to bold.
    if (font_)
        EnumChildWindows(hwnd(), &setFontOf, reinterpret_cast<LPARAM>(font_.get()));
    if (boldFont_)
        for (int id : {IDC_SCHEDULE_ITEMS_CAPTION, IDC_SCHEDULE_USE})
            SendMessageW(item(id), WM_SETFONT, reinterpret_cast<WPARAM>(boldFont_.get()), TRUE);
}

// The kept size, never smaller than the template's, with the tab controls
// sharing the height between the names and the bottom row. Without the end
// panel the dialog is as much shorter.
void TLauncherSetScheduleForm::layOut(bool endPanelShown) {
    // MapDialogRect converts the four dialog-unit values to pixels with the dialog's font metrics.
    RECT margins{6, 4, 8, 4}; // dialog units: edge, gap, text indent, bottom
    MapDialogRect(hwnd(), &margins);
    const HWND startTabs = item(IDC_SCHEDULE_START_TABS);
    const HWND endTabs = item(IDC_SCHEDULE_END_TABS);
    const HWND use = item(IDC_SCHEDULE_USE);
    const HWND ok = item(IDOK);
    const HWND cancel = item(IDCANCEL);
    // Read before anything moves: tabsTop, the button size and the use box's left and size are
    // where the template put them.
    const RECT startRect = ui::rectInParent(hwnd(), startTabs);
    const RECT okRect = ui::rectInParent(hwnd(), ok);
    const RECT useRect = ui::rectInParent(hwnd(), use);
    const int buttonWidth = okRect.right - okRect.left;
    const int buttonHeight = okRect.bottom - okRect.top;
    const int tabsTop = startRect.top;

    // The smallest client area the controls need, with tabs of the template's height.
    RECT templateTabs{0, 0, 310, 140};
    MapDialogRect(hwnd(), &templateTabs);
    const int tabHeightMin = templateTabs.bottom;
    // Height under the end tabs: a gap, the button row, the bottom margin and one more gap.
    const int bottomBlock = margins.top + buttonHeight + margins.bottom + margins.top;
    RECT frame{0, 0, 0, 0};
    // The frame size comes from the window's own styles with no menu, and turns the kept window
    // size into a client size and back.
    AdjustWindowRectEx(&frame, static_cast<DWORD>(GetWindowLongPtrW(hwnd(), GWL_STYLE)), FALSE,
                       static_cast<DWORD>(GetWindowLongPtrW(hwnd(), GWL_EXSTYLE)));
    const int frameWidth = frame.right - frame.left, frameHeight = frame.bottom - frame.top;
    const int minClientWidth = templateTabs.right + 2 * margins.left;
    // For example, in pixels, with tabsTop 60, minimum tab height 230, a gap of 6 and a bottom
    // block of 41, the least client height is 60 + 460 + 6 + 41 = 567.
    const int minClientHeight = tabsTop + 2 * tabHeightMin + margins.top + bottomBlock;
    const int clientWidth = std::max<int>(keptSize_.cx - frameWidth, minClientWidth);
    const int fullClientHeight = std::max<int>(keptSize_.cy - frameHeight, minClientHeight);
    // The two tab controls share what is left equally, and integer division drops an odd pixel.
    // With a full height of 700, tabsTop 60, a bottom block of 41 and a gap of 6, each gets (700 -
    // 60 - 41 - 6) / 2 = 296.
    const int tabHeight = (fullClientHeight - tabsTop - bottomBlock - margins.top) / 2;
    // Without the end panel, one tab height and its gap come off: 700 - 296 - 6 = 398.
    const int clientHeight =
        endPanelShown ? fullClientHeight : fullClientHeight - tabHeight - margins.top;

    // The window size adds the frame back, and position, z-order and activation are left alone.
    SetWindowPos(hwnd(), nullptr, 0, 0, clientWidth + frameWidth, clientHeight + frameHeight,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    const int innerWidth = clientWidth - 2 * margins.left;
    const HWND names = item(IDC_SCHEDULE_ITEM_NAME);
    const RECT namesRect = ui::rectInParent(hwnd(), names);
    // The name label stretches to the right margin, keeping its left, top and height.
    ui::placeControl(names, namesRect.left, namesRect.top,
                     clientWidth - namesRect.left - margins.left, namesRect.bottom - namesRect.top);
    ui::placeControl(startTabs, margins.left, tabsTop, innerWidth, tabHeight);
    ui::placeControl(endTabs, margins.left, tabsTop + tabHeight + margins.top, innerWidth,
                     tabHeight);
    // SW_SHOWNA shows the end tabs without activating them.
    ShowWindow(endTabs, endPanelShown ? SW_SHOWNA : SW_HIDE);
    for (auto& p : pages_) {
        const bool start = p->side() == ScheduleSide::Start;
        // Each page fills the display area of its side's tab control, which TabCtrl_AdjustRect
        // derives from the control's rectangle.
        RECT area = ui::rectInParent(hwnd(), start ? startTabs : endTabs);
        TabCtrl_AdjustRect(start ? startTabs : endTabs, FALSE, &area);
        ui::placeControl(p->hwnd(), area.left, area.top, area.right - area.left,
                         area.bottom - area.top);
        // End pages are hidden along with their tab control when the end panel is not shown.
        if (!start && !endPanelShown)
            ShowWindow(p->hwnd(), SW_HIDE);
    }
    // Selecting the current end tab again shows its page after it may have been hidden.
    if (endPanelShown)
        endTabs_.select(endTabs_.selected());

    // The buttons are anchored to the bottom-right corner: Cancel at the right margin, and OK one
    // button and one margin to its left. The use box keeps its left and is centred on the button
    // row.
    const int buttonsTop = clientHeight - margins.bottom - buttonHeight;
    ui::placeControl(cancel, clientWidth - margins.left - buttonWidth, buttonsTop, buttonWidth,
                     buttonHeight);
    ui::placeControl(ok, clientWidth - margins.left - 2 * buttonWidth - margins.left, buttonsTop,
                     buttonWidth, buttonHeight);
    const int useHeight = useRect.bottom - useRect.top;
    ui::placeControl(use, useRect.left, buttonsTop + (buttonHeight - useHeight) / 2,
                     useRect.right - useRect.left, useHeight);
    InvalidateRect(hwnd(), nullptr, TRUE);
}

// ---- Opening ----------------------------------------------------------------

void TLauncherSetScheduleForm::ShowSchedule(int launcherNo, TButtonForm& launcher) {
    // Does nothing when there is no window, it is already showing, a page is missing, or no
    // selected row gives an item key.
    if (!hwnd() || visible() || pages_.size() != 2 * kSchedulesPerSide ||
        !captureTarget(launcherNo, launcher))
        return;
    {
        // The cycle would launch, end and hide meanwhile; it waits until the
        // dialog is closed.
        auto pause = parts_.host.PauseCycle();
        // Off while filling, so the fills neither mark the dialog changed nor run applyEnabling on
        // every page.
        tracking_ = false;
        changed_ = false;
        showNames();
        endPanelShown_ = endPanelWanted();
        fillFromModelItem();
        // After the fill, which shows the first page of both sides.
        layOut(endPanelShown_);
        ui::centreOnPointerMonitor(hwnd());
        SendMessageW(hwnd(), WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(item(IDC_SCHEDULE_START_TABS)),
                     TRUE);
        // From here on, the user's edits set changed_.
        tracking_ = true;
        // Returns once end() is called from OK, Cancel or closeRequest.
        showModal(parts_.host.MainWindow());
        tracking_ = false;
        // Kept at its full size, whichever panels it showed.
        layOut(true);
        afterClose();
    }
    // Cleared after the pause ends, so no item keys or launcher pointer outlive the dialog.
    target_ = {};
}

// launcherNo is 1-based, up to kLauncherCount. Rows that give no key are skipped, and an empty
// list makes ShowSchedule decline.
bool TLauncherSetScheduleForm::captureTarget(int launcherNo, TButtonForm& launcher) {
    if (launcherNo < 1 || launcherNo > kLauncherCount)
        return false;
    const LauncherItems& items = parts_.state.Launcher(launcherNo).Items;
    target_ = {launcherNo, &launcher, {}};
    for (int row : launcher.SelectedRows())
        if (const ItemKey key = keyAtRow(items, row))
            target_.items.push_back(key);
    return !target_.items.empty();
}

// Keys are mapped back to rows; a key no longer found, or a row past the launcher's texts, is left
// out of the names.
void TLauncherSetScheduleForm::showNames() {
    const LauncherItems& items = parts_.state.Launcher(target_.launcherNo).Items;
    const std::vector<std::wstring> rows = target_.launcher->RowTexts();
    std::vector<std::wstring> selected;
    for (const ItemKey& key : target_.items)
        if (const int row = findRow(items, key); row >= 0 && row < static_cast<int>(rows.size()))
            selected.push_back(rows[static_cast<std::size_t>(row)]);
    SetWindowTextW(item(IDC_SCHEDULE_ITEM_NAME), scheduleItemNames(selected).c_str());
}

// Only items still found contribute their files, shortcut targets included, to showsEndPanel's
// choice.
bool TLauncherSetScheduleForm::endPanelWanted() const {
    const LauncherItems& items = parts_.state.Launcher(target_.launcherNo).Items;
    std::vector<ScheduledItemFile> files;
    for (const ItemKey& key : target_.items)
        if (const int i = findItem(items, key); i >= 0)
            files.push_back(scheduledFile(items.Items[static_cast<std::size_t>(i)].ExeName));
    return showsEndPanel(files);
}

// Only the first captured item fills the pages; without a record for it, a default TScheduleData
// is shown.
void TLauncherSetScheduleForm::fillFromModelItem() {
    ScheduleStore& store = parts_.schedules.Store;
    const auto& records = store.Schedules[static_cast<std::size_t>(target_.launcherNo)];
    // target_.items is not empty here, because captureTarget returned true.
    const int item = findItem(parts_.state.Launcher(target_.launcherNo).Items, target_.items[0]);
    TScheduleData record;
    if (item >= 0 && item < static_cast<int>(records.size())) {
        try {
            // A file the user edited by hand shows what it holds now.
            LoadSchedule(store, target_.launcherNo, item);
        } catch (...) {
            // Unreadable: the records in memory are shown as they are.
        }
        // Copied after the load, so what the load read is what the pages show.
        record = records[static_cast<std::size_t>(item)];
    }
    // Every page is filled and enabled first, and then both sides show their first tab.
    showControls(fillScheduleForm(record));
    for (ScheduleSide side : kSides)
        tabs(side).select(0);
}

void TLauncherSetScheduleForm::showControls(const ScheduleFormControls& form) {
    for (auto& p : pages_) {
        // Each page takes the values of its own side at its own number.
        p->fill(form.side(p->side())[static_cast<std::size_t>(p->number())]);
        p->applyEnabling();
    }
    SendMessageW(item(IDC_SCHEDULE_USE), BM_SETCHECK,
                 form.useSchedule ? BST_CHECKED : BST_UNCHECKED, 0);
}

// The reverse of showControls, plus whether the end panel was shown, for the checks.
ScheduleFormControls TLauncherSetScheduleForm::readControls() const {
    ScheduleFormControls form;
    for (const auto& p : pages_)
        form.side(p->side())[static_cast<std::size_t>(p->number())] = p->read();
    form.useSchedule = SendMessageW(item(IDC_SCHEDULE_USE), BM_GETCHECK, 0, 0) == BST_CHECKED;
    form.endPanelShown = endPanelShown_;
    return form;
}

// Ignored while filling, since showControls already enables each page.
void TLauncherSetScheduleForm::applyEnabling() {
    if (!tracking_)
        return;
    for (auto& p : pages_)
        p->applyEnabling();
}

void TLauncherSetScheduleForm::edited() {
    if (tracking_)
        changed_ = true;
}

// ---- OK, Cancel and closing -------------------------------------------------

bool TLauncherSetScheduleForm::BtnOKClick() {
    ScheduleFormControls form = readControls();
    const ScheduleFormCheck check = checkScheduleForm(form);
    // Day lists read by the checks are shown without their blanks.
    const bool wasTracking = tracking_;
    // The refill with the read values must not count as an edit, so tracking is off around it and
    // then restored, whether or not the check failed.
    tracking_ = false;
    for (auto& p : pages_)
        p->fill(form.side(p->side())[static_cast<std::size_t>(p->number())]);
    tracking_ = wasTracking;
    // On failure the dialog stays open with the user's values.
    if (check.failure) {
        showFailure(*check.failure);
        return false;
    }
    // Written before changed_ is cleared and the dialog ends.
    writeRecords(check.values);
    changed_ = false;
    end(IDOK);
    return true;
}

// Selects both first tabs, or the failing side's tab at k, before the message. The field gets
// focus only while the dialog is still showing.
void TLauncherSetScheduleForm::showFailure(const ScheduleFormFailure& failure) {
    if (failure.firstTabsOnBothSides) {
        startTabs_.select(0);
        endTabs_.select(0);
    } else {
        tabs(failure.side).select(failure.k);
    }
    // The launchers are made not topmost before the message box appears.
    parts_.host.MakeLaunchersNotTopmost();
    MessageBoxW(hwnd(), failure.message.c_str(), kAppTitle, MB_OK | MB_ICONWARNING);
    if (visible())
        page(failure.side, failure.k).focus(failure.field);
}

void TLauncherSetScheduleForm::writeRecords(const CheckedScheduleForm& values) {
    const int launcherNo = target_.launcherNo;
    ScheduleStore& store = parts_.schedules.Store;
    for (const ItemKey& key : target_.items) {
        // Looked up anew for each item: the messages processed after the
        // previous one may have moved or removed items.
        const int item = findItem(parts_.state.Launcher(launcherNo).Items, key);
        auto& records = store.Schedules[static_cast<std::size_t>(launcherNo)];
        // Keys no longer found, and items with no record in this launcher, are skipped.
        if (item < 0 || item >= static_cast<int>(records.size()))
            continue;
        applyScheduleForm(values, records[static_cast<std::size_t>(item)]);
        // Next times are computed only for a schedule in use, after the record has taken the
        // values.
        if (values.useSchedule)
            parts_.schedules.ComputeNextTimes(launcherNo, item);
        try {
            // Each item is saved on its own, so one failure does not stop the rest.
            SaveSchedule(store, launcherNo, item);
        } catch (...) {
            // The record stays in memory; the next save writes it.
        }
        ui::processPendingMessages();
    }
    // The wake timer is armed once after all items, and the CPU timer is started only when some
    // page asks for a CPU limit.
    parts_.schedules.ArmScheduleWakeTimer();
    if (values.anyCpuLimit())
        parts_.power.StartCPUTimer();
}

// Cancel drops the edits without asking, and clears changed_ so nothing asks later.
void TLauncherSetScheduleForm::BtnCancelClick() {
    changed_ = false;
    end(IDCANCEL);
}

// With unsaved edits, Yes saves through BtnOKClick and keeps the dialog open if the check fails,
// while No drops them. In the end, a dialog still showing with no unsaved edits ends with
// IDCANCEL.
void TLauncherSetScheduleForm::closeRequest() {
    if (changed_) {
        parts_.host.MakeLaunchersNotTopmost();
        const int answer =
            MessageBoxW(hwnd(), kSaveQuestion, kAppTitle, MB_YESNO | MB_ICONQUESTION);
        if (answer == IDYES) {
            if (!BtnOKClick())
                return;
        } else {
            changed_ = false;
        }
    }
    if (!changed_ && visible())
        end(IDCANCEL);
}

// If the launcher is still visible, its selection is cleared, and the close time from timeGetTime
// in milliseconds and the launcher number are recorded in the state for the cycle. The main
// window's IME is then closed.
void TLauncherSetScheduleForm::afterClose() {
    TButtonForm* launcher = target_.launcher;
    if (launcher && IsWindowVisible(launcher->hwnd())) {
        launcher->DeselectAll();
        // The cycle hides this list a moment later, once the click that
        // closed the dialog is over.
        parts_.state.ScheduleDialogCloseTime = timeGetTime();
        parts_.state.ScheduleDialogLauncher = target_.launcherNo;
        launcher->ShowOneClickIcon();
    }
    const HWND main = parts_.host.MainWindow();
    // Only a context actually got is released.
    if (const HIMC context = ImmGetContext(main)) {
        ImmSetOpenStatus(context, FALSE);
        ImmReleaseContext(main, context);
    }
}

} // namespace kelvo
