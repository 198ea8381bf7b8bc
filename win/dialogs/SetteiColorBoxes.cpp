/*
 * Fills, reads and paints the owner-drawn colour combo boxes, keeping each row's stored colour as
 * its item data. fillColorBox loads the fixed list and then one "カスタム..." row. showColor selects a
 * stored value, and for a value missing from the list it adds or reuses a single "ユーザー定義" row just
 * above "カスタム...". The readers and drawColorBoxItem all work from that same item data. The only
 * state outside the boxes is the colour dialog's custom slots.
 */
#include "win/dialogs/SetteiColorBoxes.h"

#include "win/ui/PixelBitmap.h"

#include <commdlg.h>

#include <array>
#include <string>

namespace kelvo {
namespace {

struct NamedColor {
    const wchar_t* name;
    std::uint32_t color;
};

// High byte that marks a stored value as a system colour; the low bits hold the COLOR_ index, as
// in kSystem | COLOR_MENU.
constexpr std::uint32_t kSystem = 0xFF000000;
// Not a colour: the row that opens the colour dialog.
constexpr std::uint32_t kCustomRow = 0xFE000000;
constexpr const wchar_t* kCustomCaption = L"カスタム...";
// The own-colour row is recognised by this caption alone, so no fixed row may carry it.
constexpr const wchar_t* kOwnColorCaption = L"ユーザー定義";

// Rows appear in this order, and fillColorBox appends the custom row after the last one, giving 46
// rows in all.
constexpr NamedColor kColors[] = {
    {L"黒", 0x000000},
    {L"栗色", 0x000080},
    {L"緑", 0x008000},
    {L"オリーブ", 0x008080},
    {L"紺", 0x800000},
    {L"紫", 0x800080},
    {L"青緑", 0x808000},
    {L"灰色", 0x808080},
    {L"銀色", 0xC0C0C0},
    {L"赤", 0x0000FF},
    {L"ライム", 0x00FF00},
    {L"黄", 0x00FFFF},
    {L"青", 0xFF0000},
    {L"赤紫", 0xFF00FF},
    {L"水色", 0xFFFF00},
    {L"白", 0xFFFFFF},
    {L"マネーグリーン", 0xC0DCC0},
    {L"スカイブルー", 0xF0CAA6},
    {L"クリーム", 0xF0FBFF},
    {L"中間の灰色", 0xA4A0A0},
    {L"スクロールバー", kSystem | COLOR_SCROLLBAR},
    {L"デスクトップ", kSystem | COLOR_BACKGROUND},
    {L"アクティブなタイトル", kSystem | COLOR_ACTIVECAPTION},
    {L"非アクティブなタイトル", kSystem | COLOR_INACTIVECAPTION},
    {L"メニュー", kSystem | COLOR_MENU},
    {L"ウィンドウの背景", kSystem | COLOR_WINDOW},
    {L"ウィンドウの枠", kSystem | COLOR_WINDOWFRAME},
    {L"メニューの文字", kSystem | COLOR_MENUTEXT},
    {L"ウィンドウの文字", kSystem | COLOR_WINDOWTEXT},
    {L"タイトルの文字", kSystem | COLOR_CAPTIONTEXT},
    {L"アクティブな境界", kSystem | COLOR_ACTIVEBORDER},
    {L"非アクティブな境界", kSystem | COLOR_INACTIVEBORDER},
    {L"アプリの作業領域", kSystem | COLOR_APPWORKSPACE},
    {L"選択項目の背景", kSystem | COLOR_HIGHLIGHT},
    {L"選択項目の文字", kSystem | COLOR_HIGHLIGHTTEXT},
    {L"ボタンの表面", kSystem | COLOR_BTNFACE},
    {L"ボタンの影", kSystem | COLOR_BTNSHADOW},
    {L"淡色の文字", kSystem | COLOR_GRAYTEXT},
    {L"ボタンの文字", kSystem | COLOR_BTNTEXT},
    {L"非アクティブなタイトルの文字", kSystem | COLOR_INACTIVECAPTIONTEXT},
    {L"ボタンのハイライト", kSystem | COLOR_BTNHIGHLIGHT},
    {L"3Dの濃い影", kSystem | COLOR_3DDKSHADOW},
    {L"3Dの明るい部分", kSystem | COLOR_3DLIGHT},
    {L"ヒントの文字", kSystem | COLOR_INFOTEXT},
    {L"ヒントの背景", kSystem | COLOR_INFOBK},
};

// Appends when `at` is negative; otherwise it inserts at `at`, shifting later rows down. It
// returns the index where the row landed, and that row's item data is set there.
int addRow(HWND box, const wchar_t* name, std::uint32_t color, int at = -1) {
    const auto index =
        static_cast<int>(SendMessageW(box, at < 0 ? CB_ADDSTRING : CB_INSERTSTRING,
                                      static_cast<WPARAM>(at), reinterpret_cast<LPARAM>(name)));
    SendMessageW(box, CB_SETITEMDATA, static_cast<WPARAM>(index), static_cast<LPARAM>(color));
    return index;
}

std::uint32_t rowColor(HWND box, int index) {
    return static_cast<std::uint32_t>(
        SendMessageW(box, CB_GETITEMDATA, static_cast<WPARAM>(index), 0));
}

int rowCount(HWND box) {
    return static_cast<int>(SendMessageW(box, CB_GETCOUNT, 0, 0));
}

COLORREF screenColor(std::uint32_t stored) {
    return ui::resolveColor(static_cast<int>(stored));
}

} // namespace

void fillColorBox(HWND box) {
    SendMessageW(box, CB_RESETCONTENT, 0, 0);
    for (const NamedColor& c : kColors)
        addRow(box, c.name, c.color);
    addRow(box, kCustomCaption, kCustomRow);
}

void showColor(HWND box, std::uint32_t color) {
    const int count = rowCount(box);
    for (int i = 0; i < count; ++i)
        if (rowColor(box, i) == color) {
            SendMessageW(box, CB_SETCURSEL, static_cast<WPARAM>(i), 0);
            return;
        }
    // The box's own colour sits just above "カスタム...", one at a time.
    const int custom = count - 1;
    int own = custom - 1;
    wchar_t text[32]{};
    // A caption of 32 or more characters is not copied; the buffer stays empty and the row counts
    // as not the own row.
    if (own >= 0 && SendMessageW(box, CB_GETLBTEXTLEN, static_cast<WPARAM>(own), 0) < 32)
        SendMessageW(box, CB_GETLBTEXT, static_cast<WPARAM>(own), reinterpret_cast<LPARAM>(text));
    if (std::wstring(text) == kOwnColorCaption)
        SendMessageW(box, CB_SETITEMDATA, static_cast<WPARAM>(own), static_cast<LPARAM>(color));
    else
        own = addRow(box, kOwnColorCaption, color, custom);
    SendMessageW(box, CB_SETCURSEL, static_cast<WPARAM>(own), 0);
}

std::uint32_t selectedColor(HWND box) {
    const auto index = static_cast<int>(SendMessageW(box, CB_GETCURSEL, 0, 0));
    if (index < 0)
        return 0;
    const std::uint32_t color = rowColor(box, index);
    return color == kCustomRow ? 0 : color;
}

bool isCustomChoice(HWND box) {
    const auto index = static_cast<int>(SendMessageW(box, CB_GETCURSEL, 0, 0));
    return index >= 0 && rowColor(box, index) == kCustomRow;
}

// Reads row `index` without touching the selection. An index outside the list, or the custom row,
// gives 0.
std::uint32_t lastColorOf(HWND box, int index) {
    if (index < 0 || index >= rowCount(box))
        return 0;
    const std::uint32_t color = rowColor(box, index);
    return color == kCustomRow ? 0 : color;
}

std::optional<std::uint32_t> chooseCustomColor(HWND owner, HWND /*box*/, std::uint32_t initial) {
    // Static, so the dialog's sixteen custom slots persist between calls and are shared by every
    // box.
    static std::array<COLORREF, 16> customColors{};
    CHOOSECOLORW dialog{};
    dialog.lStructSize = sizeof(dialog);
    dialog.hwndOwner = owner;
    // CC_RGBINIT starts the dialog from rgbResult, so a system colour opens as its current screen
    // RGB.
    dialog.rgbResult = screenColor(initial);
    dialog.lpCustColors = customColors.data();
    dialog.Flags = CC_RGBINIT | CC_FULLOPEN;
    if (!ChooseColorW(&dialog))
        return std::nullopt;
    // Masking keeps the result a plain RGB value, never one flagged as a system colour.
    return static_cast<std::uint32_t>(dialog.rgbResult) & 0xFFFFFF;
}

void drawColorBoxItem(const DRAWITEMSTRUCT& d, std::optional<std::uint32_t> background) {
    if (d.itemID == static_cast<UINT>(-1))
        return;
    const HDC dc = d.hDC;
    RECT r = d.rcItem;
    const bool selected = (d.itemState & ODS_SELECTED) != 0;
    const bool face = (d.itemState & ODS_COMBOBOXEDIT) != 0;
    const std::uint32_t color = rowColor(d.hwndItem, static_cast<int>(d.itemID));
    COLORREF back = GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW);
    COLORREF ink = GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT);
    // Only the closed face of a box given a background changes: it stands on that background, and
    // the caption is written in the row's own colour.
    if (face && background && color != kCustomRow) {
        back = screenColor(*background);
        ink = screenColor(color);
    }
    SetBkColor(dc, back);
    ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &r, nullptr, 0, nullptr);

    wchar_t name[64]{};
    if (SendMessageW(d.hwndItem, CB_GETLBTEXTLEN, d.itemID, 0) < 64)
        SendMessageW(d.hwndItem, CB_GETLBTEXT, d.itemID, reinterpret_cast<LPARAM>(name));
    int textLeft = r.left + 3;
    if (color != kCustomRow) {
        // The swatch is a square two pixels inside the row. For a 16-pixel row it is 12 by 12, and
        // the caption starts 4 pixels right of it.
        const int side = r.bottom - r.top - 4;
        RECT swatch{r.left + 2, r.top + 2, r.left + 2 + side, r.bottom - 2};
        HBRUSH fill = CreateSolidBrush(screenColor(color));
        FillRect(dc, &swatch, fill);
        DeleteObject(fill);
        FrameRect(dc, &swatch, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
        textLeft = swatch.right + 4;
    }
    SetTextColor(dc, ink);
    SetBkMode(dc, TRANSPARENT);
    RECT text{textLeft, r.top, r.right - 2, r.bottom};
    DrawTextW(dc, name, -1, &text, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
    if ((d.itemState & ODS_FOCUS) != 0 && !face)
        DrawFocusRect(dc, &r);
}

} // namespace kelvo
