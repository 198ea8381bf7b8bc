// The storage layer through the Win32 functions: the code page table that the
// native tests check against iconv, and INI files on Japanese paths.
#include "common/Cp932Samples.h"
#include "common/TempFolder.h"
#include "portable/storage/DataFolder.h"
#include "portable/storage/FileIO.h"
#include "portable/storage/IniFile.h"
#include "portable/storage/TextCodec.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <cstdio>

namespace kelvo {
namespace {

// Each byte becomes two upper-case hex digits and a space, so a failed comparison shows the bytes
// one by one; 0x82 0xA0 gives "82 A0 ". Four chars hold the two digits, the space and the
// terminator.
std::string hex(std::string_view bytes) {
    std::string text;
    for (unsigned char b : bytes) {
        char digits[4];
        std::snprintf(digits, sizeof digits, "%02X ", b);
        text += digits;
    }
    return text;
}

// The platform's own answer, without anything of ours in between.
std::string systemToCp932(std::wstring_view text) {
    // The 256-byte buffer bounds the sample length. A return of 0 (failure, or output too long)
    // gives an empty string, so the comparison fails instead of reading the buffer.
    // WC_NO_BEST_FIT_CHARS keeps Windows from swapping an unmappable character for a look-alike.
    char bytes[256];
    const int n =
        WideCharToMultiByte(932, WC_NO_BEST_FIT_CHARS, text.data(), static_cast<int>(text.size()),
                            bytes, sizeof bytes, nullptr, nullptr);
    return std::string(bytes, n > 0 ? static_cast<std::size_t>(n) : 0);
}

// Flags of 0 and a 256-character buffer. As above, a result of 0 becomes an empty string.
std::wstring systemFromCp932(std::string_view bytes) {
    wchar_t text[256];
    const int n = MultiByteToWideChar(932, 0, bytes.data(), static_cast<int>(bytes.size()), text,
                                      static_cast<int>(std::size(text)));
    return std::wstring(text, n > 0 ? static_cast<std::size_t>(n) : 0);
}

// Checks the shared table against Windows alone. Round-trip samples must convert both ways.
// Write-only samples are checked only when encoding, because their text does not come back from
// the bytes.
TEST(TextCodecWinTest, TheSharedTableIsWhatWindowsConverts) {
    for (const auto& sample : testdata::kCp932RoundTrips) {
        // Tags any failure inside this pass with the sample's description.
        SCOPED_TRACE(sample.what);
        EXPECT_EQ(hex(systemToCp932(sample.text)), hex(sample.bytes));
        EXPECT_EQ(systemFromCp932(sample.bytes), sample.text);
    }
    for (const auto& sample : testdata::kCp932WriteOnly) {
        SCOPED_TRACE(sample.what);
        EXPECT_EQ(hex(systemToCp932(sample.text)), hex(sample.bytes));
    }
}

// The same table through the program's own codec. It adds read-only CP932 samples (decoding only)
// and the UTF-8 tables.
TEST(TextCodecWinTest, ConvertsTheSharedTable) {
    for (const auto& sample : testdata::kCp932RoundTrips) {
        SCOPED_TRACE(sample.what);
        EXPECT_EQ(hex(toCp932(sample.text)), hex(sample.bytes));
        EXPECT_EQ(fromCp932(sample.bytes), sample.text);
    }
    for (const auto& sample : testdata::kCp932ReadOnly) {
        SCOPED_TRACE(sample.what);
        EXPECT_EQ(fromCp932(sample.bytes), sample.text);
    }
    for (const auto& sample : testdata::kCp932WriteOnly) {
        SCOPED_TRACE(sample.what);
        EXPECT_EQ(hex(toCp932(sample.text)), hex(sample.bytes));
    }
    for (const auto& sample : testdata::kUtf8RoundTrips) {
        SCOPED_TRACE(sample.what);
        EXPECT_EQ(hex(toUtf8(sample.text)), hex(sample.utf8));
        EXPECT_EQ(fromUtf8(sample.utf8), sample.text);
    }
    for (const auto& sample : testdata::kUtf8ReadOnly) {
        SCOPED_TRACE(sample.what);
        EXPECT_EQ(fromUtf8(sample.utf8), sample.text);
    }
}

// survivesCp932 must be true for each round-trip sample and false for each write-only one.
TEST(TextCodecWinTest, TellsWhichTextSurvivesTheRoundTrip) {
    for (const auto& sample : testdata::kCp932RoundTrips) {
        SCOPED_TRACE(sample.what);
        EXPECT_TRUE(survivesCp932(sample.text));
    }
    for (const auto& sample : testdata::kCp932WriteOnly) {
        SCOPED_TRACE(sample.what);
        EXPECT_FALSE(survivesCp932(sample.text));
    }
}

// Members initialise in declaration order. The folder must therefore be declared before dataDir,
// or folder.path() would be used on an unconstructed object.
class JapanesePathTest : public ::testing::Test {
  protected:
    testsupport::TempFolder folder;
    // Created with mixed separators, as paths typed by users sometimes are.
    const std::wstring dataDir = dataFolderUnder(folder.path() + L"ドキュメント/");
    // The global settings file inside the data folder, shared by both tests.
    const std::wstring settei0 = dataDir + kGlobalSettingsFile;
};

TEST_F(JapanesePathTest, CreatesTheDataFolderAndRoundTripsAnIniFile) {
    ASSERT_TRUE(fileio::createDirectories(dataDir));
    // Checked with backslashes only, so the trailing forward slash and the backslashes resolve to
    // the same folder, ルコポ under ドキュメント.
    EXPECT_TRUE(fileio::directoryExists(folder.path() + L"ドキュメント\\ルコポ"));
    {
        IniFile ini(settei0);
        ASSERT_TRUE(ini.writeString(L"MainKey", L"Name", L"無変換"));
        ASSERT_TRUE(ini.writeString(L"MoveToDir", L"Value", dataDir + kMovedFilesFolder));
        ASSERT_TRUE(ini.writeInteger(L"LBZoomInterval", L"Value", 150));
    }
    // Sections appear in write order with CRLF line ends, and values are stored as CP932 bytes.
    // value_or("") turns a missing file into a failed comparison.
    EXPECT_EQ(fileio::readFile(settei0).value_or(""),
              "[MainKey]\r\nName=" + toCp932(L"無変換") + "\r\n[MoveToDir]\r\nValue=" +
                  toCp932(dataDir + kMovedFilesFolder) + "\r\n[LBZoomInterval]\r\nValue=150\r\n");

    const IniFile again(settei0);
    // The lower-case section and key still find the value, so lookups ignore case.
    EXPECT_EQ(again.readString(L"mainkey", L"name", L""), L"無変換");
    EXPECT_EQ(again.readString(L"MoveToDir", L"Value", L""), dataDir + kMovedFilesFolder);
    EXPECT_EQ(again.readInteger(L"LBZoomInterval", L"Value", 0), 150);
    // Only the ドキュメント folder may remain in the temporary folder, so nothing written on the way is
    // left behind.
    EXPECT_EQ(folder.entryCount(), 1u) << "no temporary file left beside the data folder";
}

TEST_F(JapanesePathTest, TheSystemProfileFunctionsReadWhatWasWritten) {
    if (GetACP() != 932)
        GTEST_SKIP() << "the system profile functions read the ANSI code page, here " << GetACP()
                     << "; run with LANG=ja_JP.UTF-8";
    ASSERT_TRUE(fileio::createDirectories(dataDir));
    IniFile ini(settei0);
    ASSERT_TRUE(ini.writeString(L"LauncherName", L"1", L"ランチャー1"));
    // Half-width katakana, a wave dash and a circled digit: characters whose CP932 mapping needs
    // care.
    ASSERT_TRUE(ini.writeString(L"LauncherName", L"2", L"ｹﾙﾎﾞ～①"));

    // Zero-filled, so a failed read leaves an empty string. The 64 passed below is the length in
    // wide characters.
    wchar_t value[64] = {};
    GetPrivateProfileStringW(L"launchername", L"1", L"", value, 64, settei0.c_str());
    EXPECT_STREQ(value, L"ランチャー1");
    GetPrivateProfileStringW(L"LauncherName", L"2", L"", value, 64, settei0.c_str());
    EXPECT_STREQ(value, L"ｹﾙﾎﾞ～①");

    // And the other way round.
    ASSERT_TRUE(WritePrivateProfileStringW(L"LauncherName", L"3", L"ルコポ", settei0.c_str()));
    WritePrivateProfileStringW(nullptr, nullptr, nullptr, settei0.c_str()); // flush the cache
    // A fresh IniFile, so the value is read from the file the system wrote.
    EXPECT_EQ(IniFile(settei0).readString(L"LauncherName", L"3", L""), L"ルコポ");
}

} // namespace
} // namespace kelvo
