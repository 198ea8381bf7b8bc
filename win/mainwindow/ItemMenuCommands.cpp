// The item menu's commands that change which items a launcher holds: moving
// the selected items to another launcher and removing them, optionally with
// their files. The schedule records follow the items here.
#include "win/mainwindow/LauncherMainForm.h"

#include "portable/base/AppText.h"
#include "portable/base/ScopedFlag.h"
#include "portable/storage/FileIO.h"
#include "win/launchers/ButtonForm.h"
#include "win/platform/FileOperations.h"
#include "win/services/ScheduleService.h"
#include "win/ui/MessageLoop.h"

namespace kelvo {
namespace {

std::wstring couldNotDelete(const std::wstring& path) {
    return L"\"" + path + L"\"を削除できませんでした。";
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

void TLauncherMainForm::MenuDeleteClick(bool withFiles) {
    TButtonForm* form = ContextForm();
    if (!form || form->SelectedCount() == 0)
        return;
    ScopedFlag busy(state_.ItemEditBusy);
    MakeLaunchersNotTopmost();
    form->ShowCurrentRowIcon();
    const wchar_t* question =
        withFiles ? L"登録されたファイル/フォルダを削除して選択された項目を登録削除しますか？"
                  : L"選択された項目を登録削除しますか？";
    const int answer = MessageBoxW(form->hwnd(), question, kAppTitle, MB_YESNO | MB_ICONQUESTION);
    if (answer == IDYES) {
        if (withFiles) {
            for (const LeavingItem& item : form->SelectedItemsLeaving()) {
                const std::wstring& path = item.item.ExeName;
                bool deleted = true;
                if (fileio::fileExists(path))
                    deleted = DeleteFileW(path.c_str()) != FALSE;
                else if (fileio::directoryExists(path))
                    deleted = win::deleteFolderTree(path);
                if (!deleted)
                    MessageBoxW(form->hwnd(), couldNotDelete(path).c_str(), kAppTitle, MB_OK);
            }
        }
        ItemsRemoved(ContextLauncher, form->RemoveSelectedItems());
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
