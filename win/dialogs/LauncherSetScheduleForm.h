#pragma once
// The schedule dialog; its size is kept between runs. The records it edits
// live apart, in ScheduleService.
#include "win/ui/Form.h"

#include <string>

namespace kelvo {

class TLauncherSetScheduleForm : public ui::HiddenForm {
  public:
    explicit TLauncherSetScheduleForm(ui::FormSet& forms)
        : HiddenForm(forms, {L"TLauncherSetScheduleForm", L"ScheduleForm", 560, 665}) {}

    void ApplyFontName(const std::wstring& /*face*/) {}
};

} // namespace kelvo
