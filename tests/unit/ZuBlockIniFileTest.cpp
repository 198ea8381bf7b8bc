#include "common/TempFolder.h"
#include "portable/storage/TextCodec.h"
#include "portable/storage/ZuBlockIniFile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kelvo {
namespace {

// A file a user has been at: comments everywhere, names in any case, keys and
// sections repeated, quotes, blanks around "=", keys above the first header,
// a line ending in a double-byte character whose second byte is "]", every
// kind of line break, and no line break at the end.
constexpr const wchar_t* kUntidyFile = L"top=ignored\r\n"
                                       L"; about the file\r\n"
                                       L"[0]\r\n"
                                       L"UseSchedule=1\r\n"
                                       L"  ; why seven\r\n"
                                       L"StartTime1 = \"1899/12/30 7:00:00\"\n"
                                       L"usESCHEDULE=0\r"
                                       L"Mine=私のメモ\r\n"
                                       L"Quoted=\"a \"\"b\"\"\"\r\n"
                                       L"Empty=\r\n"
                                       L"Two=\"\"\r\n"
                                       L"[ゾ\r\n"
                                       L"; about item 1\r\n"
                                       L" [ 1 ] \r\n"
                                       L"NextStartDateTime=2016/05/09\r\n"
                                       L"[0]\r\n"
                                       L"Later=yes\r\n"
                                       L"; about item 2\r\n"
                                       L"[2]\r\n"
                                       L"k=2\r\n"
                                       L"; closing words\r\n"
                                       L"\r\n"
                                       L"; the very last";

class ZuBlockIniFileTest : public ::testing::Test {
  protected:
    static constexpr const wchar_t* kName = L"NewSchedule1.ini";
    void write(std::wstring_view text) const { folder.writeBytes(kName, toCp932(text)); }
    std::wstring read() const { return fromCp932(folder.readBytes(kName)); }

    testsupport::TempFolder folder;
    const std::wstring path = folder.file(kName);
};

// Whatever the file holds, a value reads as the commented engine reads it.
TEST_F(ZuBlockIniFileTest, ReadsEveryValueAsTheCommentedEngineDoes) {
    write(kUntidyFile);
    const TZuMemIniFile engine(path);
    const TZuBlockIniFile blocks(path);
    const std::vector<std::wstring> sections = {L"0", L" 0 ", L"1", L"ゾ", L"[ゾ", L"none"};
    const std::vector<std::wstring> keys = {
        L"UseSchedule", L"starttime1", L"Mine", L"Quoted", L"Empty",  L"Two",
        L"Later",       L"top",        L"[ゾ",  L"Other",  L" Mine ", L"NextStartDateTime"};
    for (const std::wstring& section : sections) {
        const TZuIniSectionValues values = blocks.Section(section);
        for (const std::wstring& key : keys) {
            SCOPED_TRACE(toUtf8(section + L"/" + key));
            EXPECT_EQ(values.ReadString(key, L"<none>"),
                      engine.ReadString(section, key, L"<none>"));
            EXPECT_EQ(values.ReadInteger(key, -7), engine.ReadInteger(section, key, -7));
            EXPECT_EQ(values.ReadDateTime(key, -1), engine.ReadDateTime(section, key, -1));
        }
    }
    // The repeated key took the later value; the repeated section merged.
    EXPECT_FALSE(blocks.Section(L"0").ReadBool(L"UseSchedule", true));
    EXPECT_EQ(blocks.Section(L"0").ReadString(L"Later", L""), L"yes");
}

// Changing one section leaves every other byte of the file as it was, and the
// result reads as if the engine had made the change to the whole file.
TEST_F(ZuBlockIniFileTest, AChangeRewritesOnlyItsOwnSection) {
    write(kUntidyFile);
    TZuMemIniFile expected(path);
    expected.WriteString(L"1", L"NextStartDateTime", L"2016/05/16");
    expected.WriteString(L"1", L"New", L"値");

    TZuBlockIniFile file(path);
    TZuMemIniFile& section = file.Edit(L"1");
    section.WriteString(L"1", L"NextStartDateTime", L"2016/05/16");
    section.WriteString(L"1", L"New", L"値");
    file.UpdateFile();

    const std::wstring text = read();
    const std::wstring before = kUntidyFile;
    const std::size_t sectionStart = before.find(L" [ 1 ] ");
    const std::size_t sectionEnd = before.find(L"[0]\r\nLater");
    EXPECT_EQ(text.substr(0, sectionStart), before.substr(0, sectionStart));
    EXPECT_EQ(text.substr(sectionStart, text.size() - (before.size() - sectionEnd) - sectionStart),
              L"[1]\r\n\r\nNextStartDateTime=2016/05/16\r\nNew=値\r\n\r\n");
    EXPECT_EQ(text.substr(text.size() - (before.size() - sectionEnd)), before.substr(sectionEnd));

    const TZuMemIniFile written(path);
    EXPECT_EQ(written.GetStrings(), expected.GetStrings());
}

// A repeated section is merged into its first place; a new one goes after the
// last section and before the comments that close the file.
TEST_F(ZuBlockIniFileTest, RepeatedSectionsMergeAndNewOnesComeBeforeTheClosingComments) {
    write(kUntidyFile);
    TZuMemIniFile expected(path);
    expected.WriteString(L"0", L"UseSchedule", L"1");
    expected.WriteString(L"7", L"UseSchedule", L"1");

    TZuBlockIniFile file(path);
    file.Edit(L"0").WriteString(L"0", L"UseSchedule", L"1");
    file.Edit(L"7").WriteString(L"7", L"UseSchedule", L"1");
    file.UpdateFile();

    const std::wstring text = read();
    EXPECT_EQ(text.find(L"Later=yes"), text.rfind(L"Later=yes"));
    EXPECT_LT(text.find(L"[7]"), text.find(L"; closing words"));
    const TZuMemIniFile written(path);
    EXPECT_EQ(written.GetStrings(), expected.GetStrings());
}

TEST_F(ZuBlockIniFileTest, ANewSectionStartsOnALineOfItsOwn) {
    for (const wchar_t* content : {L"", L"[0]\r\nk=1", L"; only a comment"}) {
        SCOPED_TRACE(toUtf8(content));
        write(content);
        TZuBlockIniFile file(path);
        file.Edit(L"5").WriteString(L"5", L"k", L"2");
        file.UpdateFile();
        const TZuMemIniFile written(path);
        EXPECT_EQ(written.ReadString(L"5", L"k", L"-"), L"2");
        EXPECT_EQ(written.ReadString(L"0", L"k", L"-"),
                  std::wstring(content).empty() || content[0] == L';' ? L"-" : L"1");
    }
    TZuBlockIniFile missing(folder.file(L"missing.ini"));
    EXPECT_EQ(missing.Section(L"0").ReadString(L"k", L"-"), L"-");
    missing.Edit(L"0").WriteString(L"0", L"k", L"v");
    missing.UpdateFile();
    EXPECT_EQ(folder.readBytes(L"missing.ini"), "[0]\r\n\r\nk=v\r\n\r\n");
}

} // namespace
} // namespace kelvo
