#pragma once
// The insides of the INI engine, apart from its interface: the document a
// file is parsed into (its lines kept byte for byte, with an index of sections
// and keys) and what every IniFile of the process shares about one path.
// Included by the engine's own files only.
#include "portable/storage/FileIO.h"
#include "portable/storage/IniFile.h"
#include "portable/storage/IniText.h"
#include "portable/storage/TextCodec.h"

#include <algorithm>
#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace kelvo {

using initext::hasNameKey;
using initext::kNewLine;
using initext::nameKey;
using initext::oneLine;
using initext::pathKey;
using initext::stripQuotes;
using initext::trimBlanks;

// Guards the table of paths, and makes each write (refresh, change, save,
// count) one step, so that two objects on a path never lose each other's writes.
inline std::mutex& sharedMutex() {
    static std::mutex mutex;
    return mutex;
}

// What every IniFile of the process knows about one path: a counter that each
// write moves on, so that other objects on the path know their copy is old, and
// the open batches with the document holding their writes.
struct IniFile::SharedPath {
    std::atomic<unsigned long long> generation{1};
    // Changed with the lock held; read without it to decide whether a read
    // needs the lock.
    std::atomic<int> batchDepth{0};
    // The document every object on the path reads and writes while a batch has
    // changed it and is not yet saved; empty otherwise. Guarded by the lock.
    std::shared_ptr<Document> batchDocument;

    // Entries are never removed, so the references stay valid. Call with the lock held.
    static SharedPath& of(const std::wstring& path) {
        static std::unordered_map<std::wstring, std::unique_ptr<SharedPath>> paths;
        auto& entry = paths[pathKey(path)];
        if (!entry)
            entry = std::make_unique<SharedPath>();
        return *entry;
    }
};

struct IniFile::Document {
    struct Line {
        enum class Kind { Other, Header, Entry };

        std::string bytes; // as in the file, without the line break
        std::string eol;   // the line break as in the file; empty on an unterminated last line
        Kind kind = Kind::Other;
        std::wstring name;  // section name of a header, key of an entry; trimmed
        std::wstring value; // value of an entry as read: trimmed, quotes removed
    };

    // A header line and the lines up to the next one. The first Section holds
    // the lines before any header and has no header itself.
    struct Section {
        std::vector<Line> lines;
        std::unordered_map<std::wstring, std::size_t> keys; // name key -> first entry line

        bool hasHeader() const { return !lines.empty() && lines[0].kind == Line::Kind::Header; }

        void indexKeys() {
            keys.clear();
            for (std::size_t i = 0; i < lines.size(); ++i) {
                if (lines[i].kind == Line::Kind::Entry)
                    keys.emplace(nameKey(lines[i].name), i);
            }
        }

        const Line* findEntry(const std::wstring& keyName) const {
            const auto it = keys.find(nameKey(keyName));
            return it == keys.end() ? nullptr : &lines[it->second];
        }

        // A batch inserts and removes many keys in sections of thousands of
        // lines, so the index follows the lines that move instead of being
        // built again. New keys go after the last entry, where no indexed line
        // follows; only the lines after it (comments, blank lines) are looked
        // at then, so adding a key costs no more than finding one.
        void insertEntry(std::size_t at, Line entry) {
            bool entryFollows = false;
            for (std::size_t i = at; i < lines.size() && !entryFollows; ++i)
                entryFollows = lines[i].kind == Line::Kind::Entry;
            lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at), std::move(entry));
            if (entryFollows) {
                for (auto& indexed : keys) {
                    if (indexed.second >= at)
                        ++indexed.second;
                }
            }
            const auto [it, added] = keys.emplace(nameKey(lines[at].name), at);
            if (!added && it->second > at)
                it->second = at; // the first of duplicate keys counts
        }

        void removeEntry(std::unordered_map<std::wstring, std::size_t>::iterator indexed) {
            const std::size_t at = indexed->second;
            const std::wstring key = indexed->first;
            keys.erase(indexed);
            lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(at));
            for (auto& other : keys) {
                if (other.second > at)
                    --other.second;
            }
            // A later duplicate of the removed key is the first one now.
            for (std::size_t i = at; i < lines.size(); ++i) {
                if (lines[i].kind == Line::Kind::Entry && hasNameKey(lines[i].name, key)) {
                    keys.emplace(key, i);
                    return;
                }
            }
        }

        // New keys go after the last entry, ahead of trailing comments and blank lines.
        std::size_t insertionPoint() const {
            for (std::size_t i = lines.size(); i > 1; --i) {
                if (lines[i - 1].kind == Line::Kind::Entry)
                    return i;
            }
            return hasHeader() ? 1 : 0;
        }
    };

    std::vector<Section> sections;
    std::unordered_map<std::wstring, std::size_t> sectionIndex; // name key -> first Section
    SharedPath* shared = nullptr;
    // False when the file exists but could not be read: writing then would
    // replace the user's settings with the few values written since.
    bool readable = true;

    static Line parseLine(std::string bytes, std::wstring_view text, std::string eol) {
        Line line{std::move(bytes), std::move(eol), Line::Kind::Other, {}, {}};
        const std::wstring_view trimmed = trimBlanks(text);
        if (trimmed.empty() || trimmed.front() == L';')
            return line;
        const std::size_t close = trimmed.find(L']');
        if (trimmed.front() == L'[' && close != std::wstring_view::npos) {
            line.kind = Line::Kind::Header;
            line.name = trimBlanks(trimmed.substr(1, close - 1));
            return line;
        }
        const std::size_t equals = text.find(L'=');
        if (equals == std::wstring_view::npos)
            return line; // kept, but not a key
        const std::wstring_view key = trimBlanks(text.substr(0, equals));
        if (key.empty())
            return line;
        line.kind = Line::Kind::Entry;
        line.name = key;
        line.value = stripQuotes(trimBlanks(text.substr(equals + 1)));
        return line;
    }

    // A line the program writes, read back from its bytes so that memory holds
    // exactly what the file holds (characters without a CP932 form become '?').
    static Line makeLine(std::string bytes) {
        const std::wstring stored = fromCp932(bytes);
        return parseLine(std::move(bytes), stored, kNewLine);
    }
    static Line makeLine(std::wstring_view text) { return makeLine(toCp932(text)); }

    // The key of an entry as its bytes stand in the file, blanks aside, so that
    // a replaced value leaves even an undecodable key as it was. '=' and the
    // blanks are below every trail byte, so they are found among the bytes.
    static std::string keyBytes(const Line& entry) {
        std::string_view key = std::string_view(entry.bytes).substr(0, entry.bytes.find('='));
        const auto blank = [](char c) {
            return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
        };
        while (!key.empty() && blank(key.front()))
            key.remove_prefix(1);
        while (!key.empty() && blank(key.back()))
            key.remove_suffix(1);
        return std::string(key);
    }

    // The bytes split at LF (CR before it belongs to the line break), each line
    // with its text. A line break byte is never part of a double-byte character,
    // so the whole file decodes at once and splits at the same places.
    static std::vector<Line> splitLines(std::string_view bytes) {
        const std::wstring text = fromCp932(bytes);
        std::vector<Line> lines;
        lines.reserve(static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\n')) + 1);
        std::size_t byteStart = 0;
        std::size_t textStart = 0;
        while (byteStart < bytes.size()) {
            std::size_t byteEnd = bytes.find('\n', byteStart);
            std::size_t textEnd = text.find(L'\n', textStart);
            const bool terminated = byteEnd != std::string_view::npos;
            if (!terminated) {
                byteEnd = bytes.size();
                textEnd = text.size();
            }
            std::size_t contentEnd = byteEnd;
            if (contentEnd > byteStart && bytes[contentEnd - 1] == '\r')
                --contentEnd;
            std::string content(bytes.substr(byteStart, contentEnd - byteStart));
            std::string eol(bytes.substr(contentEnd, byteEnd + (terminated ? 1 : 0) - contentEnd));
            std::wstring lineText = textEnd == std::wstring::npos
                                        ? fromCp932(content) // cannot happen; stay correct anyway
                                        : text.substr(textStart, textEnd - textStart);
            if (!lineText.empty() && lineText.back() == L'\r')
                lineText.pop_back();
            lines.push_back(parseLine(std::move(content), lineText, std::move(eol)));
            byteStart = byteEnd + 1;
            textStart = textEnd == std::wstring::npos ? text.size() : textEnd + 1;
        }
        return lines;
    }

    static std::shared_ptr<Document> load(const std::wstring& path, SharedPath& shared) {
        auto doc = std::make_shared<Document>();
        doc->shared = &shared;
        doc->sections.emplace_back();
        const std::optional<std::string> bytes = fileio::readFile(path);
        if (!bytes) {
            doc->readable = !fileio::fileExists(path);
        } else {
            for (Line& line : splitLines(*bytes)) {
                if (line.kind == Line::Kind::Header)
                    doc->sections.emplace_back();
                doc->sections.back().lines.push_back(std::move(line));
            }
        }
        for (Section& section : doc->sections)
            section.indexKeys();
        doc->indexSections();
        return doc;
    }

    // Brings `doc` up to date when it is missing or older than the last write
    // through any IniFile on the path: to the batch's document while a batch
    // holds unsaved writes, to the file otherwise. Call with the lock held.
    static void refresh(std::shared_ptr<Document>& doc, unsigned long long& generation,
                        const std::wstring& path) {
        if (doc && doc->isCurrent(generation))
            return;
        SharedPath& shared = doc ? *doc->shared : SharedPath::of(path);
        generation = shared.generation.load();
        doc = shared.batchDocument ? shared.batchDocument : load(path, shared);
    }

    bool isCurrent(unsigned long long generation) const {
        return readable && shared->generation.load(std::memory_order_acquire) == generation;
    }

    void indexSections() {
        sectionIndex.clear();
        for (std::size_t i = 1; i < sections.size(); ++i)
            sectionIndex.emplace(nameKey(sections[i].lines[0].name), i);
    }

    const Section* findSection(const std::wstring& name) const {
        const auto it = sectionIndex.find(nameKey(name));
        return it == sectionIndex.end() ? nullptr : &sections[it->second];
    }
    Section* findSection(const std::wstring& name) {
        return const_cast<Section*>(std::as_const(*this).findSection(name));
    }

    const Line* findEntry(const std::wstring& section, const std::wstring& key) const {
        const Section* s = findSection(section);
        return s ? s->findEntry(key) : nullptr;
    }

    // The line after which one is appended must end in a line break.
    static void terminate(Line& line) {
        if (line.eol.empty())
            line.eol = kNewLine;
    }

    void terminateLastLine() {
        for (auto s = sections.rbegin(); s != sections.rend(); ++s) {
            if (!s->lines.empty()) {
                terminate(s->lines.back());
                return;
            }
        }
    }

    // Names that would read back as something else are refused: an empty name,
    // a section with ']', a key with '=' or one that looks like a header or comment.
    static bool isWritableName(std::wstring_view section, std::wstring_view key) {
        section = trimBlanks(section);
        key = trimBlanks(key);
        return !section.empty() && section.find(L']') == std::wstring_view::npos && !key.empty() &&
               key.find(L'=') == std::wstring_view::npos && key.front() != L'[' &&
               key.front() != L';';
    }

    // `changed` tells whether the file's text differs afterwards; writing a key
    // the value it already holds changes nothing.
    bool setValue(const std::wstring& sectionName, const std::wstring& key,
                  const std::wstring& value, bool& changed) {
        changed = true;
        if (!isWritableName(sectionName, key))
            return false;
        Section* section = findSection(sectionName);
        if (!section) {
            terminateLastLine();
            Section added;
            added.lines.push_back(makeLine(L"[" + std::wstring(trimBlanks(sectionName)) + L"]"));
            sections.push_back(std::move(added));
            section = &sections.back();
            indexSections();
        }
        const auto existing = section->keys.find(nameKey(key));
        if (existing != section->keys.end()) {
            Line& line = section->lines[existing->second];
            std::string bytes = keyBytes(line) + "=" + toCp932(oneLine(value));
            if (bytes == line.bytes) {
                changed = false;
                return true;
            }
            Line replaced = makeLine(std::move(bytes));
            replaced.eol = line.eol; // the line keeps its place and its line break
            line = std::move(replaced);
            // Still the same key, unless the new value turned the line into
            // something else (a ']' in it makes "[x=" a header).
            if (line.kind != Line::Kind::Entry || !hasNameKey(line.name, existing->first))
                section->indexKeys();
            return true;
        }
        const std::size_t at = section->insertionPoint();
        terminate(section->lines[at - 1]);
        section->insertEntry(at, makeLine(std::wstring(trimBlanks(key)) + L"=" + oneLine(value)));
        return true;
    }

    bool removeKey(const std::wstring& sectionName, const std::wstring& key) {
        Section* section = findSection(sectionName);
        if (!section)
            return false;
        const auto it = section->keys.find(nameKey(key));
        if (it == section->keys.end())
            return false;
        section->removeEntry(it);
        return true;
    }

    // Every section of that name goes, so that none is left to be found.
    bool removeSection(const std::wstring& sectionName) {
        const std::wstring wanted = nameKey(sectionName);
        const auto before = sections.size();
        for (std::size_t i = sections.size() - 1; i >= 1; --i) {
            if (nameKey(sections[i].lines[0].name) == wanted)
                sections.erase(sections.begin() + static_cast<std::ptrdiff_t>(i));
        }
        if (sections.size() == before)
            return false;
        indexSections();
        return true;
    }

    std::string render() const {
        std::string bytes;
        for (const Section& section : sections) {
            for (const Line& line : section.lines) {
                bytes += line.bytes;
                bytes += line.eol;
            }
        }
        return bytes;
    }
};

} // namespace kelvo
