/*
 * Reorders a launcher's list by launch count, by name or by a dragged row, and decides where a
 * drag's insertion line shows. Each sort builds a list of row positions, stable-sorts it by a key,
 * then reorder applies that one permutation to juniNo and to rowTexts, so each row keeps its text.
 * moveRow rotates both vectors the same way. insertionLineAt and dragStarts only look at pointer
 * coordinates.
 */
#include "portable/launching/ItemOrder.h"

#include "portable/base/TextCompare.h"
#include "portable/storage/TextCodec.h"

#include <algorithm>
#include <cstdlib>
#include <numeric>

namespace kelvo {
namespace {

// Rows move as whole entries: the order and the texts by the same permutation.
void reorder(const std::vector<std::size_t>& positions, std::vector<int>& juniNo,
             std::vector<std::wstring>& rowTexts) {
    std::vector<int> order;
    std::vector<std::wstring> texts;
    order.reserve(positions.size());
    texts.reserve(positions.size());
    for (std::size_t p : positions) {
        order.push_back(juniNo[p]);
        if (p < rowTexts.size())
            texts.push_back(rowTexts[p]);
    }
    juniNo = std::move(order);
    // When rowTexts is shorter than juniNo, some positions have no text and texts ends up shorter;
    // rowTexts then keeps its old order while juniNo still moves.
    if (texts.size() == rowTexts.size())
        rowTexts = std::move(texts);
}

// Positions 0 to count-1; for example, a count of 3 gives {0,1,2}, which the sorts then permute.
std::vector<std::size_t> identity(std::size_t count) {
    std::vector<std::size_t> positions(count);
    std::iota(positions.begin(), positions.end(), std::size_t{0});
    return positions;
}

// The bytes the comparison of the name order looks at; unsigned, as the
// order of code page 932 has it.
std::basic_string<unsigned char> sortKey(const std::wstring& text) {
    // Lower-casing before the conversion means "ABC" and "abc" get equal keys. The bytes are
    // compared as unsigned, so bytes of 0x80 and above sort after ASCII.
    std::wstring lower = text;
    for (wchar_t& c : lower)
        c = lowerCaseInCp932(c);
    const std::string bytes = toCp932(lower);
    return {bytes.begin(), bytes.end()};
}

} // namespace

void sortByLaunchCount(const std::vector<TItemData>& items, std::vector<int>& juniNo,
                       std::vector<std::wstring>& rowTexts) {
    // An index outside items counts as 0 launches, so that row sorts among the never-launched
    // ones.
    const auto countOf = [&](int item) {
        return item >= 0 && item < static_cast<int>(items.size())
                   ? items[static_cast<std::size_t>(item)].KidoCount
                   : 0;
    };
    std::vector<std::size_t> positions = identity(juniNo.size());
    // Comparing with > puts higher counts first, and the stable sort keeps ties in place: counts
    // {2,5,2} give positions {1,0,2}.
    std::stable_sort(positions.begin(), positions.end(), [&](std::size_t a, std::size_t b) {
        return countOf(juniNo[a]) > countOf(juniNo[b]);
    });
    reorder(positions, juniNo, rowTexts);
}

void sortByName(std::vector<int>& juniNo, std::vector<std::wstring>& rowTexts) {
    // The keys come from rowTexts but index juniNo positions, so lists of different lengths stay
    // as they are.
    if (rowTexts.size() != juniNo.size())
        return;
    std::vector<std::basic_string<unsigned char>> keys;
    keys.reserve(rowTexts.size());
    for (const std::wstring& text : rowTexts)
        keys.push_back(sortKey(text));
    std::vector<std::size_t> positions = identity(juniNo.size());
    std::stable_sort(positions.begin(), positions.end(),
                     [&](std::size_t a, std::size_t b) { return keys[a] < keys[b]; });
    reorder(positions, juniNo, rowTexts);
}

bool moveRow(std::vector<int>& juniNo, std::vector<std::wstring>& rowTexts, int from, int to) {
    const int count = static_cast<int>(juniNo.size());
    if (from < 0 || to < 0 || from >= count || to >= count || from == to)
        return false;
    // With {a,b,c,d}, a move from 1 to 3 gives {a,c,d,b}, and a move from 3 to 1 gives {a,d,b,c}.
    const auto shift = [&](auto& rows) {
        const auto first = rows.begin();
        if (from < to)
            std::rotate(first + from, first + from + 1, first + to + 1);
        else
            std::rotate(first + to, first + from, first + from + 1);
    };
    shift(juniNo);
    if (static_cast<int>(rowTexts.size()) == count)
        shift(rowTexts);
    return true;
}

InsertionLine insertionLineAt(int x, int listWidth, int overRow, int rowCount, int fromRow,
                              int rightMargin) {
    // With listWidth 200 and the default margin of 30, any x of 170 or more shows no line (row
    // -1).
    if (x >= listWidth - rightMargin || overRow < 0 || overRow >= rowCount)
        return {};
    return {overRow, fromRow < overRow};
}

bool dragStarts(int pressY, int pointerY, int threshold) {
    // The comparison is strict: with the default threshold of 4, a move of 4 pixels is still a
    // press and a move of 5 starts a drag.
    return std::abs(pointerY - pressY) > threshold;
}

} // namespace kelvo
