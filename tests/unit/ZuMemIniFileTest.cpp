/*
 * Pins down how TZuMemIniFile parses INI lines into sections, keys and comment blocks, and how it
 * writes them back in a normalised layout. It also checks which values get quotes, which names and
 * values are refused with which exception and message, and how integers, booleans and date-times
 * turn into text and back. Most tests load lines through parsed() and compare the output of
 * GetStrings(). The on-disk fixture checks three things: the file is read once, when the engine is
 * constructed; CR, LF and CR LF all count as line breaks; and only UpdateFile writes, in code page
 * 932 with CR LF.
 */
#include "common/TempFolder.h"
#include "portable/storage/TextCodec.h"
#include "portable/storage/ZuMemIniFile.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace kelvo {
namespace {

using Lines = std::vector<std::wstring>;

// The engine over lines given in memory, as if they had been read from a file.
std::unique_ptr<TZuMemIniFile> parsed(const Lines& lines) {
    // With an empty path there is no file behind the engine, so its lines come only from
    // SetStrings.
    auto ini = std::make_unique<TZuMemIniFile>(L"");
    ini->SetStrings(lines);
    return ini;
}

TEST(ZuMemIniFileTest, NamesIgnoreCaseAndLinesAreWrittenBackNormalised) {
    const auto ini = parsed({L"[Sec]", L"a = 1", L"B=2"});
    EXPECT_EQ(ini->ReadString(L"sec", L"A", L"-"), L"1");
    EXPECT_EQ(ini->ReadString(L"SEC", L"b", L"-"), L"2");
    EXPECT_EQ(ini->ReadString(L" Sec ", L" a ", L"-"), L"1");
    EXPECT_EQ(ini->ReadString(L"Sec", L"c", L"-"), L"-");
    EXPECT_EQ(ini->ReadString(L"Other", L"a", L"-"), L"-");
    // Lookups trim blanks and ignore case for both section and key. Writing back keeps each name's
    // spelling, drops the blanks around "=", and adds an empty line after each header and after
    // each section's last key.
    EXPECT_EQ(ini->GetStrings(), (Lines{L"[Sec]", L"", L"a=1", L"B=2", L""}));
}

TEST(ZuMemIniFileTest, CommentsStayWithWhatFollowsThem) {
    const auto ini = parsed({
        L"; about the file",
        L"[First]",
        L"  ; about x, indented",
        L"x=1",
        L"",
        L"y=2",
        L"[Second]",
        L"z=3",
        L"; at the end",
    });
    // Each comment, indented or not, goes with the header or key line after it. Blank lines from
    // the input are discarded and the layout's own are inserted. A comment with nothing after it
    // ends up after the last section.
    EXPECT_EQ(ini->GetStrings(), (Lines{
                                     L"; about the file",
                                     L"[First]",
                                     L"",
                                     L"  ; about x, indented",
                                     L"x=1",
                                     L"y=2",
                                     L"",
                                     L"[Second]",
                                     L"",
                                     L"z=3",
                                     L"",
                                     L"; at the end",
                                 }));
}

TEST(ZuMemIniFileTest, LinesThatBelongNowhereAreDropped) {
    const auto ini = parsed({
        L"orphan=1", // above the first header
        L"; waits for a home",
        L"[ ]", // blank name: ignored, the comment stays pending
        L"[]", L"[S]", L"=no name",
        L"flag", // no "=": the name with an empty value
    });
    // The key above the first header, the header "[]" and the line with an empty name all vanish.
    // The comment waits past the blank-named headers and lands on [S]. "flag" without "=" is
    // written back as "flag=".
    EXPECT_EQ(ini->GetStrings(), (Lines{L"; waits for a home", L"[S]", L"", L"flag=", L""}));
    EXPECT_EQ(ini->ReadSection(L"S"), (Lines{L"flag"}));
}

TEST(ZuMemIniFileTest, RepeatedKeysAndSectionsMerge) {
    const auto ini = parsed({
        L"[S]",
        L"a=1",
        L"b=2",
        L"A=3", // the first place, the last value, the last spelling
        L"[T]",
        L"t=1",
        L"; S again",
        L"[s]",
        L"c=4",
    });
    // The comment of the repeated header moves in front of the first [S]. The keys of [s] are
    // appended to [S] after b=2, and ReadSections lists S only once.
    EXPECT_EQ(ini->GetStrings(), (Lines{L"; S again", L"[S]", L"", L"A=3", L"b=2", L"c=4", L"",
                                        L"[T]", L"", L"t=1", L""}));
    EXPECT_EQ(ini->ReadSections(), (Lines{L"S", L"T"}));
}

TEST(ZuMemIniFileTest, ValuesSurviveQuotingAndReadingBack) {
    const wchar_t* values[] = {
        L"plain", L"a b",   L" padded ", L"say \"hi\"", L"\"\"",
        L"\"",    L"\ttab", L"[x]",      L"日本語 値",  L"",
    };
    TZuMemIniFile ini(L"");
    for (const wchar_t* value : values) {
        SCOPED_TRACE(toUtf8(value));
        // Each value must survive two round trips: one through memory, and one through a second
        // engine that parses the written lines. So whatever quoting is chosen on write must be
        // undone exactly on read.
        ini.WriteString(L"S", L"k", value);
        EXPECT_EQ(ini.ReadString(L"S", L"k", L"-"), value);
        // And once more through the text of the file.
        const auto reread = parsed(ini.GetStrings());
        EXPECT_EQ(reread->ReadString(L"S", L"k", L"-"), value);
    }
}

TEST(ZuMemIniFileTest, StoredFormsAreQuotedOnlyWhenNeeded) {
    TZuMemIniFile ini(L"");
    ini.WriteString(L"S", L"bare", L"1,15");
    ini.WriteString(L"S", L"blank", L"2016/05/06 7:30:00");
    ini.WriteString(L"S", L"quote", L"a\"b");
    ini.WriteString(L"S", L"empty", L"");
    ini.WriteString(L"S", L"[k", L"]"); // bare, the line would read back as a header
    // ReadSectionValues finds the section without regard to case and returns stored forms. The
    // comma stays bare, the inner blank forces quotes, the quote inside is doubled, and the empty
    // value stays empty.
    EXPECT_EQ(ini.ReadSectionValues(L"s"), (Lines{L"bare=1,15", L"blank=\"2016/05/06 7:30:00\"",
                                                  L"quote=\"a\"\"b\"", L"empty=", L"[k=\"]\""}));
    EXPECT_EQ(parsed(ini.GetStrings())->ReadString(L"S", L"[k", L"-"), L"]");
}

TEST(ZuMemIniFileTest, AValueOfTwoQuotesInTheFileReadsAsTwoQuotes) {
    const auto ini = parsed({L"[S]", L"k=\"\"", L"q=\"quoted\" tail"});
    // A stored value of exactly two quotes reads back as two quotes, not as an empty string. A
    // quoted part followed by more text yields only the quoted part.
    EXPECT_EQ(ini->ReadString(L"S", L"k", L"-"), L"\"\"");
    EXPECT_EQ(ini->ReadString(L"S", L"q", L"-"), L"quoted");
}

TEST(ZuMemIniFileTest, RefusedNamesAndValuesRaiseTheirMessagesInOrder) {
    using Action = std::function<void(TZuMemIniFile&)>;
    // Where an input breaks two rules, the expected message shows which check runs first. The
    // section is checked before the value, and the value before the name. Within a value, CR is
    // checked before LF. Within a name, "=" is checked before a leading ";", and names are trimmed
    // before checking, as " " and " ;a" show.
    const struct {
        const char* what;
        Action action;
        const wchar_t* message;
    } cases[] = {
        {"blank section", [](TZuMemIniFile& i) { i.WriteString(L"  ", L"k", L"v"); },
         L"空のセクション名"},
        {"section before value", [](TZuMemIniFile& i) { i.WriteString(L"", L"k", L"a\rb"); },
         L"空のセクション名"},
        {"CR before LF", [](TZuMemIniFile& i) { i.WriteString(L"S", L"k", L"a\nb\r"); },
         L"値が CR を含む"},
        {"LF", [](TZuMemIniFile& i) { i.WriteString(L"S", L"k", L"a\nb"); }, L"値が LF を含む"},
        {"value before name", [](TZuMemIniFile& i) { i.WriteString(L"S", L"", L"\n"); },
         L"値が LF を含む"},
        {"empty name", [](TZuMemIniFile& i) { i.WriteString(L"S", L" ", L"v"); }, L"空の名前"},
        {"equals", [](TZuMemIniFile& i) { i.WriteString(L"S", L"a=b", L"v"); },
         L"名前が \"=\" を含んでいる"},
        {"equals before semicolon", [](TZuMemIniFile& i) { i.WriteString(L"S", L";a=b", L"v"); },
         L"名前が \"=\" を含んでいる"},
        {"semicolon", [](TZuMemIniFile& i) { i.WriteString(L"S", L" ;a", L"v"); },
         L"名前の先頭が \";\""},
        {"erase unnamed", [](TZuMemIniFile& i) { i.EraseSection(L" "); },
         L"無名セクションは削除できません"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TZuMemIniFile ini(L"");
        try {
            c.action(ini);
            // Reached only when the action returned without throwing.
            ADD_FAILURE() << "no error";
        } catch (const EZuMemIniFileError& e) {
            EXPECT_EQ(e.Message(), c.message);
        }
    }
}

TEST(ZuMemIniFileTest, ErrorsHaveTheirOwnClasses) {
    TZuMemIniFile ini(L"");
    // The same kinds of refusal, checked here by exception type instead of message: an empty
    // section on write or erase, a CR in a value, and "=" as a name.
    EXPECT_THROW(ini.WriteString(L"", L"k", L"v"), EZuMemIniFileInvalidSection);
    EXPECT_THROW(ini.WriteString(L"S", L"k", L"\r"), EZuMemIniFileInvalidValue);
    EXPECT_THROW(ini.WriteString(L"S", L"=", L"v"), EZuMemIniFileInvalidName);
    EXPECT_THROW(ini.EraseSection(L""), EZuMemIniFileInvalidSection);
}

TEST(ZuMemIniFileTest, ARefusedKeyNameLeavesItsNewSectionBehind) {
    TZuMemIniFile ini(L"");
    EXPECT_THROW(ini.WriteString(L"New", L"", L"v"), EZuMemIniFileInvalidName);
    // The section is created before the key name is checked, so after the throw "New" exists with
    // no keys.
    EXPECT_EQ(ini.ReadSections(), (Lines{L"New"}));
    EXPECT_TRUE(ini.ReadSection(L"New").empty());
}

TEST(ZuMemIniFileTest, SectionsAndKeysCanBeRemovedWithTheirComments) {
    const auto ini = parsed({
        L"; A's comment",
        L"[A]",
        L"; k's comment",
        L"k=1",
        L"m=2",
        L"[B]",
        L"n=3",
        L"; end",
    });
    // Section and key are trimmed and matched without case. The comment above k is removed along
    // with it.
    ini->DeleteKey(L" a ", L"K");
    // Erasing [B] removes its header and key, while the trailing comment, which follows no line,
    // stays.
    ini->EraseSection(L"b");
    // Erasing a section that does not exist throws nothing and changes nothing.
    ini->EraseSection(L"missing");
    EXPECT_EQ(ini->GetStrings(), (Lines{L"; A's comment", L"[A]", L"", L"m=2", L"", L"; end"}));
}

TEST(ZuMemIniFileTest, CommentBlocksAreMadeOfCommentLines) {
    const auto ini = parsed({L"[S]", L"k=1"});
    // Each given line becomes a comment line: plain text gets ";" in front, an empty line becomes
    // ";", and a line whose first non-blank is ";" is kept as it is.
    ini->SetSectionComment(L"s", {L"plain", L"", L"  ;kept"});
    // Setting a comment on an unknown key, or, below, on an unknown section, leaves the text
    // unchanged.
    ini->FindSection(L"S")->SetKeyComment(L"missing", {L"ignored"});
    ini->FindSection(L"S")->SetKeyComment(L"K", {L"note"});
    ini->SetSectionComment(L"missing", {L"ignored"});
    EXPECT_EQ(ini->GetStrings(),
              (Lines{L";plain", L";", L"  ;kept", L"[S]", L"", L";note", L"k=1", L""}));
}

TEST(ZuMemIniFileTest, RenamingASectionKeepsItsContentAndPlace) {
    const auto ini = parsed({L"; a", L"[1]", L"k=1", L"[0]", L"old=1", L"[2]", L"k=2"});
    // Renaming onto an existing name drops that section: the old [0] with old=1 disappears, and
    // the keys of [2] appear under the name 0.
    EXPECT_TRUE(ini->RenameSection(L"2", L"0")); // the other "0" goes
    // Returns false when the source section does not exist.
    EXPECT_FALSE(ini->RenameSection(L"9", L"3"));
    // Returns false for a new name that is blank after trimming, and the section keeps its name.
    EXPECT_FALSE(ini->RenameSection(L"1", L" "));
    EXPECT_EQ(ini->GetStrings(),
              (Lines{L"; a", L"[1]", L"", L"k=1", L"", L"[0]", L"", L"k=2", L""}));
    EXPECT_EQ(ini->ReadString(L"0", L"k", L"-"), L"2");
    EXPECT_EQ(ini->ReadString(L"2", L"k", L"-"), L"-");
}

TEST(ZuMemIniFileTest, TypedValuesUseTheirTextForms) {
    TZuMemIniFile ini(L"");
    ini.WriteInteger(L"S", L"int", -42);
    ini.WriteBool(L"S", L"yes", true);
    ini.WriteBool(L"S", L"no", false);
    ini.WriteDateTime(L"S", L"when", *encodeDateTime({2016, 5, 6, 7, 30, 0}));
    ini.WriteDateTime(L"S", L"midnight", *encodeDateTime({2016, 5, 6}));
    ini.WriteDateTime(L"S", L"noon", 0.5);
    ini.WriteDateTime(L"S", L"unused", -1.0);
    // Integers are written in decimal and booleans as 1 or 0. A date-time is written as
    // year/month/day, with a time added only when it is not midnight. Day number 0 is 1899/12/30,
    // so 0.5 is noon of that day and -1.0 is the day before.
    EXPECT_EQ(
        ini.ReadSectionValues(L"S"),
        (Lines{L"int=-42", L"yes=1", L"no=0", L"when=\"2016/05/06 7:30:00\"",
               L"midnight=2016/05/06", L"noon=\"1899/12/30 12:00:00\"", L"unused=1899/12/29"}));
    // Reading parses the stored text back to the day number. Text that is not a date, such as
    // "-42", gives the default, as does a missing key.
    EXPECT_EQ(ini.ReadDateTime(L"S", L"unused", 7), -1.0);
    EXPECT_EQ(ini.ReadDateTime(L"S", L"noon", 7), 0.5);
    EXPECT_EQ(ini.ReadDateTime(L"S", L"int", 7), 7);
    EXPECT_EQ(ini.ReadDateTime(L"S", L"missing", 7), 7);
}

TEST(ZuMemIniFileTest, TypedReadsFallBackToTheDefault) {
    // ReadInteger takes a signed decimal or a hex number marked by "0x", "0X" or "$". A bare "0x",
    // a fraction, empty text and 2147483648 (one past the largest int) all give the default 99.
    // 0xFFFFFFFF wraps to -1. ReadBool gives false only for "0" here; every other text reads true,
    // which is also the default passed in.
    const struct {
        const wchar_t* text;
        int integer;
        bool boolean;
    } cases[] = {
        {L"0x1F", 31, true}, {L"0X1f", 31, true},       {L"$10", 16, true},
        {L"-5", -5, true},   {L"0", 0, false},          {L"2", 2, true},
        {L"0x", 99, true},   {L"abc", 99, true},        {L"1.5", 99, true},
        {L"", 99, true},     {L"2147483648", 99, true}, {L"0xFFFFFFFF", -1, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(toUtf8(c.text));
        TZuMemIniFile ini(L"");
        ini.WriteString(L"S", L"k", c.text);
        EXPECT_EQ(ini.ReadInteger(L"S", L"k", 99), c.integer);
        EXPECT_EQ(ini.ReadBool(L"S", L"k", true), c.boolean);
    }
}

class ZuMemIniFileOnDiskTest : public ::testing::Test {
  protected:
    static constexpr const wchar_t* kName = L"NewSchedule1.ini";
    testsupport::TempFolder folder;
    // Built from folder, which is declared before it, so folder is initialised first.
    const std::wstring path = folder.file(kName);
};

TEST_F(ZuMemIniFileOnDiskTest, AMissingFileIsEmptyAndUpdateFileCreatesIt) {
    // A path with no file behind it reads as empty, and UpdateFile then writes a file with no
    // bytes.
    TZuMemIniFile ini(path);
    EXPECT_TRUE(ini.ReadSections().empty());
    ini.UpdateFile();
    ASSERT_TRUE(folder.exists(kName));
    EXPECT_EQ(folder.readBytes(kName), "");
}

TEST_F(ZuMemIniFileOnDiskTest, ReadsAnyLineBreakAndWritesCodePage932WithCrLf) {
    // The input uses CR LF, a bare CR and a bare LF, and each one ends a line.
    folder.writeBytes(kName, toCp932(L"[起動]\r\n名前=値 あり\rx=1\ny=2"));
    TZuMemIniFile ini(path);
    EXPECT_EQ(ini.ReadString(L"起動", L"名前", L"-"), L"値 あり");
    EXPECT_EQ(ini.ReadString(L"起動", L"y", L"-"), L"2");
    ini.UpdateFile();
    // The text is written back in the normalised layout, with the blank-containing value quoted
    // and CR LF after every line.
    EXPECT_EQ(folder.readBytes(kName),
              toCp932(L"[起動]\r\n\r\n名前=\"値 あり\"\r\nx=1\r\ny=2\r\n\r\n"));
}

TEST_F(ZuMemIniFileOnDiskTest, ChangesReachTheFileOnlyThroughUpdateFile) {
    folder.writeBytes(kName, "[S]\r\nk=1\r\n");
    {
        TZuMemIniFile ini(path);
        // The engine is destroyed without a call to UpdateFile, so the file still holds k=1.
        ini.WriteString(L"S", L"k", L"2");
    }
    EXPECT_EQ(folder.readBytes(kName), "[S]\r\nk=1\r\n");
    TZuMemIniFile ini(path);
    folder.writeBytes(kName, "[S]\r\nk=3\r\n"); // read once: later changes are not seen
    EXPECT_EQ(ini.ReadString(L"S", L"k", L"-"), L"1");
}

TEST_F(ZuMemIniFileOnDiskTest, AFailedWriteIsReported) {
    TZuMemIniFile ini(folder.file(L"no-such-folder") + testsupport::TempFolder::kSeparator +
                      L"x.ini");
    ini.WriteString(L"S", L"k", L"v");
    // Constructing the engine and writing a value succeed even though the folder is missing. Only
    // UpdateFile fails, with EZuFileAccessError.
    EXPECT_THROW(ini.UpdateFile(), EZuFileAccessError);
}

} // namespace
} // namespace kelvo
