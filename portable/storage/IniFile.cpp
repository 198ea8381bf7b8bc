#include "portable/storage/IniFile.h"

#include "portable/storage/IniDocument.h"

#include <optional>
#include <string_view>

namespace kelvo {

using initext::parseInteger;

IniFile::IniFile(std::wstring path) : path_(std::move(path)) {}
IniFile::~IniFile() = default;

// Runs `reader` on an up-to-date document. A document another object may be
// changing, one shared during a batch, is read with the lock held; otherwise
// the object's own copy is read without it. The batch depth is checked before
// the generation: a batch that ended in between has moved the generation on,
// so a document it shared is never taken for this object's own.
template <class Reader> auto IniFile::read(Reader&& reader) const {
    if (doc_ && doc_->shared->batchDepth.load() == 0 && doc_->isCurrent(loadedGeneration_))
        return reader(std::as_const(*doc_));
    std::lock_guard lock(sharedMutex());
    Document::refresh(doc_, loadedGeneration_, path_);
    return reader(std::as_const(*doc_));
}

// Call with the lock held.
IniFile::Document& IniFile::mutableDocument() {
    Document::refresh(doc_, loadedGeneration_, path_);
    return *doc_;
}

// Call with the lock held, after a change to the document.
bool IniFile::storeChange() {
    return doc_->shared->batchDepth.load() > 0 ? keepInBatch() : save();
}

bool IniFile::save() {
    if (doc_->readable && fileio::writeFileAtomic(path_, doc_->render())) {
        loadedGeneration_ = doc_->shared->generation.fetch_add(1) + 1;
        return true;
    }
    doc_.reset(); // the file did not change: read it again when next needed
    return false;
}

// The change stays in memory, in the document every object on the path now
// turns to, until the batch ends.
bool IniFile::keepInBatch() {
    SharedPath& shared = *doc_->shared;
    shared.batchDocument = doc_;
    loadedGeneration_ = shared.generation.fetch_add(1) + 1;
    return true;
}

void IniFile::beginBatch() {
    std::lock_guard lock(sharedMutex());
    ++SharedPath::of(path_).batchDepth;
}

bool IniFile::endBatch() {
    std::lock_guard lock(sharedMutex());
    SharedPath& shared = SharedPath::of(path_);
    // The batch closes on every way out, a throw included, and only after the
    // generation has moved on (see read()).
    struct Closing {
        std::atomic<int>& depth;
        ~Closing() { --depth; }
    } closing{shared.batchDepth};
    if (shared.batchDepth.load() > 1)
        return true; // the outer batch saves
    const std::shared_ptr<Document> batched = std::move(shared.batchDocument);
    if (!batched)
        return true; // nothing was written
    // Every object on the path, this one included, takes its document afresh:
    // the one saved here, or the file as it is when the save fails.
    const unsigned long long generation = shared.generation.fetch_add(1) + 1;
    if (!fileio::writeFileAtomic(path_, batched->render())) {
        doc_.reset();
        return false;
    }
    doc_ = batched;
    loadedGeneration_ = generation;
    return true;
}

IniFile::Batch::Batch(IniFile& ini) : ini_(ini) {
    ini_.beginBatch();
}

IniFile::Batch::~Batch() {
    if (committed_)
        return;
    try {
        commit();
    } catch (...) {
        // Nothing may leave a destructor; the writes are lost and memory
        // already holds the file again.
    }
}

bool IniFile::Batch::commit() {
    if (!committed_) {
        committed_ = true;
        result_ = false; // stays so if the save throws
        result_ = ini_.endBatch();
    }
    return result_;
}

std::wstring IniFile::readString(const std::wstring& section, const std::wstring& key,
                                 const std::wstring& def) const {
    return read([&](const Document& doc) {
        const Document::Line* entry = doc.findEntry(section, key);
        return entry ? entry->value : def;
    });
}

int IniFile::readInteger(const std::wstring& section, const std::wstring& key, int def) const {
    return read([&](const Document& doc) {
        const Document::Line* entry = doc.findEntry(section, key);
        return entry ? parseInteger(entry->value).value_or(def) : def;
    });
}

bool IniFile::readBool(const std::wstring& section, const std::wstring& key, bool def) const {
    return readInteger(section, key, def ? 1 : 0) != 0;
}

DateTime IniFile::readDateTime(const std::wstring& section, const std::wstring& key,
                               DateTime def) const {
    return read([&](const Document& doc) {
        const Document::Line* entry = doc.findEntry(section, key);
        if (!entry || entry->value.empty())
            return def;
        return parseDateTime(entry->value).value_or(def);
    });
}

bool IniFile::writeString(const std::wstring& section, const std::wstring& key,
                          const std::wstring& value) {
    std::lock_guard lock(sharedMutex());
    Document& doc = mutableDocument();
    if (!doc.readable)
        return false; // it could not be saved without losing what the file holds
    bool changed = true;
    if (!doc.setValue(section, key, value, changed))
        return false;
    // Rewriting a file only to store what it already says would cost a full save
    // (and a disk flush) for nothing; launchers write their positions often.
    return changed ? storeChange() : true;
}

bool IniFile::writeInteger(const std::wstring& section, const std::wstring& key, int value) {
    return writeString(section, key, std::to_wstring(value));
}

bool IniFile::writeBool(const std::wstring& section, const std::wstring& key, bool value) {
    return writeString(section, key, value ? L"1" : L"0");
}

bool IniFile::writeDateTime(const std::wstring& section, const std::wstring& key, DateTime value) {
    return writeString(section, key, dateTimeToString(value));
}

bool IniFile::deleteKey(const std::wstring& section, const std::wstring& key) {
    std::lock_guard lock(sharedMutex());
    Document& doc = mutableDocument();
    if (!doc.readable)
        return false;
    if (!doc.removeKey(section, key))
        return true; // nothing to delete: the file stays as it is
    return storeChange();
}

bool IniFile::eraseSection(const std::wstring& section) {
    std::lock_guard lock(sharedMutex());
    Document& doc = mutableDocument();
    if (!doc.readable)
        return false;
    if (!doc.removeSection(section))
        return true;
    return storeChange();
}

bool IniFile::sectionExists(const std::wstring& section) const {
    return read([&](const Document& doc) {
        const Document::Section* s = doc.findSection(section);
        return s && !s->keys.empty();
    });
}

bool IniFile::valueExists(const std::wstring& section, const std::wstring& key) const {
    return read([&](const Document& doc) { return doc.findEntry(section, key) != nullptr; });
}

std::vector<std::wstring> IniFile::readSection(const std::wstring& section) const {
    return read([&](const Document& doc) {
        std::vector<std::wstring> names;
        const Document::Section* s = doc.findSection(section);
        if (!s)
            return names;
        for (std::size_t i = 0; i < s->lines.size(); ++i) {
            const auto& line = s->lines[i];
            // Only the first of duplicate keys counts, as for reading.
            if (line.kind == Document::Line::Kind::Entry && s->keys.at(nameKey(line.name)) == i)
                names.push_back(line.name);
        }
        return names;
    });
}

std::vector<std::wstring> IniFile::readSections() const {
    return read([](const Document& doc) {
        std::vector<std::wstring> names;
        for (std::size_t i = 1; i < doc.sections.size(); ++i) {
            const std::wstring& name = doc.sections[i].lines[0].name;
            if (doc.sectionIndex.at(nameKey(name)) == i)
                names.push_back(name);
        }
        return names;
    });
}

} // namespace kelvo
