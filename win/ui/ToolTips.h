#pragma once
// The hints of a window's controls: one tooltip window per owner, a hint per
// control, changed or removed at any time. Long texts wrap instead of running
// off the screen.
#include <windows.h>

#include <string>

namespace kelvo::ui {

class ToolTips {
  public:
    ToolTips() = default;
    ToolTips(const ToolTips&) = delete;
    ToolTips& operator=(const ToolTips&) = delete;

    // Makes the tooltip window for the controls of `owner`; it goes with the
    // owner. False when it could not be made (hints are then not shown).
    bool attach(HWND owner);
    // The hint of `control`; an empty text removes it.
    void set(HWND control, const std::wstring& text);
    // How long a hint stays once shown.
    void setShowTime(int milliseconds);

  private:
    bool has(HWND control) const;

    HWND owner_ = nullptr;
    HWND tip_ = nullptr;
};

} // namespace kelvo::ui
