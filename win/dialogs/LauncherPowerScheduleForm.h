#pragma once
// The power schedule dialog. From the tray menu it sets one power operation
// (after a delay or at a time of day, on a quiet machine, after asking); from
// a sleep command with Shift held it sets the wake-up after the sleep and what
// starts then. One page is shown at a time, in a tab control.
//
// A dialog of the templates in LauncherPowerScheduleForm.rc, living from
// FormCreate to the end of the program, shown modally and hidden when closed,
// so the fields keep what the user last typed. What it sets lives in the
// PowerScheduleService: the pending operation, the wake-up, the resume start.
#include "portable/menus/PowerSchedule.h"
#include "portable/model/ProgramState.h"
#include "win/platform/FileDropTarget.h"
#include "win/platform/Handles.h"
#include "win/ui/Dialog.h"
#include "win/ui/Fonts.h"
#include "win/ui/FormSet.h"

#include <windows.h>

#include <commctrl.h>

#include <functional>
#include <memory>
#include <string>

namespace kelvo {

class PowerScheduleService;
class ScheduleService;

struct PowerScheduleFormArgs {
    HWND owner = nullptr;
    ProgramState* state = nullptr;
    PowerScheduleService* power = nullptr;
    ScheduleService* schedules = nullptr;
    // Before every message box: the launchers must not hide it.
    std::function<void()> makeLaunchersNotTopmost{};
};

// One page: a child dialog painted in its own colour.
class PowerSchedulePage : public ui::Dialog {
  public:
    PowerSchedulePage(int templateId, COLORREF colour);
    ui::MessageRouter& messages() { return routes(); }

  private:
    LRESULT controlColour(WPARAM dc, LPARAM control);
    COLORREF colour_;
    win::UniqueBrush brush_;
};

class TLauncherPowerScheduleForm : private ui::Dialog {
  public:
    explicit TLauncherPowerScheduleForm(ui::FormSet& forms);
    ~TLauncherPowerScheduleForm() override;
    TLauncherPowerScheduleForm(const TLauncherPowerScheduleForm&) = delete;
    TLauncherPowerScheduleForm& operator=(const TLauncherPowerScheduleForm&) = delete;

    bool FormCreate(const PowerScheduleFormArgs& args);
    // Shown modally over `owner`; `fromPowerCommand` when a sleep entry of the
    // tray menu was chosen with Shift held: the wake-up page is shown then.
    void ShowSchedule(HWND owner, bool fromPowerCommand);
    // The item font face, applied to every control; sizes stay.
    void ApplyFontName(const std::wstring& face);

    bool ready() const;
    bool visible() const { return Dialog::visible(); }
    HWND hwnd() const { return Dialog::hwnd(); }

  private:
    // What the dialog does when the user acts on it.
    void FormShow();
    void BtnOKClick();
    void BtnCancelClick();
    void FormCloseQuery();
    void BtnRedumeAppClick();
    void CheckBoxUseRedumeAppClick();
    void LERedumeAppNameChange();
    void ResumeAppDropped(const std::wstring& nameOrAddress);

    void onInitDialog() override;
    void routeMessages();
    void routePageMessages();
    void prepareFields();
    void createPages();
    void showPage(bool wakePage);
    void layOut();
    void applySavedSize();

    void openPowerPage();
    void openWakePage();
    bool acceptPower();
    bool acceptWake();
    void withdrawPowerSchedule();
    void refuse(const std::wstring& message, int focusId);
    void showMessage(const std::wstring& message);
    void changed();
    void enableResumeApp();
    TOOLINFOW appNameTool() const;
    void updateAppNameHint();

    PowerPageInput powerPageInput() const;
    WakePageInput wakePageInput() const;
    int selectedOperation() const;
    void selectOperation(int operation);
    bool checked(int id) const;
    void setChecked(int id, bool on);
    std::wstring fieldText(int id) const;
    void setFieldText(int id, const std::wstring& text);
    void setTimeFields(int firstId, const TimeFields& fields);
    TimeFields timeFields(int firstId) const;
    HWND control(int id) const;

    ui::FormSet& forms_;
    ui::FormSet::Slot slot_;
    PowerScheduleFormArgs args_{};
    std::wstring dataDir_;
    PowerSchedulePage powerPage_;
    PowerSchedulePage wakePage_;
    std::unique_ptr<win::FileDropTarget> dropTarget_;
    ui::FaceFonts faceFonts_; // the controls in the item font's face
    HWND hint_ = nullptr;     // the tooltip of the wake-up time group
    SIZE minimumSize_{};      // the template's size in pixels
    bool wakeSettingsMode_ = false;
    bool changed_ = false;
    bool tracking_ = false;
};

} // namespace kelvo
