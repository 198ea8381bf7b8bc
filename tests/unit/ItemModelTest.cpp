/*
 * Tests the item-table helpers: the running-name marker, list-order validity, and the removal
 * mapping that shifts Items, SavedName, JuniNo, RunningItems and RunningIs64 in step. It also
 * covers appendItem, ItemKey lookups that survive sorting and removal, special-folder names and
 * the default list height. JuniNo maps list rows to item indices, so each removal must renumber it
 * through the same mapping as the items.
 */
#include "portable/storage/ItemModel.h"

#include <gtest/gtest.h>

namespace kelvo {
namespace {

// Only one trailing "-起動中" counts as the marker: a marker mid-text or without the hyphen is plain
// text, and stripping removes just one.
TEST(RunningMarkerTest, IsRecognisedAndStrippedOnlyAtTheEnd) {
    const struct {
        std::wstring text;
        bool marked;
        std::wstring stripped;
    } cases[] = {
        {L"メモ帳-起動中", true, L"メモ帳"},
        {L"メモ帳", false, L"メモ帳"},
        {L"-起動中", true, L""},
        {L"A-起動中-起動中", true, L"A-起動中"}, // one marker per call
        {L"A-起動中B", false, L"A-起動中B"},
        {L"起動中", false, L"起動中"},
        {L"", false, L""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.text));
        EXPECT_EQ(hasRunningMarker(c.text), c.marked);
        EXPECT_EQ(withoutRunningMarker(c.text), c.stripped);
    }
}

// A JuniNo is valid only if it holds each of 0 to n−1 exactly once: {3, 0, 1} fails because 3 is
// out of range for three entries, and {} is valid.
TEST(ItemOrderTest, IsValidOnlyAsAPermutation) {
    const struct {
        std::vector<int> juniNo;
        bool valid;
    } cases[] = {
        {{}, true},         {{0}, true},         {{2, 0, 1}, true}, {{0, 2, 2}, false},
        {{0, 1, 5}, false}, {{0, -1, 1}, false}, {{1, 1}, false},   {{3, 0, 1}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.juniNo));
        EXPECT_EQ(isValidOrder(c.juniNo), c.valid);
    }
}

// Kept items are renumbered densely and removed ones map to −1. For five items with 1 and 3
// removed, items 0, 2 and 4 become 0, 1 and 2; duplicates and out-of-range indices are ignored.
TEST(RemovalMappingTest, NumbersTheRemainingItemsWithoutGaps) {
    const struct {
        int count;
        std::vector<int> removed;
        std::vector<int> mapping;
    } cases[] = {
        {5, {1, 3}, {0, -1, 1, -1, 2}},
        {3, {0}, {-1, 0, 1}},
        {3, {2}, {0, 1, -1}},
        {3, {}, {0, 1, 2}},
        {3, {0, 1, 2}, {-1, -1, -1}},
        {3, {1, 1}, {0, -1, 1}},
        {3, {-1, 3, 7}, {0, 1, 2}}, // indices outside the table are ignored
        {0, {0}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.removed));
        EXPECT_EQ(removalMapping(c.count, c.removed), c.mapping);
    }
}

// Each order entry is mapped and −1 results are dropped: {4,1,0,3,2} → {2,−1,0,−1,1} → {2,0,1}. In
// the damaged case, 4 → 2, the second 4 and the values −1, 9 and 1 drop out, and the missing 0 and
// 1 are appended.
TEST(RemovalMappingTest, OrderKeepsItsSequenceAndStaysAPermutation) {
    const std::vector<int> removeOneAndThree = {0, -1, 1, -1, 2};
    const struct {
        std::vector<int> juniNo;
        std::vector<int> expected;
    } cases[] = {
        {{4, 1, 0, 3, 2}, {2, 0, 1}},
        {{0, 1, 2, 3, 4}, {0, 1, 2}},
        {{3, 1, 4, 2, 0}, {2, 1, 0}},
        // A damaged order still comes out whole: bad entries drop out and the
        // items they lost are appended in index order.
        {{4, 4, -1, 9, 1}, {2, 0, 1}},
        {{}, {0, 1, 2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.juniNo));
        EXPECT_EQ(orderAfterRemoval(c.juniNo, removeOneAndThree), c.expected);
    }
}

// Removing B (item 1) maps JuniNo {3,2,1,0} to {2,1,0} and RunningItems {3,1,0} to {2,0}.
// RunningIs64 drops the false paired with item 1.
TEST(RemovalMappingTest, AppliesToRecordsSavedNamesAndRunningList) {
    LauncherItems launcher;
    for (const wchar_t* name : {L"A", L"B", L"C", L"D"})
        appendItem(launcher, TItemData{.ItemName = name});
    launcher.SavedName = {L"A", L"B", L"C", L"D"};
    launcher.JuniNo = {3, 2, 1, 0};
    launcher.RunningItems = {3, 1, 0};
    launcher.RunningIs64 = {true, false, false};

    applyRemoval(launcher, removalMapping(4, {1}));

    ASSERT_EQ(launcher.ItemCount(), 3);
    EXPECT_EQ(launcher.Items[0].ItemName, L"A");
    EXPECT_EQ(launcher.Items[1].ItemName, L"C");
    EXPECT_EQ(launcher.Items[2].ItemName, L"D");
    EXPECT_EQ(launcher.SavedName, (std::vector<std::wstring>{L"A", L"C", L"D"}));
    EXPECT_EQ(launcher.JuniNo, (std::vector<int>{2, 1, 0}));
    // The removed item leaves the running list; the flags stay with their items.
    EXPECT_EQ(launcher.RunningItems, (std::vector<int>{2, 0}));
    EXPECT_EQ(launcher.RunningIs64, (std::vector<bool>{true, false}));
}

// appendItem returns the new index and puts it at the end of JuniNo, so the new item shows last
// whatever the current sort.
TEST(ItemModelTest, AppendedItemTakesTheLastListPosition) {
    LauncherItems launcher;
    appendItem(launcher, TItemData{.ItemName = L"A"});
    appendItem(launcher, TItemData{.ItemName = L"B"});
    launcher.JuniNo = {1, 0};

    EXPECT_EQ(appendItem(launcher, TItemData{.ItemName = L"C"}), 2);
    EXPECT_EQ(launcher.JuniNo, (std::vector<int>{1, 0, 2}));
    EXPECT_EQ(launcher.SavedName.size(), 3u);
}

// What a wait captured before it must still find its item afterwards, when
// the list was re-sorted or other items were removed meanwhile, and find
// nothing once the item itself is gone.
TEST(ItemKeyTest, FollowsItsItemThroughSortingAndRemoval) {
    // findItem gives the item index and findRow the list row through JuniNo. After the re-sort, C
    // (item 2) is row 0; after A goes, C becomes item 1 and stays row 0.
    LauncherItems launcher;
    for (const wchar_t* name : {L"A", L"B", L"C", L"D"})
        appendItem(launcher, TItemData{.ItemName = name});
    const ItemKey c = keyAtRow(launcher, 2);
    const ItemKey b = keyAtRow(launcher, 1);
    ASSERT_TRUE(c);
    EXPECT_FALSE(c.names(b));

    launcher.JuniNo = {2, 3, 0, 1}; // re-sorted while a box was open
    EXPECT_EQ(findRow(launcher, c), 0);
    applyRemoval(launcher, removalMapping(4, {0})); // A removed meanwhile
    ASSERT_EQ(findItem(launcher, c), 1);
    EXPECT_EQ(launcher.Items[1].ItemName, L"C");
    EXPECT_EQ(findRow(launcher, c), 0);

    applyRemoval(launcher, removalMapping(3, {findItem(launcher, c)}));
    EXPECT_EQ(findItem(launcher, c), -1);
    EXPECT_EQ(findRow(launcher, c), -1);
    EXPECT_EQ(launcher.Items[findItem(launcher, b)].ItemName, L"B");
    EXPECT_FALSE(keyAtRow(launcher, 7));
    EXPECT_EQ(findItem(launcher, ItemKey{}), -1); // no key names no item
}

// Only exact names match; a hiragana spelling, the running marker or an empty name yields nullopt.
TEST(ItemModelTest, SpecialFoldersAreKnownByTheirExactNames) {
    const struct {
        std::wstring name;
        std::optional<int> folder;
    } cases[] = {
        {L"コンピューター", 17},         {L"マイコンピュータ", 17},
        {L"コントロールパネル", 3},      {L"ゴミ箱", 10},
        {L"ごみ箱", std::nullopt},       {L"ゴミ箱-起動中", std::nullopt},
        {L"ドキュメント", std::nullopt}, {L"", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.name));
        EXPECT_EQ(specialFolderForItemName(c.name), c.folder);
    }
}

// The cases fit itemHeight × itemCount + 5, capped at screenHeight / 2. For example, 18 × 30 + 5 =
// 545 is capped to 540, and 24 × 10 + 5 = 245 stays under 384.
TEST(ItemModelTest, DefaultListHeightIsCappedAtHalfTheScreen) {
    const struct {
        int itemHeight, itemCount, screenHeight, expected;
    } cases[] = {
        {18, 0, 1080, 5},     {18, 3, 1080, 59},
        {18, 29, 1080, 527},  {18, 30, 1080, 540}, // 545 would pass the middle of the screen
        {18, 100, 1081, 540},                      // half by integer division
        {24, 10, 768, 245},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.itemCount);
        EXPECT_EQ(defaultListHeight(c.itemHeight, c.itemCount, c.screenHeight), c.expected);
    }
}

} // namespace
} // namespace kelvo
