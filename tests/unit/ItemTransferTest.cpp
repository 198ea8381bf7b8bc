/*
 * Tests moving items from one launcher to another and removing items from a launcher, checking
 * that memory, the launcher's item file, the favicon files and the schedule records stay in step.
 * The Launchers fixture builds two launchers in a temporary folder. For each item it writes the
 * item, its comment, the order and a favicon to disk, and adds one schedule record. transferItems
 * returns the source and target indices of the moved items plus a removal list. The test moves the
 * schedule records with MoveScheduleRecordIn before calling RemoveScheduleRecords, because the
 * removal compacts the source records that the moves read by their old indices. removeItemsAtRows
 * is checked by reloading the item file.
 */
#include "common/TempFolder.h"
#include "portable/schedule/ScheduleStore.h"
#include "portable/storage/FileIO.h"
#include "portable/storage/IniFile.h"
#include "portable/storage/ItemTransfer.h"

#include <gtest/gtest.h>

#include <memory>

namespace kelvo {
namespace {

// Five items a..e in launcher 1, shown in the order c, a, e, b, d; two items
// x, y in launcher 3. Every item has a favicon and a schedule record naming it.
struct Launchers {
    // Creates the Icon subfolder first, then fills launcher 1 with order 2,0,4,1,3 (rows
    // c,a,e,b,d) and launcher 3 with x,y in index order; DataDir points the schedule store at the
    // same folder.
    Launchers() {
        store.DataDir = folder.path();
        fileio::createDirectories(folder.path() + L"Icon");
        give(1, {L"a", L"b", L"c", L"d", L"e"}, {2, 0, 4, 1, 3}, one, oneRows);
        give(3, {L"x", L"y"}, {0, 1}, three, threeRows);
    }

    // Each item is appended in memory and written to the item file under the index appendItem
    // returns. Its comment goes in as a separate key, its favicon holds "icon " plus its name, and
    // one schedule record is pushed per item, so record i belongs to item i.
    void give(int launcherNo, const std::vector<std::wstring>& names, const std::vector<int>& order,
              LauncherItems& items, std::vector<std::wstring>& rows) {
        ItemFile file(folder.path(), launcherNo);
        auto& records = store.Schedules[static_cast<std::size_t>(launcherNo)];
        for (const std::wstring& name : names) {
            TItemData item{.ItemName = name,
                           .ExeName = L"C:\\" + name + L".txt",
                           .KidoCount = static_cast<int>(name[0]),
                           .Comment = L"about " + name};
            const int i = appendItem(items, item);
            file.appendItem({i, item.ExeName, item.ItemName});
            IniFile(file.path()).writeString(L"Comment", std::to_wstring(i), item.Comment);
            fileio::writeFileAtomic(faviconPath(folder.path(), launcherNo, i),
                                    "icon " + toNarrow(name));
            TScheduleData& record = records.emplace_back();
            InitScheduleRecord(record);
            // Only b and d have UseSchedule set, which later shows which index their records ended
            // up at.
            record.UseSchedule = name == L"b" || name == L"d";
        }
        // The order is written both to memory and to the file, and the rows are built from it, so
        // rows[p] is the name of item order[p].
        items.JuniNo = order;
        file.writeOrder(order);
        for (int item : order)
            rows.push_back(names[static_cast<std::size_t>(item)]);
    }

    // Copies each wide character into one char; it is used only on the ASCII names a to e, x and
    // y.
    static std::string toNarrow(const std::wstring& text) { return {text.begin(), text.end()}; }

    std::wstring value(int launcherNo, const wchar_t* section, int key) const {
        const IniFile ini(ItemFile(folder.path(), launcherNo).path());
        const std::wstring k = std::to_wstring(key);
        return ini.valueExists(section, k) ? ini.readString(section, k, L"") : L"<none>";
    }
    std::string favicon(int launcherNo, int item) const {
        return fileio::readFile(faviconPath(folder.path(), launcherNo, item)).value_or("<none>");
    }

    // The tests unpack these members by position with structured bindings, so their order must
    // stay folder, store, one, three, oneRows, threeRows.
    testsupport::TempFolder folder;
    ScheduleStore store;
    LauncherItems one, three;
    std::vector<std::wstring> oneRows, threeRows;
};

// Each case on launchers of its own.
class ItemTransferTest : public ::testing::Test {
  protected:
    // Rebuilt with make_unique for each case inside a test, so every case starts from fresh files
    // in a new temporary folder.
    std::unique_ptr<Launchers> w;
};

TEST_F(ItemTransferTest, TwoItemsMovedArriveInRowOrderAndTheRestCloseUp) {
    // Rows 3 (b, running) and 0 (c): they arrive as c, b.
    for (const bool byHand : {true, false}) {
        SCOPED_TRACE(byHand ? "target sorted by hand" : "target sorted automatically");
        w = std::make_unique<Launchers>();
        auto& [folder, store, one, three, oneRows, threeRows] = *w;
        // Items b (1) and e (4) are tracked as running, with 64-bit flags true and false, and row
        // 3 shows b with the running suffix.
        one.RunningItems = {1, 4};
        one.RunningIs64 = {true, false};
        oneRows[3] = L"b-起動中";

        // Rows 3 and 0 hold items 1 (b) and 2 (c). They arrive in row order, 0 before 3, so
        // fromItems is 2,1 and they take target indices 2 and 3, after x and y.
        const ItemTransfer moved =
            transferItems(folder.path(), {1, one, oneRows}, {3, three, threeRows}, {3, 0}, byHand);
        // Each record is copied while the source list still has its old numbering;
        // RemoveScheduleRecords afterwards compacts it to three records.
        for (std::size_t k = 0; k < moved.toItems.size(); ++k)
            MoveScheduleRecordIn(store, 3, moved.toItems[k],
                                 store.Schedules[1][static_cast<std::size_t>(moved.fromItems[k])]);
        RemoveScheduleRecords(store, 1, moved.removal);

        EXPECT_EQ(moved.fromItems, (std::vector<int>{2, 1}));
        EXPECT_EQ(moved.toItems, (std::vector<int>{2, 3}));
        // The target: c and b appended, b still followed, rows as shown.
        EXPECT_EQ(threeRows, (std::vector<std::wstring>{L"x", L"y", L"c", L"b-起動中"}));
        EXPECT_EQ(three.JuniNo, (std::vector<int>{0, 1, 2, 3}));
        EXPECT_EQ(three.Items[3].ItemName, L"b");
        EXPECT_EQ(three.RunningItems, (std::vector<int>{3}));
        EXPECT_EQ(three.RunningIs64, (std::vector<bool>{true}));
        // ItemCount has no numbered key; the count is kept under the Value key.
        EXPECT_EQ(w->value(3, L"ItemCount", 0), L"<none>");
        EXPECT_EQ(IniFile(ItemFile(folder.path(), 3).path()).readInteger(L"ItemCount", L"Value", 0),
                  4);
        EXPECT_EQ(w->value(3, L"ExeName", 2), L"C:\\c.txt");
        EXPECT_EQ(w->value(3, L"ItemName", 3), L"b");
        EXPECT_EQ(w->value(3, L"KidoCount", 3), std::to_wstring(int{L'b'}));
        EXPECT_EQ(w->value(3, L"Comment", 3), L"about b");
        // The target's order keys are written only when it is sorted by hand; with automatic
        // sorting the key for the new item is absent.
        EXPECT_EQ(w->value(3, L"JuniNo", 3), byHand ? L"3" : L"<none>");
        EXPECT_EQ(w->favicon(3, 2), "icon c");
        EXPECT_EQ(w->favicon(3, 3), "icon b");
        EXPECT_EQ(store.Schedules[3].size(), 4u);
        EXPECT_TRUE(store.Schedules[3][3].UseSchedule) << "b's record went with b";
        EXPECT_FALSE(store.Schedules[3][2].UseSchedule);

        // The source: a, d, e renumbered 0, 1, 2 in their order, rows a, e, d.
        ASSERT_EQ(one.ItemCount(), 3);
        EXPECT_EQ(one.Items[0].ItemName, L"a");
        EXPECT_EQ(one.Items[1].ItemName, L"d");
        EXPECT_EQ(one.Items[2].ItemName, L"e");
        // Old indices 0,3,4 (a,d,e) become 0,1,2 in their relative order. The rows c,a,e,b,d lose
        // c and b and become a,e,d, which is items 0,2,1.
        EXPECT_EQ(one.JuniNo, (std::vector<int>{0, 2, 1}));
        EXPECT_EQ(oneRows, (std::vector<std::wstring>{L"a", L"e", L"d"}));
        EXPECT_EQ(one.RunningItems, (std::vector<int>{2})) << "e is followed under its new index";
        // Each remaining index must have a matching name, order key and favicon on disk, which
        // shows the files were rewritten under the new numbers.
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(w->value(1, L"ItemName", i), one.Items[static_cast<std::size_t>(i)].ItemName);
            EXPECT_EQ(w->value(1, L"JuniNo", i),
                      std::to_wstring(one.JuniNo[static_cast<std::size_t>(i)]));
            EXPECT_EQ(w->favicon(1, i),
                      "icon " +
                          Launchers::toNarrow(one.Items[static_cast<std::size_t>(i)].ItemName));
        }
        // Indices 3 and 4 no longer exist, so their keys and favicons must be gone, not left
        // behind under the old numbers.
        for (int vacated : {3, 4}) {
            EXPECT_EQ(w->value(1, L"ExeName", vacated), L"<none>");
            EXPECT_EQ(w->value(1, L"JuniNo", vacated), L"<none>");
            EXPECT_EQ(w->favicon(1, vacated), "<none>");
        }
        EXPECT_EQ(store.Schedules[1].size(), 3u);
        EXPECT_TRUE(store.Schedules[1][1].UseSchedule) << "d's record stayed with d";
        EXPECT_FALSE(store.Schedules[1][0].UseSchedule || store.Schedules[1][2].UseSchedule);
    }
}

TEST_F(ItemTransferTest, RemovingRowsKeepsRowsOrderAndFilesAligned) {
    const struct {
        const char* what;
        std::vector<int> rows;
        std::vector<std::wstring> left;     // items by index afterwards
        std::vector<std::wstring> leftRows; // rows afterwards
    } cases[] = {
        {"two rows", {1, 4}, {L"b", L"c", L"e"}, {L"c", L"e", L"b"}},
        {"rows outside the list and repeats are ignored",
         {-1, 2, 2, 9},
         {L"a", L"b", L"c", L"d"},
         {L"c", L"a", L"b", L"d"}},
        {"nothing selected", {}, {L"a", L"b", L"c", L"d", L"e"}, {L"c", L"a", L"e", L"b", L"d"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        w = std::make_unique<Launchers>();
        auto& [folder, store, one, three, oneRows, threeRows] = *w;
        // In the first case, rows 1 and 4 show a and d, which leaves b,c,e renumbered 0,1,2 with
        // rows c,e,b. In the second, -1 and 9 fall outside the five rows, and the repeated row 2
        // removes e only once.
        removeItemsAtRows(folder.path(), {1, one, oneRows}, c.rows);
        std::vector<std::wstring> names;
        for (const TItemData& item : one.Items)
            names.push_back(item.ItemName);
        EXPECT_EQ(names, c.left);
        EXPECT_EQ(oneRows, c.leftRows);
        const LoadedItems reread = ItemFile(folder.path(), 1).load();
        // Reloading must not need to repair the order, and the reloaded order must equal the one
        // in memory, so file and memory agree after the removal.
        EXPECT_FALSE(reread.orderRepaired);
        EXPECT_EQ(reread.launcher.JuniNo, one.JuniNo);
        for (int i = 0; i < one.ItemCount(); ++i)
            EXPECT_EQ(w->favicon(1, i),
                      "icon " + Launchers::toNarrow(names[static_cast<std::size_t>(i)]));
    }
}

} // namespace
} // namespace kelvo
