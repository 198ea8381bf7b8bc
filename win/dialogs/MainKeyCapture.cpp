/*
 * Captures the next key pressed for the main-key page. begin installs a key filter on the
 * program's message loops and starts the Alt timer; end removes both. While the filter is in place
 * every keyboard message is swallowed, and each fresh key press is posted to the page as
 * kKeyPressed. keyName turns a virtual key into the text shown for it.
 */
#include "win/dialogs/MainKeyCapture.h"

#include "portable/input/HotKeyCapture.h"
#include "win/ui/MessageLoop.h"

#include <imm.h>

namespace kelvo {
namespace {

// Bit 30 of a key message's lParam is set when the key was already down before this message.
constexpr LPARAM kWasDownBit = 1 << 30;

bool keyWentDown(const MSG& msg) {
    // Auto-repeat of a held key is not a new press.
    return (msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN) &&
           (msg.lParam & kWasDownBit) == 0;
}

// With the input method open the key arrives as VK_PROCESSKEY; the method
// still knows which key it was.
WPARAM pressedKey(const MSG& msg) {
    const WPARAM key = LOWORD(msg.wParam);
    if (key != VK_PROCESSKEY)
        return key;
    // ImmGetVirtualKey gives 0 when it cannot tell, and VK_PROCESSKEY is then passed on unchanged.
    const UINT original = ImmGetVirtualKey(msg.hwnd);
    return original != 0 ? original : key;
}

} // namespace

void MainKeyCapture::begin(HWND page) {
    // A second begin neither retargets the page nor installs a second filter.
    if (active_)
        return;
    page_ = page;
    active_ = true;
    ui::setKeyFilter([this](const MSG& msg) { return take(msg); });
    SetTimer(page_, kAltTimer, kAltPollMs, nullptr);
}

void MainKeyCapture::end() {
    if (!active_)
        return;
    active_ = false;
    ui::setKeyFilter({});
    KillTimer(page_, kAltTimer);
}

bool MainKeyCapture::take(const MSG& msg) const {
    if (keyWentDown(msg))
        PostMessageW(page_, kKeyPressed, pressedKey(msg), 0);
    // True for every message, key-ups and characters too, so none of them reaches a window.
    return true;
}

void MainKeyCapture::pollAlt() const {
    // The high bit of GetAsyncKeyState is set while Alt is held, so each 100 ms tick posts VK_MENU
    // again for as long as it stays down.
    if (active_ && GetAsyncKeyState(VK_MENU) < 0)
        PostMessageW(page_, kKeyPressed, VK_MENU, 0);
}

std::wstring MainKeyCapture::keyName(int virtualKey) {
    const UINT scanCode = MapVirtualKeyW(static_cast<UINT>(virtualKey), MAPVK_VK_TO_VSC);
    wchar_t name[256] = {};
    const int length = GetKeyNameTextW(static_cast<LONG>(keyNameParam(virtualKey, scanCode)), name,
                                       static_cast<int>(std::size(name)));
    // A failed GetKeyNameTextW returns 0, which gives an empty name and leaves the choice to
    // mainKeyName.
    return mainKeyName(virtualKey, std::wstring(name, length > 0 ? length : 0));
}

} // namespace kelvo
