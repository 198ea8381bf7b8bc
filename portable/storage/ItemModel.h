#pragma once
// The registered items of one launcher as the program holds them: one record per
// item by item index, the list order, and the applications being followed.
// Plain records and arrays; every array indexed by item index has one element
// per item, and the helpers below grow and shrink them together.
#include "portable/storage/DateTime.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kelvo {

// Appended to a row's text while the item's application is followed.
inline constexpr const wchar_t* kRunningMarker = L"-起動中";

bool hasRunningMarker(const std::wstring& text);
// The text without one trailing marker; other text comes back unchanged.
std::wstring withoutRunningMarker(const std::wstring& text);

// Names one item for the length of the session, whatever happens to its item
// index and row meanwhile: code that waits (a message box, the wait for an
// application to close) keeps the key and its launcher number, and looks the
// item up again afterwards. A key names a record, it is not part of what the
// record holds: records with the same content compare equal whatever their
// keys. 0 names no item.
struct ItemKey {
    std::uint64_t value = 0;
    bool operator==(const ItemKey&) const { return true; }
    bool names(const ItemKey& other) const { return value != 0 && value == other.value; }
    explicit operator bool() const { return value != 0; }
};

// A key no item has had before in this session.
ItemKey newItemKey();

// Every member has an initialiser, so that a record can be built naming only
// the fields that matter (designated initialisers) without a warning.
struct TItemData {
    std::wstring ItemName{}; // display name as stored, never with the running marker
    std::wstring ExeName{};  // what the item opens
    std::wstring ExeFile{};  // the executable of its application as last identified
    int KidoCount = 0;
    std::uintptr_t MainWnd = 0; // window handle of the application last launched
    std::uint32_t ProcessId = 0;
    bool OneClick = false;
    bool MinimizeStart = false;
    bool WindowFixed = false; // started as an extra instance: its window is not re-learned
    std::wstring Comment{};
    DateTime LastStartTime = 0; // 0 = never launched
    ItemKey Key{};              // given when the item is loaded or appended

    bool operator==(const TItemData&) const = default;
};

struct LauncherItems {
    std::vector<TItemData> Items;        // by item index
    std::vector<int> JuniNo;             // item index by list position
    std::vector<std::wstring> SavedName; // by item index: row text before the marker
    std::vector<int> RunningItems;       // followed items, in launch order
    std::vector<bool> RunningIs64;       // parallel to RunningItems

    int ItemCount() const { return static_cast<int>(Items.size()); }
    int RunCount() const { return static_cast<int>(RunningItems.size()); }
};

// True when `juniNo` holds each of 0 .. size − 1 exactly once. The range is
// checked before an entry is used to look for duplicates.
bool isValidOrder(const std::vector<int>& juniNo);

// Appends the item at the last list position under a new key; returns its
// item index.
int appendItem(LauncherItems& launcher, const TItemData& item);

// The item index of the item `key` names, or -1 when it is gone.
int findItem(const LauncherItems& launcher, ItemKey key);
// The list position of the item `key` names, or -1 when it is gone.
int findRow(const LauncherItems& launcher, ItemKey key);
// The item at a list position, or no key when the row is out of range.
ItemKey keyAtRow(const LauncherItems& launcher, int row);

// Old item index → new item index, or −1 for a removed item. The remaining items
// are numbered from 0 without gaps in their old order. Indices outside
// 0 .. itemCount − 1 in `removedItems` are ignored.
std::vector<int> removalMapping(int itemCount, const std::vector<int>& removedItems);

int itemCountAfterRemoval(const std::vector<int>& mapping);

// The list order after a removal: removed items leave their positions, the rest
// keep their sequence under their new indices. Entries that were already broken
// (out of range, repeated) are dropped and missing items appended in index order,
// so the result is always a permutation.
std::vector<int> orderAfterRemoval(const std::vector<int>& juniNo, const std::vector<int>& mapping);

// Applies a removal mapping to the records, the order, the saved names and the
// running list, as the item file's removal does to the file.
void applyRemoval(LauncherItems& launcher, const std::vector<int>& mapping);

// Shell folders whose icon comes from the folder itself rather than from the
// item's target; the value is the folder's CSIDL.
std::optional<int> specialFolderForItemName(const std::wstring& itemName);

// List height when none is stored: every row plus a margin, at most half the screen.
int defaultListHeight(int itemHeight, int itemCount, int screenHeight);

} // namespace kelvo
