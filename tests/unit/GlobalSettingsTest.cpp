/*
 * Drives loadGlobalSettings and the other storage readers against settings files written byte for
 * byte into a temporary data folder. The fixture points the load environment at that folder and
 * answers font lookups from an editable set. Each test writes the file with given, loads it, then
 * checks the returned settings and often the raw bytes of the file. The cases cover first-start
 * defaults, every section, converting the KidoCountSort and PositionCenter sections, raising a
 * small zoom interval, font fallback, lower-case names, the style byte file, startup programs and
 * inflated counts.
 */
#include "common/TempFolder.h"
#include "portable/storage/DataFolder.h"
#include "portable/storage/FileIO.h"
#include "portable/storage/GlobalSettings.h"
#include "portable/storage/IniFile.h"

#include <gtest/gtest.h>

#include <set>

namespace kelvo {
namespace {

// Path parts are joined by hand with the separator TempFolder uses, so the expected paths match
// the ones the load builds.
constexpr wchar_t kSep = testsupport::TempFolder::kSeparator;

class GlobalSettingsTest : public ::testing::Test {
  protected:
    GlobalSettingsTest() {
        env.dataDir = folder.path();
        env.fallbackFontName = L"Yu Gothic UI";
        // The lambda captures this and reads installedFonts at call time, so a test may change the
        // set before loading. The fallback name is in the set as well.
        env.isFontInstalled = [this](const std::wstring& name) {
            return installedFonts.count(name) > 0;
        };
    }

    // Writes raw bytes with no encoding step, so a test passes ASCII as it is, or Japanese text
    // already converted with toCp932.
    void given(std::string_view settei0) const { folder.writeBytes(kGlobalSettingsFile, settei0); }
    std::string settei0() const { return folder.readBytes(kGlobalSettingsFile); }
    IniFile settingsFile() const { return IniFile(folder.file(kGlobalSettingsFile)); }

    testsupport::TempFolder folder;
    std::set<std::wstring> installedFonts{L"Yu Gothic UI", L"ＭＳ Ｐゴシック"};
    GlobalLoadEnvironment env;
};

TEST_F(GlobalSettingsTest, FirstStartUsesTheDefaultsAndCreatesOnlyTheMovedFilesFolder) {
    // No data folder yet either: the load creates it on the way.
    env.dataDir = folder.path() + L"ルコポ" + kSep + L"KelvoLaucherData" + kSep;
    const GlobalSettings s = loadGlobalSettings(env);

    EXPECT_FALSE(s.settingsFileExisted);
    EXPECT_EQ(s.moveToDir, env.dataDir + L"移動されたファイル");
    EXPECT_TRUE(fileio::directoryExists(s.moveToDir));
    EXPECT_FALSE(fileio::fileExists(env.dataDir + kGlobalSettingsFile));
    EXPECT_EQ(s.fontName, L"Yu Gothic UI");
    EXPECT_EQ(s.fontSize, 11);
    EXPECT_EQ(s.fontStyle, 0);
    EXPECT_EQ(s.mainKeyCode, 29);
    EXPECT_EQ(s.mainKeyName, L"無変換");
    EXPECT_EQ(s.lbZoomInterval, 100);
    EXPECT_EQ(s.positionMode, 3);
    EXPECT_TRUE(s.anime);
    EXPECT_TRUE(s.showButtonNearMouse);
    EXPECT_EQ(s.hyojiMousePos, (std::array<bool, 4>{true, true, true, true}));
    EXPECT_EQ(s.launcherHyoji, (std::array<bool, 5>{true, false, false, false, false}));
    EXPECT_EQ(s.sortMode, (std::array<int, 5>{0, 0, 0, 0, 0}));
    EXPECT_EQ(s.nameFuchidori, (std::array<bool, 5>{true, true, true, true, true}));
}

TEST_F(GlobalSettingsTest, ReadsEverySettingOfTheFile) {
    const std::wstring moveTo = folder.path() + L"倉庫" + kSep + L"移動先";
    // Japanese names and paths go through toCp932 to match the file's code page. The trailing
    // separator on MoveToDir checks that the load drops it.
    given(toCp932(L"[MoveToDir]\r\nValue=" + moveTo + kSep +
                  L"\r\n"
                  L"[FontName]\r\nValue=ＭＳ Ｐゴシック\r\n[FontSize]\r\nValue=9\r\n"
                  L"[LauncherHyoji]\r\n1=0\r\n3=1\r\n[HyojiMousePos]\r\n0=0\r\n3=0\r\n"
                  L"[NameFuchidori]\r\n2=0\r\n"
                  L"[ZKey]\r\nValue=1\r\n[MainKey]\r\nName=変換\r\nCode=28\r\n"
                  L"[Anime]\r\nValue=0\r\n[ShowButtonNearMouse]\r\nValue=0\r\n"
                  L"[AfterRunHide]\r\nValue=1\r\n[AfterShowHide]\r\nValue=1\r\nSecond=5\r\n"
                  L"[ShowItemAnime]\r\nValue=0\r\n[LBZoomInterval]\r\nValue=250\r\n"
                  L"[SortMode]\r\n1=1\r\n2=2\r\n[Position]\r\nMode=5\r\n"
                  L"[HideTaskBarBtn]\r\nValue=0\r\n"
                  L"[OnActiveWindowShow]\r\nValue=0\r\nBtnPos=12\r\nAppMode=2\r\nAppCount=2\r\n"
                  L"App0=C:\\Windows\\notepad.exe\r\nApp1=C:\\ツール\\エディタ.exe\r\n"));
    const std::string before = settei0();
    const GlobalSettings s = loadGlobalSettings(env);

    EXPECT_TRUE(s.settingsFileExisted);
    EXPECT_EQ(s.moveToDir, moveTo) << "kept without the trailing separator";
    EXPECT_TRUE(fileio::directoryExists(moveTo)) << "created with its parents";
    EXPECT_EQ(s.fontName, L"ＭＳ Ｐゴシック");
    EXPECT_EQ(s.fontSize, 9);
    // Key numbering differs by section. LauncherHyoji keys 1 and 3 set slots 0 and 2, and
    // NameFuchidori key 2 sets slot 1. HyojiMousePos keys 0 and 3 set slots 0 and 3.
    EXPECT_EQ(s.launcherHyoji, (std::array<bool, 5>{false, false, true, false, false}));
    EXPECT_EQ(s.hyojiMousePos, (std::array<bool, 4>{false, true, true, false}));
    EXPECT_EQ(s.nameFuchidori, (std::array<bool, 5>{true, false, true, true, true}));
    EXPECT_TRUE(s.zKey);
    EXPECT_EQ(s.mainKeyName, L"変換");
    EXPECT_EQ(s.mainKeyCode, 28);
    EXPECT_FALSE(s.anime);
    EXPECT_FALSE(s.showButtonNearMouse);
    EXPECT_TRUE(s.afterRunHide);
    EXPECT_TRUE(s.afterShowHide);
    EXPECT_EQ(s.afterShowHideSecond, 5);
    EXPECT_EQ(s.afterShowHideDelaySeconds, 60);
    EXPECT_FALSE(s.showItemAnime);
    EXPECT_EQ(s.lbZoomInterval, 250);
    // SortMode keys also start at 1: 1=1 and 2=2 fill slots 0 and 1, and the other slots keep 0.
    EXPECT_EQ(s.sortMode, (std::array<int, 5>{1, 2, 0, 0, 0}));
    EXPECT_EQ(s.positionMode, 5);
    EXPECT_FALSE(s.hideTaskBarBtn);
    EXPECT_FALSE(s.onActiveWindowShow);
    EXPECT_EQ(s.activeWindowBtnPos, 12);
    EXPECT_EQ(s.activeWindowAppMode, 2);
    // AppCount=2 reads App0 and then App1, in that order.
    EXPECT_EQ(s.activeWindowApps, (std::vector<std::wstring>{L"C:\\Windows\\notepad.exe",
                                                             L"C:\\ツール\\エディタ.exe"}));
    EXPECT_EQ(settei0(), before) << "nothing to convert, so nothing is written";
}

TEST_F(GlobalSettingsTest, ConvertsKidoCountSortIntoSortModes) {
    const struct {
        const char* value;
        int mode;
    } cases[] = {{"0", 2}, {"1", 0}, {"", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        given(std::string("[KidoCountSort]\r\nValue=") + c.value + "\r\n[SortMode]\r\n3=1\r\n");
        const GlobalSettings s = loadGlobalSettings(env);

        EXPECT_EQ(s.sortMode, (std::array<int, 5>{c.mode, c.mode, c.mode, c.mode, c.mode}));
        const IniFile ini = settingsFile();
        EXPECT_FALSE(ini.sectionExists(L"KidoCountSort"));
        for (const wchar_t* n : {L"1", L"2", L"3", L"4", L"5"})
            EXPECT_EQ(ini.readInteger(L"SortMode", n, -1), c.mode);
        // The raw bytes are searched too, so the old name must not survive anywhere in the file,
        // not only as a section header.
        EXPECT_EQ(settei0().find("KidoCountSort"), std::string::npos);
    }
}

TEST_F(GlobalSettingsTest, ConvertsPositionCenterIntoThePositionMode) {
    // Value=1 maps to mode 0 and Value=0 to mode 1, and either wins over an existing Mode=4.
    // Without Value, the mode comes from Position, or is 3 when Position is absent as well.
    const struct {
        const char* file;
        int mode;
        bool sectionLeft;
    } cases[] = {
        {"[PositionCenter]\r\nValue=1\r\n", 0, false},
        {"[PositionCenter]\r\nValue=0\r\n", 1, false},
        {"[Position]\r\nMode=4\r\n[PositionCenter]\r\nValue=1\r\n", 0, false},
        // Without its Value the section is someone else's business.
        {"[Position]\r\nMode=4\r\n[PositionCenter]\r\nOther=1\r\n", 4, true},
        {"[PositionCenter]\r\n", 3, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        given(c.file);
        const bool writes = !c.sectionLeft;
        const GlobalSettings s = loadGlobalSettings(env);

        EXPECT_EQ(s.positionMode, c.mode);
        const bool left = settei0().find("[PositionCenter]") != std::string::npos;
        EXPECT_EQ(left, c.sectionLeft);
        // A converted file must hold the new Mode. An untouched one must match the given bytes
        // exactly, so a section without Value is neither removed nor rewritten.
        if (writes)
            EXPECT_EQ(settingsFile().readInteger(L"Position", L"Mode", -1), c.mode);
        else
            EXPECT_EQ(settei0(), c.file);
    }
}

TEST_F(GlobalSettingsTest, RaisesAStepIntervalBelow100To100InTheFileToo) {
    // Only the value changes: the Anime section, the section order and the CRLF line ends stay as
    // given.
    given("[LBZoomInterval]\r\nValue=50\r\n[Anime]\r\nValue=1\r\n");
    EXPECT_EQ(loadGlobalSettings(env).lbZoomInterval, 100);
    EXPECT_EQ(settei0(), "[LBZoomInterval]\r\nValue=100\r\n[Anime]\r\nValue=1\r\n");
}

TEST_F(GlobalSettingsTest, FallsBackToTheIconTitleFontForAFontThatIsNotInstalled) {
    // A name missing from installedFonts, an empty name and a file with no FontName section all
    // give env.fallbackFontName. The last case stores its name as raw bytes and expects it to be
    // kept as an installed font.
    const struct {
        const char* file;
        const wchar_t* expected;
    } cases[] = {
        {"[FontName]\r\nValue=Removed Font\r\n", L"Yu Gothic UI"},
        {"[FontName]\r\nValue=\r\n", L"Yu Gothic UI"},
        {"[FontSize]\r\nValue=9\r\n", L"Yu Gothic UI"},
        {"[FontName]\r\nValue=\x82l\x82r \x82o\x83S\x83V\x83"
         "b\x83N\r\n",
         L"ＭＳ Ｐゴシック"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        given(c.file);
        EXPECT_EQ(loadGlobalSettings(env).fontName, c.expected);
    }
}

TEST_F(GlobalSettingsTest, FindsSectionsWrittenInSmallLetters) {
    // Section and key names are matched without regard to case, down to lower-case keys such as
    // code and value.
    given("[launcherhyoji]\r\n2=1\r\n[mainkey]\r\ncode=28\r\n[lbzoominterval]\r\nvalue=200\r\n");
    const GlobalSettings s = loadGlobalSettings(env);
    EXPECT_TRUE(s.launcherHyoji[1]);
    EXPECT_EQ(s.mainKeyCode, 28);
    EXPECT_EQ(s.lbZoomInterval, 200);
}

TEST_F(GlobalSettingsTest, EmptyMoveToDirMeansTheDefaultFolder) {
    given("[MoveToDir]\r\nValue=\r\n");
    const GlobalSettings s = loadGlobalSettings(env);
    // An empty value counts as no value: the default folder under the data folder is used and is
    // created during the load.
    EXPECT_EQ(s.moveToDir, folder.path() + kMovedFilesFolder);
    EXPECT_TRUE(fileio::directoryExists(s.moveToDir));
}

TEST_F(GlobalSettingsTest, ReadsTheFontStyleByte) {
    // The style file holds one byte that is taken as it is.
    folder.writeBytes(kFontStyleFile, "\x03");
    const GlobalSettings s = loadGlobalSettings(env);
    EXPECT_EQ(s.fontStyle, 0x03) << "bold and italic";

    const std::wstring path = folder.file(kFontStyleFile);
    ASSERT_TRUE(writeFontStyle(path, 0x0C));
    EXPECT_EQ(folder.readBytes(kFontStyleFile), "\x0C");
    EXPECT_EQ(readFontStyle(path), 0x0C);
    // An empty file and a missing file both read as 0, the plain style.
    folder.writeBytes(kFontStyleFile, "");
    EXPECT_EQ(readFontStyle(path), 0);
    EXPECT_EQ(readFontStyle(folder.file(L"absent.dat")), 0);
}

TEST_F(GlobalSettingsTest, ReadsTheStartupProgramsInOrder) {
    EXPECT_TRUE(readStartupPrograms(folder.path()).fileNames.empty());

    given(toCp932(L"[StartUpRank]\r\nAppsCount=2\r\n"
                  L"FileName0=C:\\スタートアップ\\メール.lnk\r\nInterval0=0\r\n"
                  L"FileName1=C:\\スタートアップ\\ブラウザ.lnk\r\nInterval1=30\r\n"));
    // AppsCount=2 reads FileName0, Interval0, FileName1 and Interval1 into two parallel vectors,
    // in index order.
    const StartupProgramList list = readStartupPrograms(folder.path());
    EXPECT_EQ(list.fileNames, (std::vector<std::wstring>{L"C:\\スタートアップ\\メール.lnk",
                                                         L"C:\\スタートアップ\\ブラウザ.lnk"}));
    EXPECT_EQ(list.intervals, (std::vector<int>{0, 30}));
}

TEST_F(GlobalSettingsTest, ADamagedCountDoesNotRunAwayOverMissingKeys) {
    given("[StartUpRank]\r\nAppsCount=2000000000\r\nFileName0=a.lnk\r\n"
          "[OnActiveWindowShow]\r\nAppCount=2000000000\r\n");
    // Only one entry exists. The bounds allow a little slack, but they prove the readers stop near
    // the real keys rather than looping or allocating for the claimed two billion.
    EXPECT_LE(readStartupPrograms(folder.path()).fileNames.size(), 3u);
    EXPECT_LE(loadGlobalSettings(env).activeWindowApps.size(), 1u);
}

} // namespace
} // namespace kelvo
