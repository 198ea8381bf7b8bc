#include "win/dialogs/KelvoLauncherVersionForm.h"

#include "portable/base/AppText.h"
#include "portable/layout/AboutArt.h"
#include "portable/layout/AboutLayout.h"
#include "win/dialogs/KelvoLauncherVersionFormIds.h"
#include "win/platform/Handles.h"
#include "win/platform/ShellStart.h"
#include "win/platform/SystemInfo.h"
#include "win/ui/DeviceContexts.h"
#include "win/ui/Dpi.h"
#include "win/ui/Fonts.h"
#include "win/ui/MessageLoop.h"
#include "win/ui/PixelBitmap.h"

#include <commctrl.h>

namespace kelvo {
namespace {

constexpr const wchar_t* kClassName = L"TKelvoLauncherVersionForm";
constexpr int kProgramIconId = 1;

// A muted sea green, 0x0075855C.
constexpr COLORREF kBackground = 7701852;
constexpr COLORREF kFuchsia = RGB(255, 0, 255);
constexpr COLORREF kLime = RGB(0, 255, 0);
constexpr COLORREF kYellow = RGB(255, 255, 0);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);
// The background's own darker and lighter tones, for shadows and the frame.
constexpr COLORREF kShade = RGB(38, 56, 49);
constexpr COLORREF kFrameDark = RGB(30, 44, 38);
constexpr COLORREF kFrameLight = RGB(150, 178, 166);

// Sizes in points; the faces come from the item font.
constexpr int kNamePoints = 22;
constexpr int kVersionPoints = 13;
constexpr int kLinkPoints = 10;
constexpr int kStatusPoints = 10;

constexpr const wchar_t* kFirstStatus = L"アイテム設定中...";
// The longest status of the start-up: the status line is laid out to hold it.
constexpr const wchar_t* kWidestStatus = L"ランチャー5アイテム設定完了";
constexpr const wchar_t* kCloseHint = L"閉じる";
constexpr const wchar_t* kLinkFailedMessage = L"作者サイトへの接続に失敗しました。";

// The pictures' pixels are 0x00RRGGBB; a COLORREF is 0x00BBGGRR.
std::uint32_t pictureColor(COLORREF color) {
    return static_cast<std::uint32_t>(GetRValue(color)) << 16 |
           static_cast<std::uint32_t>(GetGValue(color)) << 8 | GetBValue(color);
}

win::UniqueBitmap bitmapOf(const Picture& picture) {
    return win::UniqueBitmap(ui::bitmapFromPixels(picture.width, picture.height, picture.pixels));
}

TextExtent measure(HWND window, HFONT font, const std::wstring& text) {
    return {ui::textWidth(window, font, text), ui::lineHeight(window, font)};
}

void place(HWND control, const Box& box) {
    SetWindowPos(control, nullptr, box.left, box.top, box.width, box.height,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

// Resizes a window about its centre, so a window on screen stays where it was.
void resizeAboutCentre(HWND window, int width, int height) {
    RECT r{};
    GetWindowRect(window, &r);
    const int left = (r.left + r.right) / 2 - width / 2;
    const int top = (r.top + r.bottom) / 2 - height / 2;
    SetWindowPos(window, nullptr, left, top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

// ---- Drawing of the owner-drawn controls -------------------------------------

// Texts get a soft shadow: the pure colours read better on the mid-tone green.
struct TextLook {
    HFONT font = nullptr;
    COLORREF color = RGB(255, 255, 255);
    COLORREF shadow = RGB(0, 0, 0);
    int shadowOffset = 1; // pixels right and down
    UINT format = DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS;
};

int widthOf(const RECT& r) {
    return r.right - r.left;
}

int heightOf(const RECT& r) {
    return r.bottom - r.top;
}

void drawLine(HDC dc, const RECT& box, COLORREF color) {
    win::UniqueBrush brush(CreateSolidBrush(color));
    FrameRect(dc, &box, brush.get());
}

std::wstring windowText(HWND window) {
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(
        GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

// The control's own window text, so tools read what the window shows.
void drawTextItem(const DRAWITEMSTRUCT& item, HBRUSH background, const TextLook& look) {
    const HDC dc = item.hDC;
    FillRect(dc, &item.rcItem, background);
    const std::wstring text = windowText(item.hwndItem);
    if (text.empty())
        return;
    win::ScopedSelectObject font(dc, look.font ? look.font : GetStockObject(DEFAULT_GUI_FONT));
    const int oldMode = SetBkMode(dc, TRANSPARENT);
    const COLORREF oldColor = SetTextColor(dc, look.shadow);
    RECT shadow = item.rcItem;
    OffsetRect(&shadow, look.shadowOffset, look.shadowOffset);
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &shadow, look.format);
    SetTextColor(dc, look.color);
    RECT face = item.rcItem;
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &face, look.format);
    SetTextColor(dc, oldColor);
    SetBkMode(dc, oldMode);
}

// The bitmap centred in the item, moved by `nudge` pixels (a pressed button).
void drawBitmapItem(const DRAWITEMSTRUCT& item, HBRUSH background, HBITMAP bitmap, int nudge = 0) {
    FillRect(item.hDC, &item.rcItem, background);
    BITMAP info{};
    if (!bitmap || !GetObjectW(bitmap, sizeof(info), &info))
        return;
    ui::MemoryDC memory(item.hDC);
    if (!memory)
        return;
    win::ScopedSelectObject select(memory.get(), bitmap);
    const int left = item.rcItem.left + (widthOf(item.rcItem) - info.bmWidth) / 2 + nudge;
    const int top = item.rcItem.top + (heightOf(item.rcItem) - info.bmHeight) / 2 + nudge;
    BitBlt(item.hDC, left, top, info.bmWidth, info.bmHeight, memory.get(), 0, 0, SRCCOPY);
}

void drawIconItem(const DRAWITEMSTRUCT& item, HBRUSH background, HICON icon) {
    FillRect(item.hDC, &item.rcItem, background);
    if (icon)
        DrawIconEx(item.hDC, item.rcItem.left, item.rcItem.top, icon, widthOf(item.rcItem),
                   heightOf(item.rcItem), 0, nullptr, DI_NORMAL);
}

// The dotted focus rectangle once the keyboard has moved the focus, as in a
// dialog opened with the mouse; the window keeps that state itself, since not
// every system keeps the windows' keyboard-cue state.
void drawFocusCue(const DRAWITEMSTRUCT& item, bool keyboardUsed) {
    const bool hidden = !keyboardUsed || (item.itemState & ODS_NOFOCUSRECT);
    if ((item.itemState & ODS_FOCUS) && !hidden) {
        RECT cue = item.rcItem;
        DrawFocusRect(item.hDC, &cue);
    }
}

// The edge of a borderless window: a dark outer line that sets it off from
// what lies behind, and a light line inside it.
void drawWindowFrame(HDC dc, const RECT& bounds, COLORREF dark, COLORREF light) {
    drawLine(dc, bounds, dark);
    RECT inner = bounds;
    InflateRect(&inner, -1, -1);
    drawLine(dc, inner, light);
}

} // namespace

TKelvoLauncherVersionForm::TKelvoLauncherVersionForm()
    : Dialog({.resource = MAKEINTRESOURCEW(IDD_VERSION_FORM)}) {
    routeMessages();
    routeDrawing();
}

TKelvoLauncherVersionForm::~TKelvoLauncherVersionForm() = default;

HWND TKelvoLauncherVersionForm::hwnd() const {
    return Dialog::hwnd();
}

// ---- Creation and the splash ------------------------------------------------

bool TKelvoLauncherVersionForm::FormCreate(const VersionFormArgs& args) {
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    registerDialogClass(kClassName, LoadIconW(instance, MAKEINTRESOURCEW(kProgramIconId)));
    face_ = args.itemFontName;
    const bool created = createModeless(args.owner);
    if (created) {
        // A splash takes no focus from what the user is doing.
        ShowWindow(hwnd(), SW_SHOWNA);
        ApplyFontName(args.itemFontName);
        SetStatus(kFirstStatus);
        ShowWindow(item(IDC_VERSION_LABEL3), SW_SHOWNA);
        ui::processPendingMessages();
    }
    if (args.onCreated)
        args.onCreated();
    return created;
}

void TKelvoLauncherVersionForm::onInitDialog() {
    background_.reset(CreateSolidBrush(kBackground));
    const int iconSize = ui::DpiScale::of(hwnd()).px(kAboutIconSize);
    icon_.reset(
        static_cast<HICON>(LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(kProgramIconId),
                                      IMAGE_ICON, iconSize, iconSize, LR_DEFAULTCOLOR)));
    createFonts();
    layOut();
    addCloseHint();
}

void TKelvoLauncherVersionForm::SetStatus(const std::wstring& text) {
    const HWND status = item(IDC_VERSION_LABEL3);
    if (!status)
        return;
    SetWindowTextW(status, text.c_str());
    // The start-up keeps the thread busy between its steps: show each status now.
    InvalidateRect(status, nullptr, TRUE);
    UpdateWindow(status);
}

void TKelvoLauncherVersionForm::EndSplash() {
    if (!hwnd())
        return;
    SetStatus(L"");
    ShowWindow(item(IDC_VERSION_LABEL3), SW_SHOWNA);
    ShowWindow(item(IDC_VERSION_IMGCLOSE), SW_SHOWNA);
    splashEnded_ = true;
    close();
}

void TKelvoLauncherVersionForm::ShowVersion(HWND owner) {
    if (hwnd())
        showModal(owner);
}

void TKelvoLauncherVersionForm::close() {
    end(IDCANCEL);
}

// ---- Fonts and layout -------------------------------------------------------

void TKelvoLauncherVersionForm::ApplyFontName(const std::wstring& face) {
    face_ = face;
    if (!hwnd())
        return;
    createFonts();
    layOut();
}

void TKelvoLauncherVersionForm::createFonts() {
    const ui::DpiScale scale = ui::DpiScale::of(hwnd());
    const std::wstring face = face_.empty() ? win::iconTitleFontName() : face_;
    const auto font = [&](int points, bool bold, bool underline) {
        return ui::createFont({.face = face,
                               .pixelHeight = scale.fontPixels(points),
                               .bold = bold,
                               .underline = underline});
    };
    fonts_.name = font(kNamePoints, true, false);
    fonts_.version = font(kVersionPoints, true, false);
    fonts_.link = font(kLinkPoints, false, true);
    fonts_.status = font(kStatusPoints, true, false);
}

// Sizes every control to its text in the current fonts and centres the link
// and the status line: (window width - label width) / 2.
void TKelvoLauncherVersionForm::layOut() {
    const HWND self = hwnd();
    AboutMeasures measures;
    measures.dpi = ui::dpiOf(self);
    measures.name = measure(self, fonts_.name.get(), windowText(item(IDC_VERSION_LABEL1)));
    measures.version = measure(self, fonts_.version.get(), windowText(item(IDC_VERSION_LABEL2)));
    measures.link = measure(self, fonts_.link.get(), windowText(item(IDC_VERSION_LBLURL)));
    measures.status = measure(self, fonts_.status.get(), kWidestStatus);
    const AboutLayout layout = layOutAbout(measures);
    place(item(IDC_VERSION_IMAGE1), layout.icon);
    place(item(IDC_VERSION_LABEL1), layout.name);
    place(item(IDC_VERSION_LABEL2), layout.version);
    place(item(IDC_VERSION_IMAGE2), layout.banner);
    place(item(IDC_VERSION_LBLURL), layout.link);
    place(item(IDC_VERSION_LABEL3), layout.status);
    place(item(IDC_VERSION_IMGCLOSE), layout.close);
    resizeAboutCentre(self, layout.width, layout.height);
    if (picturesDpi_ != measures.dpi) {
        picturesDpi_ = measures.dpi;
        renderPictures();
    }
    InvalidateRect(self, nullptr, TRUE);
}

// The pictures depend on the dpi alone, not on the fonts.
void TKelvoLauncherVersionForm::renderPictures() {
    const ui::DpiScale scale(picturesDpi_);
    const std::uint32_t background = pictureColor(kBackground);
    banner_ = bitmapOf(
        renderAboutBanner(scale.px(kAboutBannerWidth), scale.px(kAboutBannerHeight), background));
    closePicture_ = bitmapOf(renderAboutClose(scale.px(kAboutCloseSize), background));
}

void TKelvoLauncherVersionForm::addCloseHint() {
    INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_TAB_CLASSES};
    InitCommonControlsEx(&controls);
    hint_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                            WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, CW_USEDEFAULT, CW_USEDEFAULT,
                            CW_USEDEFAULT, CW_USEDEFAULT, hwnd(), nullptr,
                            GetModuleHandleW(nullptr), nullptr);
    if (!hint_)
        return;
    TOOLINFOW tool{};
    // The size the common controls of every version accept.
    tool.cbSize = TTTOOLINFOW_V2_SIZE;
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool.hwnd = hwnd();
    tool.uId = reinterpret_cast<UINT_PTR>(item(IDC_VERSION_IMGCLOSE));
    tool.lpszText = const_cast<wchar_t*>(kCloseHint);
    SendMessageW(hint_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
}

// ---- Showing ----------------------------------------------------------------

// Both messages are only looked at here; the dialog manager still does the rest.
INT_PTR TKelvoLauncherVersionForm::handleMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_SHOWWINDOW && wParam && lParam == 0)
        FormShow(); // before the window appears
    // Tab and the arrow keys move the focus through here: from now on the
    // focus rectangle shows.
    if (msg == WM_NEXTDLGCTL)
        keyboardUsed_ = true;
    return Dialog::handleMessage(msg, wParam, lParam);
}

void TKelvoLauncherVersionForm::FormShow() {
    ui::centreOnPointerMonitor(hwnd());
    keyboardUsed_ = false; // the splash never shows a focus rectangle
    ShowWindow(item(IDC_VERSION_IMGCLOSE), splashEnded_ ? SW_SHOWNA : SW_HIDE);
    setLinkHot(false);
}

// ---- Input ------------------------------------------------------------------

void TKelvoLauncherVersionForm::routeMessages() {
    routes().onCommand(IDC_VERSION_LBLURL, BN_CLICKED, [this] { LblURLClick(); });
    routes().onCommand(IDC_VERSION_IMGCLOSE, BN_CLICKED, [this] { ImgCloseClick(); });
    // The dialog manager reads the keys before the control with the focus
    // does: Escape arrives as IDCANCEL and Enter as IDOK, from any control.
    routes().onCommand(IDCANCEL, [this] { FormKeyDown(VK_ESCAPE); });
    routes().onCommand(IDOK, [this] { clickFocusedControl(); });
    routes().onMessage(WM_CLOSE, [this](WPARAM, LPARAM) -> LRESULT {
        close();
        return 0;
    });
    routes().onMessage(WM_SETCURSOR, [this](WPARAM wParam, LPARAM lParam) {
        return pointerOver(reinterpret_cast<HWND>(wParam), LOWORD(lParam));
    });
    routes().onMessage(WM_PAINT, [this](WPARAM, LPARAM) -> LRESULT {
        paintFrame();
        return 0;
    });
    const auto background = [this](WPARAM, LPARAM) {
        return reinterpret_cast<LRESULT>(background_.get());
    };
    routes().onMessage(WM_CTLCOLORDLG, background);
    routes().onMessage(WM_CTLCOLORSTATIC, background);
    routes().onMessage(WM_CTLCOLORBTN, background);
}

void TKelvoLauncherVersionForm::FormKeyDown(WORD key) {
    if (key == VK_ESCAPE)
        close();
}

void TKelvoLauncherVersionForm::clickFocusedControl() {
    const HWND focus = GetFocus();
    if (focus == item(IDC_VERSION_LBLURL))
        LblURLClick();
    else if (focus == item(IDC_VERSION_IMGCLOSE))
        ImgCloseClick();
}

// The window learns where the pointer is as the cursor is chosen: the labels
// and pictures let the pointer through to the window, the buttons ask it first.
LRESULT TKelvoLauncherVersionForm::pointerOver(HWND under, WORD hitTest) {
    if (hitTest != HTCLIENT)
        return FALSE;
    if (under == item(IDC_VERSION_LBLURL))
        LblURLMouseMove();
    else
        FormMouseMove();
    return TRUE;
}

void TKelvoLauncherVersionForm::FormMouseMove() {
    setLinkHot(false);
    SetCursor(LoadCursorW(nullptr, IDC_ARROW));
}

void TKelvoLauncherVersionForm::LblURLMouseMove() {
    setLinkHot(true);
    SetCursor(LoadCursorW(nullptr, IDC_HAND));
}

void TKelvoLauncherVersionForm::setLinkHot(bool hot) {
    if (linkHot_ == hot)
        return;
    linkHot_ = hot;
    InvalidateRect(item(IDC_VERSION_LBLURL), nullptr, FALSE);
}

void TKelvoLauncherVersionForm::LblURLClick() {
    win::ShellStartRequest request;
    request.verb = L"open";
    request.file = windowText(item(IDC_VERSION_LBLURL));
    request.owner = hwnd();
    if (win::shellStart(request).instanceValue <= 32)
        MessageBoxW(hwnd(), kLinkFailedMessage, kAppTitle, MB_OK | MB_ICONWARNING);
}

void TKelvoLauncherVersionForm::ImgCloseClick() {
    close();
}

// ---- Drawing ----------------------------------------------------------------

void TKelvoLauncherVersionForm::routeDrawing() {
    const auto label = [this](int id, const win::UniqueFont& font, COLORREF color) {
        routes().onDrawItem(id, [this, &font, color](const DRAWITEMSTRUCT& drawn) {
            const int shadow = ui::DpiScale::of(hwnd()).px(1);
            drawTextItem(
                drawn, background_.get(),
                {.font = font.get(), .color = color, .shadow = kShade, .shadowOffset = shadow});
        });
    };
    label(IDC_VERSION_LABEL1, fonts_.name, kFuchsia);
    label(IDC_VERSION_LABEL2, fonts_.version, kLime);
    label(IDC_VERSION_LABEL3, fonts_.status, kWhite);
    routes().onDrawItem(IDC_VERSION_LBLURL, [this](const DRAWITEMSTRUCT& drawn) {
        const int shadow = ui::DpiScale::of(hwnd()).px(1);
        drawTextItem(drawn, background_.get(),
                     {.font = fonts_.link.get(),
                      .color = linkHot_ ? kRed : kYellow,
                      .shadow = kShade,
                      .shadowOffset = shadow});
        drawFocusCue(drawn, keyboardUsed_);
    });
    routes().onDrawItem(IDC_VERSION_IMAGE1, [this](const DRAWITEMSTRUCT& drawn) {
        drawIconItem(drawn, background_.get(), icon_.get());
    });
    routes().onDrawItem(IDC_VERSION_IMAGE2, [this](const DRAWITEMSTRUCT& drawn) {
        drawBitmapItem(drawn, background_.get(), banner_.get());
    });
    routes().onDrawItem(IDC_VERSION_IMGCLOSE, [this](const DRAWITEMSTRUCT& drawn) {
        const int pressed = (drawn.itemState & ODS_SELECTED) ? 1 : 0;
        drawBitmapItem(drawn, background_.get(), closePicture_.get(), pressed);
        drawFocusCue(drawn, keyboardUsed_);
    });
}

void TKelvoLauncherVersionForm::paintFrame() {
    ui::PaintDC paint(hwnd());
    RECT client{};
    GetClientRect(hwnd(), &client);
    drawWindowFrame(paint.get(), client, kFrameDark, kFrameLight);
}

} // namespace kelvo
