/*
 * Tests loading and saving the settings dialog's values in the global settings file, each inside a
 * temporary folder. The fixture's SetteiLoadFacts hold the font and item colours the launchers
 * already loaded, and loadSetteiValues takes its defaults from them. saveSetteiValues writes the
 * values back and reports failure, and fileValue reads raw text from the written file to check its
 * encodings. unsavableField returns a message naming a field whose text cannot be saved, or
 * nullopt.
 */
#include "common/TempFolder.h"
#include "portable/storage/DataFolder.h"
#include "portable/storage/SetteiValues.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

namespace kelvo {
namespace {

class SetteiValuesTest : public ::testing::Test {
  protected:
    // Five colours of each kind, indexed by launcher; tests change single entries to show that the
    // defaults follow these facts rather than constants.
    SetteiValuesTest() {
        facts.fontName = L"Yu Gothic UI";
        facts.fontSize = 11;
        facts.fontStyle = 0;
        facts.itemBackColors = {0xD84B92, 0x1CAB14, 0x6D3DEF, 0x12C2B0, 0xF0CA15};
        facts.itemTextColors = {0, 0, 0, 0, 0};
    }

    // Loads from the fixture's folder; without a settings file, every value is a default.
    SetteiValues load() const { return loadSetteiValues(folder.path(), facts); }
    std::string settei0() const { return folder.readBytes(kGlobalSettingsFile); }

    // The raw text of `key` in `section`, as the file holds it; "-" when absent.
    std::string fileValue(const std::string& section, const std::string& key) const {
        // The text is searched as written, with CRLF line ends, so a file using other line ends
        // finds nothing.
        const std::string text = settei0();
        const std::size_t header = text.find("[" + section + "]\r\n");
        if (header == std::string::npos)
            return "-";
        // The section runs to the next line that starts with '['. When none follows, end is npos
        // and substr takes the rest of the file.
        const std::size_t end = text.find("\r\n[", header + 1);
        const std::string body = text.substr(header, end == std::string::npos ? end : end - header);
        // The leading CRLF anchors the key at a line start, so key "2" cannot match inside "12=".
        const std::size_t at = body.find("\r\n" + key + "=");
        if (at == std::string::npos)
            return "-";
        // Skips the CRLF, the key and '=': for key "Value" found at 40, the value starts at 48.
        const std::size_t from = at + 3 + key.size();
        // If the last line has no CRLF, find returns npos and the length covers the rest.
        return body.substr(from, body.find("\r\n", from) - from);
    }

    testsupport::TempFolder folder;
    SetteiLoadFacts facts;
};

TEST_F(SetteiValuesTest, WithoutAFileTheDefaultsAreWhatTheLaunchersLoadedWith) {
    // Non-default facts, to show that the loaded values follow them.
    facts.fontStyle = 1;
    facts.itemBackColors[2] = 0x123456;
    facts.itemTextColors[2] = 0x00FF00;
    const SetteiValues v = load();

    // The default move-to folder lies inside the data folder.
    EXPECT_EQ(v.moveToDir, folder.path() + L"移動されたファイル");
    EXPECT_EQ(v.fontName, L"Yu Gothic UI");
    EXPECT_EQ(v.fontSize, 11);
    EXPECT_EQ(v.fontStyle, 1);
    // The launchers stand at the top edge and draw names on black until told otherwise.
    EXPECT_EQ(v.positionMode, 3);
    for (int i = 0; i < kLauncherCount; ++i) {
        const LauncherLook& look = v.launchers[static_cast<std::size_t>(i)];
        SCOPED_TRACE(i + 1);
        EXPECT_EQ(look.name, L"ランチャー" + std::to_wstring(i + 1));
        EXPECT_EQ(look.nameBackColor, 0u);
        EXPECT_EQ(look.nameColor, 0xFFFFFFu);
        // Only the first launcher is shown by default.
        EXPECT_EQ(look.hyoji, i == 0);
        EXPECT_TRUE(look.nameBackTransparent);
        EXPECT_TRUE(look.nameFuchidori);
        EXPECT_EQ(look.alphaBlendValue, 200);
        EXPECT_EQ(look.itemBackColor, facts.itemBackColors[static_cast<std::size_t>(i)]);
        EXPECT_EQ(look.itemTextColor, facts.itemTextColors[static_cast<std::size_t>(i)]);
    }
    EXPECT_EQ(v.mainKeyName, L"無変換");
    EXPECT_EQ(v.mainKeyCode, 29);
    EXPECT_EQ(v.redumeWaitTime, 1);
    EXPECT_EQ(v.moveDeskTopIconCount, 3);
    EXPECT_EQ(v.moveDeskTopIconToNo, 1);
    // Loading alone does not create the file.
    EXPECT_FALSE(folder.exists(kGlobalSettingsFile));
}

// Every value the dialog owns, changed one at a time away from its default,
// comes back from the file as it was saved.
TEST_F(SetteiValuesTest, EveryValueSurvivesASaveAndALoad) {
    struct Case {
        const char* what;
        std::function<void(SetteiValues&)> change;
    };
    const Case cases[] = {
        {"name", [](SetteiValues& v) { v.launchers[2].name = L"仕事用 ツール"; }},
        {"name colour", [](SetteiValues& v) { v.launchers[0].nameColor = 0x0000FF; }},
        {"system colour", [](SetteiValues& v) { v.launchers[1].nameBackColor = 0xFF00000F; }},
        {"item back", [](SetteiValues& v) { v.launchers[4].itemBackColor = 0x80FF80; }},
        {"item text", [](SetteiValues& v) { v.launchers[3].itemTextColor = 0xFF000008; }},
        {"shown", [](SetteiValues& v) { v.launchers[3].hyoji = true; }},
        {"not shown", [](SetteiValues& v) { v.launchers[0].hyoji = false; }},
        {"transparent", [](SetteiValues& v) { v.launchers[1].nameBackTransparent = false; }},
        {"outline", [](SetteiValues& v) { v.launchers[1].nameFuchidori = false; }},
        {"sort", [](SetteiValues& v) { v.launchers[2].sortMode = 2; }},
        {"opacity", [](SetteiValues& v) { v.launchers[0].alphaBlendValue = 90; }},
        {"move to", [](SetteiValues& v) { v.moveToDir = L"D:\\倉庫"; }},
        {"edge", [](SetteiValues& v) { v.hyojiMousePos[2] = false; }},
        {"key", [](SetteiValues& v) { v.mainKeyCode = 28, v.mainKeyName = L"変換"; }},
        {"position", [](SetteiValues& v) { v.positionMode = 0; }},
        {"z key", [](SetteiValues& v) { v.zKey = true; }},
        {"anime", [](SetteiValues& v) { v.anime = false; }},
        {"list anime", [](SetteiValues& v) { v.showItemAnime = false; }},
        {"zoom", [](SetteiValues& v) { v.lbZoomInterval = 250; }},
        {"after run", [](SetteiValues& v) { v.afterRunHide = true; }},
        {"after show", [](SetteiValues& v) { v.afterShowHide = true, v.afterShowHideSecond = 4; }},
        {"resume", [](SetteiValues& v) { v.redumeWaitTime = 5; }},
        {"taskbar", [](SetteiValues& v) { v.hideTaskBarBtn = false; }},
        {"desktop",
         [](SetteiValues& v) {
             v.moveDeskTopIcon = true, v.moveDeskTopIconCount = 7, v.moveDeskTopIconToNo = 4;
         }},
        {"near mouse", [](SetteiValues& v) { v.showButtonNearMouse = false; }},
        {"active window", [](SetteiValues& v) { v.onActiveWindowShow = false; }},
        {"button shift", [](SetteiValues& v) { v.activeWindowBtnPos = 20; }},
        {"app mode", [](SetteiValues& v) { v.activeWindowAppMode = 2; }},
        {"font", [](SetteiValues& v) { v.fontName = L"ＭＳ ゴシック", v.fontSize = 16; }},
        {"font style", [](SetteiValues& v) { v.fontStyle = 0x0B; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testsupport::TempFolder own;
        SetteiValues v = loadSetteiValues(own.path(), facts);
        c.change(v);
        ASSERT_TRUE(saveSetteiValues(own.path(), v));
        // Compares the whole struct, so a save that disturbs any other field also fails.
        EXPECT_EQ(loadSetteiValues(own.path(), facts), v);
    }
}

TEST_F(SetteiValuesTest, WritesTheEncodingsOtherReadersExpect) {
    SetteiValues v = load();
    v.lbZoomInterval = 150;
    v.afterShowHideSecond = 3;
    v.redumeWaitTime = 2;
    v.launchers[1].nameBackColor = 0xFF00000F; // the button face
    v.launchers[0].hyoji = false;
    v.launchers[4].hyoji = true;
    ASSERT_TRUE(saveSetteiValues(folder.path(), v));

    EXPECT_EQ(fileValue("LBZoomInterval", "Value"), "150");
    EXPECT_EQ(fileValue("AfterShowHide", "Second"), "3");
    EXPECT_EQ(fileValue("RedumeWaitTime", "Value"), "2");
    // 0xFF00000F is written as a signed 32-bit number: 0xFF00000F − 2^32 = −16,777,201.
    EXPECT_EQ(fileValue("NameBackColor", "2"), "-16777201");
    // Keys are 1-based launcher numbers: launchers[0] is key 1 and launchers[4] is key 5.
    EXPECT_EQ(fileValue("LauncherHyoji", "1"), "0");
    EXPECT_EQ(fileValue("LauncherHyoji", "5"), "1");
    // Written under the spelling every other reader uses.
    EXPECT_NE(settei0().find("[NameBackTransparent]"), std::string::npos);
}

TEST_F(SetteiValuesTest, ReadsTheTransparencySectionInEitherSpelling) {
    folder.writeBytes(kGlobalSettingsFile, "[NameBackTransParent]\r\n2=0\r\n"
                                           "[namebacktransparent]\r\n3=0\r\n");
    const SetteiValues v = load();
    // The first launcher appears in neither section and keeps its default true; key 2 under the
    // mixed-case spelling clears the second launcher's flag.
    EXPECT_TRUE(v.launchers[0].nameBackTransparent);
    EXPECT_FALSE(v.launchers[1].nameBackTransparent);
}

TEST_F(SetteiValuesTest, TheDesktopThresholdIsWrittenOnlyWhileTheMoveIsOn) {
    // Count and ToNo are seeded so the test can see whether a save replaces them.
    folder.writeBytes(kGlobalSettingsFile, "[MoveDeskTopIcon]\r\nValue=1\r\nCount=6\r\nToNo=2\r\n");
    SetteiValues v = load();
    v.moveDeskTopIcon = false;
    v.moveDeskTopIconCount = 9;
    v.moveDeskTopIconToNo = 5;
    ASSERT_TRUE(saveSetteiValues(folder.path(), v));
    // With the move off, Count and ToNo keep the file's 6 and 2, not the 9 and 5 held in memory.
    EXPECT_EQ(fileValue("MoveDeskTopIcon", "Value"), "0");
    EXPECT_EQ(fileValue("MoveDeskTopIcon", "Count"), "6");
    EXPECT_EQ(fileValue("MoveDeskTopIcon", "ToNo"), "2");

    v.moveDeskTopIcon = true;
    ASSERT_TRUE(saveSetteiValues(folder.path(), v));
    // Once the move is on, the in-memory values are written.
    EXPECT_EQ(fileValue("MoveDeskTopIcon", "Count"), "9");
    EXPECT_EQ(fileValue("MoveDeskTopIcon", "ToNo"), "5");
}

TEST_F(SetteiValuesTest, AFailedSaveIsReportedAndWritesNothing) {
    // A path to a folder that does not exist.
    const std::wstring missing = folder.file(L"gone") + testsupport::TempFolder::kSeparator;
    SetteiValues v = load();
    v.launchers[0].name = L"新しい名前";
    EXPECT_FALSE(saveSetteiValues(missing, v));
    // The failed save does not create the folder.
    EXPECT_FALSE(folder.exists(L"gone"));

    // Settei0.ini cannot be written where a folder took its name: Font.dat,
    // which could be, is left alone so the two never disagree.
    std::filesystem::create_directory(toUtf8(folder.file(kGlobalSettingsFile)));
    EXPECT_FALSE(saveSetteiValues(folder.path(), v));
    EXPECT_FALSE(folder.exists(kFontStyleFile));
}

TEST_F(SetteiValuesTest, NamesAndPathsCodePage932CannotKeepAreNamed) {
    struct Case {
        std::function<void(SetteiValues&)> change;
        const wchar_t* message;
    };
    const Case cases[] = {
        {[](SetteiValues&) {}, nullptr},
        {[](SetteiValues& v) { v.launchers[0].name = L"①②ＡＢ"; }, nullptr},
        {[](SetteiValues& v) { v.launchers[2].name = L"Café 😀"; },
         L"ランチャー3の名前に保存できない文字が含まれています。"},
        {[](SetteiValues& v) { v.moveToDir = L"C:\\한국"; },
         L"登録ファイル・フォルダの移動先に保存できない文字が含まれています。"},
    };
    for (const Case& c : cases) {
        SetteiValues v = load();
        c.change(v);
        const auto refused = unsavableField(v);
        if (c.message)
            EXPECT_EQ(refused, std::optional<std::wstring>(c.message));
        else
            EXPECT_EQ(refused, std::nullopt);
    }
}

} // namespace
} // namespace kelvo
