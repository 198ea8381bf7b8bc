#include "portable/storage/ZuBlockIniFile.h"

#include "portable/storage/FileIO.h"
#include "portable/storage/TextCodec.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <iterator>
#include <utility>

namespace kelvo {
namespace {

bool IsBlankByte(char c) {
    return static_cast<unsigned char>(c) <= 32;
}

// A line's bytes without the blanks around it. Blank bytes (1..32) never occur
// inside a double-byte character of code page 932, nor do CR and LF, so lines
// and their edges are found in the bytes without decoding them.
std::string_view TrimBytes(std::string_view line) {
    while (!line.empty() && IsBlankByte(line.front()))
        line.remove_prefix(1);
    while (!line.empty() && IsBlankByte(line.back()))
        line.remove_suffix(1);
    return line;
}

// The section name of a header line, nothing for other lines (as the engine
// reads them: trimmed, in brackets, a name that is not blank).
std::optional<std::wstring> HeaderName(std::wstring_view line) {
    const std::wstring_view t = ZuTrim(line);
    if (t.size() < 2 || t.front() != L'[' || t.back() != L']')
        return std::nullopt;
    const std::wstring_view name = ZuTrim(t.substr(1, t.size() - 2));
    if (name.empty())
        return std::nullopt;
    return std::wstring(name);
}

// Upper-cased as ZuSameText compares, with the ASCII names of the files
// handled without the full table.
wchar_t UpperCase(wchar_t c) {
    if (c < 0x80)
        return c >= L'a' && c <= L'z' ? static_cast<wchar_t>(c - 0x20) : c;
    return ZuUpperCase(c);
}

// A character of a decoded name, or a byte of a name in ASCII.
wchar_t CharOf(wchar_t c) {
    return c;
}
wchar_t CharOf(char c) {
    return static_cast<wchar_t>(static_cast<unsigned char>(c));
}

// A cheap fingerprint of a name, equal for names equal without regard to
// case: its length and four of its letters (the first, the middle and the last
// two), which tell apart the names of a section ("StartTime1", "StartDays1")
// at the same cost for every length.
template <typename Char> std::uint32_t NameHash(std::basic_string_view<Char> name) {
    if (name.empty())
        return 0;
    const std::size_t n = name.size();
    std::uint32_t hash = static_cast<std::uint32_t>(n) * 2654435761u;
    for (const std::size_t i : {std::size_t{0}, n / 2, n >= 2 ? n - 2 : 0, n - 1})
        hash = (hash ^ static_cast<std::uint32_t>(UpperCase(CharOf(name[i])))) * 16777619u;
    return hash;
}

template <typename A, typename B>
bool SameName(std::basic_string_view<A> a, std::basic_string_view<B> b) {
    if (a.size() != b.size())
        return false;
    // Mostly written as they are read: a loop without exits, which the
    // compiler runs on many characters at once, settles it.
    std::uint32_t differ = 0;
    for (std::size_t i = 0; i < a.size(); ++i)
        differ |=
            static_cast<std::uint32_t>(CharOf(a[i])) ^ static_cast<std::uint32_t>(CharOf(b[i]));
    if (differ == 0)
        return true;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const wchar_t x = CharOf(a[i]), y = CharOf(b[i]);
        if (x != y && UpperCase(x) != UpperCase(y))
            return false;
    }
    return true;
}

// Eight bytes at a time: a load checks some two million names and values.
bool IsAsciiBytes(std::string_view bytes) {
    std::uint64_t any = 0;
    std::size_t i = 0;
    for (; i + 8 <= bytes.size(); i += 8) {
        std::uint64_t word;
        std::memcpy(&word, bytes.data() + i, 8);
        any |= word;
    }
    for (; i < bytes.size(); ++i)
        any |= static_cast<unsigned char>(bytes[i]);
    return (any & 0x8080808080808080u) == 0;
}

// A value of one to nine decimal digits, as nearly every integer of the files
// is, read without widening it; nothing for any other value.
std::optional<int> PlainDigits(std::string_view bytes) {
    if (bytes.empty() || bytes.size() > 9)
        return std::nullopt;
    int value = 0;
    for (const char c : bytes) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

// The text inside plain quotes (a date with its time), nothing when the
// stored form needs spelling out again (quotes within quotes, an unclosed
// quote) or has no quotes.
template <typename Char>
std::optional<std::basic_string_view<Char>> InsidePlainQuotes(std::basic_string_view<Char> stored) {
    const auto quote = static_cast<Char>('"');
    if (stored.size() >= 3 && stored.front() == quote && stored.back() == quote &&
        stored.substr(1, stored.size() - 2).find(quote) == std::basic_string_view<Char>::npos)
        return stored.substr(1, stored.size() - 2);
    return std::nullopt;
}

// ASCII bytes as wide text, in a buffer on the stack for the short values
// that numbers and dates are.
class WidenedAscii {
  public:
    explicit WidenedAscii(std::string_view bytes) {
        if (bytes.size() > kCapacity)
            return;
        std::transform(bytes.begin(), bytes.end(), text_, [](char c) { return CharOf(c); });
        view_ = std::wstring_view(text_, bytes.size());
    }
    bool fits() const { return view_.has_value(); }
    std::wstring_view view() const { return *view_; }

  private:
    static constexpr std::size_t kCapacity = 64;
    wchar_t text_[kCapacity];
    std::optional<std::wstring_view> view_;
};

// "=", CR and LF, by byte: one look-up per byte of a name.
constexpr std::array<bool, 256> kEndsName = [] {
    std::array<bool, 256> ends{};
    ends['='] = ends['\r'] = ends['\n'] = true;
    return ends;
}();

bool IsLineBreak(char c) {
    return c == '\r' || c == '\n';
}

// A trimmed line in brackets: only a header without a name can stand inside a
// block (the others begin blocks), unless the "]" is the second byte of a
// double-byte character, which the decoded line tells.
bool IsHeaderShaped(std::string_view line, bool ascii) {
    line = TrimBytes(line);
    if (line.size() < 2 || line.front() != '[' || line.back() != ']')
        return false;
    return ascii || fromCp932(line).back() == L']';
}

// Where the line that `i` is in (or at whose break it stands) is followed by
// the next one.
std::size_t PastLine(const char* data, std::size_t i, std::size_t end) {
    while (i < end && !IsLineBreak(data[i]))
        ++i;
    if (i < end)
        i += data[i] == '\r' && i + 1 < end && data[i + 1] == '\n' ? 2 : 1;
    return i;
}

// The line of the byte at `at`: where it begins (npos when a byte other than
// a blank stands before `at` on it), where its break begins and where the
// next line begins.
struct LineSpan {
    std::size_t begin, end, next;
};

LineSpan LineAround(std::string_view bytes, std::size_t at) {
    LineSpan line{at, at, bytes.size()};
    while (line.begin > 0 && !IsLineBreak(bytes[line.begin - 1]) &&
           IsBlankByte(bytes[line.begin - 1]))
        --line.begin;
    if (line.begin > 0 && !IsLineBreak(bytes[line.begin - 1]))
        line.begin = std::string_view::npos;
    while (line.end < bytes.size() && !IsLineBreak(bytes[line.end]))
        ++line.end;
    if (line.end < bytes.size())
        line.next = line.end + (bytes[line.end] == '\r' && line.end + 1 < bytes.size() &&
                                        bytes[line.end + 1] == '\n'
                                    ? 2
                                    : 1);
    return line;
}

// Where the key lines before `p` (a line's beginning, or the end) end: after
// the last line from `floor` on that is neither blank nor a comment, `floor`
// when there is none. Read backwards, as the lines in front of a header are
// few.
std::size_t KeysEnd(std::string_view bytes, std::size_t floor, std::size_t p) {
    while (p > floor) {
        std::size_t end = p - 1; // the line before p, up to its break
        if (!IsLineBreak(bytes[end]))
            end = p; // the last line, without a break
        else if (bytes[end] == '\n' && end > floor && bytes[end - 1] == '\r')
            --end;
        std::size_t begin = end;
        while (begin > floor && !IsLineBreak(bytes[begin - 1]))
            --begin;
        const std::string_view t = TrimBytes(bytes.substr(begin, end - begin));
        if (!t.empty() && t.front() != ';')
            return p;
        p = begin;
    }
    return floor;
}

bool EndsInLineBreak(std::string_view bytes) {
    return bytes.empty() || bytes.back() == '\n' || bytes.back() == '\r';
}

} // namespace

// --- TZuIniSectionValues ---

// Reads the key lines of a block (its header line first) as the engine reads
// them, in the bytes: line breaks, blanks, "=", ";", '"' and "[" never occur
// inside a double-byte character of code page 932, and a part without bytes
// of 0x80 and above is ASCII, the characters being the bytes.
void TZuIniSectionValues::AddBlock(std::size_t begin, std::size_t end) {
    const char* const data = file_.data();
    std::size_t i = PastLine(data, begin, end); // the header
    while (i < end) {
        while (i < end && IsBlankByte(data[i]) && !IsLineBreak(data[i]))
            ++i;
        if (i == end)
            break;
        if (IsLineBreak(data[i]) || data[i] == ';') {
            i = PastLine(data, i, end);
            continue;
        }
        // One pass over the line: the name up to the first "=", then the
        // value, each with the bits of its bytes to tell ASCII.
        const std::size_t nameBegin = i;
        unsigned nameBits = 0, valueBits = 0;
        while (i < end && !kEndsName[static_cast<unsigned char>(data[i])])
            nameBits |= static_cast<unsigned char>(data[i++]);
        const std::size_t nameStop = i;
        std::size_t valueBegin = i;
        if (i < end && data[i] == '=') {
            valueBegin = ++i;
            while (i < end && !IsLineBreak(data[i]))
                valueBits |= static_cast<unsigned char>(data[i++]);
        }
        const std::size_t valueStop = i;
        i = PastLine(data, i, end);
        if (data[nameBegin] == '[' && IsHeaderShaped(file_.substr(nameBegin, valueStop - nameBegin),
                                                     ((nameBits | valueBits) & 0x80) == 0))
            continue; // a header without a name, which the engine passes over

        const std::string_view name = TrimBytes(file_.substr(nameBegin, nameStop - nameBegin));
        if (name.empty())
            continue;
        AddKey(nameBegin, nameBegin + name.size(), (nameBits & 0x80) == 0,
               TrimBytes(file_.substr(valueBegin, valueStop - valueBegin)),
               (valueBits & 0x80) == 0);
    }
}

void TZuIniSectionValues::AddKey(std::size_t nameBegin, std::size_t nameEnd, bool nameAscii,
                                 std::string_view stored, bool valueAscii) {
    Entry entry{};
    const std::string_view nameBytes = file_.substr(nameBegin, nameEnd - nameBegin);
    int tableIndex = -1;
    if (table_) {
        // Names not in ASCII never match one that is: no character beyond
        // ASCII has an upper case within it.
        tableIndex = nameAscii ? table_->IndexOf(nameBytes) : -1;
        if (tableIndex < 0)
            return;
        entry.nameStart = static_cast<std::uint32_t>(nameBegin);
        entry.nameLength = static_cast<std::uint32_t>(nameBytes.size());
    } else if (nameAscii) {
        entry.hash = NameHash(nameBytes);
        entry.nameStart = static_cast<std::uint32_t>(nameBegin);
        entry.nameLength = static_cast<std::uint32_t>(nameBytes.size());
    } else {
        const std::wstring name = fromCp932(nameBytes);
        entry.hash = NameHash(std::wstring_view(name));
        entry.nameStart = static_cast<std::uint32_t>(wide_.size());
        entry.nameLength = static_cast<std::uint32_t>(name.size());
        entry.nameDecoded = true;
        wide_ += name;
    }
    // A value in plain quotes is the text inside them; only quotes within
    // quotes need the value spelt out again.
    const auto keepDecoded = [&](std::wstring_view value) {
        entry.valueStart = static_cast<std::uint32_t>(wide_.size());
        entry.valueLength = static_cast<std::uint32_t>(value.size());
        entry.valueDecoded = true;
        wide_ += value;
    };
    if (!valueAscii) {
        const std::wstring decoded = fromCp932(stored);
        const std::wstring_view view(decoded);
        if (const auto inside = InsidePlainQuotes(view))
            keepDecoded(*inside);
        else if (view.front() == L'"')
            keepDecoded(ZuDequoteValue(view));
        else
            keepDecoded(view);
    } else {
        if (const auto inside = InsidePlainQuotes(stored)) {
            stored = *inside;
        } else if (!stored.empty() && stored.front() == '"') {
            keepDecoded(ZuDequoteValue(fromCp932(stored)));
            stored = std::string_view();
        }
        if (!entry.valueDecoded) {
            entry.valueStart = static_cast<std::uint32_t>(stored.data() - file_.data());
            entry.valueLength = static_cast<std::uint32_t>(stored.size());
        }
    }
    if (table_) {
        entries_[static_cast<std::size_t>(tableIndex)] = entry; // the last one wins
        return;
    }
    const std::uint32_t mixed = (entry.hash * 0x9E3779B1u) >> 22; // 0..1023
    std::uint64_t& word = seen_[mixed >> 6];
    const std::uint64_t bit = std::uint64_t{1} << (mixed & 63);
    if (word & bit) {
        // A repeated key keeps its place and takes the later value.
        for (Entry& earlier : entries_) {
            if (earlier.hash != entry.hash)
                continue;
            const bool same =
                entry.nameDecoded
                    ? NameMatches(earlier,
                                  [&](auto n) {
                                      return SameName(n, std::wstring_view(wide_).substr(
                                                             entry.nameStart, entry.nameLength));
                                  })
                    : NameMatches(earlier, [&](auto n) { return SameName(n, nameBytes); });
            if (same) {
                earlier.valueStart = entry.valueStart;
                earlier.valueLength = entry.valueLength;
                earlier.valueDecoded = entry.valueDecoded;
                return;
            }
        }
    }
    word |= bit;
    entries_.push_back(entry);
}

void TZuIniSectionValues::Clear(std::string_view file, const TZuIniNameTable* table) {
    file_ = file;
    table_ = table;
    wide_.clear();
    entries_.assign(table ? table->size() : 0, Entry{});
    std::fill(std::begin(seen_), std::end(seen_), 0);
    hint_ = 0;
}

// Room for every ASCII value to be widened by Find, so that wide_ never
// moves under the views it gave out.
void TZuIniSectionValues::Finish() {
    std::size_t needed = wide_.size();
    for (const Entry& entry : entries_) {
        if (!entry.valueDecoded && entry.nameLength > 0)
            needed += entry.valueLength;
    }
    wide_.reserve(needed);
}

template <typename Compare>
bool TZuIniSectionValues::NameMatches(const Entry& entry, Compare&& compare) const {
    if (entry.nameDecoded)
        return compare(std::wstring_view(wide_).substr(entry.nameStart, entry.nameLength));
    return compare(file_.substr(entry.nameStart, entry.nameLength));
}

const TZuIniSectionValues::Entry* TZuIniSectionValues::FindEntry(std::wstring_view name) const {
    const auto blank = [](wchar_t c) { return static_cast<std::uint32_t>(c) <= 32; };
    const std::wstring_view n =
        name.empty() || blank(name.front()) || blank(name.back()) ? ZuTrim(name) : name;
    if (entries_.empty() || n.empty())
        return nullptr;
    const std::size_t count = entries_.size();
    const auto same = [&](auto other) { return SameName(other, n); };
    // Mostly the key after the last one found: no fingerprint needed.
    if (hint_ < count && entries_[hint_].nameLength == n.size() &&
        NameMatches(entries_[hint_], same))
        return &entries_[hint_++];
    const std::uint32_t hash = NameHash(n);
    std::size_t i = hint_ < count ? hint_ : 0;
    for (std::size_t step = 0; step < count; ++step) {
        const Entry& entry = entries_[i];
        if (entry.hash == hash && NameMatches(entry, same)) {
            hint_ = i + 1;
            return &entry;
        }
        if (++i == count)
            i = 0;
    }
    return nullptr;
}

// The value in wide_, widened there on first asking.
std::wstring_view TZuIniSectionValues::WideValue(const Entry& entry) const {
    if (!entry.valueDecoded) {
        Entry& widened = const_cast<Entry&>(entry); // entries_ is mutable
        const std::string_view bytes = file_.substr(entry.valueStart, entry.valueLength);
        widened.valueStart = static_cast<std::uint32_t>(wide_.size());
        widened.valueDecoded = true;
        std::transform(bytes.begin(), bytes.end(), std::back_inserter(wide_),
                       [](char c) { return CharOf(c); });
    }
    return std::wstring_view(wide_).substr(entry.valueStart, entry.valueLength);
}

// Calls `read` with the value as wide text, widening a short ASCII value on
// the stack.
template <typename Read>
auto TZuIniSectionValues::WithValue(const Entry& entry, Read&& read) const {
    if (!entry.valueDecoded) {
        const WidenedAscii widened(file_.substr(entry.valueStart, entry.valueLength));
        if (widened.fits())
            return read(widened.view());
    }
    return read(WideValue(entry));
}

// A table's name that the section lacks has an entry without a name.
const TZuIniSectionValues::Entry* TZuIniSectionValues::EntryAt(std::size_t index) const {
    return index < entries_.size() && entries_[index].nameLength > 0 ? &entries_[index] : nullptr;
}

std::optional<std::wstring_view> TZuIniSectionValues::ValueOf(const Entry* entry) const {
    if (!entry)
        return std::nullopt;
    return WideValue(*entry);
}

int TZuIniSectionValues::IntegerOf(const Entry* entry, int def) const {
    if (!entry)
        return def;
    if (!entry->valueDecoded) {
        if (const std::optional<int> value =
                PlainDigits(file_.substr(entry->valueStart, entry->valueLength)))
            return *value;
    }
    return WithValue(*entry,
                     [&](std::wstring_view text) { return ZuParseInteger(text).value_or(def); });
}

DateTime TZuIniSectionValues::DateTimeOf(const Entry* entry, DateTime def) const {
    if (!entry || entry->valueLength == 0)
        return def;
    return WithValue(*entry,
                     [&](std::wstring_view text) { return parseDateTime(text).value_or(def); });
}

std::optional<std::wstring_view> TZuIniSectionValues::Find(std::wstring_view name) const {
    return ValueOf(FindEntry(name));
}

std::wstring TZuIniSectionValues::ReadString(std::wstring_view name, std::wstring_view def) const {
    return std::wstring(Find(name).value_or(def));
}

int TZuIniSectionValues::ReadInteger(std::wstring_view name, int def) const {
    return IntegerOf(FindEntry(name), def);
}

bool TZuIniSectionValues::ReadBool(std::wstring_view name, bool def) const {
    return ReadInteger(name, def ? 1 : 0) != 0;
}

DateTime TZuIniSectionValues::ReadDateTime(std::wstring_view name, DateTime def) const {
    return DateTimeOf(FindEntry(name), def);
}

std::optional<std::wstring_view> TZuIniSectionValues::Find(std::size_t index) const {
    return ValueOf(EntryAt(index));
}

int TZuIniSectionValues::ReadInteger(std::size_t index, int def) const {
    return IntegerOf(EntryAt(index), def);
}

bool TZuIniSectionValues::ReadBool(std::size_t index, bool def) const {
    return ReadInteger(index, def ? 1 : 0) != 0;
}

DateTime TZuIniSectionValues::ReadDateTime(std::size_t index, DateTime def) const {
    return DateTimeOf(EntryAt(index), def);
}

// --- TZuIniNameTable ---

namespace {

char UpperAscii(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 0x20) : c;
}

// Equal for names equal without regard to case: letters are folded with the
// bit that tells their cases apart (other bytes too, which only costs a rare
// extra comparison).
std::size_t FoldedHashSlot(std::string_view name, std::size_t slots) {
    std::uint64_t hash = name.size();
    if (name.size() >= 8) {
        // The first and the last eight bytes, which tell the names of a
        // reader apart, at the same cost for every length.
        std::uint64_t first, last;
        std::memcpy(&first, name.data(), 8);
        std::memcpy(&last, name.data() + name.size() - 8, 8);
        constexpr std::uint64_t kFold = 0x2020202020202020u;
        hash ^= ((first | kFold) * 0x9E3779B97F4A7C15u) ^ ((last | kFold) * 0xC2B2AE3D27D4EB4Fu);
    } else {
        for (const char c : name)
            hash = (hash ^ (static_cast<unsigned char>(c) | 0x20u)) * 0x100000001B3u;
    }
    hash ^= hash >> 29;
    return static_cast<std::size_t>((hash * 0x9E3779B97F4A7C15u) >> 40) & (slots - 1);
}

} // namespace

TZuIniNameTable::TZuIniNameTable(const std::vector<std::wstring>& names) : slots_(kSlots, -1) {
    for (const std::wstring& name : names) {
        std::string spelt(name.begin(), name.end()); // ASCII
        std::size_t slot = FoldedHashSlot(spelt, kSlots);
        while (slots_[slot] >= 0)
            slot = (slot + 1) & (kSlots - 1);
        slots_[slot] = static_cast<int>(names_.size());
        names_.push_back(std::move(spelt));
    }
}

int TZuIniNameTable::IndexOf(std::string_view asciiName) const {
    for (std::size_t slot = FoldedHashSlot(asciiName, kSlots);; slot = (slot + 1) & (kSlots - 1)) {
        const int index = slots_[slot];
        if (index < 0)
            return -1;
        const std::string_view name = names_[static_cast<std::size_t>(index)];
        if (name.size() == asciiName.size() &&
            (name == asciiName || // mostly spelt as the reader spells it
             std::equal(name.begin(), name.end(), asciiName.begin(),
                        [](char a, char b) { return UpperAscii(a) == UpperAscii(b); })))
            return index;
    }
}

// --- TZuBlockIniFile ---

TZuBlockIniFile::TZuBlockIniFile(std::wstring fileName) : fileName_(std::move(fileName)) {
    if (!fileName_.empty() && fileio::fileExists(fileName_)) {
        std::optional<std::string> bytes = fileio::readFile(fileName_);
        if (!bytes)
            throw EZuFileAccessError(fileName_);
        bytes_ = std::move(*bytes);
    }
    Split();
}

TZuBlockIniFile::~TZuBlockIniFile() = default;

// Header lines begin with "[", which other lines rarely hold: the file is
// searched for it rather than read line by line.
void TZuBlockIniFile::Split() {
    const std::string_view bytes(bytes_);
    std::size_t from = 0;
    while (const void* found = from < bytes.size()
                                   ? std::memchr(bytes.data() + from, '[', bytes.size() - from)
                                   : nullptr) {
        const auto at = static_cast<std::size_t>(static_cast<const char*>(found) - bytes.data());
        const LineSpan line = LineAround(bytes, at);
        from = line.next;
        if (line.begin == std::string_view::npos)
            continue; // not the first thing on its line
        const std::string_view t = TrimBytes(bytes.substr(at, line.end - at));
        if (t.back() != ']')
            continue;
        if (const std::optional<std::wstring> key = HeaderKey(t)) {
            if (!blocks_.empty())
                blocks_.back().tail = KeysEnd(bytes, blocks_.back().begin, line.begin);
            AddBlock(line.begin, *key);
        }
    }
    closingBegin_ = KeysEnd(bytes, blocks_.empty() ? 0 : blocks_.back().begin, bytes.size());
    for (std::size_t i = 0; i < blocks_.size(); ++i)
        blocks_[i].end = i + 1 < blocks_.size() ? blocks_[i + 1].begin : closingBegin_;
    if (!blocks_.empty())
        blocks_.back().tail = closingBegin_;
    firstBlockBegin_ = blocks_.empty() ? closingBegin_ : blocks_.front().begin;
}

// The upper-cased name of a header line, nothing for other lines. Headers
// in ASCII need no decoding; "]" can end a double-byte character, so only the
// decoded line tells for the others.
std::optional<std::wstring> TZuBlockIniFile::HeaderKey(std::string_view trimmedLine) {
    if (!IsAsciiBytes(trimmedLine)) {
        const std::optional<std::wstring> name = HeaderName(fromCp932(trimmedLine));
        return name ? std::optional<std::wstring>(ZuUpperCase(*name)) : std::nullopt;
    }
    const std::string_view name = TrimBytes(trimmedLine.substr(1, trimmedLine.size() - 2));
    if (name.empty())
        return std::nullopt;
    std::wstring key(name.size(), L'\0');
    std::transform(name.begin(), name.end(), key.begin(),
                   [](char c) { return UpperCase(CharOf(c)); });
    return key;
}

void TZuBlockIniFile::AddBlock(std::size_t begin, std::wstring_view key) {
    const int index = static_cast<int>(blocks_.size());
    if (blocks_.empty())
        firstBlockBegin_ = begin;
    blocks_.push_back(Block{begin, begin, begin, -1});
    const auto [first, added] = firstBlockOf_.try_emplace(std::wstring(key), index);
    if (added)
        return;
    int last = first->second;
    while (blocks_[static_cast<std::size_t>(last)].nextSame >= 0)
        last = blocks_[static_cast<std::size_t>(last)].nextSame;
    blocks_[static_cast<std::size_t>(last)].nextSame = index;
}

std::vector<int> TZuBlockIniFile::BlocksOf(std::wstring_view name) const {
    std::vector<int> found;
    const auto first = firstBlockOf_.find(ZuUpperCase(ZuTrim(name)));
    if (first == firstBlockOf_.end())
        return found;
    for (int i = first->second; i >= 0; i = blocks_[static_cast<std::size_t>(i)].nextSame)
        found.push_back(i);
    return found;
}

std::wstring TZuBlockIniFile::Decoded(const Block& block) const {
    return fromCp932(std::string_view(bytes_).substr(block.begin, block.tail - block.begin));
}

TZuIniSectionValues TZuBlockIniFile::Section(std::wstring_view name) const {
    TZuIniSectionValues values;
    ReadSection(name, values);
    return values;
}

void TZuBlockIniFile::ReadSection(std::wstring_view name, TZuIniSectionValues& values) const {
    ReadSectionInto(name, nullptr, values);
}

void TZuBlockIniFile::ReadSection(std::wstring_view name, const TZuIniNameTable& table,
                                  TZuIniSectionValues& values) const {
    ReadSectionInto(name, &table, values);
}

void TZuBlockIniFile::ReadSectionInto(std::wstring_view name, const TZuIniNameTable* table,
                                      TZuIniSectionValues& values) const {
    values.Clear(bytes_, table);
    const auto first = firstBlockOf_.find(ZuUpperCase(ZuTrim(name)));
    if (first == firstBlockOf_.end())
        return;
    for (int i = first->second; i >= 0; i = blocks_[static_cast<std::size_t>(i)].nextSame)
        values.AddBlock(blocks_[static_cast<std::size_t>(i)].begin,
                        blocks_[static_cast<std::size_t>(i)].tail);
    values.Finish();
}

TZuMemIniFile& TZuBlockIniFile::Edit(std::wstring_view name) {
    std::wstring key = ZuUpperCase(ZuTrim(name));
    for (Edited& edited : edited_) {
        if (edited.key == key)
            return *edited.ini;
    }
    auto ini = std::make_unique<TZuMemIniFile>(std::wstring());
    const std::vector<int> blocks = BlocksOf(name);
    std::vector<std::wstring> lines;
    for (int i : blocks) {
        for (std::wstring& line : ZuSplitLines(Decoded(blocks_[static_cast<std::size_t>(i)])))
            lines.push_back(std::move(line));
    }
    ini->SetStrings(lines);
    TZuMemIniFile& result = *ini;
    edited_.push_back(Edited{std::move(key), std::move(ini), blocks.empty() ? -1 : blocks[0]});
    return result;
}

std::string TZuBlockIniFile::Rendered(const TZuMemIniFile& ini) const {
    std::wstring text;
    for (const std::wstring& line : ini.GetStrings()) {
        text += line;
        text += L"\r\n";
    }
    return toCp932(text);
}

void TZuBlockIniFile::UpdateFile() const {
    const std::string_view bytes(bytes_);
    std::vector<const TZuMemIniFile*> replacing(blocks_.size(), nullptr);
    std::vector<bool> merged(blocks_.size(), false); // later blocks of an edited section
    std::vector<const TZuMemIniFile*> added;
    for (const Edited& edited : edited_) {
        if (edited.firstBlock < 0) {
            added.push_back(edited.ini.get());
            continue;
        }
        replacing[static_cast<std::size_t>(edited.firstBlock)] = edited.ini.get();
        for (int i = blocks_[static_cast<std::size_t>(edited.firstBlock)].nextSame; i >= 0;
             i = blocks_[static_cast<std::size_t>(i)].nextSame)
            merged[static_cast<std::size_t>(i)] = true;
    }

    std::string out;
    out.reserve(bytes.size() + bytes.size() / 8 + 4096);
    out.append(bytes.substr(0, firstBlockBegin_));
    for (std::size_t i = 0; i < blocks_.size(); ++i) {
        const Block& block = blocks_[i];
        if (replacing[i])
            out += Rendered(*replacing[i]);
        else if (!merged[i])
            out.append(bytes.substr(block.begin, block.tail - block.begin));
        out.append(bytes.substr(block.tail, block.end - block.tail));
    }
    if (!added.empty() && !EndsInLineBreak(out))
        out += "\r\n";
    for (const TZuMemIniFile* ini : added)
        out += Rendered(*ini);
    out.append(bytes.substr(closingBegin_));
    if (!fileio::writeFileAtomic(fileName_, out))
        throw EZuFileAccessError(fileName_);
}

} // namespace kelvo
