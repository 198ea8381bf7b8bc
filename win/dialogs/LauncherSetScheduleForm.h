#pragma once
// The schedule dialog: the start and end schedules of the items selected in
// one launcher's list, three of each on tab pages, edited together. It shows
// the first item's schedule and, on OK, writes what it shows into every
// selected item's record, computes their next times and saves them.
//
// A dialog built in code (the six pages are alike), living from FormCreate to
// the end of the program and shown modally from the item menu; its size is
// kept between runs.
#include "portable/storage/ItemModel.h"
#include "win/dialogs/ScheduleTabPage.h"
#include "win/platform/Handles.h"
#include "win/ui/Dialog.h"
#include "win/ui/DialogTemplate.h"
#include "win/ui/FormSet.h"
#include "win/ui/TabPages.h"

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

namespace kelvo {

class LauncherHost;
class PowerScheduleService;
class ScheduleService;
class TButtonForm;
struct ProgramState;

struct ScheduleFormParts {
    ui::FormSet& forms;
    ProgramState& state;
    ScheduleService& schedules;
    PowerScheduleService& power;
    // Pausing the main cycle, the launchers' topmost state, the main window.
    LauncherHost& host;
};

class TLauncherSetScheduleForm : private ui::Dialog {
  public:
    explicit TLauncherSetScheduleForm(const ScheduleFormParts& parts);
    ~TLauncherSetScheduleForm() override;
    TLauncherSetScheduleForm(const TLauncherSetScheduleForm&) = delete;
    TLauncherSetScheduleForm& operator=(const TLauncherSetScheduleForm&) = delete;

    // Makes the hidden dialog at its kept size, applies the item font and
    // reports it ready. `dataDir` holds Settei0.ini.
    bool FormCreate(const std::wstring& dataDir, const std::wstring& itemFontName);
    // The item font face, applied to every control; sizes and weights stay.
    void ApplyFontName(const std::wstring& face);
    // The schedules of the rows selected in `launcher`'s list, edited modally.
    void ShowSchedule(int launcherNo, TButtonForm& launcher);

    HWND hwnd() const { return Dialog::hwnd(); }
    bool visible() const { return Dialog::visible(); }

  private:
    // What the dialog edits, captured before it is shown: the items are
    // looked up again by their keys when they are written.
    struct Target {
        int launcherNo = 0;
        TButtonForm* launcher = nullptr;
        std::vector<ItemKey> items; // in row order; the first is the model item
    };

    void onInitDialog() override;
    void routeMessages();
    void addPages();
    ScheduleTabPage& page(ScheduleSide side, int k);
    ui::TabPages& tabs(ScheduleSide side) {
        return side == ScheduleSide::Start ? startTabs_ : endTabs_;
    }

    bool captureTarget(int launcherNo, TButtonForm& launcher);
    void fillFromModelItem();
    void showNames();
    bool endPanelWanted() const;
    void applyEnabling();
    void edited();

    ScheduleFormControls readControls() const;
    void showControls(const ScheduleFormControls& form);
    // OK: false (and the dialog stays) when a check failed.
    bool BtnOKClick();
    void BtnCancelClick();
    // Any way of closing but the two buttons: asks about unsaved edits.
    void closeRequest();
    void showFailure(const ScheduleFormFailure& failure);
    void writeRecords(const CheckedScheduleForm& values);
    void afterClose();

    void layOut(bool endPanelShown);
    void makeFonts();
    void applyFonts();
    LRESULT colourUseBox(WPARAM dc, LPARAM control);

    ScheduleFormParts parts_;
    ui::FormSet::Slot slot_;
    ui::DialogTemplate template_;
    ui::TabPages startTabs_;
    ui::TabPages endTabs_;
    std::vector<std::unique_ptr<ScheduleTabPage>> pages_; // start 1..3, end 1..3
    Target target_;
    SIZE keptSize_{560, 665};
    bool endPanelShown_ = true;
    bool changed_ = false;
    bool tracking_ = false;
    std::wstring face_;
    win::UniqueFont font_;
    win::UniqueFont boldFont_;
};

} // namespace kelvo
