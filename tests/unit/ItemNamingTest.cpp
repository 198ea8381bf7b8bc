#include "portable/launching/ItemNaming.h"
#include "portable/storage/TextCodec.h"

#include <gtest/gtest.h>

namespace kelvo {
namespace {

constexpr const wchar_t* kComputer = L"::{20D04FE0-3AEA-1069-A2D8-08002B30309D}";
constexpr const wchar_t* kControlPanel =
    L"::{20D04FE0-3AEA-1069-A2D8-08002B30309D}\\::{21EC2020-3AEA-1069-A2DD-08002B30309D}";
constexpr const wchar_t* kRecycleBin = L"::{645FF040-5081-101B-9F08-00AA002F954E}";

TEST(ItemNaming, TargetsThatAreSpecialFolders) {
    const struct {
        const wchar_t* target;
        std::optional<int> folder;
    } cases[] = {
        {kComputer, 17},
        {kControlPanel, 3},
        {L"::{26EE0668-A00A-44D7-9371-BEB064C98683}\\0", 3},
        {kRecycleBin, 10},
        {L"::{645ff040-5081-101b-9f08-00aa002f954e}", 10},
        {L"shell:RecycleBinFolder", 10},
        {L"shell:::{20D04FE0-3AEA-1069-A2D8-08002B30309D}", 17},
        // Other shell objects, files, folders and addresses.
        {L"::{450D8FBA-AD25-11D0-98A8-0800361B1103}", std::nullopt},
        {L"C:\\Users\\taro\\Documents", std::nullopt},
        {L"C:\\{645FF040-5081-101B-9F08-00AA002F954E}", std::nullopt},
        {L"C:\\Tools\\edit.exe", std::nullopt},
        {L"http://example.com/", std::nullopt},
        {L"", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(toUtf8(c.target));
        EXPECT_EQ(specialFolderOfTarget(c.target), c.folder);
    }
}

TEST(ItemNaming, SpecialNamesAreKeptForTheirFolders) {
    const struct {
        const wchar_t* name;
        const wchar_t* target;
        bool refused;
    } cases[] = {
        {L"メモ2", L"C:\\docs\\memo.txt", false},
        {L"ゴミ箱", L"C:\\docs\\memo.txt", true},
        {L"コントロールパネル", L"C:\\Windows\\control.exe", true},
        {L"コンピューター", L"C:\\", true},
        {L"マイコンピュータ", L"http://example.com/", true},
        {L"ゴミ箱", kComputer, true}, // another folder's name
        // Near misses give no icon and are no special names.
        {L"ゴミ箱-起動中", L"C:\\docs\\memo.txt", false},
        {L"ごみ箱", L"C:\\docs\\memo.txt", false},
        {L"ゴミ箱 ", L"C:\\docs\\memo.txt", false},
        // The folders themselves may carry their names (Computer both of them).
        {L"ゴミ箱", kRecycleBin, false},
        {L"マイコンピュータ", kComputer, false},
        {L"コントロールパネル", kControlPanel, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(toUtf8(std::wstring(c.name) + L" → " + c.target));
        const std::optional<std::wstring> refusal = renameRefusal(c.name, c.target);
        if (c.refused)
            EXPECT_EQ(refusal, L"\"" + std::wstring(c.name) + L"\"は登録名にできません。");
        else
            EXPECT_FALSE(refusal.has_value());
    }
}

// Only the folder's own item keeps its name; an item that got the name some
// other way (an older version, a hand-edited file) can be renamed back.
TEST(ItemNaming, OnlyTheFolderItselfCannotBeRenamed) {
    EXPECT_TRUE(nameIsFixed(L"ゴミ箱", kRecycleBin));
    EXPECT_TRUE(nameIsFixed(L"コンピューター", kComputer));
    EXPECT_FALSE(nameIsFixed(L"ゴミ箱", L"C:\\docs\\memo.txt"));
    EXPECT_FALSE(nameIsFixed(L"ゴミ箱", kComputer));
    EXPECT_FALSE(nameIsFixed(L"ドキュメント", L"C:\\Users\\taro\\Documents"));
    EXPECT_FALSE(nameIsFixed(L"メモ", kRecycleBin));
}

} // namespace
} // namespace kelvo
