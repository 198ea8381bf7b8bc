/*
 * Finds a window's dpi through GetDpiForWindow when user32 exports it, otherwise from the screen's
 * LOGPIXELSY, with 96 as the last resort.
 */
#include "win/ui/Dpi.h"

#include "win/platform/Handles.h"

namespace kelvo::ui {

int dpiOf(HWND window) {
    using GetDpiForWindowFn = UINT(WINAPI*)(HWND);
    // The function is looked up once at run time, so the program still loads on systems that lack
    // it.
    static const auto getDpiForWindow = reinterpret_cast<GetDpiForWindowFn>(reinterpret_cast<void*>(
        GetProcAddress(GetModuleHandleW(L"user32.dll"), "GetDpiForWindow")));
    if (window && getDpiForWindow)
        if (const UINT dpi = getDpiForWindow(window); dpi != 0)
            return static_cast<int>(dpi);
    win::WindowDC screen(nullptr);
    const int dpi = GetDeviceCaps(screen.get(), LOGPIXELSY);
    return dpi > 0 ? dpi : kDesignDpi;
}

} // namespace kelvo::ui
