/*
 * Keeps one launcher's parallel item arrays consistent as items are appended, looked up and
 * removed. Each item gets a session-unique key from a shared atomic counter, and lookups go from
 * key to item index to list row. A removal starts from one old-to-new index mapping; that mapping
 * then rebuilds the list order, compacts the per-item arrays and renumbers the followed
 * applications. Small helpers handle the running marker on row text, the shell-folder lookup by
 * item name and the default list height.
 */
#include "portable/storage/ItemModel.h"

#include <algorithm>
#include <atomic>
#include <string_view>

namespace kelvo {
namespace {

constexpr std::wstring_view kMarker = kRunningMarker;

// Shell folder identifiers (CSIDL values), spelt out so that this file needs no
// Windows header.
constexpr int kFolderDrives = 17;
constexpr int kFolderControlPanel = 3;
constexpr int kFolderRecycleBin = 10;

// Keeps, in their old order, only the elements whose mapping entry is 0 or more; elements beyond
// the end of the mapping are dropped too.
template <typename T> void keepSurvivors(std::vector<T>& values, const std::vector<int>& mapping) {
    std::vector<T> kept;
    kept.reserve(values.size());
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i < mapping.size() && mapping[i] >= 0)
            kept.push_back(std::move(values[i]));
    }
    values = std::move(kept);
}

// Renumbers the followed items through the mapping and drops removed or out-of-range ones, keeping
// RunningIs64 aligned; a missing flag becomes false.
void followRunningItems(LauncherItems& launcher, const std::vector<int>& mapping) {
    std::vector<int> items;
    std::vector<bool> is64;
    for (std::size_t k = 0; k < launcher.RunningItems.size(); ++k) {
        const int item = launcher.RunningItems[k];
        if (item < 0 || item >= static_cast<int>(mapping.size()) || mapping[item] < 0)
            continue;
        items.push_back(mapping[item]);
        is64.push_back(k < launcher.RunningIs64.size() && launcher.RunningIs64[k]);
    }
    launcher.RunningItems = std::move(items);
    launcher.RunningIs64 = std::move(is64);
}

} // namespace

bool hasRunningMarker(const std::wstring& text) {
    return std::wstring_view(text).ends_with(kMarker);
}

std::wstring withoutRunningMarker(const std::wstring& text) {
    if (!hasRunningMarker(text))
        return text;
    return text.substr(0, text.size() - kMarker.size());
}

// An empty order counts as valid; the range test comes first so that seen is never indexed out of
// bounds.
bool isValidOrder(const std::vector<int>& juniNo) {
    const int count = static_cast<int>(juniNo.size());
    std::vector<bool> seen(juniNo.size(), false);
    for (const int item : juniNo) {
        if (item < 0 || item >= count)
            return false;
        if (seen[item])
            return false;
        seen[item] = true;
    }
    return true;
}

// Pre-increment from 0 means the first key is 1, so no issued key is ever the empty key 0.
ItemKey newItemKey() {
    static std::atomic<std::uint64_t> last{0};
    return ItemKey{++last};
}

// The new item takes the last list position, and SavedName grows with an empty entry so both
// arrays stay one element per item.
int appendItem(LauncherItems& launcher, const TItemData& item) {
    const int index = launcher.ItemCount();
    launcher.Items.push_back(item);
    launcher.Items.back().Key = newItemKey();
    launcher.SavedName.resize(launcher.Items.size());
    launcher.JuniNo.push_back(index);
    return index;
}

// Linear search; names() never matches an empty key, so a default key always gives -1.
int findItem(const LauncherItems& launcher, ItemKey key) {
    for (std::size_t i = 0; i < launcher.Items.size(); ++i)
        if (launcher.Items[i].Key.names(key))
            return static_cast<int>(i);
    return -1;
}

int findRow(const LauncherItems& launcher, ItemKey key) {
    const int index = findItem(launcher, key);
    if (index < 0)
        return -1;
    const auto row = std::find(launcher.JuniNo.begin(), launcher.JuniNo.end(), index);
    return row == launcher.JuniNo.end() ? -1 : static_cast<int>(row - launcher.JuniNo.begin());
}

ItemKey keyAtRow(const LauncherItems& launcher, int row) {
    if (row < 0 || row >= static_cast<int>(launcher.JuniNo.size()))
        return {};
    const int index = launcher.JuniNo[static_cast<std::size_t>(row)];
    if (index < 0 || index >= launcher.ItemCount())
        return {};
    return launcher.Items[static_cast<std::size_t>(index)].Key;
}

// Removed items are marked -1 first, then every remaining 0 is replaced by a running counter.
// Example: itemCount 4, removedItems {1} gives [0, -1, 1, 2].
std::vector<int> removalMapping(int itemCount, const std::vector<int>& removedItems) {
    std::vector<int> mapping(static_cast<std::size_t>(std::max(itemCount, 0)), 0);
    for (const int item : removedItems) {
        if (item >= 0 && item < itemCount)
            mapping[item] = -1;
    }
    int next = 0;
    for (int& newIndex : mapping) {
        if (newIndex == 0)
            newIndex = next++;
    }
    return mapping;
}

int itemCountAfterRemoval(const std::vector<int>& mapping) {
    return static_cast<int>(
        std::count_if(mapping.begin(), mapping.end(), [](int newIndex) { return newIndex >= 0; }));
}

// Example: juniNo [2, 0, 1, 3] with mapping [0, -1, 1, 2] gives [1, 0, 2]. placed drops a repeated
// entry, and the final loop appends any survivor that juniNo never named.
std::vector<int> orderAfterRemoval(const std::vector<int>& juniNo,
                                   const std::vector<int>& mapping) {
    const int newCount = itemCountAfterRemoval(mapping);
    std::vector<bool> placed(static_cast<std::size_t>(newCount), false);
    std::vector<int> order;
    order.reserve(placed.size());
    for (const int item : juniNo) {
        if (item < 0 || item >= static_cast<int>(mapping.size()))
            continue;
        const int newIndex = mapping[item];
        if (newIndex < 0 || placed[newIndex])
            continue;
        placed[newIndex] = true;
        order.push_back(newIndex);
    }
    for (int item = 0; item < newCount; ++item) {
        if (!placed[item])
            order.push_back(item);
    }
    return order;
}

void applyRemoval(LauncherItems& launcher, const std::vector<int>& mapping) {
    launcher.JuniNo = orderAfterRemoval(launcher.JuniNo, mapping);
    keepSurvivors(launcher.Items, mapping);
    keepSurvivors(launcher.SavedName, mapping);
    // Pads SavedName with empty names when it was shorter than Items before the removal.
    launcher.SavedName.resize(launcher.Items.size());
    followRunningItems(launcher, mapping);
}

std::optional<int> specialFolderForItemName(const std::wstring& itemName) {
    static const struct {
        std::wstring_view name;
        int folder;
    } kSpecialFolders[] = {
        {L"コンピューター", kFolderDrives},
        {L"マイコンピュータ", kFolderDrives},
        {L"コントロールパネル", kFolderControlPanel},
        {L"ゴミ箱", kFolderRecycleBin},
    };
    for (const auto& entry : kSpecialFolders) {
        if (itemName == entry.name)
            return entry.folder;
    }
    return std::nullopt;
}

// Example: itemHeight 20, itemCount 10, screenHeight 1000 gives min(205, 500) = 205.
int defaultListHeight(int itemHeight, int itemCount, int screenHeight) {
    constexpr int kListMargin = 5;
    return std::min(itemHeight * itemCount + kListMargin, screenHeight / 2);
}

} // namespace kelvo
