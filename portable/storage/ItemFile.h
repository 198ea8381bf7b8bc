#pragma once
// The item file of one launcher, Settei<N>.ini in the data folder, and the
// favicon bitmaps that belong to its item indices. Each operation opens the
// file, writes exactly the values it changes and closes it again. The values
// one operation writes reach the disk together, in one atomic save, before the
// call returns: there is nothing to flush, and the file never holds half of an
// operation.
//
// Per-item values are keyed by item index in decimal; the JuniNo section is keyed
// by list position and holds item indices.
#include "portable/storage/ItemModel.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace kelvo {

class IniFile;

struct LauncherWindowState {
    int X = 0;
    int Y = 0;
    bool IsButtonTop = false;
    int LBHeight = 0;
};

struct LoadedItems {
    bool fileFound = false;     // no file: no items, and nothing was written
    bool orderRepaired = false; // the stored order was broken and launch counts were reset
    LauncherItems launcher;
    // Read with the items, from the same reading of the file. Without a
    // stored list height (listHeightStored false) the caller picks the default.
    LauncherWindowState window;
    bool listHeightStored = false;
};

struct AppendedItem {
    int index = 0; // the new item's index: the item count before appending
    std::wstring exeName{};
    std::wstring itemName{};
};

// An item taken over from another launcher.
struct MovedInItem {
    int index = 0; // its index here: the item count before appending
    std::wstring exeName{};
    std::wstring exeFile{};
    std::wstring listText{}; // the source row, possibly with the running marker
    int kidoCount = 0;
    bool minimizeStart = false;
    // Kept with the item: a comment left behind in memory only would be gone
    // at the next start.
    std::wstring comment{};
    // The order is written here only when the launcher is sorted by hand;
    // otherwise the re-sort that follows writes it.
    bool manualSort = false;
    // Where the item came from, so that its favicon follows it; 0 = nowhere.
    int fromLauncher = 0;
    int fromIndex = -1;
};

class ItemFile {
  public:
    // `dataDir` ends in a path separator; the favicon folder uses the same one.
    ItemFile(std::wstring dataDir, int launcherNo);

    const std::wstring& path() const { return path_; }
    std::wstring faviconPath(int item) const;

    // Reads every item. A broken order is reset to the identity with all launch
    // counts cleared, in memory and in the file; leftover Item<N>_<i>.bmp files
    // of the loaded indices are deleted.
    LoadedItems load() const;

    void appendItem(const AppendedItem& item) const;
    // Several items appended in one save; their indices follow each other.
    void appendItems(const std::vector<AppendedItem>& items) const;
    void moveItemIn(const MovedInItem& item) const;

    // After a launch: every item's launch count and last launch time.
    void writeLaunchRecords(const std::vector<TItemData>& items) const;
    // The executable of an item whose application window was just identified;
    // written at once, so a later row of the batch cannot lose it.
    void writeExeFile(int item, const std::wstring& exeFile) const;

    void writeExeName(int item, const std::wstring& exeName) const;
    // Passes ExeName and ExeFile of every item through `relocate` and writes
    // those it rewrites (a path it gives nothing for stays), in one save. A
    // missing file stays missing. False when the save failed.
    bool relocatePaths(
        const std::function<std::optional<std::wstring>(const std::wstring&)>& relocate) const;
    void writeItemName(int item, const std::wstring& name) const;
    void writeComment(int item, const std::wstring& comment) const;
    void writeOrder(const std::vector<int>& juniNo) const;
    void writeOneClick(int item, bool oneClick) const;
    void writeMinimizeStart(int item, bool minimizeStart) const;

    // Removes `removedItems` from a launcher of `itemCount` items: the others move
    // down to close the gaps, with all their values and favicons, the order keeps
    // its sequence, and the keys of the vacated indices are deleted. Returns the
    // mapping old index → new index (−1 = removed) for the in-memory arrays
    // (applyRemoval) and the schedules.
    std::vector<int> removeItems(int itemCount, const std::vector<int>& removedItems) const;

    void writePosition(int x, int y) const;
    void writePositionY(int y) const;
    void writeQuitState(const LauncherWindowState& state) const;
    // X and Y default to 0, IsButtonTop to false, LBHeight to `defaultLBHeight`.
    LauncherWindowState readWindowState(int defaultLBHeight) const;

  private:
    void removeOldItemBitmaps(int itemCount) const;
    static LauncherWindowState readWindowStateFrom(const IniFile& ini, int defaultLBHeight);

    std::wstring dataDir_;
    int launcherNo_;
    std::wstring path_;
};

// Icon\favicon<N>_<i>.bmp in the data folder.
std::wstring faviconPath(const std::wstring& dataDir, int launcherNo, int item);

} // namespace kelvo
