#pragma once
// A launcher window. The five launchers share this class; each instance is
// parameterised by its launcher number and registered under "TButtonForm<N>".
// The launcher's items, place and flags live in its LauncherModel in the
// program state; the window owns only what it draws with. Whatever concerns
// other windows goes through its LauncherHost.
#include "portable/cycle/MainCycle.h"
#include "portable/launching/AppClosing.h"
#include "portable/launching/BulkRegistration.h"
#include "portable/launching/IconMenuRules.h"
#include "portable/launching/ItemMenuRules.h"
#include "portable/launching/LaunchPlanning.h"
#include "portable/launching/ItemOrder.h"
#include "portable/layout/LauncherPlacement.h"
#include "portable/layout/LauncherPosition.h"
#include "portable/layout/RowColors.h"
#include "portable/model/ProgramState.h"
#include "portable/storage/ItemFile.h"
#include "portable/storage/ItemTransfer.h"
#include "win/launchers/ItemListBox.h"
#include "win/launchers/LauncherHost.h"
#include "win/launchers/RunningStrip.h"
#include "win/platform/FileDropTarget.h"
#include "win/platform/Handles.h"
#include "win/ui/Dpi.h"
#include "win/ui/Form.h"
#include "win/ui/ImageControl.h"
#include "win/ui/LabelControl.h"
#include "win/ui/PopupMenu.h"

#include <windows.h>

#include <shellapi.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kelvo {

struct LauncherWindowArgs {
    int launcherNo = 1;
    ProgramState* state = nullptr;
    ui::FormSet* forms = nullptr;
    LauncherHost* host = nullptr;
};

class TButtonForm : public ui::Form {
  public:
    explicit TButtonForm(const LauncherWindowArgs& args);
    bool FormCreate();

    const int LauncherNo;

    // --- What the main window asks of a launcher ---------------------------
    // What the main cycle needs to know of this launcher at a tick.
    LauncherView View() const;
    // The window and its controls as placement arithmetic sees them, and back.
    LauncherFrame CaptureFrame() const;
    void ApplyFrame(const LauncherFrame& frame);
    void LayOut();
    // The launcher's position to its item file: its home, unless it is away.
    void WritePosition();
    // Window position and list height to the item file, at program end.
    void SavePosition();
    // A launcher the user moved away goes back to its home position.
    void ReturnHome();
    // Runs the first-show work of a launcher window that is shown again.
    void FirstShow();

    void OpenList();
    void HideList();
    // One step of the unrolling list; true when the list reached its height.
    bool GrowListStep();
    // An idle list goes away: deselected, hidden, the one-click icon back on the button.
    void CloseIdleList();
    bool ListVisible() const { return ListBox1.visible(); }
    RECT ListBounds() const { return ListBox1.bounds(); }
    bool RowSelected() const { return ListBox1.selectedCount() > 0; }
    int SelectedCount() const { return ListBox1.selectedCount(); }
    void DeselectAll() { ListBox1.deselectAll(); }
    int CaretRow() const { return ListBox1.caret(); }
    std::vector<std::wstring> RowTexts() const { return ListBox1.rowTexts(); }
    // Opens the box over the list that edits the current row's name or comment.
    void StartInlineEdit(const std::wstring& field);

    // --- What the item menu does to this launcher (ItemEditing.cpp) --------
    // The caption of the launcher's name.
    std::wstring LauncherName() const;
    std::vector<int> SelectedRows() const { return ListBox1.selectedRows(); }
    // The facts of the selected rows the item menu's entries depend on.
    ItemMenuFacts ItemMenuFactsFor(bool runningOrShift) const;
    // The item shown at the current row; nullptr when there is none.
    const TItemData* CurrentItem() const;
    std::vector<LeavingItem> SelectedItemsLeaving() const;
    // Items moved in from another launcher: appended, written, re-sorted
    // unless sorted by hand. Returns their new indices.
    std::vector<int> ReceiveItems(const std::vector<LeavingItem>& items);
    // Removes the selected items; returns the mapping old → new item index
    // (−1 = removed), empty when nothing was selected.
    std::vector<int> RemoveSelectedItems();
    std::vector<int> RemoveItemsAtRows(const std::vector<int>& rows);
    // After items left or arrived: rows laid out anew, the position written.
    void RelayoutAfterEdit();
    // The icon and name of the current row over the button, while a question
    // about it is open.
    void ShowCurrentRowIcon() { ShowRowIcon(ListBox1.caret()); }
    void ShowListAfterEdit();
    // The list put away after a command: deselected, hidden.
    void CloseListAfterCommand();
    // Every selected item's one-click mark, in memory and in the item file.
    void SetSelectedOneClick(bool oneClick);
    void SetCurrentMinimizeStart(bool minimizeStart);
    // The item at `row` follows a window the user brought forward, as if it
    // had been started from here.
    // False when the item or the window has gone meanwhile.
    bool AttachWindow(ItemKey item, HWND window, DWORD processId, const std::wstring& exePath);
    // Starts every file of the current folder item, in the order the folder
    // view shows them. The folder view is not built yet, so nothing starts.
    void StartAllFolderFiles() {}
    // Registering files dropped on the window (DropRegistration.cpp).
    void AcceptDroppedFiles();
    void FilesDropped(HDROP drop);
    void RegisterQueuedDrops();
    void RegisterDroppedFiles(const std::vector<std::wstring>& paths, bool ctrl);
    // Many items registered at once (BulkAppend.cpp): appended in this order
    // and written in one save, the list re-sorted when sorted by name and
    // laid out anew. Paths registered already are left out; returns how many
    // were appended.
    int AppendItems(const std::vector<NamedPath>& entries);
    // The list after items were registered: shown, unrolling when that option
    // is on, nothing selected, the current time its last activity.
    void ShowRegisteredList();
    // The rows that show these items now (items gone meanwhile are left out).
    std::vector<int> RowsOfItems(const std::vector<int>& itemIndices) const;

    // The pictures and labels over the button.
    bool ButtonVisible() const { return ImgButton.visible(); }
    RECT ButtonScreenRect() const;
    void ShowButton() { ImgButton.setVisible(true); }
    void ShowName();
    void ShowLabel() { Label1.setVisible(true); }
    void ShowNameImage() { ImgBtnName.setVisible(true); }
    void HideButtonAndName();
    void ShowBubble(bool shown) { ImgAwa.setVisible(shown); }
    void PlaceBubble(const Box& bubble);
    void HideIconName() { LblIconName.setVisible(false); }
    // The first one-click item's icon on the button (hidden when there is none).
    void ShowOneClickIcon();
    bool IconVisible() const { return ImgIcon.visible(); }
    bool IconHoldsPicture() const { return ImgIcon.hasPicture(); }
    void ShowIconImage() { ImgIcon.setVisible(true); }
    // Another launcher opened its list: this one hides its own and steps back.
    void StepBack();

    // --- For the tray menu (LauncherCommands.cpp) --------------------------
    // The text of the name label, as the user reads it under the button.
    std::wstring NameCaption() const;
    // Sorts the list by the launcher's sort mode and writes the order; a
    // launcher sorted by hand keeps its order.
    void SortItems();
    // Removes the items shown at the rows from the list and the item file and
    // lays the launcher out anew; returns old item index -> new item index
    // (-1 removed), for whatever else is kept by index.
    std::vector<int> RemoveRows(const std::vector<int>& rows);
    // The name and the list take the font now in the settings.
    void ApplyFont();
    // Name, colours, opacity, outline and list font read again from the saved
    // settings, the launcher laid out anew (the settings dialog's OK).
    void ReloadLook();
    // An opacity shown while the settings dialog's slider moves; RestoreAlpha
    // goes back to the stored one.
    void PreviewAlpha(int alpha);
    void RestoreAlpha() { ApplyLayering(); }
    // The list's colours as drawn now.
    ListColors CurrentListColors() const { return ListColor; }

    // --- Launching and following what was launched (ItemLaunching.cpp) ----
    // Starts or brings forward every selected row, in list order.
    void LaunchSelection();
    // Launches exactly these items (those still there), whatever their rows.
    void LaunchItems(const std::vector<ItemKey>& keys);
    // Selects the rows of the items marked for one click and launches them.
    void LaunchOneClickGroup();
    // Re-checks entry `position` of the tracked list after its window vanished:
    // keeps it with a replacement window, or forgets it when the process ended.
    void RefreshTrackedApp(int position);
    // Asks the application of item `item` to close, offers to end it when it
    // does not, and reports what could not be closed; `finished` runs when all
    // is done. The item is looked up again after every wait.
    void CloseTrackedApp(ItemKey item, const std::wstring& name,
                         const std::function<void()>& finished);

    // --- The strip of running applications (StripIcons.cpp) ---------------
    // The strip follows the running list: an icon made for each application
    // followed, in launch order, and dropped when it is no longer followed;
    // laid out beside the button and shown while the list is closed.
    // `moved`: the launcher or its button moved, the strip is placed anew.
    void KeepStripCurrent(bool moved = false);
    bool HasStripIcons() const { return Strip.iconCount() > 0; }
    bool StripVisible() const { return Strip.shown(); }
    RECT StripScreenRect() const { return Strip.screenRect(); }
    // One tick of the growth of the strip icon under the pointer.
    void HoverTick();
    // The small menu of a running item: minimise, bring to the front, close.
    void OpenIconMenu(ItemKey item, POINT at);

  protected:
    LRESULT handleMessage(UINT msg, WPARAM wParam, LPARAM lParam) override;

  private:
    LauncherModel& Model() { return state_.Launcher(LauncherNo); }
    const LauncherModel& Model() const { return state_.Launcher(LauncherNo); }
    LauncherItems& Items() { return Model().Items; }
    const LauncherItems& Items() const { return Model().Items; }
    const std::wstring& DataDir() const { return state_.System.DataDir; }
    int PositionMode() const { return state_.Settings.positionMode; }

    // Creation and loading (LauncherLoading.cpp).
    bool CreateControls();
    void RouteMessages();
    void LoadGlobalSettings();
    void LoadLauncher();
    void LoadNameDisplay();
    void LoadItems();
    void LoadListFont();
    void ApplyProvisionalStacking();
    void ApplyTransparency();
    // The window's transparency colour and alpha, as they stand.
    void ApplyLayering();
    void SetButtonPicture();
    void SetBubblePicture();
    void DrawOutlinedName();
    std::uint32_t ResolvedSetting(const wchar_t* section, int def) const;
    HFONT CreateFontFor(int pixelHeight, bool bold) const;
    int TextWidth(HFONT font, std::wstring_view text) const;

    // Width, layout and placement (LauncherLayout.cpp).
    void SizeListWidth();
    void FitEmptyWindow();
    void AlignControlsAndSavePositions();
    RECT WorkAreaForLayout() const;

    // The list (ItemList.cpp).
    void StartListGrowth();
    bool ListBelowButton() const;
    void ListDrawItem(const DRAWITEMSTRUCT& item);
    HICON ItemIcon(int index);
    void ResetItemIcons();
    void Edit1Enter();
    void RefuseNewName(const std::wstring& message);
    void SortByName(const ItemFile& file);
    void ListKeyUp(WPARAM key);
    void ListMouseEnter();
    void ListMouseLeave();
    void ListRightClick(POINT at);
    void ShowRowIcon(int row);
    void ShowIconName(const std::wstring& name);
    void ShowOneClickName();

    // The button (ButtonMouse.cpp).
    void ControlMouse(const ui::ChildControl& control, const ui::MouseEvent& event,
                      void (TButtonForm::*hoverOpen)());
    void HoverOpen();
    void IconHoverOpen();
    bool RestPointer();
    void DragMove(const ui::ChildControl& control, const ui::MouseEvent& event);
    void RestackAfterDrag(const ui::ChildControl& control);
    void FinishDrag();
    void ButtonMouseUp(const ui::MouseEvent& event, bool onIcon);

    // Launching (ItemLaunching.cpp, TrackedApps.cpp).
    void ListClick(int mouseDownY, int clickY);
    void ListReturn();
    // One selected row; true when it started something.
    bool LaunchRow(int row, int selectedCount);
    void ActivateRunningApp(TItemData& item);
    void RefindWindow(TItemData& item, HWND alreadyTried);
    // Looks for the window of what was just started; true when the item's
    // executable was identified with it and belongs in the item file.
    bool IdentifyWindow(TItemData& item, const IdentifyContext& context, HANDLE process);
    BatchFinish FinishBatch(const BatchFacts& facts);
    void SetRowText(int row, const std::wstring& text) { ListBox1.setRowText(row, text); }
    // The rows anew from the model, each with its running marker.
    void RefillRows(const std::vector<std::wstring>& rows);
    // Sorts by the launcher's mode when `modes` allows it.
    void SortAfterChange(bool byLaunchCountToo);
    void ShowMessage(const std::wstring& text);
    AppCloseOutcome CloseApplication(ItemKey item, const std::wstring& name);
    // Re-checks the tracked entry of `item` after its application closed.
    void RefreshTrackedAppOf(ItemKey item);
    // Stops following the application of `item` and unmarks its row.
    void ForgetTrackedApp(ItemKey item);
    void ForgetTrackedEntry(int position);
    bool WaitForAppToEnd(DWORD processId, HWND window);

    // The strip and the icon menu (StripIcons.cpp).
    void CreateStrip();
    void LayOutStrip();
    bool StripBelongsShown() const;
    void StripIconMouse(ItemKey item, const ui::MouseEvent& event);
    void StripIconEnter(ItemKey item);
    void StripIconLeave(ItemKey item);
    // Minimises the item's application when it was in front, otherwise
    // brings it forward as a click on its row would.
    void ToggleApp(ItemKey item);
    void CloseFromIconMenu();
    bool AnyIconHover() const;
    FrontWindow PreviousForegroundFacts() const;

    // Reordering rows by hand (ItemDragging.cpp).
    bool SortsByHand() const;
    void ListPressed(int x, int y);
    void ListPointerMoved(int x, int y);
    void ListReleased(int x, int y);
    void DrawInsertionLine(const InsertionLine& line);
    void EndRowDrag();

    ProgramState& state_;
    LauncherHost& host_;

    ui::ImageControl ImgButton, ImgBtnName, ImgAwa, ImgIcon;
    ui::LabelControl Label1, LblIconName;
    ItemListBox ListBox1;
    HWND Edit1 = nullptr;
    std::wstring EditField; // "Name" or "Comment" while Edit1 is open
    ItemKey editItem_{};    // the item Edit1 edits

    std::uint32_t WindowColor = 0xC0C0C0; // also the transparency key
    std::uint32_t EditColor = 0xFFFFFF;
    ListColors ListColor;

    ui::DpiScale dpi_;
    int itemHeight_ = 18;
    int iconSize_ = 17;
    win::UniqueBrush windowBrush_, listBrush_, editBrush_;
    win::UniqueFont listFont_, listBoldFont_;
    // By item index; an icon is asked of the shell the first time it is
    // shown, so a launcher of thousands of items opens as fast as one of ten.
    std::vector<win::UniqueIcon> itemIcons_;
    std::vector<bool> itemIconLoaded_;

    bool hovering_ = false;
    bool dragging_ = false;
    // The main cycle waits while a drag runs and while the pointer rests in an
    // unrolling list.
    std::optional<ui::PausableTimer::Pause> dragPause_, unrollPause_;
    Point pressedAt_;
    bool pressedOnButton_ = false; // the left button went down on the button or its icon
    int listPressY_ = 0;
    bool listPressed_ = false;

    struct PendingDrop {
        std::vector<std::wstring> paths;
        bool ctrl = false;
    };
    std::vector<PendingDrop> pendingDrops_;
    bool RegisterDroppedPath(const std::wstring& path, bool ctrl);
    bool AppendDroppedItem(const std::wstring& target, const std::wstring& name);
    std::unique_ptr<win::FileDropTarget> dropTarget_;

    // A row dragged to another place in a list sorted by hand.
    bool rowDragArmed_ = false; // the left button went down on a row
    bool rowDragging_ = false;
    int rowDragFrom_ = -1;
    int rowDragPressY_ = 0;
    InsertionLine rowDragLine_{};
    std::optional<ui::PausableTimer::Pause> rowDragPause_;

    RunningStrip Strip;
    std::unique_ptr<ui::PopupMenu> PopupMenuIcon;
    ItemKey iconMenuItem_{};     // the item of the open icon menu
    ItemKey hoveredStripItem_{}; // the strip icon the pointer entered last
};

} // namespace kelvo
