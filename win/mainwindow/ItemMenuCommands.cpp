// The item menu's commands that change which items a launcher holds: moving
// the selected items to another launcher and removing them, optionally with
// their files. The schedule records follow the items here.
#include "win/mainwindow/LauncherMainForm.h"

#include "portable/base/AppText.h"
#include "portable/base/ScopedFlag.h"
#include "portable/launching/DeletionGuard.h"
#include "portable/storage/FileIO.h"
#include "win/launchers/ButtonForm.h"
#include "win/platform/FileOperations.h"
#include "win/platform/ProtectedFolders.h"
#include "win/services/ScheduleService.h"
#include "win/ui/MessageLoop.h"

namespace kelvo {
namespace {

std::wstring couldNotDelete(const std::wstring& path) {
    return L"\"" + path + L"\"を削除できませんでした。";
}

std::vector<ItemKey> keysAtRows(const LauncherItems& items, const std::vector<int>& rows) {
    std::vector<ItemKey> keys;
    for (const int row : rows) {
        if (const ItemKey key = keyAtRow(items, row))
            keys.push_back(key);
    }
    return keys;
}

// The path of the item `key` names; empty when the item is gone.
std::wstring itemPath(const LauncherItems& items, ItemKey key) {
    const int index = findItem(items, key);
    return index < 0 ? std::wstring() : items.Items[static_cast<std::size_t>(index)].ExeName;
}

// A drive's root, the system's and the user's folders and the program's own
// never go with an item: the refusal for the first item that would take one
// along, or nothing.
std::optional<std::wstring> protectedDeletion(const LauncherItems& items,
                                              const std::vector<ItemKey>& keys,
                                              const std::vector<ProtectedFolder>& folders) {
    for (const ItemKey key : keys) {
        const std::wstring path = itemPath(items, key);
        if (!fileio::fileExists(path) && !fileio::directoryExists(path))
            continue;
        if (auto refusal = deletionRefusal({path, win::fullLongPath(path), folders}))
            return refusal;
    }
    return std::nullopt;
}

// The files and folders of the items that are still there, each looked up
// again after the message about the one before.
void deleteItemFiles(HWND owner, const LauncherItems& items, const std::vector<ItemKey>& keys) {
    for (const ItemKey key : keys) {
        const std::wstring path = itemPath(items, key);
        if (path.empty())
            continue;
        bool deleted = true;
        if (fileio::fileExists(path))
            deleted = DeleteFileW(path.c_str()) != FALSE;
        else if (fileio::directoryExists(path))
            deleted = win::deleteFolderTree(path);
        if (!deleted)
            MessageBoxW(owner, couldNotDelete(path).c_str(), kAppTitle, MB_OK);
    }
}

} // namespace

void TLauncherMainForm::ItemAppended(int launcherNo) {
    // Before the schedules are loaded, the load sizes the records to the items.
    if (parts_.schedules && parts_.schedules->SchedulesLoaded)
        AppendScheduleRecord(parts_.schedules->Store, launcherNo);
}

void TLauncherMainForm::ItemsRemoved(int launcherNo, const std::vector<int>& mapping) {
    ScheduleService* schedules = parts_.schedules;
    if (!schedules || !schedules->SchedulesLoaded || mapping.empty())
        return;
    if (RemoveScheduleRecords(schedules->Store, launcherNo, mapping))
        schedules->ArmScheduleWakeTimer();
}

void TLauncherMainForm::MenuToFormClick(int launcherNo) {
    TButtonForm* from = ContextForm();
    TButtonForm* to = Launcher(launcherNo);
    if (!from || !to || from == to || from->SelectedCount() == 0)
        return;
    const int source = ContextLauncher;
    auto pause = Timer1.pause();
    ScopedFlag busy(state_.ItemEditBusy);

    const std::vector<LeavingItem> leaving = from->SelectedItemsLeaving();
    const std::vector<int> arrived = to->ReceiveItems(leaving);
    if (ScheduleService* schedules = parts_.schedules; schedules && schedules->SchedulesLoaded) {
        ScheduleStore& store = schedules->Store;
        const auto& records = store.Schedules[static_cast<std::size_t>(source)];
        for (std::size_t k = 0; k < leaving.size() && k < arrived.size(); ++k) {
            const auto index = static_cast<std::size_t>(leaving[k].fromIndex);
            if (index < records.size()) {
                const TScheduleData record = records[index];
                MoveScheduleRecordIn(store, launcherNo, arrived[k], record);
            }
        }
    }
    ItemsRemoved(source, from->RemoveSelectedItems());

    to->RelayoutAfterEdit();
    from->RelayoutAfterEdit();
    to->DeselectAll();
    from->DeselectAll();
}

// The questions let the messages run: the pointer over the tray icon or
// another launcher's menu changes ContextLauncher, a drop or the tray menu
// changes the rows. What is removed is decided before the question and
// found again by key after it.
void TLauncherMainForm::MenuDeleteClick(bool withFiles) {
    if (state_.ItemsHeld)
        return;
    const int launcherNo = ContextLauncher;
    TButtonForm* form = ContextForm();
    if (!form || form->SelectedCount() == 0)
        return;
    ScopedFlag held(state_.ItemsHeld);
    ScopedFlag busy(state_.ItemEditBusy);
    const LauncherItems& items = Model(launcherNo).Items;
    const std::vector<ItemKey> keys = keysAtRows(items, form->SelectedRows());
    MakeLaunchersNotTopmost();
    if (withFiles) {
        const std::vector<ProtectedFolder> folders =
            win::protectedFolders(state_.System.DataDir, state_.System.ExeDir);
        if (const auto refusal = protectedDeletion(items, keys, folders)) {
            MessageBoxW(form->hwnd(), refusal->c_str(), kAppTitle, MB_OK | MB_ICONEXCLAMATION);
            form->CloseListAfterCommand();
            form->ShowOneClickIcon();
            return;
        }
    }
    form->ShowCurrentRowIcon();
    const wchar_t* question =
        withFiles ? L"登録されたファイル/フォルダを削除して選択された項目を登録削除しますか？"
                  : L"選択された項目を登録削除しますか？";
    const int answer = MessageBoxW(form->hwnd(), question, kAppTitle, MB_YESNO | MB_ICONQUESTION);
    if (answer == IDYES) {
        if (withFiles)
            deleteItemFiles(form->hwnd(), items, keys);
        std::vector<int> rows;
        for (const ItemKey key : keys) {
            if (const int row = findRow(items, key); row >= 0)
                rows.push_back(row);
        }
        if (!rows.empty()) {
            auto pause = Timer1.pause();
            form->HideList();
            ItemsRemoved(launcherNo, form->RemoveItemsAtRows(rows));
        }
        form->RelayoutAfterEdit();
        ui::processPendingMessages();
        form->ShowListAfterEdit();
        form->HideIconName();
    } else {
        form->CloseListAfterCommand();
    }
    if (form->SelectedCount() == 0)
        form->ShowOneClickIcon();
}

} // namespace kelvo
