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

// Names and values in double-byte characters (trail bytes "\" and "]"
// among them), headers that only look like headers, numbers the fast paths
// must refuse, a blank that is a double-byte character inside a date, bytes
// that are no characters next to "=" and at a value's end, and blanks with no
// line break at the end.
std::string NonAsciiFile() {
    return toCp932(L"[表]\r\n"
                   L"ＫＥＹ=全角\r\n"
                   L"Memo=\"ソ表 \"\"x\"\"\"\r\n"
                   L"Plain=\"表示\"\r\n"
                   L"When=2016/05/09　7:00:00\r\n"
                   L"Count=１２\r\n"
                   L"Big=2147483648\r\n"
                   L"Neg=-12\r\n"
                   L"Hex=$1F\r\n"
                   L"Digits=000000042\r\n"
                   L"TenDigits=0000000042\r\n"
                   L"[x] = 1\r\n"
                   L"k=[9]\r\n"
                   L"; [8]\r\n"
                   L"[ ]\r\n"
                   L"\t [ aBc ]\t\r\n"
                   L"v=1\n\r") +
           "a\x81=5\r\n"
           "b=\x81\r\n" +
           toCp932(L"[Abc]\r\n"
                   L"V=2\r\n"
                   L"w = \"q\r\n"
                   L"   \r\n"
                   L"; end\r\n"
                   L"  ");
}

// Whatever the file holds, a value reads as the commented engine reads it.
TEST_F(ZuBlockIniFileTest, ReadsEveryValueAsTheCommentedEngineDoes) {
    struct Case {
        const char* what;
        std::string bytes;
        std::vector<std::wstring> sections, keys;
    };
    const std::vector<Case> cases = {
        {"untidy",
         toCp932(kUntidyFile),
         {L"0", L" 0 ", L"1", L"ゾ", L"[ゾ", L"none"},
         {L"UseSchedule", L"starttime1", L"Mine", L"Quoted", L"Empty", L"Two", L"Later", L"top",
          L"[ゾ", L"Other", L" Mine ", L"NextStartDateTime"}},
        {"double-byte",
         NonAsciiFile(),
         {L"表", L"ABC", L"abc", L"x", L"[x]", L"none"},
         {L"ｋｅｙ", L"KEY", L"Memo", L"Plain", L"When", L"Count", L"Big", L"Neg", L"Hex",
          L"Digits", L"TenDigits", L"[x]", L"k", L"[ ]", L"v", L"V", L"a・", L"b", L"w"}},
    };
    for (const Case& c : cases) {
        folder.writeBytes(kName, c.bytes);
        const TZuMemIniFile engine(path);
        const TZuBlockIniFile blocks(path);
        for (const std::wstring& section : c.sections) {
            const TZuIniSectionValues values = blocks.Section(section);
            for (const std::wstring& key : c.keys) {
                SCOPED_TRACE(c.what + (": " + toUtf8(section + L"/" + key)));
                EXPECT_EQ(values.ReadString(key, L"<none>"),
                          engine.ReadString(section, key, L"<none>"));
                EXPECT_EQ(values.ReadInteger(key, -7), engine.ReadInteger(section, key, -7));
                EXPECT_EQ(values.ReadDateTime(key, -1), engine.ReadDateTime(section, key, -1));
            }
        }
    }
    write(kUntidyFile);
    const TZuBlockIniFile blocks(path);
    // The repeated key took the later value; the repeated section merged.
    EXPECT_FALSE(blocks.Section(L"0").ReadBool(L"UseSchedule", true));
    EXPECT_EQ(blocks.Section(L"0").ReadString(L"Later", L""), L"yes");
}

// One values object read section after section answers for the last one only.
TEST_F(ZuBlockIniFileTest, ValuesReadAgainHoldOnlyTheNewSection) {
    write(L"[0]\r\nA=0\r\nB=\"表\"\r\n[1]\r\nA=1\r\n");
    const TZuBlockIniFile file(path);
    TZuIniSectionValues values;
    file.ReadSection(L"0", values);
    EXPECT_EQ(values.ReadString(L"B", L"-"), L"表");
    file.ReadSection(L"1", values);
    EXPECT_EQ(values.ReadInteger(L"A", -1), 1);
    EXPECT_EQ(values.ReadString(L"B", L"-"), L"-");
    file.ReadSection(L"2", values);
    EXPECT_EQ(values.ReadInteger(L"A", -1), -1);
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

// The blocks are found in the bytes: what lies between them (comments, lines
// that only look like headers, broken characters, blanks at the end) stays.
TEST_F(ZuBlockIniFileTest, AChangeToAFileOfDoubleByteTextKeepsEverythingElse) {
    folder.writeBytes(kName, NonAsciiFile());
    TZuMemIniFile expected(path);
    expected.WriteString(L"abc", L"V", L"3");
    expected.WriteString(L"新", L"New", L"値");

    TZuBlockIniFile file(path);
    file.Edit(L"abc").WriteString(L"abc", L"V", L"3");
    file.Edit(L"新").WriteString(L"新", L"New", L"値");
    file.UpdateFile();

    const std::string bytes = folder.readBytes(kName);
    for (const char* kept : {"[x] = 1\r\nk=[9]\r\n; [8]\r\n[ ]\r\n", "   \r\n; end\r\n  "})
        EXPECT_NE(bytes.find(kept), std::string::npos) << kept;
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
