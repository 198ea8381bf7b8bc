#pragma once
// Removing items from a launcher and moving them to another one, in memory
// and in the item files at once, so that the records, the list order, the
// list's rows, the running list and the favicon files stay aligned. The
// schedule records follow with the indices returned here.
#include "portable/storage/ItemFile.h"

#include <string>
#include <vector>

namespace kelvo {

// One launcher's items with the texts of its list's rows (position by
// position, a running row with its marker).
struct LauncherRows {
    int launcherNo = 1;
    LauncherItems& items;
    std::vector<std::wstring>& rows;
};

// The item indices shown at the given rows, in row order; rows outside the
// list are left out.
std::vector<int> itemsAtRows(const LauncherItems& items, const std::vector<int>& rows);

// Removes the items shown at `selectedRows`: the rest close up without gaps
// in their order, with their values and favicons, in the file and in memory.
// Returns the mapping old item index → new item index (−1 = removed).
std::vector<int> removeItemsAtRows(const std::wstring& dataDir, LauncherRows launcher,
                                   const std::vector<int>& selectedRows);

// An item on its way to another launcher, as its source holds it.
struct LeavingItem {
    int fromLauncher = 0;
    int fromIndex = -1;
    TItemData item{};
    std::wstring rowText{}; // possibly with the running marker
    std::wstring savedName{};
    bool running = false, runningIs64 = false;
};

// The items shown at the given rows, in row order.
std::vector<LeavingItem> itemsLeaving(int launcherNo, const LauncherItems& items,
                                      const std::vector<std::wstring>& rows,
                                      const std::vector<int>& selectedRows);

// Appends the items at the end of the launcher, in their order: records, last
// list positions, rows, followed applications, item file and favicons.
// Returns their new indices.
std::vector<int> receiveItems(const std::wstring& dataDir, LauncherRows to,
                              const std::vector<LeavingItem>& items, bool sortsByHand);

struct ItemTransfer {
    std::vector<int> fromItems; // the moved items' indices at the source, in row order
    std::vector<int> toItems;   // their indices at the target
    std::vector<int> removal;   // the source's mapping old → new (−1 = moved away)
};

// Appends the items shown at `selectedRows` of `from` to `to`, in row order,
// and removes them from `from`. An item keeps its target, executable, name,
// launch count, start-minimised flag, comment and followed application; it
// leaves its one-click group behind. Its row is appended to the target's
// rows and its list position is the last; the order is written to the file
// only when the target sorts by hand, as a re-sort writes it otherwise.
ItemTransfer transferItems(const std::wstring& dataDir, LauncherRows from, LauncherRows to,
                           const std::vector<int>& selectedRows, bool targetSortsByHand);

} // namespace kelvo
