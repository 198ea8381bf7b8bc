/*
 * Builds and runs the colour page of the settings dialog: one column of controls per launcher in
 * an in-memory template, plus a shared font button and labels. show copies a SetteiValues into the
 * controls with loaded_ cleared, so the notifications this raises are not reported. read copies
 * the controls back, taking the font from values_, the page's own copy that the font button
 * updates. The colour boxes and the transparent and outline checks feed each column's edit brush
 * and its outlined preview. The opacity trackbars preview on visible launcher windows until
 * restoreAlphas. show and read work through the controls, so the page's window must exist.
 */
#include "win/dialogs/SetteiColorPage.h"

#include "portable/layout/LauncherArt.h"
#include "win/dialogs/LauncherSetteiFormIds.h"
#include "win/dialogs/SetteiColorBoxes.h"
#include "win/launchers/ButtonForm.h"
#include "win/launchers/LauncherHost.h"
#include "win/ui/FontChooser.h"
#include "win/ui/Fonts.h"
#include "win/ui/PixelBitmap.h"

#include <commctrl.h>

#include <algorithm>

namespace kelvo {
namespace {

// Controls of launcher N's column: id = kColumnBase * N + field.
constexpr int kColumnBase = IDC_SETTEI_COLUMN_BASE;
// These are offsets within a column: a control's id is kColumnBase * n + offset, and handlers
// recover n as id / kColumnBase and the offset as id % kColumnBase. The code adds 0 to 3 to
// kNameColor and kColorCaption and 0 to 2 to kSortByCount, so those runs must stay consecutive.
enum Field : int {
    kPicture = IDO_PICTURE,
    kName = IDO_NAME,
    kPreview = IDO_PREVIEW,
    kShown = IDO_SHOWN,
    kTransparent = IDO_TRANSPARENT,
    kOutline = IDO_OUTLINE,
    kNameColor = IDO_NAME_COLOR, // the four colour boxes in this order
    kNameBackColor = IDO_NAME_BACK_COLOR,
    kItemBackColor = IDO_ITEM_BACK_COLOR,
    kItemTextColor = IDO_ITEM_TEXT_COLOR,
    kSortGroup = IDO_SORT_GROUP,
    kSortByCount = IDO_SORT_BY_COUNT,
    kAlpha = IDO_ALPHA,
    kAlphaCaption = IDO_ALPHA_CAPTION,
    kAlphaMore = IDO_ALPHA_MORE,
    kAlphaLess = IDO_ALPHA_LESS,
    kColorCaption = IDO_COLOR_CAPTION,
};
constexpr int kBtnChangeFont = IDC_SETTEI_CHANGE_FONT;
constexpr int kLblFontName = IDC_SETTEI_FONT_NAME;
constexpr int kLblFontSize = IDC_SETTEI_FONT_SIZE;

constexpr int id(int n, int field) {
    return kColumnBase * n + field;
}

constexpr const wchar_t* kColorCaptions[4] = {L"名前の文字色", L"名前の背景色/縁取り色",
                                              L"アイテムの背景色", L"アイテムの文字色"};

// Coordinates are dialog units. Column n starts at x = 6 + (n - 1) * 93 and is 88 wide, so column
// 3 starts at 192 and columns sit 5 units apart.
ui::DialogTemplate pageTemplate() {
    constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
    ui::DialogTemplate t({.style = WS_CHILD | DS_CONTROL | DS_3DLOOK,
                          .cx = kSetteiPageWidth,
                          .cy = kSetteiPageHeight});
    constexpr short kColumnWidth = 88, kStep = 93;
    for (int n = 1; n <= kLauncherCount; ++n) {
        const auto x = static_cast<short>(6 + (n - 1) * kStep);
        t.add({.className = L"STATIC",
               .id = id(n, kPicture),
               .style = kChild | SS_BITMAP | SS_CENTERIMAGE,
               .x = x,
               .y = 4,
               .cx = 26,
               .cy = 26});
        // The edit and the preview below share one rectangle; showOutline keeps just one of them
        // visible.
        t.add({.className = L"EDIT",
               .id = id(n, kName),
               .style = kChild | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL | WS_GROUP,
               .x = static_cast<short>(x + 29),
               .y = 5,
               .cx = static_cast<short>(kColumnWidth - 29),
               .cy = 12});
        // Without WS_VISIBLE the preview starts hidden. SS_NOTIFY makes it send the STN_CLICKED
        // that previewClicked handles.
        t.add({.className = L"STATIC",
               .id = id(n, kPreview),
               .style = WS_CHILD | SS_OWNERDRAW | SS_NOTIFY,
               .x = static_cast<short>(x + 29),
               .y = 5,
               .cx = static_cast<short>(kColumnWidth - 29),
               .cy = 12});
        t.add({.className = L"BUTTON",
               .text = L"表示",
               .id = id(n, kShown),
               .style = kChild | WS_TABSTOP | BS_AUTOCHECKBOX,
               .x = static_cast<short>(x + 29),
               .y = 20,
               .cx = 50,
               .cy = 10});
        t.add({.className = L"BUTTON",
               .text = L"透明",
               .id = id(n, kTransparent),
               .style = kChild | WS_TABSTOP | BS_AUTOCHECKBOX,
               .x = x,
               .y = 33,
               .cx = 36,
               .cy = 10});
        t.add({.className = L"BUTTON",
               .text = L"縁取り",
               .id = id(n, kOutline),
               .style = kChild | WS_TABSTOP | BS_AUTOCHECKBOX,
               .x = static_cast<short>(x + 38),
               .y = 33,
               .cx = 48,
               .cy = 10});
        for (int c = 0; c < 4; ++c) {
            // Each caption and box pair takes 22 units, with the caption at y and the box 9 below
            // it, so the fourth box sits at 121. The combo's cy of 150 is the height of its
            // dropped list.
            const auto y = static_cast<short>(46 + c * 22);
            t.add({.className = L"STATIC",
                   .text = kColorCaptions[c],
                   .id = id(n, kColorCaption + c),
                   .style = kChild | SS_LEFT | SS_NOPREFIX,
                   .x = x,
                   .y = y,
                   .cx = kColumnWidth,
                   .cy = 8});
            t.add({.className = L"COMBOBOX",
                   .id = id(n, kNameColor + c),
                   .style = kChild | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST |
                            CBS_OWNERDRAWFIXED | CBS_HASSTRINGS,
                   .x = x,
                   .y = static_cast<short>(y + 9),
                   .cx = kColumnWidth,
                   .cy = 150});
        }
        t.add({.className = L"BUTTON",
               .text = L"アイテムの並び順",
               .id = id(n, kSortGroup),
               .style = kChild | BS_GROUPBOX,
               .x = x,
               .y = 134,
               .cx = kColumnWidth,
               .cy = 46});
        const wchar_t* sorts[3] = {L"起動回数順", L"名前順", L"任意"};
        // WS_GROUP on the first radio, and again on the trackbar after them, makes each column's
        // three radios one group for arrow keys and auto-checking.
        for (int s = 0; s < 3; ++s)
            t.add({.className = L"BUTTON",
                   .text = sorts[s],
                   .id = id(n, kSortByCount + s),
                   .style = kChild | WS_TABSTOP | BS_AUTORADIOBUTTON | (s == 0 ? WS_GROUP : 0),
                   .x = static_cast<short>(x + 6),
                   .y = static_cast<short>(144 + s * 11),
                   .cx = static_cast<short>(kColumnWidth - 10),
                   .cy = 10});
        t.add({.className = L"STATIC",
               .text = L"透明度",
               .id = id(n, kAlphaCaption),
               .style = kChild | SS_LEFT | SS_NOPREFIX,
               .x = x,
               .y = 184,
               .cx = kColumnWidth,
               .cy = 8});
        // 大 sits under its left end and 小 under its right end.
        t.add({.className = TRACKBAR_CLASSW,
               .id = id(n, kAlpha),
               .style = kChild | WS_TABSTOP | WS_GROUP | TBS_HORZ | TBS_NOTICKS,
               .x = x,
               .y = 193,
               .cx = kColumnWidth,
               .cy = 12});
        t.add({.className = L"STATIC",
               .text = L"大",
               .id = id(n, kAlphaMore),
               .style = kChild | SS_LEFT | SS_NOPREFIX,
               .x = static_cast<short>(x + 3),
               .y = 206,
               .cx = 20,
               .cy = 8});
        t.add({.className = L"STATIC",
               .text = L"小",
               .id = id(n, kAlphaLess),
               .style = kChild | SS_RIGHT | SS_NOPREFIX,
               .x = static_cast<short>(x + kColumnWidth - 23),
               .y = 206,
               .cx = 20,
               .cy = 8});
    }
    t.add({.className = L"BUTTON",
           .text = L"フォントの変更",
           .id = kBtnChangeFont,
           .style = kChild | WS_TABSTOP | WS_GROUP | BS_PUSHBUTTON,
           .x = 6,
           .y = 222,
           .cx = 70,
           .cy = 16});
    t.add({.className = L"STATIC",
           .id = kLblFontName,
           .style = kChild | SS_LEFT | SS_NOPREFIX,
           .x = 84,
           .y = 219,
           .cx = 380,
           .cy = 14});
    t.add({.className = L"STATIC",
           .id = kLblFontSize,
           .style = kChild | SS_LEFT | SS_NOPREFIX,
           .x = 84,
           .y = 235,
           .cx = 200,
           .cy = 9});
    return t;
}

std::uint32_t invertedRgb(std::uint32_t color) {
    return (color & 0xFF000000) | (~color & 0x00FFFFFF);
}

COLORREF shown(std::uint32_t stored) {
    return ui::resolveColor(static_cast<int>(stored));
}

} // namespace

SetteiColorPage::SetteiColorPage(const SetteiPageParts& parts)
    : Dialog({.built = &template_}), parts_(parts), template_(pageTemplate()) {
    // Handlers are registered once, here, for every column and for the shared font controls.
    routeMessages();
}

void SetteiColorPage::onInitDialog() {
    for (int n = 1; n <= kLauncherCount; ++n) {
        setButtonPicture(n);
        // A range of 0 to 255 with a page of 16, so a click beside the thumb moves it by 16.
        SendMessageW(item(id(n, kAlpha)), TBM_SETRANGE, TRUE, MAKELPARAM(0, 255));
        SendMessageW(item(id(n, kAlpha)), TBM_SETPAGESIZE, 0, 16);
    }
    fillColorBoxes();
    // The boxes are made before the page can answer their size question.
    MEASUREITEMSTRUCT row{};
    measureColorItem(row);
    // Index -1 sets the closed face's height and 0 sets the list rows' height; a fixed owner-draw
    // box uses one height for every row.
    for (int n = 1; n <= kLauncherCount; ++n)
        for (int c = 0; c < 4; ++c)
            for (WPARAM part : {static_cast<WPARAM>(-1), WPARAM{0}})
                SendMessageW(item(id(n, kNameColor + c)), CB_SETITEMHEIGHT, part,
                             static_cast<LPARAM>(row.itemHeight));
}

void SetteiColorPage::setButtonPicture(int n) {
    // The picture control's 26-unit square in pixels; taking the smaller side keeps the rendered
    // button square.
    RECT box{0, 0, 26, 26};
    MapDialogRect(hwnd(), &box);
    const int size = std::min(box.right, box.bottom);
    Picture picture = renderLauncherButton(n, size);
    // Black is the button's transparent colour: the page's face shows there.
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    // COLORREF keeps red in its low byte. The face is repacked with red in the high byte before it
    // replaces black pixels: a face of R 0xD4, G 0xD0, B 0xC8 gives 0xD4D0C8.
    const std::uint32_t faceRgb = (static_cast<std::uint32_t>(GetRValue(face)) << 16) |
                                  (static_cast<std::uint32_t>(GetGValue(face)) << 8) |
                                  GetBValue(face);
    for (std::uint32_t& pixel : picture.pixels)
        if ((pixel & 0xFFFFFF) == 0)
            pixel = faceRgb;
    // pictures_ keeps each bitmap alive while the static shows it, since STM_SETIMAGE does not
    // take ownership of the image.
    pictures_[static_cast<std::size_t>(n)].reset(
        ui::bitmapFromPixels(picture.width, picture.height, picture.pixels));
    SendMessageW(item(id(n, kPicture)), STM_SETIMAGE, IMAGE_BITMAP,
                 reinterpret_cast<LPARAM>(pictures_[static_cast<std::size_t>(n)].get()));
}

void SetteiColorPage::fillColorBoxes() {
    for (int n = 1; n <= kLauncherCount; ++n)
        for (int c = 0; c < 4; ++c)
            fillColorBox(item(id(n, kNameColor + c)));
}

// ---- Routing ----------------------------------------------------------------

void SetteiColorPage::routeMessages() {
    // Name-edit colours arrive through WM_CTLCOLOREDIT and trackbar moves through WM_HSCROLL; both
    // handlers filter by the decoded control id.
    for (int n = 1; n <= kLauncherCount; ++n)
        routeColumn(n);
    routes().onCommand(kBtnChangeFont, BN_CLICKED, [this] { BtnChangeFontClick(); });
    routes().onMessage(WM_CTLCOLOREDIT,
                       [this](WPARAM dc, LPARAM control) { return colourEdit(dc, control); });
    routes().onMessage(WM_HSCROLL, [this](WPARAM, LPARAM control) -> LRESULT {
        alphaMoved(reinterpret_cast<HWND>(control));
        return 0;
    });
}

void SetteiColorPage::routeColumn(int n) {
    // Typing in a name only marks the page changed. Leaving the edit hands the name back to the
    // outlined preview when outlining is on.
    routes().onCommand(id(n, kName), EN_CHANGE, [this] { touched(); });
    routes().onCommand(id(n, kName), EN_KILLFOCUS, [this, n] { showOutline(n); });
    routes().onCommand(id(n, kPreview), STN_CLICKED, [this, n] { previewClicked(n); });
    routes().onDrawItem(id(n, kPreview), [this](const DRAWITEMSTRUCT& d) { drawPreview(d); });
    routes().onCommand(id(n, kShown), BN_CLICKED, [this] { touched(); });
    // The transparent check changes what the name stands on, so the brush is rebuilt before the
    // change is reported.
    routes().onCommand(id(n, kTransparent), BN_CLICKED, [this, n] {
        nameBackgroundChanged(n);
        touched();
    });
    routes().onCommand(id(n, kOutline), BN_CLICKED, [this, n] {
        showOutline(n);
        touched();
    });
    for (int c = 0; c < 4; ++c) {
        const int box = id(n, kNameColor + c);
        // The field passed is the box's own offset, which colorChosen uses to find its
        // lastColorPick_ slot.
        routes().onCommand(box, CBN_SELCHANGE, [this, n, c] { colorChosen(n, kNameColor + c); });
        routes().onDrawItem(box, [this](const DRAWITEMSTRUCT& d) { drawColorItem(d); });
        routes().onMeasureItem(box, [this](MEASUREITEMSTRUCT& m) { measureColorItem(m); });
    }
    for (int s = 0; s < 3; ++s)
        routes().onCommand(id(n, kSortByCount + s), BN_CLICKED, [this, n] {
            // show sets the radios while loaded_ is false; only clicks after that flag a changed
            // sort for column n in sortChanged_.
            if (!loaded_)
                return;
            sortChanged_[static_cast<std::size_t>(n)] = true;
            touched();
        });
}

// Nothing is reported until show has finished, nor when no changed callback was given.
void SetteiColorPage::touched() {
    if (loaded_ && parts_.changed)
        parts_.changed();
}

// ---- Showing and reading ----------------------------------------------------

void SetteiColorPage::show(const SetteiValues& values) {
    // Cleared so that EN_CHANGE from SetWindowTextW and the other notifications below are not
    // reported as edits.
    loaded_ = false;
    values_ = values;
    sortChanged_ = {};
    // Runs first so the name edits already carry the chosen font when their text is set.
    showFont();
    for (int n = 1; n <= kLauncherCount; ++n) {
        // values.launchers is 0-based, while columns count from 1.
        const LauncherLook& look = values.launchers[static_cast<std::size_t>(n - 1)];
        SetWindowTextW(item(id(n, kName)), look.name.c_str());
        setChecked(id(n, kShown), look.hyoji);
        setChecked(id(n, kTransparent), look.nameBackTransparent);
        setChecked(id(n, kOutline), look.nameFuchidori);
        selectColor(n, kNameColor, look.nameColor);
        selectColor(n, kNameBackColor, look.nameBackColor);
        selectColor(n, kItemBackColor, look.itemBackColor);
        selectColor(n, kItemTextColor, look.itemTextColor);
        for (int s = 0; s < 3; ++s)
            setChecked(id(n, kSortByCount + s), look.sortMode == s);
        SendMessageW(item(id(n, kAlpha)), TBM_SETPOS, TRUE, look.alphaBlendValue);
        // Runs after the boxes and checks are set, because the brush and the choice between edit
        // and preview are derived from them.
        nameBackgroundChanged(n);
        showOutline(n);
    }
    loaded_ = true;
}

void SetteiColorPage::read(SetteiValues& values) const {
    for (int n = 1; n <= kLauncherCount; ++n) {
        LauncherLook& look = values.launchers[static_cast<std::size_t>(n - 1)];
        const HWND name = item(id(n, kName));
        // The buffer holds the length plus the terminator; resizing to the count GetWindowTextW
        // returns drops the terminator.
        std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(name)) + 1, L'\0');
        text.resize(static_cast<std::size_t>(
            GetWindowTextW(name, text.data(), static_cast<int>(text.size()))));
        look.name = text;
        look.hyoji = checked(id(n, kShown));
        look.nameBackTransparent = checked(id(n, kTransparent));
        look.nameFuchidori = checked(id(n, kOutline));
        look.nameColor = colorOf(n, kNameColor);
        look.nameBackColor = colorOf(n, kNameBackColor);
        look.itemBackColor = colorOf(n, kItemBackColor);
        look.itemTextColor = colorOf(n, kItemTextColor);
        // If no radio is checked, look.sortMode keeps the value the caller passed in.
        for (int s = 0; s < 3; ++s)
            if (checked(id(n, kSortByCount + s)))
                look.sortMode = s;
        look.alphaBlendValue =
            static_cast<int>(SendMessageW(item(id(n, kAlpha)), TBM_GETPOS, 0, 0));
    }
    // The font comes from values_, which BtnChangeFontClick updates, not from the labels.
    values.fontName = values_.fontName;
    values.fontSize = values_.fontSize;
    values.fontStyle = values_.fontStyle;
}

bool SetteiColorPage::checked(int control) const {
    return SendMessageW(item(control), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void SetteiColorPage::setChecked(int control, bool on) {
    SendMessageW(item(control), BM_SETCHECK, on ? BST_CHECKED : BST_UNCHECKED, 0);
}

// Out-of-range launchers, or a page whose window does not exist yet, are ignored. BM_SETCHECK
// sends no BN_CLICKED, so nothing is reported.
void SetteiColorPage::markShown(int launcherNo) {
    if (launcherNo >= 1 && launcherNo <= kLauncherCount && hwnd())
        setChecked(id(launcherNo, kShown), true);
}

// A mode outside 0 to 2 leaves all three radios unchecked; sortChanged_ is not set here.
void SetteiColorPage::SetSortChoice(int launcherNo, int mode) {
    if (launcherNo < 1 || launcherNo > kLauncherCount || !hwnd())
        return;
    for (int s = 0; s < 3; ++s)
        setChecked(id(launcherNo, kSortByCount + s), s == mode);
}

// ---- Colours ----------------------------------------------------------------

std::uint32_t SetteiColorPage::colorOf(int n, int field) const {
    return selectedColor(item(id(n, field)));
}

void SetteiColorPage::selectColor(int n, int field, std::uint32_t color) {
    const HWND box = item(id(n, field));
    showColor(box, color);
    // lastColorPick_ has four slots per column, at 4 * n + (field - kNameColor): column 1's name
    // colour uses slot 4 and its item text colour slot 7. The slot keeps the row showColor
    // selected, which may be the own-colour row.
    lastColorPick_[static_cast<std::size_t>(4 * n + field - kNameColor)] =
        static_cast<int>(SendMessageW(box, CB_GETCURSEL, 0, 0));
}

void SetteiColorPage::colorChosen(int n, int field) {
    const HWND box = item(id(n, field));
    int& last = lastColorPick_[static_cast<std::size_t>(4 * n + field - kNameColor)];
    // Choosing "カスタム..." opens the colour dialog on the colour of the previous pick.
    if (isCustomChoice(box)) {
        const std::optional<std::uint32_t> chosen =
            chooseCustomColor(hwnd(), box, lastColorOf(box, last));
        if (!chosen) {
            // On cancel the previous row is selected again and nothing is reported.
            SendMessageW(box, CB_SETCURSEL, static_cast<WPARAM>(last), 0);
            return;
        }
        // The chosen colour becomes the own-colour row, or the matching listed row if there is
        // one; either way the selection moves off "カスタム...".
        showColor(box, *chosen);
    }
    last = static_cast<int>(SendMessageW(box, CB_GETCURSEL, 0, 0));
    // The name colour and name back colour feed the edit brush and the preview.
    if (field == kNameColor || field == kNameBackColor)
        nameBackgroundChanged(n);
    if (field == kItemBackColor)
        InvalidateRect(item(id(n, kItemTextColor)), nullptr, TRUE);
    touched();
}

void SetteiColorPage::measureColorItem(MEASUREITEMSTRUCT& measure) const {
    // One row is 10 dialog units in pixels, but at least 14. Units where 10 map to 16 pixels give
    // 16; units where they map to 12 give 14.
    RECT row{0, 0, 0, 10};
    MapDialogRect(hwnd(), &row);
    measure.itemHeight = static_cast<UINT>(std::max<LONG>(row.bottom, 14));
}

void SetteiColorPage::drawColorItem(const DRAWITEMSTRUCT& d) const {
    // The closed list-text box shows its colour on the list's own background.
    const int n = static_cast<int>(d.CtlID) / kColumnBase;
    // Other boxes pass no background, so their closed faces use the system window or highlight
    // colours.
    const bool itemText = static_cast<int>(d.CtlID) % kColumnBase == kItemTextColor;
    const std::optional<std::uint32_t> background =
        itemText ? std::optional<std::uint32_t>(colorOf(n, kItemBackColor)) : std::nullopt;
    drawColorBoxItem(d, background);
}

// ---- The name and its outline -----------------------------------------------

// The edit shows the name on what it will stand on: the inverted name colour
// while the label is transparent, else the name's background.
void SetteiColorPage::nameBackgroundChanged(int n) {
    const std::uint32_t back = checked(id(n, kTransparent)) ? invertedRgb(colorOf(n, kNameColor))
                                                            : colorOf(n, kNameBackColor);
    // Each column's brush lives in editBrushes_. The repaints that follow make colourEdit and
    // drawPreview pick up the new colours.
    editBrushes_[static_cast<std::size_t>(n)].reset(CreateSolidBrush(shown(back)));
    InvalidateRect(item(id(n, kName)), nullptr, TRUE);
    InvalidateRect(item(id(n, kPreview)), nullptr, TRUE);
}

LRESULT SetteiColorPage::colourEdit(WPARAM dc, LPARAM control) {
    const int controlId = GetDlgCtrlID(reinterpret_cast<HWND>(control));
    const int n = controlId / kColumnBase;
    // Every edit on the page reaches here; anything but a name edit gets 0.
    if (n < 1 || n > kLauncherCount || controlId % kColumnBase != kName)
        return 0;
    const HDC hdc = reinterpret_cast<HDC>(dc);
    const std::uint32_t text = colorOf(n, kNameColor);
    SetTextColor(hdc, shown(text));
    HBRUSH brush = editBrushes_[static_cast<std::size_t>(n)].get();
    // When the name colour shows as white the brush is black; otherwise it is white.
    if (checked(id(n, kOutline))) {
        // Edited in place of the preview: plain black or white under the name.
        brush = static_cast<HBRUSH>(
            GetStockObject(shown(text) == 0xFFFFFF ? BLACK_BRUSH : WHITE_BRUSH));
    }
    // The text cells must match the brush, so its colour is read back with GetObjectW instead of
    // being kept separately.
    LOGBRUSH look{};
    GetObjectW(brush, sizeof(look), &look);
    SetBkColor(hdc, look.lbColor);
    return reinterpret_cast<LRESULT>(brush);
}

void SetteiColorPage::showOutline(int n) {
    const bool outlined = checked(id(n, kOutline));
    const HWND edit = item(id(n, kName));
    const HWND preview = item(id(n, kPreview));
    // SW_SHOWNA shows the control without activating it.
    ShowWindow(edit, outlined ? SW_HIDE : SW_SHOWNA);
    ShowWindow(preview, outlined ? SW_SHOWNA : SW_HIDE);
    InvalidateRect(preview, nullptr, TRUE);
}

void SetteiColorPage::previewClicked(int n) {
    const HWND edit = item(id(n, kName));
    ShowWindow(item(id(n, kPreview)), SW_HIDE);
    // Once focus leaves while outlining is on, the edit's EN_KILLFOCUS hands the name back to the
    // preview.
    ShowWindow(edit, SW_SHOW);
    InvalidateRect(edit, nullptr, TRUE);
    SetFocus(edit);
}

bool SetteiColorPage::endNameEdit() {
    // Moves focus off an outlined name edit onto that column's outline check, so the edit's
    // kill-focus handler brings back the preview. Returns true only when it moved focus.
    const HWND focus = GetFocus();
    for (int n = 1; n <= kLauncherCount; ++n)
        if (focus == item(id(n, kName)) && checked(id(n, kOutline))) {
            SetFocus(item(id(n, kOutline)));
            return true;
        }
    return false;
}

// The name drawn as the launcher will draw it: outlined in the name's back
// colour around the name colour, on black when the outline is white.
void SetteiColorPage::drawPreview(const DRAWITEMSTRUCT& d) const {
    const int n = static_cast<int>(d.CtlID) / kColumnBase;
    const std::uint32_t back = colorOf(n, kNameBackColor);
    const std::uint32_t text = colorOf(n, kNameColor);
    const HDC dc = d.hDC;
    // The ground is black when the outline colour shows as white and white otherwise, so a white
    // outline stays visible.
    FillRect(
        dc, &d.rcItem,
        static_cast<HBRUSH>(GetStockObject(shown(back) == 0xFFFFFF ? BLACK_BRUSH : WHITE_BRUSH)));
    const HWND name = item(id(n, kName));
    std::wstring caption(static_cast<std::size_t>(GetWindowTextLengthW(name)) + 1, L'\0');
    caption.resize(static_cast<std::size_t>(
        GetWindowTextW(name, caption.data(), static_cast<int>(caption.size()))));
    // nameFont_ is null until showFont has run; until then the edit's own font is used.
    const HFONT font =
        nameFont_ ? nameFont_.get() : reinterpret_cast<HFONT>(SendMessageW(name, WM_GETFONT, 0, 0));
    const HGDIOBJ old = SelectObject(dc, font);
    SetBkMode(dc, TRANSPARENT);
    const int x = d.rcItem.left + 2, y = d.rcItem.top;
    // Four copies one pixel left, right, above and below the centre at (x + 1, y + 1) make the
    // outline. With x = left + 2, they land at left + 2 and left + 4 across, and at top and top +
    // 2 down.
    const POINT outline[4] = {{0, 1}, {2, 1}, {1, 0}, {1, 2}};
    SetTextColor(dc, shown(back));
    for (const POINT& at : outline)
        TextOutW(dc, x + at.x, y + at.y, caption.c_str(), static_cast<int>(caption.size()));
    SetTextColor(dc, shown(text));
    // The name colour goes on last, over the middle of the four copies.
    TextOutW(dc, x + 1, y + 1, caption.c_str(), static_cast<int>(caption.size()));
    SelectObject(dc, old);
}

// ---- Opacity ----------------------------------------------------------------

void SetteiColorPage::alphaMoved(HWND track) {
    const int controlId = GetDlgCtrlID(track);
    // WM_HSCROLL can also come from other horizontal scrollers, so only ids that decode to a
    // column's alpha trackbar are handled.
    const int n = controlId / kColumnBase;
    if (n < 1 || n > kLauncherCount || controlId % kColumnBase != kAlpha)
        return;
    // parts_.launchers is indexed by launcher number. A missing, unmade or hidden launcher gets no
    // preview, but the change is still reported.
    TButtonForm* launcher = parts_.launchers[static_cast<std::size_t>(n)];
    if (launcher && launcher->hwnd() && IsWindowVisible(launcher->hwnd()))
        launcher->PreviewAlpha(static_cast<int>(SendMessageW(track, TBM_GETPOS, 0, 0)));
    touched();
}

void SetteiColorPage::restoreAlphas() {
    for (int n = 1; n <= kLauncherCount; ++n) {
        // Undoes PreviewAlpha on each launcher that is visible now.
        TButtonForm* launcher = parts_.launchers[static_cast<std::size_t>(n)];
        if (launcher && launcher->hwnd() && IsWindowVisible(launcher->hwnd()))
            launcher->RestoreAlpha();
    }
}

// ---- The item font ----------------------------------------------------------

void SetteiColorPage::BtnChangeFontClick() {
    const ui::FontChoice current{values_.fontName, values_.fontSize, values_.fontStyle};
    // Launchers lose topmost first so they cannot sit above the font dialog.
    parts_.host.MakeLaunchersNotTopmost();
    const std::optional<ui::FontChoice> chosen =
        ui::chooseFont(GetAncestor(hwnd(), GA_ROOT), current, ui::kItemFontSizes);
    // Cancelling, or choosing the current font, changes nothing and reports nothing.
    if (!chosen || *chosen == current)
        return;
    values_.fontName = chosen->face;
    values_.fontSize = chosen->points;
    values_.fontStyle = chosen->styleBits;
    showFont();
    // The callback is optional; when given, it receives the new face name.
    if (parts_.fontFaceChosen)
        parts_.fontFaceChosen(values_.fontName);
    touched();
}

// The font label shows the face in itself; the names are edited in it.
void SetteiColorPage::showFont() {
    const HDC screen = GetDC(hwnd());
    // Converts points to pixels: 9 points at 96 pixels per inch give MulDiv(9, 96, 72) = 12.
    const int pixels = MulDiv(values_.fontSize, GetDeviceCaps(screen, LOGPIXELSY), 72);
    ReleaseDC(hwnd(), screen);
    fontLabelFont_ = ui::createFont(fontWithStyle(values_.fontName, pixels, values_.fontStyle));
    RECT edit{0, 0, 0, 8};
    MapDialogRect(hwnd(), &edit);
    // The name font is 8 dialog units tall in pixels, whatever size was chosen, so it fits the
    // 12-unit name edits.
    nameFont_ = ui::createFont(fontWithStyle(values_.fontName, edit.bottom, values_.fontStyle));
    const HWND label = item(kLblFontName);
    SendMessageW(label, WM_SETFONT, reinterpret_cast<WPARAM>(fontLabelFont_.get()), TRUE);
    SetWindowTextW(label, values_.fontName.c_str());
    SetWindowTextW(item(kLblFontSize),
                   (L"フォントサイズ:" + std::to_wstring(values_.fontSize)).c_str());
    for (int n = 1; n <= kLauncherCount; ++n) {
        SendMessageW(item(id(n, kName)), WM_SETFONT, reinterpret_cast<WPARAM>(nameFont_.get()),
                     TRUE);
        // Previews draw with nameFont_ themselves, so they are repainted rather than sent
        // WM_SETFONT.
        InvalidateRect(item(id(n, kPreview)), nullptr, TRUE);
    }
}

} // namespace kelvo
