/*
 * Builds the power schedule dialog as a parent dialog with two coloured child pages laid over a
 * tab control, only one page shown per opening. FormCreate creates it modelessly once, applies the
 * saved size and font, and marks its FormSet slot ready; ShowSchedule then runs it modally, and
 * FormShow fills either the power page or the wake page depending on wakeSettingsMode_. Clicks and
 * edits on both pages reach changed(), which records a change only while tracking_ is set, so
 * fields filled by code never count. OK passes the shown page's fields to acceptPowerPage or
 * acceptWakePage and copies the result into the PowerScheduleService and the data folder's
 * settings. Cancel on the power page withdraws the pending schedule.
 */
#include "win/dialogs/LauncherPowerScheduleForm.h"

#include "portable/base/AppText.h"
#include "portable/storage/DataFolder.h"
#include "portable/storage/FileIO.h"
#include "portable/storage/IniFile.h"
#include "win/dialogs/LauncherPowerScheduleFormIds.h"
#include "win/platform/LocalClock.h"
#include "win/services/PowerScheduleService.h"
#include "win/services/ScheduleService.h"
#include "win/ui/MessageLoop.h"

#include <commctrl.h>
#include <commdlg.h>
#include <imm.h>

#include <algorithm>
#include <array>

namespace kelvo {
namespace {

// Registered with the program icon before the dialog is created.
constexpr const wchar_t* kClassName = L"TLauncherPowerScheduleForm";
// Section of the settings file holding Width and Height; the same name is given to
// forms_.keepSize.
constexpr const wchar_t* kSizeSection = L"PowerScheduleForm";
// Pixel size used when nothing is saved; applySavedSize then raises it to the template's size.
constexpr int kDefaultWidth = 390, kDefaultHeight = 320;
constexpr int kProgramIconId = 1;

constexpr const wchar_t* kPowerPageTitle = L"電源スケジュール";
constexpr const wchar_t* kWakePageTitle = L"省電力モードからの復帰時";
constexpr const wchar_t* kWakeHint =
    L"時刻指定の場合は今から7分後より前を指定すると、\r\n明日のその時刻に復帰します。";
constexpr const wchar_t* kWakeNotSetMessage =
    L"復帰の設定に失敗したようです。\r電源が切れた後は手動で復帰してください。";
constexpr const wchar_t* kSaveQuestion = L"設定が変更されていますが、保存しますか？";

// Each page paints its background and its labels' background in its own colour.
constexpr COLORREF kPowerPageColour = RGB(255, 250, 200); // a soft yellow
constexpr COLORREF kWakePageColour = RGB(255, 255, 255);
// Text colour for IDC_REDUME_NOTE only.
constexpr COLORREF kNoteColour = RGB(220, 0, 0);

// The hours, minutes and seconds fields, first to last, by page and kind.
constexpr std::array<int, 3> kPowerFromNow{IDC_POWER_HOUR, IDC_POWER_MINIT, IDC_POWER_SECOND};
constexpr std::array<int, 3> kPowerAtTime{IDC_POWER_HOUR1, IDC_POWER_MINIT1, IDC_POWER_SECOND1};
constexpr std::array<int, 3> kWakeFromNow{IDC_REDUME_HOUR, IDC_REDUME_MINIT, IDC_REDUME_SECOND};
constexpr std::array<int, 3> kWakeAtTime{IDC_REDUME_HOUR1, IDC_REDUME_MINIT1, IDC_REDUME_SECOND1};

// Every numeric field, on both pages: each is detached from the input method and limited in length
// by prepareFields.
constexpr std::array<int, 13> kDigitFields{
    IDC_POWER_HOUR,    IDC_POWER_MINIT,   IDC_POWER_SECOND,      IDC_POWER_HOUR1,
    IDC_POWER_MINIT1,  IDC_POWER_SECOND1, IDC_POWER_CPU_PERCENT, IDC_REDUME_HOUR,
    IDC_REDUME_MINIT,  IDC_REDUME_SECOND, IDC_REDUME_HOUR1,      IDC_REDUME_MINIT1,
    IDC_REDUME_SECOND1};

// The power page's buttons whose click is an edit of the settings.
constexpr std::array<int, 4> kPowerChoices{IDC_POWER_FROM_NOW, IDC_POWER_AT_TIME, IDC_POWER_DIALOG,
                                           IDC_POWER_CPU_CHECK};

// The class name is read into a 16-character buffer, so a longer class name comes back truncated
// and never equals "Edit"; the comparison ignores case.
bool isEdit(HWND control) {
    wchar_t name[16] = {};
    GetClassNameW(control, name, 16);
    return _wcsicmp(name, L"Edit") == 0;
}

// One extra character is allocated for the terminator GetWindowTextW writes, then trimmed away; an
// empty window yields an empty string.
std::wstring textOf(HWND window) {
    const int length = GetWindowTextLengthW(window);
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    GetWindowTextW(window, text.data(), length + 1);
    text.resize(static_cast<std::size_t>(length));
    return text;
}

} // namespace

// ---- The pages ---------------------------------------------------------------

PowerSchedulePage::PowerSchedulePage(int templateId, COLORREF colour)
    : Dialog({.resource = MAKEINTRESOURCEW(templateId)}), colour_(colour) {
    // brush_ owns the brush; WM_CTLCOLORDLG returns it so the page's whole background takes its
    // colour.
    brush_.reset(CreateSolidBrush(colour));
    routes().onMessage(WM_CTLCOLORDLG, [this](WPARAM, LPARAM) -> LRESULT {
        return reinterpret_cast<LRESULT>(brush_.get());
    });
    // Static labels and buttons both go through controlColour, so check boxes and radios match the
    // page.
    for (UINT msg : {WM_CTLCOLORSTATIC, WM_CTLCOLORBTN})
        routes().onMessage(
            msg, [this](WPARAM dc, LPARAM control) { return controlColour(dc, control); });
}

// Labels, check boxes and radio buttons stand on the page's colour; edits,
// disabled ones included, keep the system's.
LRESULT PowerSchedulePage::controlColour(WPARAM dc, LPARAM control) {
    const HWND window = reinterpret_cast<HWND>(control);
    const HDC context = reinterpret_cast<HDC>(dc);
    if (isEdit(window))
        return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_WINDOW));
    // TRANSPARENT leaves the text's background unpainted, so the page brush shows through; the
    // background colour still matches for any opaque drawing.
    SetBkColor(context, colour_);
    SetBkMode(context, TRANSPARENT);
    // Only the note gets the red text; other labels keep the default text colour.
    if (GetDlgCtrlID(window) == IDC_REDUME_NOTE)
        SetTextColor(context, kNoteColour);
    return reinterpret_cast<LRESULT>(brush_.get());
}

// ---- Creation ------------------------------------------------------------------

TLauncherPowerScheduleForm::TLauncherPowerScheduleForm(ui::FormSet& forms)
    : Dialog({.resource = MAKEINTRESOURCEW(IDD_POWER_SCHEDULE_FORM)}), forms_(forms),
      slot_(forms.enroll()), powerPage_(IDD_POWER_SCHEDULE_PAGE, kPowerPageColour),
      wakePage_(IDD_POWER_REDUME_PAGE, kWakePageColour) {
    // Routes are registered before any window exists, so the handlers are in place while the
    // template is being created.
    routeMessages();
    routePageMessages();
}

TLauncherPowerScheduleForm::~TLauncherPowerScheduleForm() = default;

// True once FormCreate has finished, whether or not the window was created.
bool TLauncherPowerScheduleForm::ready() const {
    return forms_.readiness().isReady(slot_);
}

bool TLauncherPowerScheduleForm::FormCreate(const PowerScheduleFormArgs& args) {
    args_ = args;
    // Without state the data folder is empty, and the saved size, CPU limit and wake settings are
    // not read.
    dataDir_ = args.state ? args.state->System.DataDir : std::wstring();
    registerDialogClass(kClassName,
                        LoadIconW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(kProgramIconId)));
    // onInitDialog runs during this creation, so minimumSize_ is already measured when
    // applySavedSize uses it.
    const bool created = createModeless(args.owner);
    if (created) {
        applySavedSize();
        forms_.keepSize(kSizeSection, hwnd());
        if (args.state)
            ApplyFontName(args.state->Settings.fontName);
        ui::processPendingMessages();
    }
    // Marked ready even if creation failed, so anything waiting on the slot is not left waiting;
    // callers still check hwnd().
    forms_.markReady(slot_);
    return created;
}

void TLauncherPowerScheduleForm::onInitDialog() {
    RECT r{};
    GetWindowRect(hwnd(), &r);
    // The template's own size, before any saved size is applied, becomes the smallest size
    // allowed.
    minimumSize_ = {r.right - r.left, r.bottom - r.top};
    // Pages must exist before prepareFields, since control() finds every field inside a page.
    createPages();
    prepareFields();
    // Files and addresses dropped anywhere on the dialog name what starts
    // after the wake-up.
    dropTarget_ = std::make_unique<win::FileDropTarget>(
        hwnd(), [this](std::vector<std::wstring> paths, bool) {
            // Only the first of several dropped paths is used.
            if (!paths.empty())
                ResumeAppDropped(paths.front());
        });
    dropTarget_->acceptAddresses([this](const std::wstring& address) {
        if (!address.empty())
            ResumeAppDropped(address);
    });
    // Places the tab and pages for the template size; applySavedSize lays out again after
    // resizing.
    layOut();
}

void TLauncherPowerScheduleForm::createPages() {
    // Both pages are created here; showPage later decides which one is visible.
    powerPage_.createModeless(hwnd());
    wakePage_.createModeless(hwnd());
    // Above the tab control, which would paint its body over them, and so
    // first in the Tab order, before OK (the tab itself takes no focus).
    for (PowerSchedulePage* page : {&wakePage_, &powerPage_})
        SetWindowPos(page->hwnd(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

// Digits only, right-aligned (from the template), and no input method: the
// fields take numbers typed in half-width digits.
void TLauncherPowerScheduleForm::prepareFields() {
    for (int id : kDigitFields) {
        // A null context turns the input method off for the field, so typed characters go in as
        // half-width digits.
        ImmAssociateContext(control(id), nullptr);
        // Three characters for the percent, for example "100"; four for each time field.
        SendMessageW(control(id), EM_SETLIMITTEXT, id == IDC_POWER_CPU_PERCENT ? 3 : 4, 0);
    }
    // Sleep exists from Vista on; stand-by and hibernation before, where the
    // sleep slot stays, empty, so the indexes agree.
    const bool vista = !args_.state || args_.state->System.IsVistaOrLater;
    // The operation's index is also its radio's offset from IDC_POWER_SOSA0, so the names must
    // line up with the radios in order.
    const std::vector<std::wstring> offered = offeredPowerOperations(vista);
    // A radio whose index has no offered entry is hidden, and selectedOperation skips hidden
    // radios; with four entries offered, the radios from index 4 on disappear.
    for (int op = kPowerOpShutDown; op <= kPowerOpHibernate; ++op) {
        const HWND radio = control(IDC_POWER_SOSA0 + op);
        if (op < static_cast<int>(offered.size()))
            SetWindowTextW(radio, offered[static_cast<std::size_t>(op)].c_str());
        else
            ShowWindow(radio, SW_HIDE);
    }
    // Every time field starts as "00" until an opening fills it.
    for (int id : kPowerFromNow)
        setFieldText(id, L"00");
    for (int id : kPowerAtTime)
        setFieldText(id, L"00");
    for (int id : kWakeFromNow)
        setFieldText(id, L"00");
    for (int id : kWakeAtTime)
        setFieldText(id, L"00");
    // Defaults: both pages count from now, the confirmation and the CPU condition are on, with the
    // default percent.
    setChecked(IDC_POWER_FROM_NOW, true);
    setChecked(IDC_REDUME_FROM_NOW, true);
    setChecked(IDC_POWER_DIALOG, true);
    setChecked(IDC_POWER_CPU_CHECK, true);
    setFieldText(IDC_POWER_CPU_PERCENT, std::to_wstring(kDefaultPowerCpuLimit));

    // The tooltip is owned by the dialog; TTS_ALWAYSTIP shows tips even when the dialog is not
    // active.
    hint_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP,
                            CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, hwnd(),
                            nullptr, GetModuleHandleW(nullptr), nullptr);
    // Without a tooltip, no hints are added, and updateAppNameHint checks hint_ before using it.
    if (!hint_)
        return;
    // Setting a maximum width makes the tooltip multi-line, so the hint's line break shows and
    // long paths wrap at 600 pixels.
    SendMessageW(hint_, TTM_SETMAXTIPWIDTH, 0, 600);
    for (int id : {IDC_REDUME_GROUP, IDC_REDUME_FROM_NOW, IDC_REDUME_AT_TIME}) {
        TOOLINFOW tool{};
        tool.cbSize = sizeof(tool);
        // TTF_IDISHWND makes uId the control's handle; TTF_SUBCLASS lets the tooltip watch the
        // control's mouse messages itself.
        tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
        tool.hwnd = wakePage_.hwnd();
        tool.uId = reinterpret_cast<UINT_PTR>(control(id));
        tool.lpszText = const_cast<wchar_t*>(kWakeHint);
        SendMessageW(hint_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    }
    // Added with empty text; updateAppNameHint sets the real name each time it changes.
    TOOLINFOW name = appNameTool();
    SendMessageW(hint_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&name));
}

// The field is narrow for a long path; its tip shows all of it.
TOOLINFOW TLauncherPowerScheduleForm::appNameTool() const {
    TOOLINFOW tool{};
    tool.cbSize = sizeof(tool);
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool.hwnd = wakePage_.hwnd();
    tool.uId = reinterpret_cast<UINT_PTR>(control(IDC_REDUME_APP_NAME));
    // The tool is known by hwnd and uId, so updateAppNameHint reaches this same tool when it
    // replaces the text.
    tool.lpszText = const_cast<wchar_t*>(L"");
    return tool;
}

void TLauncherPowerScheduleForm::updateAppNameHint() {
    if (!hint_ || !args_.power)
        return;
    TOOLINFOW tool = appNameTool();
    tool.lpszText = const_cast<wchar_t*>(args_.power->RedumeAppName.c_str());
    SendMessageW(hint_, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
}

void TLauncherPowerScheduleForm::applySavedSize() {
    int width = kDefaultWidth, height = kDefaultHeight;
    // Data folder and settings file name are joined as they are; the file is read only when the
    // folder is set and the file exists.
    const std::wstring settings = dataDir_ + kGlobalSettingsFile;
    if (!dataDir_.empty() && fileio::fileExists(settings)) {
        const IniFile ini(settings);
        width = ini.readInteger(kSizeSection, L"Width", kDefaultWidth);
        height = ini.readInteger(kSizeSection, L"Height", kDefaultHeight);
    }
    // Never smaller than its contents: a size from a smaller font would cut
    // the fields off.
    width = std::max<int>(width, minimumSize_.cx);
    height = std::max<int>(height, minimumSize_.cy);
    SetWindowPos(hwnd(), nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    layOut();
}

void TLauncherPowerScheduleForm::ApplyFontName(const std::wstring& face) {
    // Before creation there is no window, and the face is not applied.
    if (!hwnd())
        return;
    faceFonts_.apply(hwnd(), face);
    InvalidateRect(hwnd(), nullptr, TRUE);
}

// ---- Layout ----------------------------------------------------------------

// The tab fills the dialog above the buttons, which keep to the lower right;
// the shown page fills the tab's display area.
void TLauncherPowerScheduleForm::layOut() {
    const HWND tab = item(IDC_POWER_PAGES);
    const HWND ok = item(IDOK), cancel = item(IDCANCEL);
    // WM_SIZE can arrive before the controls exist; nothing is moved then.
    if (!tab || !ok || !cancel)
        return;
    RECT client{}, button{};
    GetClientRect(hwnd(), &client);
    GetWindowRect(ok, &button);
    const int buttonWidth = button.right - button.left, buttonHeight = button.bottom - button.top;
    // A 6 by 6 dialog-unit rectangle is mapped to pixels, so the margins grow with the dialog's
    // font.
    RECT units{0, 0, 6, 6};
    MapDialogRect(hwnd(), &units);
    const int marginX = units.right, marginY = units.bottom;
    // Both buttons share this top, one margin above the client's bottom.
    const int buttonTop = client.bottom - marginY - buttonHeight;
    SetWindowPos(cancel, nullptr, client.right - marginX - buttonWidth, buttonTop, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    // OK sits left of Cancel with a gap of margin minus half a margin: with client right 400,
    // margin 10 and width 75, Cancel starts at 315 and OK spans 235 to 310.
    SetWindowPos(ok, nullptr, client.right - 2 * marginX - 2 * buttonWidth + marginX / 2, buttonTop,
                 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    // The tab fills from the margins down to one margin above the buttons.
    RECT area{marginX, marginY, client.right - marginX, buttonTop - marginY};
    SetWindowPos(tab, nullptr, area.left, area.top, area.right - area.left, area.bottom - area.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    // FALSE turns the tab's window rectangle into its display area, which the pages then fill.
    TabCtrl_AdjustRect(tab, FALSE, &area);
    for (PowerSchedulePage* page : {&powerPage_, &wakePage_})
        if (page->hwnd())
            SetWindowPos(page->hwnd(), nullptr, area.left, area.top, area.right - area.left,
                         area.bottom - area.top, SWP_NOZORDER | SWP_NOACTIVATE);
    InvalidateRect(hwnd(), nullptr, TRUE);
}

void TLauncherPowerScheduleForm::showPage(bool wakePage) {
    const HWND tab = item(IDC_POWER_PAGES);
    // The tab holds one item only, named after the shown page; the caller, not the tab, picks the
    // page.
    TabCtrl_DeleteAllItems(tab);
    TCITEMW entry{};
    entry.mask = TCIF_TEXT;
    entry.pszText = const_cast<wchar_t*>(wakePage ? kWakePageTitle : kPowerPageTitle);
    TabCtrl_InsertItem(tab, 0, &entry);
    TabCtrl_SetCurSel(tab, 0);
    layOut();
    ShowWindow(powerPage_.hwnd(), wakePage ? SW_HIDE : SW_SHOW);
    ShowWindow(wakePage_.hwnd(), wakePage ? SW_SHOW : SW_HIDE);
}

// ---- Messages ----------------------------------------------------------------

void TLauncherPowerScheduleForm::routeMessages() {
    routes().onCommand(IDOK, [this] { BtnOKClick(); });
    routes().onCommand(IDCANCEL, [this] { BtnCancelClick(); });
    // Closing goes through FormCloseQuery, which may ask whether to save.
    routes().onMessage(WM_CLOSE, [this](WPARAM, LPARAM) -> LRESULT {
        FormCloseQuery();
        return 0;
    });
    routes().onMessage(WM_SIZE, [this](WPARAM, LPARAM) -> LRESULT {
        layOut();
        return 0;
    });
    routes().onMessage(WM_GETMINMAXINFO, [this](WPARAM, LPARAM info) -> LRESULT {
        auto* limits = reinterpret_cast<MINMAXINFO*>(info);
        // Until onInitDialog measures the template, minimumSize_ is zero and the system's limits
        // stay.
        if (minimumSize_.cx > 0) {
            limits->ptMinTrackSize.x = minimumSize_.cx;
            limits->ptMinTrackSize.y = minimumSize_.cy;
        }
        return 0;
    });
}

void TLauncherPowerScheduleForm::routePageMessages() {
    ui::MessageRouter& power = powerPage_.messages();
    // Relies on the operation radios having consecutive ids from IDC_POWER_SOSA0 to
    // IDC_POWER_SOSA5.
    for (int id = IDC_POWER_SOSA0; id <= IDC_POWER_SOSA5; ++id)
        power.onCommand(id, BN_CLICKED, [this] { changed(); });
    for (int id : kPowerChoices)
        power.onCommand(id, BN_CLICKED, [this] { changed(); });
    for (int id : kPowerFromNow)
        power.onCommand(id, EN_CHANGE, [this] { changed(); });
    for (int id : kPowerAtTime)
        power.onCommand(id, EN_CHANGE, [this] { changed(); });
    power.onCommand(IDC_POWER_CPU_PERCENT, EN_CHANGE, [this] { changed(); });

    ui::MessageRouter& wake = wakePage_.messages();
    for (int id : {IDC_REDUME_FROM_NOW, IDC_REDUME_AT_TIME})
        wake.onCommand(id, BN_CLICKED, [this] { changed(); });
    for (int id : kWakeFromNow)
        wake.onCommand(id, EN_CHANGE, [this] { changed(); });
    for (int id : kWakeAtTime)
        wake.onCommand(id, EN_CHANGE, [this] { changed(); });
    // The app name edit goes to LERedumeAppNameChange, which keeps the service's name in step with
    // the field.
    wake.onCommand(IDC_REDUME_USE_APP, BN_CLICKED, [this] { CheckBoxUseRedumeAppClick(); });
    wake.onCommand(IDC_REDUME_APP_NAME, EN_CHANGE, [this] { LERedumeAppNameChange(); });
    wake.onCommand(IDC_REDUME_APP_BROWSE, BN_CLICKED, [this] { BtnRedumeAppClick(); });
}

void TLauncherPowerScheduleForm::changed() {
    // Ignored while FormShow fills the fields, so only the user's edits mark the settings as
    // changed.
    if (tracking_)
        changed_ = true;
}

// ---- Opening -------------------------------------------------------------------

void TLauncherPowerScheduleForm::ShowSchedule(HWND owner, bool fromPowerCommand) {
    // Nothing happens when the window is missing, there is no power service, or the dialog is
    // already shown.
    if (!hwnd() || !args_.power || visible())
        return;
    wakeSettingsMode_ = fromPowerCommand;
    FormShow();
    // Returns only after end(); tracking and the mode are then reset, so drops arriving later are
    // refused by ResumeAppDropped.
    showModal(owner);
    tracking_ = false;
    wakeSettingsMode_ = false;
}

void TLauncherPowerScheduleForm::FormShow() {
    // Off while filling, so the EN_CHANGE and clicks caused by the code are not counted.
    tracking_ = false;
    changed_ = false;
    ui::centreOnPointerMonitor(hwnd());
    showPage(wakeSettingsMode_);
    if (wakeSettingsMode_)
        openWakePage();
    else
        openPowerPage();
    tracking_ = true;
}

void TLauncherPowerScheduleForm::openPowerPage() {
    // With no action time pending, the stored operation is cleared and no radio stays checked;
    // otherwise the last selection remains.
    if (args_.power->Pending.actionTime == 0) {
        args_.power->Pending.operation = kPowerNoOperation;
        selectOperation(kPowerNoOperation);
    }
    // The CPU percent is read back from the data folder at each opening.
    if (!dataDir_.empty())
        setFieldText(IDC_POWER_CPU_PERCENT, std::to_wstring(readPowerCpuLimit(dataDir_)));
}

void TLauncherPowerScheduleForm::openWakePage() {
    // Without a settings file the wake fields keep what was last typed.
    if (!dataDir_.empty() && fileio::fileExists(dataDir_ + kGlobalSettingsFile)) {
        const WakeSettings saved = readWakeSettings(dataDir_);
        setChecked(IDC_REDUME_FROM_NOW, saved.kind == ScheduleKind::FromNow);
        setChecked(IDC_REDUME_AT_TIME, saved.kind == ScheduleKind::AtTimeOfDay);
        // setTimeFields writes hours, minutes and seconds to this id and the next two.
        setTimeFields(IDC_REDUME_HOUR, delayFields(saved.seconds));
        setTimeFields(IDC_REDUME_HOUR1, timeOfDayFields(saved.timeOfDaySeconds));
        // The saved name replaces the service's current one.
        args_.power->RedumeAppName = saved.appName;
        setFieldText(IDC_REDUME_APP_NAME, saved.appName);
    }
    setChecked(IDC_REDUME_USE_APP, args_.power->UseRedumeApp);
    // The label, name and browse button are enabled only when the use-app box is checked.
    enableResumeApp();
    updateAppNameHint();
}

void TLauncherPowerScheduleForm::enableResumeApp() {
    const bool use = checked(IDC_REDUME_USE_APP);
    for (int id : {IDC_REDUME_APP_LABEL, IDC_REDUME_APP_NAME, IDC_REDUME_APP_BROWSE})
        EnableWindow(control(id), use);
}

// ---- The resume start ------------------------------------------------------------

void TLauncherPowerScheduleForm::CheckBoxUseRedumeAppClick() {
    changed();
    enableResumeApp();
}

// Typed by hand it is a file or an address, no longer a registered item.
void TLauncherPowerScheduleForm::LERedumeAppNameChange() {
    // Ignored while filling; text equal to the stored name, as set by ResumeAppDropped, changes
    // nothing.
    if (!tracking_ || !args_.power)
        return;
    const std::wstring text = fieldText(IDC_REDUME_APP_NAME);
    if (text == args_.power->RedumeAppName)
        return;
    args_.power->RedumeAppName = text;
    args_.power->RedumeLauncher = 0;
    updateAppNameHint();
}

void TLauncherPowerScheduleForm::BtnRedumeAppClick() {
    // A buffer of MAX_PATH * 4 characters, empty so the dialog opens with no file name.
    std::wstring path(MAX_PATH * 4, L'\0');
    OPENFILENAMEW open{};
    open.lStructSize = sizeof(open);
    open.hwndOwner = hwnd();
    // A filter string is pairs of display text and pattern, ended by an extra null beyond the
    // literal's own.
    open.lpstrFilter = L"すべてのファイル (*.*)\0*.*\0";
    open.lpstrFile = path.data();
    open.nMaxFile = static_cast<DWORD>(path.size());
    // OFN_NOCHANGEDIR keeps the process's current directory as it was.
    open.Flags = OFN_FILEMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR;
    // Cancelling, or a failure, leaves the name alone.
    if (!GetOpenFileNameW(&open))
        return;
    // Trimmed at the first null, where the chosen path ends.
    path.resize(wcslen(path.c_str()));
    ResumeAppDropped(path);
}

void TLauncherPowerScheduleForm::ResumeAppDropped(const std::wstring& nameOrAddress) {
    // Taken only while the dialog is shown on the wake page; drops on the power page are ignored.
    if (!args_.power || !visible() || !wakeSettingsMode_)
        return;
    args_.power->RedumeLauncher = 0;
    args_.power->RedumeAppName = nameOrAddress;
    setFieldText(IDC_REDUME_APP_NAME, nameOrAddress);
    changed();
    updateAppNameHint();
}

// ---- OK, Cancel and closing ------------------------------------------------------

void TLauncherPowerScheduleForm::BtnOKClick() {
    if (!args_.power)
        return;
    // The page shown decides which set of fields is checked and taken over.
    const bool accepted = wakeSettingsMode_ ? acceptWake() : acceptPower();
    if (!accepted)
        return;
    // Cleared before ending, so a later close query does not ask to save again.
    changed_ = false;
    end(IDOK);
}

// Every field is checked before anything is taken over, so a refusal leaves
// the pending schedule as it was.
bool TLauncherPowerScheduleForm::acceptPower() {
    const PowerPageResult result = acceptPowerPage(powerPageInput());
    if (!result.accepted()) {
        // A refused operation focuses the first radio; any field other than the three named falls
        // to the CPU percent.
        const int focus = result.focus == PowerFormField::Operation        ? IDC_POWER_SOSA0
                          : result.focus == PowerFormField::FromNowHours   ? IDC_POWER_HOUR
                          : result.focus == PowerFormField::TimeOfDayHours ? IDC_POWER_HOUR1
                                                                           : IDC_POWER_CPU_PERCENT;
        refuse(result.message, focus);
        return false;
    }
    args_.power->Pending = result.schedule;
    // The limit is written and the CPU timer started only when the result asks for it.
    if (result.storeCpuLimit) {
        writePowerCpuLimit(dataDir_, result.schedule.limitCpuPercent);
        args_.power->StartCPUTimer();
    }
    return true;
}

bool TLauncherPowerScheduleForm::acceptWake() {
    const WakePageResult result = acceptWakePage(wakePageInput());
    if (!result.accepted()) {
        refuse(result.message,
               result.focus == PowerFormField::TimeOfDayHours ? IDC_REDUME_HOUR1 : IDC_REDUME_HOUR);
        return false;
    }
    PowerScheduleService& power = *args_.power;
    // The kind is written at each OK; seconds and time of day only when the result supplies them.
    writeWakeKind(dataDir_,
                  checked(IDC_REDUME_AT_TIME) ? ScheduleKind::AtTimeOfDay : ScheduleKind::FromNow);
    if (result.storeSeconds)
        writeWakeSeconds(dataDir_, *result.storeSeconds);
    if (result.storeTimeOfDaySeconds)
        writeWakeTimeOfDay(dataDir_, *result.storeTimeOfDaySeconds);
    writeWakeAppName(dataDir_, power.RedumeAppName);
    // The resume start is used only when the box is checked and a name is present.
    power.UseRedumeApp = checked(IDC_REDUME_USE_APP) && !power.RedumeAppName.empty();
    power.PowerWakeTime = result.armAt;
    // The system answers the arming at once: no need to wait for the thread.
    if (result.armTimer && !power.ArmWakeTimer(result.armAt))
        showMessage(kWakeNotSetMessage);
    return true;
}

void TLauncherPowerScheduleForm::BtnCancelClick() {
    // On the power page, Cancel withdraws the whole pending schedule, not only the edits; on the
    // wake page nothing is undone.
    if (!wakeSettingsMode_)
        withdrawPowerSchedule();
    changed_ = false;
    end(IDCANCEL);
}

// The pending schedule is gone before the message says so: the main cycle
// runs while the message is up.
void TLauncherPowerScheduleForm::withdrawPowerSchedule() {
    if (!args_.power)
        return;
    // The message is built from the schedule before it is cleared; an empty message shows nothing.
    const std::wstring message = powerCancelMessage(args_.power->Pending);
    args_.power->Pending = PowerSchedule{};
    selectOperation(kPowerNoOperation);
    if (!message.empty())
        showMessage(message);
}

void TLauncherPowerScheduleForm::FormCloseQuery() {
    // With changes, Yes acts as OK, and a refused field keeps the dialog open; No acts as Cancel.
    // Without changes the dialog just ends, withdrawing nothing.
    if (changed_) {
        if (args_.makeLaunchersNotTopmost)
            args_.makeLaunchersNotTopmost();
        if (MessageBoxW(hwnd(), kSaveQuestion, kAppTitle, MB_YESNO | MB_ICONQUESTION) == IDYES)
            BtnOKClick();
        else
            BtnCancelClick();
        return;
    }
    end(IDCANCEL);
}

void TLauncherPowerScheduleForm::refuse(const std::wstring& message, int focusId) {
    showMessage(message);
    // If the dialog was hidden while the message was up, focus is not moved.
    if (!visible())
        return;
    const HWND field = control(focusId);
    // With TRUE as lParam, wParam is taken as the control's handle, and the dialog moves focus and
    // the default button properly; an edit then has its whole text selected.
    SendMessageW(hwnd(), WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(field), TRUE);
    if (isEdit(field))
        SendMessageW(field, EM_SETSEL, 0, -1);
}

void TLauncherPowerScheduleForm::showMessage(const std::wstring& message) {
    // Each message box is preceded by this call, when the caller supplied it.
    if (args_.makeLaunchersNotTopmost)
        args_.makeLaunchersNotTopmost();
    MessageBoxW(hwnd(), message.c_str(), kAppTitle, MB_OK);
}

// ---- The fields ----------------------------------------------------------------

PowerPageInput TLauncherPowerScheduleForm::powerPageInput() const {
    PowerPageInput in;
    // The current time is taken when OK is pressed, so delays count from then.
    in.now = localNow();
    // Without state, treated as Vista or later, as prepareFields does.
    in.vistaOrLater = !args_.state || args_.state->System.IsVistaOrLater;
    in.selectedOperation = selectedOperation();
    in.kind = checked(IDC_POWER_AT_TIME) ? ScheduleKind::AtTimeOfDay : ScheduleKind::FromNow;
    in.fromNow = timeFields(IDC_POWER_HOUR);
    in.timeOfDay = timeFields(IDC_POWER_HOUR1);
    in.confirm = checked(IDC_POWER_DIALOG);
    in.cpuLimitChecked = checked(IDC_POWER_CPU_CHECK);
    in.cpuPercent = fieldText(IDC_POWER_CPU_PERCENT);
    return in;
}

WakePageInput TLauncherPowerScheduleForm::wakePageInput() const {
    WakePageInput in;
    in.now = localNow();
    in.kind = checked(IDC_REDUME_AT_TIME) ? ScheduleKind::AtTimeOfDay : ScheduleKind::FromNow;
    in.fromNow = timeFields(IDC_REDUME_HOUR);
    in.timeOfDay = timeFields(IDC_REDUME_HOUR1);
    // Without the schedule service, the lead time and schedule wake keep WakePageInput's defaults.
    if (args_.schedules) {
        in.leadMinutes = args_.schedules->Store.RedumeWaitTime;
        in.scheduleWake = args_.schedules->ScheduleWakeTime;
    }
    // The armed wake time is given only while a wake timer is set.
    if (args_.power->RedumeTimer.WakeTimerSet())
        in.armedWake = args_.power->RedumeTimer.ArmedWakeTime();
    return in;
}

int TLauncherPowerScheduleForm::selectedOperation() const {
    // The first visible checked radio wins; hidden radios are skipped, and none checked gives
    // kPowerNoOperation.
    for (int op = kPowerOpShutDown; op <= kPowerOpHibernate; ++op) {
        const HWND radio = control(IDC_POWER_SOSA0 + op);
        if (IsWindowVisible(radio) && checked(IDC_POWER_SOSA0 + op))
            return op;
    }
    return kPowerNoOperation;
}

void TLauncherPowerScheduleForm::selectOperation(int operation) {
    for (int op = kPowerOpShutDown; op <= kPowerOpHibernate; ++op)
        setChecked(IDC_POWER_SOSA0 + op, op == operation);
}

HWND TLauncherPowerScheduleForm::control(int id) const {
    // Looks in the power page, then the wake page; an id in neither gives a null handle, so the
    // dialog's own OK and Cancel are found with item() instead.
    if (const HWND inPower = GetDlgItem(powerPage_.hwnd(), id))
        return inPower;
    return GetDlgItem(wakePage_.hwnd(), id);
}

bool TLauncherPowerScheduleForm::checked(int id) const {
    // An indeterminate check box counts as unchecked.
    return SendMessageW(control(id), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void TLauncherPowerScheduleForm::setChecked(int id, bool on) {
    SendMessageW(control(id), BM_SETCHECK, on ? BST_CHECKED : BST_UNCHECKED, 0);
}

std::wstring TLauncherPowerScheduleForm::fieldText(int id) const {
    return textOf(control(id));
}

void TLauncherPowerScheduleForm::setFieldText(int id, const std::wstring& text) {
    SetWindowTextW(control(id), text.c_str());
}

// Relies on hours, minutes and seconds having consecutive ids.
void TLauncherPowerScheduleForm::setTimeFields(int firstId, const TimeFields& fields) {
    setFieldText(firstId, fields.hours);
    setFieldText(firstId + 1, fields.minutes);
    setFieldText(firstId + 2, fields.seconds);
}

TimeFields TLauncherPowerScheduleForm::timeFields(int firstId) const {
    return {fieldText(firstId), fieldText(firstId + 1), fieldText(firstId + 2)};
}

} // namespace kelvo
