#include "portable/launching/ItemOrder.h"

#include <gtest/gtest.h>

namespace kelvo {
namespace {

struct Sorted {
    std::vector<int> juniNo;
    std::vector<std::wstring> rows;
};

Sorted byName(std::vector<int> juniNo, std::vector<std::wstring> rows) {
    sortByName(juniNo, rows);
    return {juniNo, rows};
}

TEST(SortByName, LowerCasesAsCodePage932AndKeepsEachRowWithItsItem) {
    // b, A, a: b last; A and a first, each still mapped to its own item.
    const Sorted three = byName({7, 8, 9}, {L"b", L"A", L"a"});
    EXPECT_EQ(three.rows.back(), L"b");
    EXPECT_EQ(three.juniNo.back(), 7);
    for (std::size_t p = 0; p < 2; ++p)
        EXPECT_EQ(three.juniNo[p], three.rows[p] == L"A" ? 8 : 9);

    // Full-width letters fold like ASCII ones; kana order as code page 932 has it.
    EXPECT_EQ(byName({0, 1, 2}, {L"ｂｅｔａ", L"ＡＬＰＨＡ", L"アプリ"}).rows,
              (std::vector<std::wstring>{L"ＡＬＰＨＡ", L"ｂｅｔａ", L"アプリ"}));
}

TEST(SortByName, ARunningRowSortsByItsFullTextAndTwinsKeepTheirOrder) {
    const Sorted sorted = byName({0, 1, 2, 3}, {L"メモ-起動中", L"メモ", L"電卓", L"メモ"});
    EXPECT_EQ(sorted.rows, (std::vector<std::wstring>{L"メモ", L"メモ", L"メモ-起動中", L"電卓"}));
    EXPECT_EQ(sorted.juniNo, (std::vector<int>{1, 3, 0, 2})) << "identical rows in their order";
}

} // namespace
} // namespace kelvo
