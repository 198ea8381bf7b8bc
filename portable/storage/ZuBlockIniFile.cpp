#include "portable/storage/ZuBlockIniFile.h"

#include "portable/storage/FileIO.h"
#include "portable/storage/TextCodec.h"

#include <algorithm>
#include <cstring>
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

// Calls `visit(begin, end)` for every line of the bytes; `end` is where its
// line break begins.
template <typename Visit> void ForEachByteLine(std::string_view bytes, Visit&& visit) {
    const char* const data = bytes.data();
    const std::size_t size = bytes.size();
    std::size_t start = 0;
    while (start < size) {
        const void* lf = std::memchr(data + start, '\n', size - start);
        const std::size_t lfAt =
            lf ? static_cast<std::size_t>(static_cast<const char*>(lf) - data) : size;
        // A CR alone ends a line as well.
        const void* cr = std::memchr(data + start, '\r', lfAt - start);
        std::size_t end = lfAt, next = lf ? lfAt + 1 : size;
        if (cr) {
            end = static_cast<std::size_t>(static_cast<const char*>(cr) - data);
            next = end + 1 == lfAt ? lfAt + 1 : end + 1;
        }
        visit(start, end, next);
        start = next;
    }
}

template <typename Visit> void ForEachLine(std::wstring_view text, Visit&& visit) {
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != L'\r' && text[i] != L'\n')
            continue;
        visit(text.substr(start, i - start));
        if (text[i] == L'\r' && i + 1 < text.size() && text[i + 1] == L'\n')
            ++i;
        start = i + 1;
    }
    if (start < text.size())
        visit(text.substr(start));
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

// A cheap fingerprint of a name, equal for names equal without regard to
// case: its length and its first and last letters. Names of one section
// rarely share it, and it costs the same for every length.
std::uint32_t NameHash(std::wstring_view name) {
    if (name.empty())
        return 0;
    const auto first = static_cast<std::uint32_t>(UpperCase(name.front()));
    const auto last = static_cast<std::uint32_t>(UpperCase(name.back()));
    return (static_cast<std::uint32_t>(name.size()) * 2654435761u) ^ (first << 16) ^ last ^
           (last << 7);
}

bool SameName(std::wstring_view a, std::wstring_view b) {
    if (a == b) // mostly: names are read as they are written
        return true;
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(),
                      [](wchar_t x, wchar_t y) { return x == y || UpperCase(x) == UpperCase(y); });
}

bool EndsInLineBreak(std::string_view bytes) {
    return bytes.empty() || bytes.back() == '\n' || bytes.back() == '\r';
}

} // namespace

// --- TZuIniSectionValues ---

std::wstring_view TZuIniSectionValues::NameOf(const Entry& entry) const {
    return std::wstring_view(text_).substr(entry.nameStart, entry.nameLength);
}

std::wstring_view TZuIniSectionValues::ValueOf(const Entry& entry) const {
    if (entry.dequoted >= 0)
        return dequoted_[static_cast<std::size_t>(entry.dequoted)];
    return std::wstring_view(text_).substr(entry.valueStart, entry.valueLength);
}

void TZuIniSectionValues::AddBlock(std::wstring decodedText) {
    const std::size_t base = text_.size();
    if (text_.empty())
        text_ = std::move(decodedText);
    else
        text_ += decodedText;
    const std::wstring_view decoded = std::wstring_view(text_).substr(base);
    entries_.reserve(entries_.size() +
                     static_cast<std::size_t>(std::count(decoded.begin(), decoded.end(), L'\n')));
    ForEachLine(decoded, [&](std::wstring_view line) {
        const std::wstring_view t = ZuTrim(line);
        if (t.empty() || t.front() == L';' || (t.front() == L'[' && HeaderName(t)))
            return;
        const std::size_t equals = t.find(L'=');
        const std::wstring_view name = ZuTrim(t.substr(0, equals));
        if (name.empty())
            return;
        const std::wstring_view stored =
            equals == std::wstring_view::npos ? std::wstring_view() : ZuTrim(t.substr(equals + 1));
        // Offsets, not views: text_ moves as blocks are added.
        AddKey(name, stored, base + static_cast<std::size_t>(name.data() - decoded.data()));
    });
}

void TZuIniSectionValues::AddKey(std::wstring_view name, std::wstring_view stored,
                                 std::size_t nameStart) {
    Entry entry{NameHash(name),
                static_cast<std::uint32_t>(nameStart),
                static_cast<std::uint32_t>(name.size()),
                0,
                0,
                -1};
    // A value in plain quotes (a date with its time) is the text inside them;
    // only quotes within quotes need the value spelt out again.
    if (stored.size() >= 3 && stored.front() == L'"' && stored.back() == L'"' &&
        stored.substr(1, stored.size() - 2).find(L'"') == std::wstring_view::npos) {
        stored = stored.substr(1, stored.size() - 2);
    } else if (!stored.empty() && stored.front() == L'"') {
        entry.dequoted = static_cast<int>(dequoted_.size());
        dequoted_.push_back(ZuDequoteValue(stored));
    }
    if (entry.dequoted < 0 && !stored.empty()) {
        // The value lies in the same line, after the name.
        entry.valueStart = static_cast<std::uint32_t>(nameStart + (stored.data() - name.data()));
        entry.valueLength = static_cast<std::uint32_t>(stored.size());
    }
    const std::uint32_t mixed = (entry.hash * 0x9E3779B1u) >> 24; // 0..255
    std::uint64_t& word = seen_[mixed >> 6];
    const std::uint64_t bit = std::uint64_t{1} << (mixed & 63);
    if (word & bit) {
        // A repeated key keeps its place and takes the later value.
        for (Entry& earlier : entries_) {
            if (earlier.hash == entry.hash && SameName(NameOf(earlier), name)) {
                earlier.valueStart = entry.valueStart;
                earlier.valueLength = entry.valueLength;
                earlier.dequoted = entry.dequoted;
                return;
            }
        }
    }
    word |= bit;
    entries_.push_back(entry);
}

std::optional<std::wstring_view> TZuIniSectionValues::Find(std::wstring_view name) const {
    const std::wstring_view n = ZuTrim(name);
    if (entries_.empty() || n.empty())
        return std::nullopt;
    const std::uint32_t hash = NameHash(n);
    const std::size_t count = entries_.size();
    std::size_t i = hint_ < count ? hint_ : 0;
    for (std::size_t step = 0; step < count; ++step) {
        const Entry& entry = entries_[i];
        if (entry.hash == hash && SameName(NameOf(entry), n)) {
            hint_ = i + 1;
            return ValueOf(entry);
        }
        if (++i == count)
            i = 0;
    }
    return std::nullopt;
}

std::wstring TZuIniSectionValues::ReadString(std::wstring_view name, std::wstring_view def) const {
    return std::wstring(Find(name).value_or(def));
}

int TZuIniSectionValues::ReadInteger(std::wstring_view name, int def) const {
    return ZuParseInteger(Find(name).value_or(std::wstring_view())).value_or(def);
}

bool TZuIniSectionValues::ReadBool(std::wstring_view name, bool def) const {
    return ReadInteger(name, def ? 1 : 0) != 0;
}

DateTime TZuIniSectionValues::ReadDateTime(std::wstring_view name, DateTime def) const {
    const std::optional<std::wstring_view> text = Find(name);
    if (!text || text->empty())
        return def;
    return parseDateTime(*text).value_or(def);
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

void TZuBlockIniFile::Split() {
    const std::string_view bytes(bytes_);
    firstBlockBegin_ = bytes.size();
    closingBegin_ = 0;
    ForEachByteLine(bytes, [&](std::size_t begin, std::size_t end, std::size_t next) {
        const std::string_view t = TrimBytes(bytes.substr(begin, end - begin));
        if (t.empty() || t.front() == ';')
            return;
        // "]" can end a double-byte character: only a decoded line tells.
        if (t.front() == '[' && t.back() == ']') {
            if (const std::optional<std::wstring> name = HeaderName(fromCp932(t))) {
                if (!blocks_.empty())
                    blocks_.back().tail = closingBegin_;
                AddBlock(begin, *name);
            }
        }
        closingBegin_ = next;
    });
    for (std::size_t i = 0; i < blocks_.size(); ++i)
        blocks_[i].end = i + 1 < blocks_.size() ? blocks_[i + 1].begin : closingBegin_;
    if (!blocks_.empty())
        blocks_.back().tail = closingBegin_;
    if (blocks_.empty())
        firstBlockBegin_ = closingBegin_;
}

void TZuBlockIniFile::AddBlock(std::size_t begin, std::wstring_view name) {
    const int index = static_cast<int>(blocks_.size());
    if (blocks_.empty())
        firstBlockBegin_ = begin;
    blocks_.push_back(Block{begin, begin, begin, -1});
    const auto [first, added] = firstBlockOf_.try_emplace(ZuUpperCase(name), index);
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
    const auto first = firstBlockOf_.find(ZuUpperCase(ZuTrim(name)));
    if (first == firstBlockOf_.end())
        return values;
    for (int i = first->second; i >= 0; i = blocks_[static_cast<std::size_t>(i)].nextSame)
        values.AddBlock(Decoded(blocks_[static_cast<std::size_t>(i)]));
    return values;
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
