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

// The keys of one section (all its blocks), read-only.
class TZuIniSectionValues {
  public:
    // The value as TZuMemIniFile::ReadString gives it, nothing when missing.
    std::optional<std::wstring_view> Find(std::wstring_view name) const;

    std::wstring ReadString(std::wstring_view name, std::wstring_view def) const;
    int ReadInteger(std::wstring_view name, int def) const;
    bool ReadBool(std::wstring_view name, bool def) const;
    DateTime ReadDateTime(std::wstring_view name, DateTime def) const;

  private:
    friend class TZuBlockIniFile;
    struct Entry {
        std::uint32_t hash;
        std::uint32_t nameStart, nameLength;
        std::uint32_t valueStart, valueLength; // in text_, or in dequoted_ when quoted
        int dequoted = -1;
    };

    void AddBlock(std::wstring decodedText);
    void AddKey(std::wstring_view name, std::wstring_view storedValue, std::size_t base);
    std::wstring_view NameOf(const Entry& entry) const;
    std::wstring_view ValueOf(const Entry& entry) const;

    std::wstring text_;
    std::vector<std::wstring> dequoted_;
    std::vector<Entry> entries_;
    std::uint64_t seen_[4] = {};   // hash bits of the names so far: most names need no search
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
    void AddBlock(std::size_t begin, std::wstring_view name);
    std::vector<int> BlocksOf(std::wstring_view name) const;
    std::wstring Decoded(const Block& block) const;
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
