// Many items registered into the launcher at once by the settings dialog's
// registration page: the Start menu, a folder, the special items, the
// desktop. Unlike a drop nothing is asked meanwhile, so the items are
// appended in one go and written in one save.
#include "win/launchers/ButtonForm.h"

#include "win/ui/MessageLoop.h"

#include <mmsystem.h>

namespace kelvo {

int TButtonForm::AppendItems(const std::vector<NamedPath>& entries) {
    LauncherItems& items = Items();
    const std::vector<NamedPath> added = newEntries(items.Items, entries);
    if (added.empty())
        return 0;
    std::vector<AppendedItem> written;
    std::vector<std::wstring> rows = RowTexts();
    for (const NamedPath& e : added) {
        const int index = appendItem(items, {.ItemName = e.name, .ExeName = e.path});
        written.push_back({index, e.path, e.name});
        rows.push_back(e.name);
    }
    ItemFile(DataDir(), LauncherNo).appendItems(written);
    RefillRows(rows);
    ResetItemIcons();
    Model().ItemFileFound = true;
    for (std::size_t k = 0; k < written.size(); ++k)
        host_.ItemAppended(LauncherNo);
    SortAfterChange(false);
    RelayoutAfterEdit();
    return static_cast<int>(written.size());
}

void TButtonForm::ShowRegisteredList() {
    if (ListBox1.rowCount() == 0)
        return;
    ui::processPendingMessages();
    if (state_.Settings.showItemAnime) {
        state_.ListGrowing = true;
        StartListGrowth();
    }
    ListBox1.deselectAll();
    ListBox1.show();
    ListBox1.focus();
    LblIconName.setVisible(false);
    state_.ListActivityTime = timeGetTime();
}

std::vector<int> TButtonForm::RowsOfItems(const std::vector<int>& itemIndices) const {
    const LauncherItems& items = Items();
    std::vector<int> rows;
    for (const int index : itemIndices) {
        if (index < 0 || index >= items.ItemCount())
            continue;
        if (const int row = findRow(items, items.Items[static_cast<std::size_t>(index)].Key);
            row >= 0)
            rows.push_back(row);
    }
    return rows;
}

} // namespace kelvo
