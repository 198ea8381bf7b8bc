/*
 * Paints a caption centred in the client area, in the label's own font or the stock GUI font, over
 * either a solid colour or the parent's background. It also measures the height the caption needs
 * at a width. Each setter invalidates the label, so the next WM_PAINT shows the change. Hit tests
 * pass through the label.
 */
#include "win/ui/LabelControl.h"

#include "win/ui/DeviceContexts.h"

namespace kelvo::ui {
namespace {
COLORREF toColorRef(std::uint32_t color) {
    // Only the low 24 bits are kept, so 0xFF0000FF becomes 0x0000FF.
    return static_cast<COLORREF>(color & 0xFFFFFF);
}
} // namespace

bool LabelControl::create(HWND parent, int id) {
    return createChild(kClassName, parent, id);
}

void LabelControl::setCaption(const std::wstring& caption) {
    caption_ = caption;
    SetWindowTextW(hwnd(), caption.c_str()); // readable by accessibility tools
    InvalidateRect(hwnd(), nullptr, TRUE);
}

void LabelControl::setFont(HFONT font) {
    font_.reset(font);
    InvalidateRect(hwnd(), nullptr, TRUE);
}

void LabelControl::setStyle(const LabelStyle& style) {
    style_ = style;
    InvalidateRect(hwnd(), nullptr, TRUE);
}

int LabelControl::textHeightFor(int width) const {
    win::WindowDC dc(hwnd());
    win::ScopedSelectObject select(dc.get(),
                                   font_ ? font_.get() : GetStockObject(DEFAULT_GUI_FONT));
    RECT r{0, 0, width, 0};
    // With DT_CALCRECT, DrawTextW draws nothing and sets r.bottom to the text's height within
    // `width`. Word breaking applies only when the style wraps.
    UINT flags = DT_CALCRECT | DT_CENTER | DT_NOPREFIX | (style_.wordWrap ? DT_WORDBREAK : 0);
    DrawTextW(dc.get(), caption_.c_str(), static_cast<int>(caption_.size()), &r, flags);
    return r.bottom - r.top;
}

void LabelControl::paint() {
    // The font goes back into the context before EndPaint gives it up.
    PaintDC paint(hwnd());
    const HDC dc = paint.get();
    RECT client{};
    GetClientRect(hwnd(), &client);
    if (style_.transparentBack) {
        FillRect(dc, &client, parentBackground(dc));
    } else {
        // A brush is made for each paint and freed when `brush` leaves scope.
        win::UniqueBrush brush(CreateSolidBrush(toColorRef(style_.backColor)));
        FillRect(dc, &client, brush.get());
    }
    win::ScopedSelectObject select(dc, font_ ? font_.get() : GetStockObject(DEFAULT_GUI_FONT));
    // A transparent text background leaves the fill showing between glyphs.
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, toColorRef(style_.textColor));
    // Without wrapping, the caption stays on one line whatever line breaks it holds.
    UINT flags = DT_CENTER | DT_NOPREFIX | (style_.wordWrap ? DT_WORDBREAK : DT_SINGLELINE);
    DrawTextW(dc, caption_.c_str(), static_cast<int>(caption_.size()), &client, flags);
}

LRESULT LabelControl::handleMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_PAINT:
        paint();
        return 0;
    case WM_ERASEBKGND:
        return 1;
    case WM_NCHITTEST:
        return HTTRANSPARENT; // clicks fall through to the window underneath
    }
    return defaultHandling(msg, wParam, lParam);
}

} // namespace kelvo::ui
