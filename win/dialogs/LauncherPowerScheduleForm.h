#pragma once
// The power schedule dialog; its size is kept between runs. The services it
// sets (wake timer, CPU sampling) live apart, in PowerScheduleService.
#include "win/ui/Form.h"

namespace kelvo {

class TLauncherPowerScheduleForm : public ui::HiddenForm {
  public:
    explicit TLauncherPowerScheduleForm(ui::FormSet& forms)
        : HiddenForm(forms, {L"TLauncherPowerScheduleForm", L"PowerScheduleForm", 390, 320}) {}
};

} // namespace kelvo
