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

    // The dialog's controls are not built yet, so a new face has nothing to reach.
    void ApplyFontName(const std::wstring& /*face*/) {}
    // The schedule of one item, edited modally. The dialog's pages are not
    // built yet, so there is nothing to show.
    void ShowSchedule(int /*launcherNo*/, int /*item*/) {}
};

} // namespace kelvo
