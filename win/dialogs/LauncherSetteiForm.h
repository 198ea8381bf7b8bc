#pragma once
// The settings dialog "ケルボランチャーの設定": four pages on tabs (the
// launchers' names and colours, the general options, bulk registration, the
// startup programs), OK saving what pages 0 and 1 show to Settei0.ini and
// applying it to the running program, Cancel taking back the previews.
//
// A dialog built in code, made hidden at start and kept until the end; shown
// modally from the tray; its size is kept between runs. While hidden its
// controls still answer the tray's toggles, and the start-up work runs the
// registration page's commands.
#include "portable/storage/SetteiValues.h"
#include "win/dialogs/SetteiPageParts.h"
#include "win/ui/Dialog.h"
#include "win/ui/DialogTemplate.h"
#include "win/ui/FormSet.h"
#include "win/ui/Fonts.h"
#include "win/ui/TabPages.h"
#include "win/ui/ToolTips.h"

#include <windows.h>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kelvo {

class PowerScheduleService;
class SetteiColorPage;
class SetteiConfigPage;
class SetteiStartMenuPage;
class SetteiStartUpPage;

// What OK changed beyond the values now in the program's settings.
struct SavedSettingsChange {
    // Launchers whose sort choice was clicked: only they are sorted again.
    std::array<bool, kLauncherCount + 1> sortChanged{};
    bool fontFaceChanged = false;
};

struct SetteiFormParts {
    ui::FormSet& forms;
    ProgramState& state;
    LauncherHost& host;
    std::array<TButtonForm*, kLauncherCount + 1> launchers{};
    PowerScheduleService* power = nullptr;
    // What only the main window can do.
    std::function<void()> showVersion{};
    std::function<void()> showHelp{};
    // The saved settings applied to the launchers, menus and other dialogs.
    std::function<void(const SavedSettingsChange&)> applySaved{};
    std::function<bool()> programRegisteredAtStartup{};
    std::function<bool()> registerProgramAtStartup{};
};

class TLauncherSetteiForm : private ui::Dialog {
  public:
    explicit TLauncherSetteiForm(const SetteiFormParts& parts);
    ~TLauncherSetteiForm() override;
    TLauncherSetteiForm(const TLauncherSetteiForm&) = delete;
    TLauncherSetteiForm& operator=(const TLauncherSetteiForm&) = delete;

    // Makes the hidden dialog at its kept size and reports it ready.
    bool FormCreate(const std::wstring& dataDir);

    HWND hwnd() const { return Dialog::hwnd(); }
    bool visible() const { return Dialog::visible(); }

    // Changes made in the dialog and not saved with its OK yet.
    bool HasUnsavedChanges() const { return changed_; }
    void ClearUnsavedChanges() { changed_ = false; }
    // Its OK command: saves what the dialog holds; false when it refused.
    bool SaveChanges() { return BtnOKClick(); }
    // A new main key is being captured on the general page.
    bool CapturingMainKey() const;
    void EndMainKeyCapture();

    // Shown modally over `owner`.
    void ShowSettings(HWND owner);

    // The registration page's commands the start-up work runs.
    void RunDesktopClearing(int toNo, const std::wstring& folder);
    void RegisterSpecialFolders(int launcherNo, const std::vector<int>& entries);

    // The tray menu changed an option the dialog shows as well.
    void SetAfterRunHide(bool checked);
    void SetAfterShowHide(bool checked);
    void SetPositionChoice(int mode);
    void SetSortChoice(int launcherNo, int mode);

  private:
    void onInitDialog() override;
    void routeMessages();
    SetteiPageParts pageParts();
    void addPages();
    void buildMenu();
    void layOut();

    void FormShow();
    SetteiValues gatherValues() const;
    // OK: false (and the dialog stays) when a check or the save failed.
    bool BtnOKClick();
    bool refused(const SetteiValues& values);
    void BtnCancelClick();
    void FormCloseQuery();
    void afterClose();
    void tell(const std::wstring& message);

    SetteiFormParts parts_;
    ui::FormSet::Slot slot_;
    ui::DialogTemplate template_;
    ui::TabPages tabs_;
    ui::ToolTips hints_;
    ui::FaceFonts faceFonts_; // the controls in the item font's face
    std::unique_ptr<SetteiColorPage> colorPage_;
    std::unique_ptr<SetteiConfigPage> configPage_;
    std::unique_ptr<SetteiStartMenuPage> startMenuPage_;
    std::unique_ptr<SetteiStartUpPage> startUpPage_;
    HMENU menu_ = nullptr;
    std::wstring dataDir_;
    SIZE keptSize_{865, 630};
    SetteiValues shown_; // as loaded when the dialog was last shown
    bool changed_ = false;
    int busy_ = 0;
};

} // namespace kelvo
