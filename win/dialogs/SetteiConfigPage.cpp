/*
 * Builds the settings page's controls in code as a dialog template of two columns, then moves
 * values between SetteiValues and those controls. show() writes every control with filling_ set,
 * so the notifications its own writes raise are not reported through parts_.changed; read() turns
 * the controls back into values, undoing the combo offsets and the negated track bar position. The
 * main-key button toggles a capture in capture_: while it runs, OK and the name edit are disabled
 * and keys arrive as kKeyPressed messages. Folder labels show a shortened path, and hints_ holds
 * the full path as their tooltip.
 */
#include "win/dialogs/SetteiConfigPage.h"

#include "portable/base/AppText.h"
#include "portable/input/HotKeyCapture.h"
#include "portable/storage/HalfWidthText.h"
#include "portable/storage/TextCodec.h"
#include "win/dialogs/SetteiConfigPageIds.h"
#include "win/launchers/LauncherHost.h"
#include "win/ui/FolderPicker.h"

#include <commctrl.h>
#include <imm.h>

#include <array>
#include <cwchar>

namespace kelvo {
namespace {

// The base style of every control: a visible child of the page.
constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
constexpr DWORD kLabel = kChild | SS_LEFT | SS_NOPREFIX;
constexpr DWORD kMnemonicLabel = kChild | SS_LEFT;
// Labels with a hint take the mouse, or the hint never shows.
constexpr DWORD kPathLabel = kChild | SS_LEFT | SS_NOPREFIX | SS_NOTIFY | SS_SUNKEN;
// BS_MULTILINE with BS_TOP lets the 18-unit two-line checks wrap their text and start it at the
// top.
constexpr DWORD kCheck = kChild | WS_TABSTOP | BS_AUTOCHECKBOX | BS_MULTILINE | BS_TOP;
// Radios carry no tab stop of their own; the first of each group gets WS_GROUP | WS_TABSTOP where
// the group is added.
constexpr DWORD kRadio = kChild | BS_AUTORADIOBUTTON;
constexpr DWORD kButton = kChild | WS_TABSTOP | BS_PUSHBUTTON;
constexpr DWORD kGroup = kChild | BS_GROUPBOX;
// A drop-down list takes no typing, so a combo's selection index is always one of the strings
// fillCombos() added, or none.
constexpr DWORD kCombo = kChild | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST;

// Sizes and positions here are dialog units, not pixels.
constexpr short kCheckHeight = 10, kTwoLineCheck = 18, kEditHeight = 12, kButtonHeight = 14;
// A combo's template height covers its dropped list, not only the closed box.
constexpr short kComboHeight = 90; // with its list dropped
// The left column runs from x 6 to 230, eight units short of the right column.
constexpr short kLeft = 6, kLeftWidth = 224;
constexpr short kRight = 238, kRightWidth = 226;

constexpr int kHintShowMs = 5000;

constexpr const wchar_t* kDestinationTitle = L"移動先フォルダを選択してください。";
constexpr const wchar_t* kUnsavableFolder =
    L"選択したフォルダの名前には使えない文字が含まれています。\r他のフォルダを選択してください。";
constexpr const wchar_t* kIdleHint =
    L"変更するには、ここをクリックしてから設定したいキーを押してください。";
constexpr const wchar_t* kCaptureHint = L"ここをクリックしてキーを確定してください。";

constexpr std::array<const wchar_t*, 4> kEdgeNames{L"画面左端(&L)", L"画面右端(&R)",
                                                   L"画面上端(&T)", L"画面下端(&B)"};
// A name's index is its positionMode, since radio i has the id IDG_POSITION_FIRST + i.
constexpr std::array<const wchar_t*, 6> kPositionNames{L"画面中心", L"設定しない", L"画面下端",
                                                       L"画面上端", L"画面左端",   L"画面右端"};
constexpr std::array<const wchar_t*, 3> kAppModeNames{
    L"すべてのアプリで表示する", L"右欄のアプリでは表示しない", L"右欄のアプリでのみ表示する"};
// Stored as the combo index itself: afterShowHideSecond 2 selects "30秒後".
constexpr std::array<const wchar_t*, 6> kHideDelays{L"10秒後", L"20秒後", L"30秒後",
                                                    L"40秒後", L"50秒後", L"1分後"};

// The track bar shows the growth interval negated, so that right is faster.
constexpr int kSlowestStep = -300, kFastestStep = -100;

// Forwards one control to the template; the order of these calls is the order of the controls in
// it.
void add(ui::DialogTemplate& t, const wchar_t* cls, const wchar_t* text, int id, DWORD style,
         short x, short y, short cx, short cy) {
    t.add({.className = cls,
           .text = text,
           .id = id,
           .style = style,
           .x = x,
           .y = y,
           .cx = cx,
           .cy = cy});
}

void addMoveTo(ui::DialogTemplate& t) {
    add(t, L"STATIC", L"登録ファイル・フォルダの移動先(&D):", IDG_MOVETO_CAPTION, kMnemonicLabel,
        kLeft, 4, kLeftWidth, 9);
    add(t, L"STATIC", L"", IDG_MOVETO_LABEL, kPathLabel, kLeft, 15, 180, 10);
    add(t, L"BUTTON", L"変更", IDG_MOVETO_BUTTON, kButton, 190, 13, 40, kButtonHeight);
}

void addEdges(ui::DialogTemplate& t) {
    add(t, L"BUTTON", L"ケルボボタンを表示するときのマウスポインタの位置", IDG_MOUSEPOS_GROUP,
        kGroup, kLeft, 30, kLeftWidth, 36);
    // Two edges per row: edge 0 at (14,42), 1 at (120,42), 2 at (14,54), 3 at (120,54).
    for (int edge = 0; edge < 4; ++edge)
        add(t, L"BUTTON", kEdgeNames[static_cast<std::size_t>(edge)], IDG_MOUSEPOS_FIRST + edge,
            kCheck, static_cast<short>(14 + (edge % 2) * 106),
            static_cast<short>(42 + (edge / 2) * 12), 100, kCheckHeight);
}

void addMainKey(ui::DialogTemplate& t) {
    add(t, L"STATIC", L"ケルボボタンを表示するときのキー(&K):", IDG_MAINKEY_CAPTION, kMnemonicLabel,
        kLeft, 70, kLeftWidth, 9);
    add(t, L"EDIT", L"", IDG_MAINKEY_NAME, kChild | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL,
        kLeft + 8, 81, 104, kEditHeight);
    add(t, L"STATIC", L"", IDG_MAINKEY_CODE, kLabel | SS_RIGHT | SS_SUNKEN, 120, 82, 24, 10);
    add(t, L"BUTTON", L"変更", IDG_MAINKEY_CHANGE, kButton, 150, 80, 40, kButtonHeight);
}

void addPosition(ui::DialogTemplate& t) {
    add(t, L"BUTTON", L"ケルボボタンの定位置(&P)", IDG_POSITION_GROUP, kGroup, kLeft, 98,
        kLeftWidth, 38);
    // Three radios per row, 72 units apart: mode 4 lands at x 14 + 1 * 72 = 86, y 110 + 12 = 122.
    for (int mode = 0; mode < 6; ++mode)
        add(t, L"BUTTON", kPositionNames[static_cast<std::size_t>(mode)], IDG_POSITION_FIRST + mode,
            kRadio | (mode == 0 ? WS_GROUP | WS_TABSTOP : 0),
            static_cast<short>(14 + (mode % 3) * 72), static_cast<short>(110 + (mode / 3) * 12), 68,
            kCheckHeight);
}

void addMotions(ui::DialogTemplate& t) {
    add(t, L"BUTTON", L"[Z]キーが押されているときだけすべてのケルボボタンを表示する(&Z)", IDG_ZKEY,
        kCheck | WS_GROUP, kLeft, 140, kLeftWidth, kTwoLineCheck);
    add(t, L"BUTTON", L"画面上をクリックしたときはケルボボタンが上がって来る(&A)", IDG_ANIME,
        kCheck, kLeft, 160, kLeftWidth, kTwoLineCheck);
    add(t, L"BUTTON", L"アイテム一覧は伸びながら表示される(&I)", IDG_SHOWITEMANIME, kCheck, kLeft,
        180, kLeftWidth, kCheckHeight);
    add(t, L"STATIC", L"速度(&S):", IDG_SPEED_CAPTION, kMnemonicLabel, kLeft + 12, 196, 34, 9);
    add(t, L"STATIC", L"小", IDG_SPEED_SMALL, kLabel | SS_RIGHT, 52, 196, 10, 9);
    // The trackbar sits between the "小" and "大" labels; TBS_BOTH draws its ticks on both sides.
    add(t, L"msctls_trackbar32", L"", IDG_SPEED, kChild | WS_TABSTOP | TBS_HORZ | TBS_BOTH, 64, 192,
        120, 16);
    add(t, L"STATIC", L"大", IDG_SPEED_LARGE, kLabel, 186, 196, 10, 9);
    add(t, L"BUTTON", L"アイテム起動後はケルボボタンを隠す(&J)", IDG_AFTERRUNHIDE, kCheck, kLeft,
        212, kLeftWidth, kCheckHeight);
    add(t, L"BUTTON", L"ケルボボタンを表示(&H)", IDG_AFTERSHOWHIDE, kCheck, kLeft, 228, 94,
        kCheckHeight);
    // The combo sits between the check and the tail label, so the row reads as one sentence: show,
    // the delay, then "に隠す".
    add(t, L"COMBOBOX", L"", IDG_AFTERSHOWHIDE_SECOND, kCombo, 102, 226, 44, kComboHeight);
    add(t, L"STATIC", L"に隠す", IDG_AFTERSHOWHIDE_TAIL, kLabel, 150, 228, 40, 9);
}

void addRedumeAndTaskBar(ui::DialogTemplate& t) {
    add(t, L"STATIC", L"省電力モードから復帰時は(&W)", IDG_REDUME_CAPTION, kMnemonicLabel, kRight,
        6, 112, 9);
    add(t, L"COMBOBOX", L"", IDG_REDUME_TIME, kCombo, kRight + 114, 4, 40, kComboHeight);
    add(t, L"STATIC", L"に電源を入れる", IDG_REDUME_TAIL, kLabel, kRight + 158, 6, 66, 9);
    add(t, L"BUTTON", L"起動させたアプリはタスクバーに表示しない(&X)", IDG_HIDETASKBARBTN, kCheck,
        kRight, 20, kRightWidth, kCheckHeight);
}

void addDesktopClearing(ui::DialogTemplate& t) {
    // Lines that continue the check's sentence are indented twelve units under it.
    constexpr short indent = kRight + 12;
    add(t, L"BUTTON", L"EXEファイルを除いたデスクトップ上のファイル/フォルダが(&M)",
        IDG_MOVEDESKTOPICON, kCheck, kRight, 34, kRightWidth, kCheckHeight);
    add(t, L"COMBOBOX", L"", IDG_MOVEDESKTOPICON_COUNT, kCombo, indent, 46, 30, kComboHeight);
    add(t, L"STATIC", L"個以上になったら移動先へ移動する", IDG_MOVEDESKTOPICON_TAIL, kLabel,
        indent + 34, 48, 170, 9);
    add(t, L"STATIC", L"移動先:", IDG_DESKTOP_MOVETO_CAPTION, kLabel, indent, 62, 30, 9);
    add(t, L"STATIC", L"", IDG_DESKTOP_MOVETO_LABEL, kPathLabel, indent + 32, 62, 182, 10);
    add(t, L"STATIC", L"登録先ボタンNo(&N):", IDG_DESKTOP_TONO_CAPTION, kMnemonicLabel, indent, 76,
        72, 9);
    add(t, L"COMBOBOX", L"", IDG_DESKTOP_TONO, kCombo, indent + 74, 74, 30, kComboHeight);
    add(t, L"STATIC", L"(移動先フォルダは「スタートメニューなどの登録」タブで設定できます。)",
        IDG_DESKTOP_NOTE, kLabel, indent, 90, kRightWidth - 12, 18);
}

void addActiveWindowButton(ui::DialogTemplate& t) {
    add(t, L"BUTTON",
        L"キーボード操作で１個のケルボボタンを表示するときもマウスポインタの近くに表示する(&U)",
        IDG_SHOWBUTTONNEARMOUSE, kCheck, kRight, 110, kRightWidth, kTwoLineCheck);
    add(t, L"BUTTON", L"アクティブウィンドウの上段に小さなケルボボタンを表示する(&V)",
        IDG_ONACTIVEWINDOWSHOW, kCheck, kRight, 132, kRightWidth, kTwoLineCheck);
    add(t, L"STATIC", L"デフォルト位置から(&Y)", IDG_BTNPOS_CAPTION, kMnemonicLabel, kRight + 12,
        154, 82, 9);
    add(t, L"EDIT", L"", IDG_BTNPOS,
        kChild | WS_TABSTOP | WS_BORDER | ES_NUMBER | ES_RIGHT | ES_AUTOHSCROLL, kRight + 96, 152,
        32, kEditHeight);
    add(t, L"STATIC", L"ピクセルずらす", IDG_BTNPOS_TAIL, kLabel, kRight + 132, 154, 64, 9);
    add(t, L"BUTTON", L"指定アプリ(&G)", IDG_APPMODE_GROUP, kGroup, kRight, 168, 134, 50);
    // The three radios stack at y 180, 192 and 204 inside the 50-unit group box.
    for (int mode = 0; mode < 3; ++mode)
        add(t, L"BUTTON", kAppModeNames[static_cast<std::size_t>(mode)], IDG_APPMODE_FIRST + mode,
            kRadio | (mode == 0 ? WS_GROUP | WS_TABSTOP : 0), kRight + 6,
            static_cast<short>(180 + mode * 12), 124, kCheckHeight);
    // LBS_NOINTEGRALHEIGHT keeps the list exactly 46 units high instead of shrinking it to whole
    // rows.
    add(t, L"LISTBOX", L"", IDG_APP_LIST,
        kChild | WS_GROUP | WS_TABSTOP | WS_BORDER | WS_VSCROLL | WS_HSCROLL | LBS_NOTIFY |
            LBS_NOINTEGRALHEIGHT,
        kRight + 138, 170, 88, 46);
    add(t, L"BUTTON", L"アプリ追加", IDG_APP_ADD, kButton, kRight + 138, 220, 42, kButtonHeight);
    add(t, L"BUTTON", L"登録削除", IDG_APP_DELETE, kButton, kRight + 184, 220, 42, kButtonHeight);
}

// The controls in their Tab order: the left column from top to bottom, then
// the right one.
ui::DialogTemplate pageTemplate() {
    ui::DialogTemplate t({.style = WS_CHILD | DS_CONTROL | DS_3DLOOK,
                          .cx = kSetteiPageWidth,
                          .cy = kSetteiPageHeight});
    addMoveTo(t);
    addEdges(t);
    addMainKey(t);
    addPosition(t);
    addMotions(t);
    addRedumeAndTaskBar(t);
    addDesktopClearing(t);
    addActiveWindowButton(t);
    return t;
}

// The track bar's class must exist before the template makes the page.
void registerTrackBar() {
    // ICC_BAR_CLASSES registers the trackbar class, among others.
    INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_BAR_CLASSES};
    InitCommonControlsEx(&controls);
}

// The width is in pixels; it is the room the shortened paths must fit.
int clientWidth(HWND control) {
    RECT client{};
    GetClientRect(control, &client);
    return client.right - client.left;
}

} // namespace

// The base only takes template_'s address here; the member initializer fills it from
// pageTemplate().
SetteiConfigPage::SetteiConfigPage(const SetteiPageParts& parts)
    : Dialog({.built = &template_}), parts_(parts), template_(pageTemplate()) {
    registerTrackBar();
    // Routes are set once at construction, before any page window exists.
    routeControls();
}

void SetteiConfigPage::onInitDialog() {
    // The range -300..-100 puts an interval of 300 at the left end and 100 at the right; TRUE on
    // the second message redraws once both ends are set.
    const HWND speed = item(IDG_SPEED);
    SendMessageW(speed, TBM_SETRANGEMIN, FALSE, kSlowestStep);
    SendMessageW(speed, TBM_SETRANGEMAX, TRUE, kFastestStep);
    // A tick every 50 gives five: -300, -250, -200, -150, -100; Page Up/Down also move 50.
    SendMessageW(speed, TBM_SETTICFREQ, 50, 0);
    SendMessageW(speed, TBM_SETPAGESIZE, 0, 50);
    // The shift is a number: typed without the input method.
    ImmAssociateContextEx(item(IDG_BTNPOS), nullptr, 0);
    // Runs once per page window, so each combo holds its strings once.
    fillCombos();
    if (hints_.attach(hwnd())) {
        hints_.setShowTime(kHintShowMs);
        hints_.set(item(IDG_MAINKEY_CHANGE), kIdleHint);
    }
}

void SetteiConfigPage::fillCombos() {
    // The combos are not sorted, so each string's index is its place in `items`.
    const auto fill = [this](int id, const std::vector<std::wstring>& items) {
        for (const std::wstring& text : items)
            SendMessageW(item(id), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
    };
    fill(IDG_AFTERSHOWHIDE_SECOND,
         std::vector<std::wstring>(kHideDelays.begin(), kHideDelays.end()));
    std::vector<std::wstring> minutes, counts, launchers;
    // Minutes 1..5 at indexes 0..4; show() and read() shift redumeWaitTime by one to match.
    for (int m = 1; m <= 5; ++m)
        minutes.push_back(std::to_wstring(m) + L"分前");
    // Counts 3..10: a count of 5 sits at index 5 - 3 = 2.
    for (int c = 3; c <= 10; ++c)
        counts.push_back(std::to_wstring(c));
    // Launcher numbers from 1, so number n is index n - 1.
    for (int n = 1; n <= kLauncherCount; ++n)
        launchers.push_back(std::to_wstring(n));
    fill(IDG_REDUME_TIME, minutes);
    fill(IDG_MOVEDESKTOPICON_COUNT, counts);
    fill(IDG_DESKTOP_TONO, launchers);
}

void SetteiConfigPage::routeControls() {
    auto& r = routes();
    const auto change = [this] { userChanged(); };
    for (int id = IDG_MOUSEPOS_FIRST; id < IDG_MOUSEPOS_FIRST + 4; ++id)
        r.onCommand(id, BN_CLICKED, change);
    for (int id = IDG_POSITION_FIRST; id < IDG_POSITION_FIRST + 6; ++id)
        r.onCommand(id, BN_CLICKED, change);
    for (int id :
         {IDG_ZKEY, IDG_ANIME, IDG_SHOWITEMANIME, IDG_AFTERRUNHIDE, IDG_AFTERSHOWHIDE,
          IDG_HIDETASKBARBTN, IDG_MOVEDESKTOPICON, IDG_SHOWBUTTONNEARMOUSE, IDG_ONACTIVEWINDOWSHOW})
        r.onCommand(id, BN_CLICKED, change);
    for (int id :
         {IDG_AFTERSHOWHIDE_SECOND, IDG_REDUME_TIME, IDG_MOVEDESKTOPICON_COUNT, IDG_DESKTOP_TONO})
        r.onCommand(id, CBN_SELCHANGE, change);
    for (int id : {IDG_MAINKEY_NAME, IDG_BTNPOS})
        r.onCommand(id, EN_CHANGE, change);
    // Mode radios also change whether "アプリ追加" is enabled, so they have their own handler.
    for (int id = IDG_APPMODE_FIRST; id < IDG_APPMODE_FIRST + 3; ++id)
        r.onCommand(id, BN_CLICKED, [this] { appModeClicked(); });
    r.onCommand(IDG_MOVETO_BUTTON, BN_CLICKED, [this] { chooseDestination(); });
    r.onCommand(IDG_MAINKEY_CHANGE, BN_CLICKED, [this] { toggleMainKeyCapture(); });
    // Adding and removing listed applications comes with the list's editor.
    r.onCommand(IDG_APP_ADD, BN_CLICKED, [] {});
    r.onCommand(IDG_APP_DELETE, BN_CLICKED, [] {});
    // WM_HSCROLL reaches the page from any horizontal scroller; only the speed trackbar's handle
    // counts as a change.
    r.onMessage(WM_HSCROLL, [this](WPARAM, LPARAM control) -> LRESULT {
        if (reinterpret_cast<HWND>(control) == item(IDG_SPEED))
            userChanged();
        return 0;
    });
    // The captured virtual key comes in wParam.
    r.onMessage(MainKeyCapture::kKeyPressed, [this](WPARAM key, LPARAM) -> LRESULT {
        mainKeyPressed(static_cast<int>(key));
        return 0;
    });
    // Each tick of the capture's timer hands the Alt key check to capture_.
    r.onTimer(MainKeyCapture::kAltTimer, [this] { capture_.pollAlt(); });
}

// Reports nothing while the page writes its own controls, or when no change callback was given.
void SetteiConfigPage::userChanged() const {
    if (!filling_ && parts_.changed)
        parts_.changed();
}

// --- values -----------------------------------------------------------------

void SetteiConfigPage::show(const SetteiValues& values,
                            const std::vector<std::wstring>& activeWindowApps) {
    // Without a window there are no controls; the values are not kept for later.
    if (!hwnd())
        return;
    // Any running capture ends first, so its hint, button text, name edit and OK state are
    // restored before the new values go in.
    EndMainKeyCapture();
    filling_ = true;
    // showDestination() also redraws the desktop label, but desktopDestination_ still holds its
    // old value until the lines below.
    showDestination(values.moveToDir);
    for (int edge = 0; edge < 4; ++edge)
        setChecked(IDG_MOUSEPOS_FIRST + edge, values.hyojiMousePos[static_cast<std::size_t>(edge)]);
    setText(IDG_MAINKEY_NAME, values.mainKeyName);
    setText(IDG_MAINKEY_CODE, std::to_wstring(values.mainKeyCode));
    setRadioIndex(IDG_POSITION_FIRST, 6, values.positionMode);
    setChecked(IDG_ZKEY, values.zKey);
    setChecked(IDG_ANIME, values.anime);
    setChecked(IDG_SHOWITEMANIME, values.showItemAnime);
    // The track bar keeps the position in its range: an interval below the
    // fastest step shows as the fastest.
    SendMessageW(item(IDG_SPEED), TBM_SETPOS, TRUE, -values.lbZoomInterval);
    setChecked(IDG_AFTERRUNHIDE, values.afterRunHide);
    setChecked(IDG_AFTERSHOWHIDE, values.afterShowHide);
    setComboIndex(IDG_AFTERSHOWHIDE_SECOND, values.afterShowHideSecond);
    // redumeWaitTime 3 selects index 2, "3分前".
    setComboIndex(IDG_REDUME_TIME, values.redumeWaitTime - 1);
    setChecked(IDG_HIDETASKBARBTN, values.hideTaskBarBtn);
    setChecked(IDG_MOVEDESKTOPICON, values.moveDeskTopIcon);
    // A count outside 3..10 asks for an index the combo lacks, which leaves no selection; read()
    // then gives index 0, that is, 3.
    setComboIndex(IDG_MOVEDESKTOPICON_COUNT, values.moveDeskTopIconCount - 3);
    setComboIndex(IDG_DESKTOP_TONO, values.moveDeskTopIconToNo - 1);
    // Set before the label is drawn, since an empty desktop folder falls back to destination_.
    desktopDestination_ = values.deskTopTorokuToFolda;
    showDesktopLabel();
    setChecked(IDG_SHOWBUTTONNEARMOUSE, values.showButtonNearMouse);
    setChecked(IDG_ONACTIVEWINDOWSHOW, values.onActiveWindowShow);
    setText(IDG_BTNPOS, std::to_wstring(values.activeWindowBtnPos));
    setRadioIndex(IDG_APPMODE_FIRST, 3, values.activeWindowAppMode);
    // The list is filled before enabling, because the delete button follows the list's count.
    fillApplicationList(activeWindowApps);
    applyApplicationEnabling();
    filling_ = false;
}

void SetteiConfigPage::read(SetteiValues& values) const {
    // The saved folder is the full path kept in destination_, not the label's shortened text.
    values.moveToDir = destination_;
    for (int edge = 0; edge < 4; ++edge)
        values.hyojiMousePos[static_cast<std::size_t>(edge)] = checked(IDG_MOUSEPOS_FIRST + edge);
    values.mainKeyName = text(IDG_MAINKEY_NAME);
    // wcstol stops at the first non-digit; an empty or non-numeric label gives 0.
    values.mainKeyCode = static_cast<int>(std::wcstol(text(IDG_MAINKEY_CODE).c_str(), nullptr, 10));
    values.positionMode = radioIndex(IDG_POSITION_FIRST, 6);
    values.zKey = checked(IDG_ZKEY);
    values.anime = checked(IDG_ANIME);
    values.showItemAnime = checked(IDG_SHOWITEMANIME);
    // Negated back: position -150 reads as an interval of 150.
    values.lbZoomInterval = -static_cast<int>(SendMessageW(item(IDG_SPEED), TBM_GETPOS, 0, 0));
    values.afterRunHide = checked(IDG_AFTERRUNHIDE);
    values.afterShowHide = checked(IDG_AFTERSHOWHIDE);
    values.afterShowHideSecond = comboIndex(IDG_AFTERSHOWHIDE_SECOND);
    // Index 0 reads back as 1 minute, undoing the shift in show().
    values.redumeWaitTime = comboIndex(IDG_REDUME_TIME) + 1;
    values.hideTaskBarBtn = checked(IDG_HIDETASKBARBTN);
    values.moveDeskTopIcon = checked(IDG_MOVEDESKTOPICON);
    // Index 2 reads back as a count of 5.
    values.moveDeskTopIconCount = comboIndex(IDG_MOVEDESKTOPICON_COUNT) + 3;
    values.moveDeskTopIconToNo = comboIndex(IDG_DESKTOP_TONO) + 1;
    values.showButtonNearMouse = checked(IDG_SHOWBUTTONNEARMOUSE);
    values.onActiveWindowShow = checked(IDG_ONACTIVEWINDOWSHOW);
    // Digits typed with the input method on arrive full-width; the field
    // shows what is saved.
    const std::wstring shift = toHalfWidth(text(IDG_BTNPOS));
    // Rewriting the edit raises EN_CHANGE; filling_ keeps that from counting as the user's change.
    filling_ = true;
    setText(IDG_BTNPOS, shift);
    filling_ = false;
    // Parsed from the half-width text that was just written back.
    values.activeWindowBtnPos = parseButtonShift(shift);
    values.activeWindowAppMode = radioIndex(IDG_APPMODE_FIRST, 3);
}

// --- destinations -----------------------------------------------------------

std::wstring SetteiConfigPage::shortened(int id, const std::wstring& path, int margin) const {
    const HWND control = item(id);
    // The path is fitted to the control's pixel width less `margin`.
    return ui::compactPathFor(control, path, clientWidth(control) - margin);
}

void SetteiConfigPage::showDestination(const std::wstring& folder) {
    destination_ = folder;
    setText(IDG_MOVETO_LABEL, shortened(IDG_MOVETO_LABEL, folder));
    // The label may show an ellipsis; the tooltip keeps the whole folder.
    hints_.set(item(IDG_MOVETO_LABEL), folder);
    showDesktopLabel();
}

void SetteiConfigPage::showDesktopLabel() {
    // Without its own folder, desktop clearing uses the main destination, and the label shows
    // that.
    const std::wstring& folder = desktopDestination_.empty() ? destination_ : desktopDestination_;
    setText(IDG_DESKTOP_MOVETO_LABEL, shortened(IDG_DESKTOP_MOVETO_LABEL, folder));
    hints_.set(item(IDG_DESKTOP_MOVETO_LABEL), folder);
}

void SetteiConfigPage::ShowDesktopDestination(const std::wstring& folder) {
    desktopDestination_ = folder;
    showDesktopLabel();
}

void SetteiConfigPage::chooseDestination() {
    const std::wstring initial = destination_;
    // Owned by the root dialog rather than the page, so the picker blocks the whole settings
    // window.
    const auto folder = ui::chooseFolder(GetAncestor(hwnd(), GA_ROOT), kDestinationTitle, initial);
    if (!folder)
        return;
    // The settings file keeps the path in the ANSI code page; a folder it
    // cannot hold would come back as another one.
    if (!survivesCp932(*folder)) {
        // The launchers are taken off topmost before the warning appears.
        parts_.host.MakeLaunchersNotTopmost();
        MessageBoxW(GetAncestor(hwnd(), GA_ROOT), kUnsavableFolder, kAppTitle,
                    MB_OK | MB_ICONWARNING);
        return;
    }
    std::wstring path = *folder;
    // Trailing backslashes go but a root keeps its own: "D:\Work\" becomes "D:\Work", while "C:\"
    // (three characters) stays.
    while (path.size() > 3 && path.back() == L'\\')
        path.pop_back();
    showDestination(path);
    // A new folder counts as a change; cancelling the picker or refusing the folder returns first
    // and does not.
    userChanged();
}

// --- the active-window button's applications ---------------------------------

void SetteiConfigPage::fillApplicationList(const std::vector<std::wstring>& apps) {
    const HWND list = item(IDG_APP_LIST);
    // The list is cleared first, so a repeated show() does not add the apps twice.
    SendMessageW(list, LB_RESETCONTENT, 0, 0);
    for (const std::wstring& path : apps) {
        // Each entry is shortened to the list's width less 80 pixels.
        const std::wstring shown = shortened(IDG_APP_LIST, path, 80);
        SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(shown.c_str()));
    }
}

void SetteiConfigPage::applyApplicationEnabling() {
    const bool on = checked(IDG_ONACTIVEWINDOWSHOW);
    // Walks ids from the group box to the last mode radio, so the box and its three radios share
    // consecutive ids.
    for (int id = IDG_APPMODE_GROUP; id < IDG_APPMODE_FIRST + 3; ++id)
        EnableWindow(item(id), on ? TRUE : FALSE);
    // Only modes 1 and 2 use the list, so adding is enabled just for them and only while the
    // feature is checked.
    const bool selective = radioIndex(IDG_APPMODE_FIRST, 3) != 0;
    EnableWindow(item(IDG_APP_ADD), on && selective ? TRUE : FALSE);
    const bool listed = SendMessageW(item(IDG_APP_LIST), LB_GETCOUNT, 0, 0) > 0;
    // Deletion depends only on the list having entries, whatever the checkbox says.
    EnableWindow(item(IDG_APP_DELETE), listed ? TRUE : FALSE);
}

void SetteiConfigPage::appModeClicked() {
    // Radios written by show() are not user clicks.
    if (filling_)
        return;
    EnableWindow(item(IDG_APP_ADD), radioIndex(IDG_APPMODE_FIRST, 3) != 0 ? TRUE : FALSE);
    userChanged();
}

// --- the main key -----------------------------------------------------------

void SetteiConfigPage::toggleMainKeyCapture() {
    // A second click confirms the key: leaving the capture is a change, entering it is not.
    if (capture_.active()) {
        leaveMainKeyCapture();
        userChanged();
    } else {
        beginMainKeyCapture();
    }
}

void SetteiConfigPage::beginMainKeyCapture() {
    // While capturing, the button's hint, text and the disabled name edit tell the user to click
    // again to confirm.
    hints_.set(item(IDG_MAINKEY_CHANGE), kCaptureHint);
    EnableWindow(item(IDG_MAINKEY_NAME), FALSE);
    setText(IDG_MAINKEY_CHANGE, L"確定");
    // OK stays disabled until the capture ends, so the dialog cannot be confirmed in the middle of
    // one.
    if (parts_.enableOk)
        parts_.enableOk(false);
    // The capture starts only after the controls are set up for it.
    capture_.begin(hwnd());
}

void SetteiConfigPage::leaveMainKeyCapture() {
    capture_.end();
    hints_.set(item(IDG_MAINKEY_CHANGE), kIdleHint);
    EnableWindow(item(IDG_MAINKEY_NAME), TRUE);
    setText(IDG_MAINKEY_CHANGE, L"変更");
    if (parts_.enableOk)
        parts_.enableOk(true);
}

// Does nothing when no capture runs, so show() can call it each time.
void SetteiConfigPage::EndMainKeyCapture() {
    if (capture_.active())
        leaveMainKeyCapture();
}

void SetteiConfigPage::mainKeyPressed(int virtualKey) {
    // A key queued before the capture ended, or pressed while the refusal
    // below is shown, is no choice of the user's.
    if (!capture_.active() || handlingKey_)
        return;
    // The message box below runs its own message loop, in which further kKeyPressed messages can
    // arrive; the flag makes them return early.
    handlingKey_ = true;
    // Kept in a local so it lasts until the function returns.
    const auto pause = parts_.host.PauseCycle();
    // A reserved key is refused; the code and name keep the previous key.
    if (isReservedMainKey(virtualKey)) {
        parts_.host.MakeLaunchersNotTopmost();
        MessageBoxW(GetAncestor(hwnd(), GA_ROOT), kReservedMainKeyMessage, kAppTitle,
                    MB_OK | MB_ICONWARNING);
    } else {
        // The change counts when the capture is confirmed, not per key.
        filling_ = true;
        // Code and name are written under filling_; their EN_CHANGE is not a change until the
        // capture is confirmed.
        setText(IDG_MAINKEY_CODE, std::to_wstring(virtualKey));
        setText(IDG_MAINKEY_NAME, MainKeyCapture::keyName(virtualKey));
        filling_ = false;
    }
    handlingKey_ = false;
}

void SetteiConfigPage::SetAfterRunHide(bool on) {
    setChecked(IDG_AFTERRUNHIDE, on);
}

void SetteiConfigPage::SetAfterShowHide(bool on) {
    setChecked(IDG_AFTERSHOWHIDE, on);
}

void SetteiConfigPage::SetPositionChoice(int mode) {
    // Checks radio `mode` and unchecks the other five.
    setRadioIndex(IDG_POSITION_FIRST, 6, mode);
}

// --- controls ---------------------------------------------------------------

bool SetteiConfigPage::checked(int id) const {
    // BST_INDETERMINATE reads as unchecked.
    return SendMessageW(item(id), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void SetteiConfigPage::setChecked(int id, bool on) const {
    SendMessageW(item(id), BM_SETCHECK, on ? BST_CHECKED : BST_UNCHECKED, 0);
}

std::wstring SetteiConfigPage::text(int id) const {
    const HWND control = item(id);
    // One extra character for the terminator; the string is then cut to the count actually copied.
    std::wstring value(static_cast<std::size_t>(GetWindowTextLengthW(control)) + 1, L'\0');
    value.resize(static_cast<std::size_t>(
        GetWindowTextW(control, value.data(), static_cast<int>(value.size()))));
    return value;
}

void SetteiConfigPage::setText(int id, const std::wstring& value) const {
    // Writing only on a difference spares an EN_CHANGE, and a moved caret, when nothing changes.
    if (text(id) != value)
        SetWindowTextW(item(id), value.c_str());
}

int SetteiConfigPage::comboIndex(int id) const {
    const auto index = static_cast<int>(SendMessageW(item(id), CB_GETCURSEL, 0, 0));
    // CB_ERR (-1) when nothing is selected reads as index 0.
    return index < 0 ? 0 : index;
}

void SetteiConfigPage::setComboIndex(int id, int index) const {
    SendMessageW(item(id), CB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

// The first checked radio wins; when none is checked the result is 0.
int SetteiConfigPage::radioIndex(int firstId, int count) const {
    for (int i = 0; i < count; ++i)
        if (checked(firstId + i))
            return i;
    return 0;
}

void SetteiConfigPage::setRadioIndex(int firstId, int count, int index) const {
    for (int i = 0; i < count; ++i)
        setChecked(firstId + i, i == index);
}

} // namespace kelvo
