#pragma once
// The settings dialog's page "全般": the folder for moved files, the edges
// and the key that call the launchers, the home position, the motions and
// time-outs, the desktop clearing, the active-window button.
#include "portable/storage/SetteiValues.h"
#include "win/dialogs/MainKeyCapture.h"
#include "win/dialogs/SetteiPageParts.h"
#include "win/ui/Dialog.h"
#include "win/ui/DialogTemplate.h"
#include "win/ui/ToolTips.h"

#include <string>
#include <vector>

namespace kelvo {

class SetteiConfigPage : public ui::Dialog {
  public:
    explicit SetteiConfigPage(const SetteiPageParts& parts);

    // The controls show `values`; the application list shows `activeWindowApps`.
    void show(const SetteiValues& values, const std::vector<std::wstring>& activeWindowApps);
    // The page's values into `values` (the rest left as they are). The button
    // shift typed in full-width digits is shown back in half-width ones.
    void read(SetteiValues& values) const;

    bool CapturingMainKey() const { return capture_.active(); }
    // Ends a capture going on; the fields keep the key taken so far.
    void EndMainKeyCapture();

    // The tray menu changed an option this page shows as well.
    void SetAfterRunHide(bool checked);
    void SetAfterShowHide(bool checked);
    void SetPositionChoice(int mode);
    // The registration page chose a new desktop destination.
    void ShowDesktopDestination(const std::wstring& folder);

  private:
    void onInitDialog() override;
    void routeControls();
    void fillCombos();
    void userChanged() const;

    void chooseDestination();
    void showDestination(const std::wstring& folder);
    void showDesktopLabel();
    void fillApplicationList(const std::vector<std::wstring>& apps);
    void applyApplicationEnabling();
    void appModeClicked();

    void toggleMainKeyCapture();
    void beginMainKeyCapture();
    void leaveMainKeyCapture();
    void mainKeyPressed(int virtualKey);

    bool checked(int id) const;
    void setChecked(int id, bool on) const;
    std::wstring text(int id) const;
    void setText(int id, const std::wstring& value) const;
    int comboIndex(int id) const;
    void setComboIndex(int id, int index) const;
    int radioIndex(int firstId, int count) const;
    void setRadioIndex(int firstId, int count, int index) const;
    std::wstring shortened(int id, const std::wstring& path, int margin = 0) const;

    SetteiPageParts parts_;
    ui::DialogTemplate template_;
    ui::ToolTips hints_;
    MainKeyCapture capture_;
    std::wstring destination_;        // the working destination of moved files
    std::wstring desktopDestination_; // empty: the working destination is used
    // Set while the page fills its controls, whose notifications are then no
    // change of the user's.
    mutable bool filling_ = false;
    bool handlingKey_ = false;
};

} // namespace kelvo
