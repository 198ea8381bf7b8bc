#pragma once
// The orders a launcher's list is shown in: by launch count or by name. Only
// the list order (JuniNo) and the row texts move; items keep their indices.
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

} // namespace kelvo
