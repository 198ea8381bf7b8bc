#pragma once
// The orders a launcher's list is shown in: by launch count, by name or by
// hand. Only the list order (JuniNo) and the row texts move; items keep their
// indices.
#include "portable/storage/ItemModel.h"

#include <string>
#include <vector>

namespace kelvo {

// The sort modes of a launcher, as SortMode keeps them.
inline constexpr int kSortByLaunchCount = 0;
inline constexpr int kSortByName = 1;
inline constexpr int kSortByHand = 2;

// Most launched first; rows with equal counts keep their order. The row texts
// move with their entries.
void sortByLaunchCount(const std::vector<TItemData>& items, std::vector<int>& juniNo,
                       std::vector<std::wstring>& rowTexts);

// By the row texts as shown (a running row with its "-起動中"), lower-cased
// as code page 932 does and compared byte by byte in that code page. Rows
// with identical texts keep their relative order.
void sortByName(std::vector<int>& juniNo, std::vector<std::wstring>& rowTexts);

// A row dragged from position `from` to position `to`: the rows between close
// up behind it. False, and nothing moves, when either position is outside the
// list or both are the same.
bool moveRow(std::vector<int>& juniNo, std::vector<std::wstring>& rowTexts, int from, int to);

// The insertion line while a row is dragged in a list sorted by hand.
struct InsertionLine {
    int row = -1;          // the row it marks; -1 = no line
    bool atBottom = false; // at the row's bottom edge (the dragged row lies above), else its top
};

// Where the pointer at `x` over row `overRow` may drop the row dragged from
// `fromRow`: nowhere within `rightMargin` pixels of the list's right edge, nor
// off the rows.
InsertionLine insertionLineAt(int x, int listWidth, int overRow, int rowCount, int fromRow,
                              int rightMargin = 30);

// The press that may become a drag: a drag starts once the pointer moved more
// than `threshold` pixels up or down from it.
bool dragStarts(int pressY, int pointerY, int threshold = 4);

} // namespace kelvo
