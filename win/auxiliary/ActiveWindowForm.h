#pragma once
// The small button strip on the title bar of the active window.
#include "win/ui/Form.h"

namespace kelvo {

class TActiveWindowForm : public ui::HiddenForm {
  public:
    explicit TActiveWindowForm(ui::FormSet& forms) : HiddenForm(forms, {L"TActiveWindowForm"}) {}
};

} // namespace kelvo
