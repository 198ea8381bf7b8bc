/*
 * Checks the helpers that reorder a launcher's rows: sortByName and sortByLaunchCount reorder a
 * vector of item indices (juniNo) together with the parallel vector of row texts, and moveRow
 * shifts one row to a new position. insertionLineAt and dragStarts decide where the drop marker
 * goes and when a press becomes a drag. Every test feeds plain vectors and checks that each row
 * text stays paired with the index it came with, and that ties keep their earlier order.
 */
#include "portable/launching/ItemOrder.h"

#include <gtest/gtest.h>

namespace kelvo {
namespace {

// Holds both vectors after a sort, so one expression can compare the index order and the row
// texts.
struct Sorted {
    std::vector<int> juniNo;
    std::vector<std::wstring> rows;
};

// Takes both vectors by value, sorts the copies in place and returns them, so each case can be
// written as one call on literals.
Sorted byName(std::vector<int> juniNo, std::vector<std::wstring> rows) {
    sortByName(juniNo, rows);
    return {juniNo, rows};
}

TEST(SortByName, LowerCasesAsCodePage932AndKeepsEachRowWithItsItem) {
    // b, A, a: b last; A and a first, each still mapped to its own item.
    const Sorted three = byName({7, 8, 9}, {L"b", L"A", L"a"});
    EXPECT_EQ(three.rows.back(), L"b");
    EXPECT_EQ(three.juniNo.back(), 7);
    // Whether A or a comes first is not asserted; only that positions 0 and 1 each still carry the
    // item their text came with (A with 8, a with 9).
    for (std::size_t p = 0; p < 2; ++p)
        EXPECT_EQ(three.juniNo[p], three.rows[p] == L"A" ? 8 : 9);

    // Full-width letters fold like ASCII ones; kana order as code page 932 has it.
    EXPECT_EQ(byName({0, 1, 2}, {L"ｂｅｔａ", L"ＡＬＰＨＡ", L"アプリ"}).rows,
              (std::vector<std::wstring>{L"ＡＬＰＨＡ", L"ｂｅｔａ", L"アプリ"}));
}

TEST(SortByName, ARunningRowSortsByItsFullTextAndTwinsKeepTheirOrder) {
    const Sorted sorted = byName({0, 1, 2, 3}, {L"メモ-起動中", L"メモ", L"電卓", L"メモ"});
    // Rows compare by their whole text: メモ is a prefix of メモ-起動中 and comes before it, so the
    // running suffix is not stripped before sorting.
    EXPECT_EQ(sorted.rows, (std::vector<std::wstring>{L"メモ", L"メモ", L"メモ-起動中", L"電卓"}));
    // The twins are items 1 and 3, and they keep 1 before 3, as a stable sort keeps them.
    EXPECT_EQ(sorted.juniNo, (std::vector<int>{1, 3, 0, 2})) << "identical rows in their order";
}

TEST(SortByLaunchCount, MostLaunchedFirstAndEqualCountsKeepTheirOrder) {
    const struct {
        const char* what;
        std::vector<int> counts; // by item index
        std::vector<int> juniNo;
        std::vector<int> expected;
    } cases[] = {
        {"3, 5, 5, 1", {3, 5, 5, 1}, {0, 1, 2, 3}, {1, 2, 0, 3}},
        {"the twins in the order shown before", {3, 5, 5, 1}, {2, 0, 1, 3}, {2, 1, 0, 3}},
        {"one row", {7}, {0}, {0}},
        {"no rows", {}, {}, {}},
    };
    // Trace of the second case: the counts by item are 3,5,5,1 and the rows start as items
    // 2,0,1,3. Both count-5 items come first in the order they were shown (2, then 1), then item 0
    // (count 3) and item 3 (count 1), giving 2,1,0,3.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // One item per count, so item i has count counts[i].
        std::vector<TItemData> items;
        for (int count : c.counts)
            items.push_back({.KidoCount = count});
        std::vector<int> juniNo = c.juniNo;
        std::vector<std::wstring> rows;
        // Each row text is its item index as a string, so after sorting the row at p must spell
        // juniNo[p] if the rows moved with their entries.
        for (int item : juniNo)
            rows.push_back(std::to_wstring(item));
        sortByLaunchCount(items, juniNo, rows);
        EXPECT_EQ(juniNo, c.expected);
        for (std::size_t p = 0; p < rows.size(); ++p)
            EXPECT_EQ(rows[p], std::to_wstring(juniNo[p])) << "the row moves with its entry";
    }
}

TEST(MoveRow, TheDraggedRowTakesItsPlaceAndTheOthersCloseUp) {
    const struct {
        const char* what;
        int from, to;
        bool moved;
        std::vector<int> expected; // previous positions, in the new order
    } cases[] = {
        {"first to last", 0, 3, true, {1, 2, 3, 0}},
        {"last to first", 3, 0, true, {3, 0, 1, 2}},
        {"down by one", 1, 2, true, {0, 2, 1, 3}},
        {"up across two", 3, 1, true, {0, 3, 1, 2}},
        {"onto itself", 2, 2, false, {0, 1, 2, 3}},
        {"below the last row", 1, 4, false, {0, 1, 2, 3}},
        {"from nowhere", -1, 2, false, {0, 1, 2, 3}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Items 10..13 shown at positions 0..3.
        std::vector<int> juniNo{10, 11, 12, 13};
        std::vector<std::wstring> rows{L"p0", L"p1", L"p2", L"p3"};
        // moveRow returns false and leaves both vectors as they were when from equals to, or when
        // either position is outside 0..3. Trace of "up across two": row 3 is taken out and put
        // back at 1, so the old positions read 0,3,1,2.
        EXPECT_EQ(moveRow(juniNo, rows, c.from, c.to), c.moved);
        for (std::size_t p = 0; p < 4; ++p) {
            // Item 10+k started at position k, so the item now at p shows which old position moved
            // there; the row text checks the same thing for the rows.
            EXPECT_EQ(juniNo[p], 10 + c.expected[p]);
            EXPECT_EQ(rows[p], L"p" + std::to_wstring(c.expected[p]));
        }
    }
}

TEST(DragInList, InsertionLineAndThreshold) {
    const struct {
        const char* what;
        int x, overRow, fromRow;
        InsertionLine expected;
    } cases[] = {
        {"below the dragged row: its bottom edge", 10, 3, 1, {3, true}},
        {"above the dragged row: its top edge", 10, 0, 2, {0, false}},
        {"over the dragged row itself", 10, 2, 2, {2, false}},
        {"in the margin on the right", 70, 3, 1, {}},
        {"just left of the margin", 69, 3, 1, {3, true}},
        {"off the rows", 10, 5, 1, {}},
        {"no row", 10, -1, 1, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A row below the dragged one gets its bottom edge marked, and a row above it or the
        // dragged row itself gets its top edge. With 100 as the second argument, x = 69 still
        // gives a line but x = 70 gives an empty one. overRow 5, with 5 as the fourth argument,
        // also gives none, and so does -1.
        const InsertionLine line = insertionLineAt(c.x, 100, c.overRow, 5, c.fromRow);
        EXPECT_EQ(line.row, c.expected.row);
        EXPECT_EQ(line.atBottom, c.expected.atBottom);
    }
    // The pointer must move at least 5 from where it was pressed, in either direction: 4 stays a
    // click and 5 starts the drag.
    EXPECT_FALSE(dragStarts(100, 104));
    EXPECT_FALSE(dragStarts(100, 96));
    EXPECT_TRUE(dragStarts(100, 105));
    EXPECT_TRUE(dragStarts(100, 95));
}

} // namespace
} // namespace kelvo
