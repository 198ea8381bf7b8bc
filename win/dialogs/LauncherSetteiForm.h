#pragma once
// The settings dialog; its size is kept between runs.
#include "win/ui/Form.h"

namespace kelvo {

class TLauncherSetteiForm : public ui::HiddenForm {
  public:
    explicit TLauncherSetteiForm(ui::FormSet& forms)
        : HiddenForm(forms, {L"TLauncherSetteiForm", L"SetteiForm", 865, 630}) {}
};

} // namespace kelvo
