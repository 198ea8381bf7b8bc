/*
 * Keeps an INI file as a list of sections. Each section is a TZuMemIniSection holding its header
 * comments and a TZuHashedStringList of name=value lines, and a key's comment lines hang on its
 * entry as a TZuComment. Index 0 of sections_ is an unnamed section made by the constructor; it is
 * never listed, erased or renamed, and holds the comment lines that follow the last key. Loading
 * and SetStrings pass lines one by one through ParseLine with a ParseState, which carries pending
 * comments and the current section, then call FinishParse to place leftover comments. Render walks
 * the same structure to produce the lines for GetStrings and UpdateFile.
 */
#include "portable/storage/ZuMemIniFile.h"

#include "portable/storage/IntegerText.h"

#include "portable/storage/FileIO.h"
#include "portable/storage/TextCodec.h"

#include <cstdint>
#include <memory>
#include <utility>

namespace kelvo {
namespace {

constexpr const wchar_t* kEmptyName = L"空の名前";
constexpr const wchar_t* kNameWithEquals = L"名前が \"=\" を含んでいる";
constexpr const wchar_t* kNameWithSemicolon = L"名前の先頭が \";\"";
constexpr const wchar_t* kEmptySectionName = L"空のセクション名";
constexpr const wchar_t* kValueWithCr = L"値が CR を含む";
constexpr const wchar_t* kValueWithLf = L"値が LF を含む";
constexpr const wchar_t* kUnnamedSectionErase = L"無名セクションは削除できません";

// Takes text already trimmed by ZuTrim; an empty line is not a comment.
bool IsCommentText(std::wstring_view trimmed) {
    return !trimmed.empty() && trimmed.front() == L';';
}

// "[]" passes here, and ParseLine then drops it for its empty name. A key line such as "[x=y]"
// would also pass, which is why SetValue quotes such values.
bool IsHeaderText(std::wstring_view trimmed) {
    return trimmed.size() >= 2 && trimmed.front() == L'[' && trimmed.back() == L']';
}

// Calls `visit` with every line of the text; lines end in CR LF, CR or LF.
template <typename Visit> void ForEachLine(std::wstring_view text, Visit&& visit) {
    // Example: "a\r\nb\rc\n" visits "a", "b" and "c", while "a\n\nb" visits "a", an empty line and
    // "b".
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != L'\r' && text[i] != L'\n')
            continue;
        visit(text.substr(start, i - start));
        // A CR directly followed by LF is one break, so the LF is skipped instead of producing an
        // empty line.
        if (text[i] == L'\r' && i + 1 < text.size() && text[i + 1] == L'\n')
            ++i;
        start = i + 1;
    }
    // Only text after the last break makes a final line, so a trailing break adds none.
    if (start < text.size())
        visit(text.substr(start));
}

// Every object in sections_ is added as a TZuMemIniSection, by the constructor or by AddSection,
// which makes this downcast hold.
TZuMemIniSection& SectionOf(TZuObject* object) {
    return static_cast<TZuMemIniSection&>(*object);
}

} // namespace

// Carries state between the ParseLine calls of one load or SetStrings. current stays null until
// the first valid header, so key lines before it are dropped.
struct TZuMemIniFile::ParseState {
    std::vector<std::wstring> pending; // comment lines waiting for what follows them
    TZuMemIniSection* current = nullptr;
};

// message_ is declared before what_, so it is already filled when the UTF-8 copy is made; by then
// the parameter has been moved from.
EZuMemIniFileError::EZuMemIniFileError(std::wstring message)
    : message_(std::move(message)), what_(toUtf8(message_)) {}

EZuFileAccessError::EZuFileAccessError(const std::wstring& path)
    : std::runtime_error("cannot access " + toUtf8(path)), path_(path) {}

std::vector<std::wstring> ZuCopyComments(const std::vector<std::wstring>& lines) {
    std::vector<std::wstring> comments;
    comments.reserve(lines.size());
    for (const std::wstring& line : lines)
        comments.push_back(IsCommentText(ZuTrim(line)) ? line : L';' + line);
    return comments;
}

std::vector<std::wstring> ZuSplitLines(std::wstring_view text) {
    std::vector<std::wstring> lines;
    ForEachLine(text, [&lines](std::wstring_view line) { lines.emplace_back(line); });
    return lines;
}

std::optional<int> ZuParseInteger(std::wstring_view text) {
    // "$1F" and "0x1F" both go to the hex parser without their prefix. "0x" alone has fewer than
    // three characters and falls through to the decimal parser.
    if (!text.empty() && text[0] == L'$')
        return parseHexInt32(text.substr(1));
    if (text.size() >= 3 && text[0] == L'0' && (text[1] == L'x' || text[1] == L'X'))
        return parseHexInt32(text.substr(2));
    return parseDecimalInt32(text, PlusSign::Accepted);
}

// --- TZuMemIniSection ---

TZuMemIniSection::TZuMemIniSection(bool caseSensitive) {
    // Set while Keys is still empty, because changing case sensitivity clears the list. Hashing by
    // name lets FindName look keys up through the table.
    Keys.SetCaseSensitive(caseSensitive);
    Keys.SetNameHashed(true);
}

std::wstring TZuMemIniSection::ReadValue(std::wstring_view name, std::wstring_view def) const {
    const TZuStringItem* key = Keys.FindName(ZuTrim(name));
    if (!key)
        return std::wstring(def);
    // The stored line is name=value, so the value starts one past the name. It is unquoted here,
    // since ZuQuoteValue may have quoted it on write.
    return ZuDequoteValue(key->Text().substr(key->Name().size() + 1));
}

void TZuMemIniSection::WriteValue(std::wstring_view name, std::wstring_view value) {
    const std::wstring_view n = ZuTrim(name);
    if (n.empty())
        throw EZuMemIniFileInvalidName(kEmptyName);
    if (n.find(L'=') != std::wstring_view::npos)
        throw EZuMemIniFileInvalidName(kNameWithEquals);
    if (n.front() == L';')
        throw EZuMemIniFileInvalidName(kNameWithSemicolon);
    // SetValue replaces an existing key's line in place, keeping its position and its comment
    // object, or appends a new line.
    Keys.SetValue(n, value);
}

void TZuMemIniSection::DeleteKey(std::wstring_view name) {
    const int index = Keys.IndexOfName(ZuTrim(name));
    if (index >= 0)
        Keys.Delete(index);
}

void TZuMemIniSection::SetKeyComment(std::wstring_view name,
                                     const std::vector<std::wstring>& lines) {
    const int index = Keys.IndexOfName(ZuTrim(name));
    if (index < 0)
        return;
    // Any comment already on the key is replaced, and the list owns the new object.
    auto comment = std::make_unique<TZuComment>();
    comment->Lines = ZuCopyComments(lines);
    Keys.PutObject(index, std::move(comment));
}

const TZuComment* TZuMemIniSection::KeyComment(int index) const {
    return static_cast<const TZuComment*>(Keys.GetObject(index));
}

// --- TZuMemIniFile ---

TZuMemIniFile::TZuMemIniFile(std::wstring fileName) : fileName_(std::move(fileName)) {
    // The unnamed section is added directly because AddSection refuses blank names. It is added
    // before LoadValues so that FinishParse can put end-of-file comments into it.
    sections_.AddObject(std::wstring(), std::make_unique<TZuMemIniSection>(CaseSensitive()));
    LoadValues();
}

void TZuMemIniFile::LoadValues() {
    // No file name, or no file on disk, leaves the INI empty without an error; only a file that
    // exists but cannot be read throws.
    if (fileName_.empty() || !fileio::fileExists(fileName_))
        return;
    const std::optional<std::string> bytes = fileio::readFile(fileName_);
    if (!bytes)
        throw EZuFileAccessError(fileName_);
    // The bytes are decoded as code page 932, the same encoding UpdateFile writes.
    const std::wstring text = fromCp932(*bytes);
    ParseState state;
    ForEachLine(text, [&](std::wstring_view line) { ParseLine(line, state); });
    FinishParse(state);
}

TZuMemIniSection& TZuMemIniFile::SectionAt(int index) const {
    return SectionOf(sections_.GetObject(index));
}

TZuMemIniSection* TZuMemIniFile::FindSection(std::wstring_view name) const {
    // ObjectOf matches the whole entry text, which for sections_ is the section name.
    return static_cast<TZuMemIniSection*>(sections_.ObjectOf(name));
}

TZuMemIniSection* TZuMemIniFile::AddSection(std::wstring_view name) {
    // The check trims, but the name is stored as given; the callers in this file pass it already
    // trimmed. No duplicate check is made, so callers look the section up first.
    if (ZuTrim(name).empty())
        throw EZuMemIniFileInvalidSection(kEmptySectionName);
    auto section = std::make_unique<TZuMemIniSection>(CaseSensitive());
    TZuMemIniSection* raw = section.get();
    sections_.AddObject(std::wstring(name), std::move(section));
    return raw;
}

std::wstring TZuMemIniFile::ReadString(std::wstring_view section, std::wstring_view name,
                                       std::wstring_view def) const {
    const TZuMemIniSection* found = FindSection(ZuTrim(section));
    // A missing section and a missing key both give def.
    return found ? found->ReadValue(name, def) : std::wstring(def);
}

void TZuMemIniFile::WriteString(std::wstring_view section, std::wstring_view name,
                                std::wstring_view value) {
    const std::wstring_view s = ZuTrim(section);
    if (s.empty())
        throw EZuMemIniFileInvalidSection(kEmptySectionName);
    // Values are checked before the section is found or made, so a refused value leaves nothing
    // behind.
    if (value.find(L'\r') != std::wstring_view::npos)
        throw EZuMemIniFileInvalidValue(kValueWithCr);
    if (value.find(L'\n') != std::wstring_view::npos)
        throw EZuMemIniFileInvalidValue(kValueWithLf);
    TZuMemIniSection* target = FindSection(s);
    if (!target)
        target = AddSection(s);
    target->WriteValue(name, value);
}

int TZuMemIniFile::ReadInteger(std::wstring_view section, std::wstring_view name, int def) const {
    // The empty default makes a missing key fail to parse, which yields def.
    return ZuParseInteger(ReadString(section, name, L"")).value_or(def);
}

void TZuMemIniFile::WriteInteger(std::wstring_view section, std::wstring_view name, int value) {
    WriteString(section, name, std::to_wstring(value));
}

bool TZuMemIniFile::ReadBool(std::wstring_view section, std::wstring_view name, bool def) const {
    // Example: "2" reads as true, "0" as false, and "yes" fails to parse and gives def.
    return ReadInteger(section, name, def ? 1 : 0) != 0;
}

void TZuMemIniFile::WriteBool(std::wstring_view section, std::wstring_view name, bool value) {
    WriteString(section, name, value ? L"1" : L"0");
}

DateTime TZuMemIniFile::ReadDateTime(std::wstring_view section, std::wstring_view name,
                                     DateTime def) const {
    const std::wstring text = ReadString(section, name, L"");
    // Empty text is tested first, so a missing or empty value gives def without calling
    // parseDateTime.
    if (text.empty())
        return def;
    return parseDateTime(text).value_or(def);
}

void TZuMemIniFile::WriteDateTime(std::wstring_view section, std::wstring_view name,
                                  DateTime value) {
    WriteString(section, name, dateTimeToString(value));
}

std::vector<std::wstring> TZuMemIniFile::ReadSection(std::wstring_view section) const {
    std::vector<std::wstring> names;
    if (const TZuMemIniSection* found = FindSection(ZuTrim(section))) {
        names.reserve(static_cast<std::size_t>(found->Keys.GetCount()));
        for (int i = 0; i < found->Keys.GetCount(); ++i)
            names.emplace_back(found->Keys.NameAt(i));
    }
    return names;
}

std::vector<std::wstring> TZuMemIniFile::ReadSections() const {
    std::vector<std::wstring> names;
    // Starts at 1 to skip the unnamed section.
    for (int i = 1; i < sections_.GetCount(); ++i)
        names.push_back(sections_.Get(i));
    return names;
}

std::vector<std::wstring> TZuMemIniFile::ReadSectionValues(std::wstring_view section) const {
    std::vector<std::wstring> lines;
    if (const TZuMemIniSection* found = FindSection(ZuTrim(section))) {
        for (int i = 0; i < found->Keys.GetCount(); ++i)
            lines.push_back(found->Keys.Get(i));
    }
    return lines;
}

void TZuMemIniFile::EraseSection(std::wstring_view section) {
    const std::wstring_view s = ZuTrim(section);
    if (s.empty())
        throw EZuMemIniFileInvalidSection(kUnnamedSectionErase);
    const int index = sections_.IndexOf(s);
    // An unknown name gives -1 and nothing happens; index 0 is excluded as well.
    if (index > 0)
        sections_.Delete(index);
}

void TZuMemIniFile::DeleteKey(std::wstring_view section, std::wstring_view name) {
    if (TZuMemIniSection* found = FindSection(ZuTrim(section)))
        found->DeleteKey(name);
}

void TZuMemIniFile::SetSectionComment(std::wstring_view section,
                                      const std::vector<std::wstring>& lines) {
    if (TZuMemIniSection* found = FindSection(ZuTrim(section)))
        found->Comments = ZuCopyComments(lines);
}

bool TZuMemIniFile::RenameSection(std::wstring_view from, std::wstring_view to) {
    const std::wstring_view newName = ZuTrim(to);
    const int index = sections_.IndexOf(ZuTrim(from));
    // Index 0 and not found (-1) both fail this test, so the unnamed section cannot be renamed.
    if (index <= 0 || newName.empty())
        return false;
    const int other = sections_.IndexOf(newName);
    // When another section already has the new name, it is deleted and the call starts over,
    // because the deletion shifts the indexes after it. Example: with sections "", "A" and "B",
    // renaming "A" to "B" deletes index 2; the retry finds "A" at 1 and no other "B", and renames
    // it.
    if (other > 0 && other != index) {
        sections_.Delete(other);
        return RenameSection(from, to);
    }
    // other equals index when only the letter case changes, and Put then rewrites the name in
    // place.
    sections_.Put(index, std::wstring(newName));
    return true;
}

template <typename Emit> void TZuMemIniFile::Render(Emit&& emit) const {
    // Named sections come out in list order. Each is emitted as its comments, its header, an empty
    // line, then each key's comments and stored line, then another empty line.
    for (int i = 1; i < sections_.GetCount(); ++i) {
        const TZuMemIniSection& section = SectionAt(i);
        for (const std::wstring& line : section.Comments)
            emit(line);
        emit(L'[' + sections_.Get(i) + L']');
        emit(std::wstring_view());
        for (int k = 0; k < section.Keys.GetCount(); ++k) {
            if (const TZuComment* comment = section.KeyComment(k)) {
                for (const std::wstring& line : comment->Lines)
                    emit(line);
            }
            emit(section.Keys.Get(k));
        }
        emit(std::wstring_view());
    }
    // The unnamed section's comments close the output, matching where FinishParse took them from.
    for (const std::wstring& line : SectionAt(0).Comments)
        emit(line);
}

std::vector<std::wstring> TZuMemIniFile::GetStrings() const {
    std::vector<std::wstring> lines;
    Render([&lines](std::wstring_view line) { lines.emplace_back(line); });
    return lines;
}

void TZuMemIniFile::SetStrings(const std::vector<std::wstring>& lines) {
    // Nothing is cleared first. Existing sections get keys added or replaced, and because current
    // starts null, keys before the first header in these lines are dropped.
    ParseState state;
    for (const std::wstring& line : lines)
        ParseLine(line, state);
    FinishParse(state);
}

void TZuMemIniFile::ParseLine(std::wstring_view line, ParseState& state) {
    const std::wstring_view t = ZuTrim(line);
    // Blank lines are dropped and do not end a pending comment block.
    if (t.empty())
        return;
    if (IsCommentText(t)) {
        // The untrimmed line is kept, so its indentation survives.
        state.pending.emplace_back(line);
        return;
    }
    if (IsHeaderText(t)) {
        // Example: "[ Main ]" gives the name "Main". An empty name, as in "[ ]", ignores the line
        // and leaves the pending comments for whatever follows.
        const std::wstring_view name = ZuTrim(t.substr(1, t.size() - 2));
        if (name.empty())
            return;
        state.current = FindSection(name);
        if (!state.current)
            state.current = AddSection(name);
        // A header with no comments in front keeps the comments its section already has. Repeated
        // headers with one name add to the same section.
        if (!state.pending.empty()) {
            state.current->Comments = ZuCopyComments(state.pending);
            state.pending.clear();
        }
        return;
    }
    // Key lines above the first header belong to no section.
    if (!state.current)
        return;
    // Example: `k = "a b"` gives the name "k" and the trimmed value `"a b"`, which is dequoted to
    // `a b`. WriteValue then stores it quoted again as k="a b". A line without "=" gives the key
    // an empty value.
    const std::size_t equals = t.find(L'=');
    const std::wstring_view name = ZuTrim(t.substr(0, equals));
    if (name.empty())
        return;
    const std::wstring value = equals == std::wstring_view::npos
                                   ? std::wstring()
                                   : ZuDequoteValue(ZuTrim(t.substr(equals + 1)));
    // This name begins with t's first character, which is neither blank nor ";", and holds no "=",
    // so WriteValue's checks pass.
    state.current->WriteValue(name, value);
    if (!state.pending.empty()) {
        state.current->SetKeyComment(name, state.pending);
        state.pending.clear();
    }
}

void TZuMemIniFile::FinishParse(ParseState& state) {
    // This replaces any end comments the unnamed section already had.
    if (!state.pending.empty())
        SectionAt(0).Comments = ZuCopyComments(state.pending);
    state.pending.clear();
}

void TZuMemIniFile::UpdateFile() const {
    std::wstring text;
    // Every line, the last one included, ends in CR LF.
    Render([&text](std::wstring_view line) {
        text += line;
        text += L"\r\n";
    });
    // The whole text is converted to code page 932 and written in one call; a failed write throws
    // with the file name.
    if (!fileio::writeFileAtomic(fileName_, toCp932(text)))
        throw EZuFileAccessError(fileName_);
}

} // namespace kelvo
