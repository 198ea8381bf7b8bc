#pragma once
// The hint window that shows an item's comment, schedule and last launch.
#include "win/ui/Form.h"

namespace kelvo {

class THintForm : public ui::HiddenForm {
  public:
    explicit THintForm(ui::FormSet& forms) : HiddenForm(forms, {L"THintForm"}) {}
};

} // namespace kelvo
