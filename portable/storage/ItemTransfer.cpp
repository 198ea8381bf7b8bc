/*
 * Moves and removes launcher items by list row, in memory and in the item files. Selected rows are
 * first normalised to sorted, unique, in-range positions. transferItems copies the selected items
 * out of the source as LeavingItem values, appends them to the target and hands each one to the
 * target's item file. It then removes them from the source through the mapping the source's item
 * file returns. The removal runs last because the copied source indices and the selected rows both
 * refer to the source before the removal.
 */
#include "portable/storage/ItemTransfer.h"

#include <algorithm>

namespace kelvo {
namespace {

// After this the rows ascend, so callers see row order and can erase from the back.
std::vector<int> validRows(const LauncherItems& items, std::vector<int> rows) {
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    std::erase_if(rows,
                  [&](int row) { return row < 0 || row >= static_cast<int>(items.JuniNo.size()); });
    return rows;
}

// Reports the first matching entry of the running list and its 64-bit flag, taken as false when
// RunningIs64 is shorter.
bool isRunningIn(const LauncherItems& items, int index, bool& is64) {
    for (std::size_t k = 0; k < items.RunningItems.size(); ++k) {
        if (items.RunningItems[k] == index) {
            is64 = k < items.RunningIs64.size() && items.RunningIs64[k];
            return true;
        }
    }
    return false;
}

} // namespace

std::vector<int> itemsAtRows(const LauncherItems& items, const std::vector<int>& rows) {
    std::vector<int> result;
    for (int row : validRows(items, rows))
        result.push_back(items.JuniNo[static_cast<std::size_t>(row)]);
    return result;
}

std::vector<int> removeItemsAtRows(const std::wstring& dataDir, LauncherRows launcher,
                                   const std::vector<int>& selectedRows) {
    LauncherItems& items = launcher.items;
    const std::vector<int> rows = validRows(items, selectedRows);
    const std::vector<int> removed = itemsAtRows(items, rows);
    const ItemFile file(dataDir, launcher.launcherNo);
    const std::vector<int> mapping = file.removeItems(items.ItemCount(), removed);
    applyRemoval(items, mapping);
    // The row texts are trimmed only when they held exactly one text per row before the removal;
    // otherwise they are left as they were. Erasing from the highest row down keeps the lower
    // positions valid.
    if (launcher.rows.size() == items.JuniNo.size() + rows.size()) {
        for (auto row = rows.rbegin(); row != rows.rend(); ++row)
            launcher.rows.erase(launcher.rows.begin() + *row);
    }
    return mapping;
}

std::vector<LeavingItem> itemsLeaving(int launcherNo, const LauncherItems& items,
                                      const std::vector<std::wstring>& rows,
                                      const std::vector<int>& selectedRows) {
    std::vector<LeavingItem> leaving;
    for (int row : validRows(items, selectedRows)) {
        LeavingItem out;
        out.fromLauncher = launcherNo;
        out.fromIndex = items.JuniNo[static_cast<std::size_t>(row)];
        const auto index = static_cast<std::size_t>(out.fromIndex);
        // A row whose order entry points past the records is skipped, so the result can be shorter
        // than the valid rows.
        if (index >= items.Items.size())
            continue;
        out.item = items.Items[index];
        // Falls back to the stored name when no row text exists for that position.
        out.rowText = static_cast<std::size_t>(row) < rows.size()
                          ? rows[static_cast<std::size_t>(row)]
                          : out.item.ItemName;
        if (index < items.SavedName.size())
            out.savedName = items.SavedName[index];
        out.running = isRunningIn(items, out.fromIndex, out.runningIs64);
        leaving.push_back(std::move(out));
    }
    return leaving;
}

std::vector<int> receiveItems(const std::wstring& dataDir, LauncherRows to,
                              const std::vector<LeavingItem>& items, bool sortsByHand) {
    const ItemFile target(dataDir, to.launcherNo);
    std::vector<int> indices;
    for (const LeavingItem& in : items) {
        TItemData item = in.item;
        item.OneClick = false; // one-click groups belong to a launcher
        // The row text is used as the name, with any running marker removed, because the stored
        // name may differ from what the list showed.
        item.ItemName = withoutRunningMarker(in.rowText);
        const int index = appendItem(to.items, item);
        to.items.SavedName[static_cast<std::size_t>(index)] = in.savedName;
        if (in.running) {
            to.items.RunningItems.push_back(index);
            to.items.RunningIs64.push_back(in.runningIs64);
        }
        to.rows.push_back(in.rowText);

        MovedInItem moved;
        moved.index = index;
        moved.exeName = item.ExeName;
        moved.exeFile = item.ExeFile;
        moved.listText = in.rowText;
        moved.kidoCount = item.KidoCount;
        moved.minimizeStart = item.MinimizeStart;
        moved.comment = item.Comment;
        moved.manualSort = sortsByHand;
        moved.fromLauncher = in.fromLauncher;
        moved.fromIndex = in.fromIndex;
        target.moveItemIn(moved);
        indices.push_back(index);
    }
    return indices;
}

ItemTransfer transferItems(const std::wstring& dataDir, LauncherRows from, LauncherRows to,
                           const std::vector<int>& selectedRows, bool targetSortsByHand) {
    ItemTransfer transfer;
    const std::vector<LeavingItem> leaving =
        itemsLeaving(from.launcherNo, from.items, from.rows, selectedRows);
    for (const LeavingItem& item : leaving)
        transfer.fromItems.push_back(item.fromIndex);
    transfer.toItems = receiveItems(dataDir, to, leaving, targetSortsByHand);
    // With nothing leaving, the source is left untouched and removal stays empty.
    if (!leaving.empty())
        transfer.removal = removeItemsAtRows(dataDir, from, selectedRows);
    return transfer;
}

} // namespace kelvo
