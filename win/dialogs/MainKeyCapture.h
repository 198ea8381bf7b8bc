#pragma once
// Taking the next key pressed as the main key. While it runs, every keyboard
// message of the program's loops is taken from the windows (Tab and Escape
// are keys to capture, not moves of the focus or a cancel); a key going down
// is handed on to the page, posted, so that whatever the page does for it
// (a message box) runs from its own procedure and not inside the loop that
// happened to read the key. Alt, which the system keeps to itself now and
// then, is also polled while the capture runs.
#include <windows.h>

#include <string>

namespace kelvo {

class MainKeyCapture {
  public:
    // Posted to the page for each key that went down: wParam the virtual key.
    static constexpr UINT kKeyPressed = WM_APP + 0x31;
    // The page's timer that polls Alt; the page routes it to pollAlt().
    static constexpr UINT_PTR kAltTimer = 0x31;
    static constexpr UINT kAltPollMs = 100;

    MainKeyCapture() = default;
    ~MainKeyCapture() { end(); }
    MainKeyCapture(const MainKeyCapture&) = delete;
    MainKeyCapture& operator=(const MainKeyCapture&) = delete;

    // Starts taking keys for `page`, which gets kKeyPressed and kAltTimer.
    void begin(HWND page);
    void end();
    bool active() const { return active_; }

    // Posts Alt as a pressed key while it is held.
    void pollAlt() const;

    // The name the keyboard layout gives the key, or the program's own name
    // for it when the layout has none.
    static std::wstring keyName(int virtualKey);

  private:
    bool take(const MSG& msg) const;

    HWND page_ = nullptr;
    bool active_ = false;
};

} // namespace kelvo
