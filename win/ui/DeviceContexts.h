#pragma once
// Holders for the device contexts a window draws with, so that every path
// through a paint handler gives them back, and in the right order: objects
// selected into a context are put back before the context itself goes.
#include "win/platform/Handles.h"

namespace kelvo::ui {

// BeginPaint … EndPaint for the length of a WM_PAINT handler. Declare the
// selections that use it after it, so they end first.
class PaintDC {
  public:
    explicit PaintDC(HWND window) : window_(window), dc_(BeginPaint(window, &paint_)) {}
    ~PaintDC() { EndPaint(window_, &paint_); }
    PaintDC(const PaintDC&) = delete;
    PaintDC& operator=(const PaintDC&) = delete;
    HDC get() const { return dc_; }
    const RECT& dirty() const { return paint_.rcPaint; }

  private:
    HWND window_;
    PAINTSTRUCT paint_{};
    HDC dc_;
};

// A memory context compatible with another, for drawing off screen.
class MemoryDC {
  public:
    explicit MemoryDC(HDC compatibleWith) : dc_(CreateCompatibleDC(compatibleWith)) {}
    HDC get() const { return dc_.get(); }
    explicit operator bool() const { return static_cast<bool>(dc_); }

  private:
    win::UniqueDC dc_;
};

} // namespace kelvo::ui
