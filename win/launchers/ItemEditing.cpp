// What the item menu does to a launcher's own items: the facts its entries
// depend on, items leaving for and arriving from another launcher, removal,
// the one-click and start-minimised marks, and the list after a command.
#include "win/launchers/ButtonForm.h"

#include "portable/base/AppText.h"
#include "portable/base/ScopedFlag.h"
#include "portable/launching/DropRegistration.h"
#include "portable/launching/WindowAttach.h"
#include "portable/storage/FileIO.h"
#include "win/launchers/LauncherControls.h"
#include "win/platform/Processes.h"
#include "win/platform/ShellLink.h"
#include "win/platform/TaskbarButtons.h"

#include <mmsystem.h>

namespace kelvo {

std::wstring TButtonForm::LauncherName() const {
    return Label1.caption();
}

// Each selected row is mapped through JuniNo to its item. Rows at or past the item count are
// skipped, so facts.selected can be shorter than the selection and stays empty when nothing is
// selected.
ItemMenuFacts TButtonForm::ItemMenuFactsFor(bool runningOrShift) const {
    ItemMenuFacts facts;
    facts.launcherNo = LauncherNo;
    facts.runningOrShift = runningOrShift;
    const LauncherItems& items = Items();
    for (int row : ListBox1.selectedRows()) {
        if (row < 0 || row >= items.ItemCount())
            continue;
        const int index = items.JuniNo[static_cast<std::size_t>(row)];
        const TItemData& item = items.Items[static_cast<std::size_t>(index)];
        ItemMenuRow r;
        r.exeName = item.ExeName;
        r.isFolder = fileio::directoryExists(item.ExeName);
        // A folder counts as existing, and a file only when fileExists finds it; a missing path is
        // neither.
        r.exists = r.isFolder || fileio::fileExists(item.ExeName);
        r.running = Model().isRunning(index);
        r.oneClick = item.OneClick;
        r.minimizeStart = item.MinimizeStart;
        r.exeFileKnown = !item.ExeFile.empty();
        // The last four characters are compared without regard to case, and only for an existing
        // file: "a.LNK" (five characters) passes, while a name that is just ".lnk" does not.
        if (r.exists && !r.isFolder && item.ExeName.size() > 4 &&
            _wcsicmp(item.ExeName.c_str() + item.ExeName.size() - 4, L".lnk") == 0) {
            const auto link = win::resolveShortcut(item.ExeName);
            r.shortcutToProgram = link && isProgramPath(link->target);
        }
        facts.selected.push_back(std::move(r));
    }
    return facts;
}

// The caret row, not the selection, picks the item. The result is null when there is no caret or
// it lies past the items, and it points into Items, so it holds only until the items change.
const TItemData* TButtonForm::CurrentItem() const {
    const LauncherItems& items = Items();
    const int row = ListBox1.caret();
    if (row < 0 || row >= items.ItemCount())
        return nullptr;
    return &items.Items[static_cast<std::size_t>(items.JuniNo[static_cast<std::size_t>(row)])];
}

std::vector<LeavingItem> TButtonForm::SelectedItemsLeaving() const {
    return itemsLeaving(LauncherNo, Items(), RowTexts(), ListBox1.selectedRows());
}

// The list is filled from pointers to the caller's strings, which are not copied here, so rows
// must not change while fill runs.
void TButtonForm::RefillRows(const std::vector<std::wstring>& rows) {
    std::vector<const std::wstring*> pointers;
    pointers.reserve(rows.size());
    for (const std::wstring& row : rows)
        pointers.push_back(&row);
    ListBox1.fill(pointers);
}

// Only name order is always redone. Launch-count order is redone only when asked, so a dropped
// file does not reshuffle the list by count. A list sorted by hand keeps its rows, and its order
// is not rewritten to the item file.
void TButtonForm::SortAfterChange(bool byLaunchCountToo) {
    const int mode = state_.Settings.sortMode[static_cast<std::size_t>(LauncherNo - 1)];
    LauncherItems& items = Items();
    std::vector<std::wstring> rows = RowTexts();
    if (mode == kSortByName)
        sortByName(items.JuniNo, rows);
    else if (mode == kSortByLaunchCount && byLaunchCountToo)
        sortByLaunchCount(items.Items, items.JuniNo, rows);
    else
        return;
    RefillRows(rows);
    ItemFile(DataDir(), LauncherNo).writeOrder(items.JuniNo);
}

// receiveItems updates rows in step with the items, and the list is refilled from those rows
// before sorting.
std::vector<int> TButtonForm::ReceiveItems(const std::vector<LeavingItem>& arriving) {
    std::vector<std::wstring> rows = RowTexts();
    const bool byHand = SortsByHand();
    const std::vector<int> indices =
        receiveItems(DataDir(), {LauncherNo, Items(), rows}, arriving, byHand);
    Model().ItemFileFound = true;
    RefillRows(rows);
    ResetItemIcons();
    SortAfterChange(true);
    return indices;
}

// An empty selection returns at once, without pausing the cycle. Otherwise the list is hidden
// first, and the pause and ItemEditBusy last for the whole removal.
std::vector<int> TButtonForm::RemoveSelectedItems() {
    const std::vector<int> rows = ListBox1.selectedRows();
    if (rows.empty())
        return {};
    auto pause = host_.PauseCycle();
    ScopedFlag busy(state_.ItemEditBusy);
    HideList();
    return RemoveItemsAtRows(rows);
}

// Items, list order, rows, followed applications, item file and favicons
// go together; the caller lays the launcher out.
std::vector<int> TButtonForm::RemoveItemsAtRows(const std::vector<int>& rows) {
    std::vector<std::wstring> texts = RowTexts();
    const std::vector<int> mapping =
        removeItemsAtRows(DataDir(), {LauncherNo, Items(), texts}, rows);
    RefillRows(texts);
    ResetItemIcons();
    return mapping;
}

void TButtonForm::RelayoutAfterEdit() {
    SizeListWidth();
    LayOut();
    RECT window{};
    GetWindowRect(hwnd(), &window);
    // The window's current top is written to the item file, and the remembered file position is
    // cleared since it is now stale.
    ItemFile(DataDir(), LauncherNo).writePositionY(window.top);
    Model().PositionInFile.reset();
}

void TButtonForm::ShowListAfterEdit() {
    // An empty launcher keeps its list closed. Opening the list stamps ListActivityTime.
    if (Items().ItemCount() == 0)
        return;
    ListBox1.show();
    state_.ListActivityTime = timeGetTime();
}

void TButtonForm::CloseListAfterCommand() {
    ListBox1.deselectAll();
    HideList();
}

void TButtonForm::SetSelectedOneClick(bool oneClick) {
    LauncherItems& items = Items();
    const ItemFile file(DataDir(), LauncherNo);
    for (int row : ListBox1.selectedRows()) {
        if (row < 0 || row >= items.ItemCount())
            continue;
        const int index = items.JuniNo[static_cast<std::size_t>(row)];
        items.Items[static_cast<std::size_t>(index)].OneClick = oneClick;
        // Each selected item is written separately, so a failure partway leaves the earlier rows
        // already saved.
        file.writeOneClick(index, oneClick);
    }
    ListBox1.redraw();
}

void TButtonForm::SetCurrentMinimizeStart(bool minimizeStart) {
    LauncherItems& items = Items();
    const int row = ListBox1.caret();
    if (row < 0 || row >= items.ItemCount())
        return;
    const int index = items.JuniNo[static_cast<std::size_t>(row)];
    items.Items[static_cast<std::size_t>(index)].MinimizeStart = minimizeStart;
    ItemFile(DataDir(), LauncherNo).writeMinimizeStart(index, minimizeStart);
}

bool TButtonForm::AttachWindow(ItemKey key, HWND window, DWORD processId,
                               const std::wstring& exePath) {
    LauncherItems& items = Items();
    const int row = findRow(items, key);
    // The item is found again by key, and the window must still exist; otherwise nothing changes
    // and false is returned.
    if (row < 0 || !IsWindow(window))
        return false;
    const int index = items.JuniNo[static_cast<std::size_t>(row)];
    const std::wstring text = attachWindow(
        items, row, ListBox1.rowText(row), reinterpret_cast<std::uintptr_t>(window), processId,
        exePath, win::isNative64BitProcess(processId, state_.System.Is64BitWindows));
    SetRowText(row, text);
    if (state_.Settings.hideTaskBarBtn) {
        const HWND owner = GetWindow(window, GW_OWNER);
        // The taskbar button belongs to the owner window when there is one, so it is hidden on the
        // owner rather than on the window itself.
        win::hideTaskbarButton(owner ? owner : window);
    }
    ItemFile(DataDir(), LauncherNo).writeExeFile(index, exePath);
    return true;
}

void TButtonForm::ShowMessage(const std::wstring& text) {
    // Launchers stop being topmost before the box opens, and this call blocks until the user
    // answers.
    host_.MakeLaunchersNotTopmost();
    MessageBoxW(hwnd(), text.c_str(), kAppTitle, MB_OK);
}

} // namespace kelvo
