#pragma once
// The commented INI file as a row of byte blocks, one per section header, for
// files of thousands of sections of which a call reads all or changes a few
// (the schedule files: one section per item, about ninety keys each).
//
// Reading parses each block once into a lean list of values. A change parses
// only the sections it touches, with the commented engine (TZuMemIniFile), and
// UpdateFile writes every other block back byte for byte: its comments,
// unknown keys and layout stay exactly as the file held them, and saving one
// section of a large file costs one read, one split and one write instead of
// parsing and rendering every line.
//
// The file reads as TZuMemIniFile reads it: section and key names without
// regard to case, the last of repeated keys wins and repeated sections merge,
// blank lines and key lines above the first header count for nothing. The
// comments after the last key of the file stay at its end when sections are
// added. A changed section comes out as the engine renders it (CR LF, one
// empty line after its header and after its keys), code page 932.
#include "portable/storage/DateTime.h"
#include "portable/storage/ZuMemIniFile.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace kelvo {

// Names in ASCII that a reader knows beforehand. A section read against them
// is read once in file order, each key going to the name it is (without
// regard to case, the last of repeated keys winning), so that reading a value
// is indexing rather than searching; other keys are passed over.
class TZuIniNameTable {
  public:
    explicit TZuIniNameTable(const std::vector<std::wstring>& names);
    std::size_t size() const { return names_.size(); }
    // The index of the name, -1 for any other.
    int IndexOf(std::string_view asciiName) const;

  private:
    static constexpr std::size_t kSlots = 1024; // a power of two, well above the names
    std::vector<std::string> names_;            // by index
    std::vector<int> slots_;                    // indexes by hash, -1 for none
};

// The keys of one section (all its blocks), read-only, as the file's bytes
// hold them: the values read are mostly numbers, dates and lists in ASCII,
// which are read from the bytes without decoding the section. Names and values
// with other characters are decoded when the section is read. Valid while the
// file it came from lives.
class TZuIniSectionValues {
  public:
    TZuIniSectionValues() = default;
    TZuIniSectionValues(TZuIniSectionValues&&) = default;
    TZuIniSectionValues& operator=(TZuIniSectionValues&&) = default;
    // Views given out stay valid as long as the values: no copies.
    TZuIniSectionValues(const TZuIniSectionValues&) = delete;
    TZuIniSectionValues& operator=(const TZuIniSectionValues&) = delete;

    // The value as TZuMemIniFile::ReadString gives it, nothing when missing.
    std::optional<std::wstring_view> Find(std::wstring_view name) const;

    std::wstring ReadString(std::wstring_view name, std::wstring_view def) const;
    int ReadInteger(std::wstring_view name, int def) const;
    bool ReadBool(std::wstring_view name, bool def) const;
    DateTime ReadDateTime(std::wstring_view name, DateTime def) const;

    // The same by the index of a name in the table the section was read
    // against (and only for such a section).
    std::optional<std::wstring_view> Find(std::size_t index) const;
    int ReadInteger(std::size_t index, int def) const;
    bool ReadBool(std::size_t index, bool def) const;
    DateTime ReadDateTime(std::size_t index, DateTime def) const;

  private:
    friend class TZuBlockIniFile;
    // A name or value lies in the file's bytes (ASCII only), or in wide_ when
    // it had to be decoded or spelt out again.
    struct Entry {
        std::uint32_t hash;
        std::uint32_t nameStart, nameLength;
        std::uint32_t valueStart, valueLength;
        bool nameDecoded, valueDecoded;
    };

    void Clear(std::string_view file, const TZuIniNameTable* table);
    void AddBlock(std::size_t begin, std::size_t end);
    void AddKey(std::size_t nameBegin, std::size_t nameEnd, bool nameAscii, std::string_view stored,
                bool valueAscii);
    void Finish();
    const Entry* FindEntry(std::wstring_view name) const;
    const Entry* EntryAt(std::size_t index) const;
    std::optional<std::wstring_view> ValueOf(const Entry* entry) const;
    int IntegerOf(const Entry* entry, int def) const;
    DateTime DateTimeOf(const Entry* entry, DateTime def) const;
    std::wstring_view WideValue(const Entry& entry) const;
    template <typename Read> auto WithValue(const Entry& entry, Read&& read) const;
    template <typename Compare> bool NameMatches(const Entry& entry, Compare&& compare) const;

    std::string_view file_;
    const TZuIniNameTable* table_ = nullptr; // entries_ by its indexes when given
    // Decoded names and values, and the ASCII values widened when Find is
    // asked for them: reserved by Finish for all of them, so that it never
    // moves once views are given out.
    mutable std::wstring wide_;
    mutable std::vector<Entry> entries_;
    std::uint64_t seen_[16] = {};  // hash bits of the names so far: most names need no search
    mutable std::size_t hint_ = 0; // keys are mostly read in file order
};

class TZuBlockIniFile {
  public:
    // Reads the file when it exists; a missing file is empty. Throws
    // EZuFileAccessError when the file exists but cannot be read.
    explicit TZuBlockIniFile(std::wstring fileName);
    TZuBlockIniFile(const TZuBlockIniFile&) = delete;
    TZuBlockIniFile& operator=(const TZuBlockIniFile&) = delete;
    ~TZuBlockIniFile();

    // Empty when the file has no such section.
    TZuIniSectionValues Section(std::wstring_view name) const;
    // The same into `values`, which keeps its memory from section to section
    // (and gives up what it held before): for reading many.
    void ReadSection(std::wstring_view name, TZuIniSectionValues& values) const;
    // The same, read against the names of `table` (which must outlive the
    // values), to be read by index.
    void ReadSection(std::wstring_view name, const TZuIniNameTable& table,
                     TZuIniSectionValues& values) const;
    // The section as the commented engine holds it (and nothing else), to be
    // changed through the engine's writes to the section `name`. A repeated
    // section is merged into its first place. A section the file lacks is
    // added after the last one, before the comments that close the file.
    TZuMemIniFile& Edit(std::wstring_view name);
    // Throws EZuFileAccessError when the file cannot be written.
    void UpdateFile() const;

  private:
    // A header line up to the next header. The comments and blank lines at
    // its end (from `tail`) are those in front of the next header: they stay
    // in the file where they are, whatever happens to this section.
    struct Block {
        std::size_t begin, tail, end;
        int nextSame = -1; // the next block of the same section
    };
    struct Edited {
        std::wstring key;
        std::unique_ptr<TZuMemIniFile> ini;
        int firstBlock; // -1 for a section the file lacks
    };

    void Split();
    void ReadSectionInto(std::wstring_view name, const TZuIniNameTable* table,
                         TZuIniSectionValues& values) const;
    void AddBlock(std::size_t begin, std::wstring_view key);
    std::vector<int> BlocksOf(std::wstring_view name) const;
    std::wstring Decoded(const Block& block) const;
    static std::optional<std::wstring> HeaderKey(std::string_view trimmedLine);
    std::string Rendered(const TZuMemIniFile& ini) const;

    std::wstring fileName_;
    std::string bytes_;
    std::vector<Block> blocks_;
    std::unordered_map<std::wstring, int> firstBlockOf_; // by upper-cased name
    std::size_t firstBlockBegin_ = 0; // where the blocks start (the file's end without any)
    std::size_t closingBegin_ = 0;    // the comments and blank lines after the last key
    std::vector<Edited> edited_;
};

} // namespace kelvo
