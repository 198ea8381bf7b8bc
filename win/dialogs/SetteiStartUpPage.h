#pragma once
// The settings dialog's page "スタートアッププログラムの起動順設定": the
// shortcuts of the Startup folders beside the ones the launcher starts itself
// after logon, in order and with delays. Every change is saved at once.
#include "portable/startup/StartupProgramList.h"
#include "win/dialogs/SetteiPageParts.h"
#include "win/ui/Dialog.h"
#include "win/ui/DialogTemplate.h"
#include "win/ui/ToolTips.h"

#include <string>
#include <vector>

namespace kelvo {

// The page's controls.
inline constexpr int kUnsetAppsLabelId = 3100;
inline constexpr int kListBoxUnSetAppsId = 3101;
inline constexpr int kSetAppsLabelId = 3102;
inline constexpr int kListBoxSetAppsId = 3103;
inline constexpr int kBtnSetStartRankId = 3104;
inline constexpr int kBtnUndoStartRankId = 3105;
inline constexpr int kIntervalLabelId = 3106;
inline constexpr int kLabeledEditIntervalId = 3107;
inline constexpr int kIntervalUnitId = 3108;
inline constexpr int kBtnIntervalId = 3109;

class SetteiStartUpPage : public ui::Dialog {
  public:
    explicit SetteiStartUpPage(const SetteiPageParts& parts);

    // The page was selected: both lists are built anew.
    void Activate();

  protected:
    void onInitDialog() override;

  private:
    void RouteMessages();
    // Building the lists.
    void BuildUnsetList();
    void FillSetList();
    void UpdateSetListHint();
    // Enabling.
    void ListBoxUnSetAppsClick();
    void ListBoxSetAppsClick();
    void LabeledEditIntervalChange();
    void DisableSetListCommands();
    // The commands.
    void BtnSetStartRankClick();
    void BtnUndoStartRankClick();
    void BtnIntervalClick();
    // The list as the program holds it, and saving it.
    StartupEntries CurrentEntries() const;
    void Store(const StartupEntries& entries, int oldCount);
    void ShowMessage(const std::wstring& text);

    // Reordering the set list by drag (its subclass procedure).
    static LRESULT CALLBACK setListSubclass(HWND list, UINT msg, WPARAM wParam, LPARAM lParam,
                                            UINT_PTR id, DWORD_PTR self);
    bool SetListMouse(UINT msg, WPARAM wParam, LPARAM lParam);
    void ListBoxSetAppsDragOver(POINT at);
    void ListBoxSetAppsDragDrop(int from, POINT at);
    void EndDrag();
    int RowAt(POINT at) const; // -1 below the last row or outside
    void InvertMarker(int row);

    HWND unsetList() const { return item(kListBoxUnSetAppsId); }
    HWND setList() const { return item(kListBoxSetAppsId); }

    SetteiPageParts parts_;
    ui::DialogTemplate template_;
    ui::ToolTips hints_;
    // The full paths of the rows of the unset list, row by row.
    std::vector<std::wstring> unsetPaths_;

    bool pressed_ = false; // the left button went down on the set list
    POINT pressPoint_{};
    bool dragging_ = false;
    int dragRow_ = -1;   // the row dragged
    int markerRow_ = -1; // the row the marker is drawn at; -1 none
};

} // namespace kelvo
