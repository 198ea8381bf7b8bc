#pragma once
// The power schedule dialog; its size is kept between runs. The services it
// sets (wake timer, CPU sampling) live apart, in PowerScheduleService.
#include "win/ui/Form.h"

#include <string>

namespace kelvo {

class TLauncherPowerScheduleForm : public ui::HiddenForm {
  public:
    explicit TLauncherPowerScheduleForm(ui::FormSet& forms)
        : HiddenForm(forms, {L"TLauncherPowerScheduleForm", L"PowerScheduleForm", 390, 320}) {}

    // Shown modally over `owner`; `fromPowerCommand` when a sleep entry of the
    // tray menu was chosen with Shift held, so the dialog offers to set the
    // operation the user is about to run.
    void ShowSchedule(HWND /*owner*/, bool /*fromPowerCommand*/) {}
    void ApplyFontName(const std::wstring& /*face*/) {}
};

} // namespace kelvo
