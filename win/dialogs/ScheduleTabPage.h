#pragma once
// One tab of the schedule dialog: schedule k of the start or the end side, a
// child dialog the tab control shows. It copies texts and checks between its
// controls and the portable model of the tab, applies the tab's enable rules
// and reports every edit to the dialog that holds it.
#include "portable/schedule/ScheduleForm.h"
#include "win/ui/Dialog.h"
#include "win/ui/DialogTemplate.h"

#include <functional>

namespace kelvo {

class ScheduleTabPage : public ui::Dialog {
  public:
    // `edited` runs on every change the user makes; `modeOrExceptClicked`
    // when a mode button or the 除く box is clicked.
    struct Events {
        std::function<void()> edited{};
        std::function<void()> modeOrExceptClicked{};
    };
    ScheduleTabPage(ScheduleSide side, int k, Events events);

    ScheduleSide side() const { return side_; }
    int number() const { return k_; }

    void fill(const ScheduleTabControls& tab);
    ScheduleTabControls read() const;
    // The enable rules for the mode and 除く the controls show; the 除く box
    // itself is off for 1日だけ, which has no exceptions, also on opening.
    void applyEnabling();
    // Keyboard focus on the control that holds `field`.
    void focus(ScheduleField field);

    // The control ids of this page: its base plus an offset.
    static int controlId(ScheduleSide side, int k, int offset);

  private:
    int id(int offset) const { return controlId(side_, k_, offset); }
    HWND control(int offset) const { return item(id(offset)); }
    int checkedMode() const;
    bool checked(int offset) const;
    void setChecked(int offset, bool on);
    std::wstring text(int offset) const;
    void setText(int offset, const std::wstring& value);
    void enable(int offset, bool on);

    void onInitDialog() override;
    INT_PTR handleMessage(UINT msg, WPARAM wParam, LPARAM lParam) override;

    ScheduleSide side_;
    int k_;
    Events events_;
    ui::DialogTemplate template_;
};

} // namespace kelvo
