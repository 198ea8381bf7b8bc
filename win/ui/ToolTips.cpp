/*
 * One tooltip window serves all hints of the owner. Each hint is a tool keyed by the owner and the
 * control's handle, so set first asks whether that tool exists and then updates or adds it.
 */
#include "win/ui/ToolTips.h"

#include <commctrl.h>

namespace kelvo::ui {
namespace {

// Width in pixels past which a hint's text wraps onto further lines.
constexpr int kMaxTipWidth = 480;

TOOLINFOW toolFor(HWND owner, HWND control, const std::wstring* text) {
    TOOLINFOW tool{};
    // The smaller layout is understood by every version of the common controls.
    tool.cbSize = TTTOOLINFOW_V2_SIZE;
    // TTF_SUBCLASS lets the tooltip watch the control's mouse messages itself; TTF_IDISHWND makes
    // uId the control's handle.
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool.hwnd = owner;
    tool.uId = reinterpret_cast<UINT_PTR>(control);
    if (text)
        tool.lpszText = const_cast<wchar_t*>(text->c_str());
    return tool;
}

} // namespace

bool ToolTips::attach(HWND owner) {
    owner_ = owner;
    // TTS_NOPREFIX shows ampersands in hints as written; TTS_ALWAYSTIP shows hints even when the
    // owner is inactive.
    tip_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                           WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, CW_USEDEFAULT, CW_USEDEFAULT,
                           CW_USEDEFAULT, CW_USEDEFAULT, owner, nullptr, GetModuleHandleW(nullptr),
                           nullptr);
    if (!tip_)
        return false;
    SendMessageW(tip_, TTM_SETMAXTIPWIDTH, 0, kMaxTipWidth);
    return true;
}

bool ToolTips::has(HWND control) const {
    TOOLINFOW tool = toolFor(owner_, control, nullptr);
    return SendMessageW(tip_, TTM_GETTOOLINFOW, 0, reinterpret_cast<LPARAM>(&tool)) != 0;
}

void ToolTips::set(HWND control, const std::wstring& text) {
    if (!tip_ || !control)
        return;
    TOOLINFOW tool = toolFor(owner_, control, &text);
    if (text.empty()) {
        SendMessageW(tip_, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
        return;
    }
    if (has(control))
        SendMessageW(tip_, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
    else
        SendMessageW(tip_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
}

void ToolTips::setShowTime(int milliseconds) {
    if (tip_)
        SendMessageW(tip_, TTM_SETDELAYTIME, TTDT_AUTOPOP, MAKELPARAM(milliseconds, 0));
}

} // namespace kelvo::ui
