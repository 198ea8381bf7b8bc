#pragma once
// Sizes of the program's windows are designed at 96 dpi and scaled in one
// place. Today every window follows the system's dpi; a window asks through
// dpiOf, so moving to per-monitor dpi later changes only that function.
#include <windows.h>

namespace kelvo::ui {

inline constexpr int kDesignDpi = 96;

// The dpi a window is drawn at: the window's own where the system tells it
// (Windows 10 and later), otherwise the screen's.
int dpiOf(HWND window);

class DpiScale {
  public:
    explicit DpiScale(int dpi = kDesignDpi) : dpi_(dpi > 0 ? dpi : kDesignDpi) {}
    static DpiScale of(HWND window) { return DpiScale(dpiOf(window)); }
    int dpi() const { return dpi_; }
    // A length designed at 96 dpi, in pixels at this dpi.
    int px(int designPixels) const { return MulDiv(designPixels, dpi_, kDesignDpi); }
    // The pixel height of a font of `points` points at this dpi.
    int fontPixels(int points) const { return MulDiv(points, dpi_, 72); }

  private:
    int dpi_;
};

} // namespace kelvo::ui
