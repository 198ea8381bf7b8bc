/*
 * Provides TZuHashedStringList, an ordered list of owned TZuStringItem entries, and TZuStringHash,
 * a table that finds entries by their whole text or by their name. Each entry is a text line with
 * a cached name length and an owned or borrowed object. The entries_ vector gives the indexes. The
 * table stores item pointers in a slot vector, links each bucket's slots through next indexes, and
 * chains freed slots for reuse. Any change to an entry's key must unfile the entry before and
 * refile it after, and entries must leave the table before they are freed. ZuUpperCase, ZuSameText
 * and ZuBucketFor share one case folding, and the quoting helpers define how values are stored in
 * name=value lines.
 */
#include "portable/storage/ZuStringList.h"

#include "portable/storage/TextCodec.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <utility>

namespace kelvo {
namespace {

constexpr wchar_t kQuote = L'"';

// The name is the text before the first "=", empty when there is none.
std::size_t NameLengthOf(std::wstring_view text) {
    const std::size_t equals = text.find(L'=');
    // Example: "a=b" gives 1, while "=b" and "ab" both give 0, so a line that starts with "=" has
    // no name either.
    return equals == std::wstring_view::npos ? 0 : equals;
}

bool IsTrimmed(wchar_t c) {
    // Every character up to and including the space counts as blank: tab, CR, LF and the other
    // control characters.
    return static_cast<std::uint32_t>(c) <= 32;
}

bool IsAscii(std::wstring_view text) {
    return std::all_of(text.begin(), text.end(),
                       [](wchar_t c) { return static_cast<std::uint32_t>(c) < 0x80; });
}

std::wstring QuoteAlways(std::wstring_view value) {
    std::wstring stored;
    stored.reserve(value.size() + 2);
    stored += kQuote;
    for (wchar_t c : value) {
        // Each quote is doubled. Example: say "hi" becomes "say ""hi""" once the outer quotes are
        // added.
        stored += c;
        if (c == kQuote)
            stored += kQuote;
    }
    stored += kQuote;
    return stored;
}

} // namespace

wchar_t ZuUpperCase(wchar_t c) {
    // Maps one character at a time, so the length never changes. ASCII a to z and the other ranges
    // in the first test move down by 0x20, the range in the second test moves down by 0x50, and
    // anything else is returned as is.
    if ((c >= L'a' && c <= L'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7) ||
        (c >= 0x3B1 && c <= 0x3C9 && c != 0x3C2) || (c >= 0x430 && c <= 0x44F) ||
        (c >= 0xFF41 && c <= 0xFF5A)) // full-width Latin
        return static_cast<wchar_t>(c - 0x20);
    if (c >= 0x450 && c <= 0x45F)
        return static_cast<wchar_t>(c - 0x50);
    return c;
}

std::wstring ZuUpperCase(std::wstring_view text) {
    std::wstring upper(text);
    for (wchar_t& c : upper)
        c = ZuUpperCase(c);
    return upper;
}

bool ZuSameText(std::wstring_view a, std::wstring_view b, bool caseSensitive) {
    if (caseSensitive)
        return a == b;
    // Lengths must match because folding never changes length. A pair of characters matches when
    // they are equal, or equal after ZuUpperCase.
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](wchar_t x, wchar_t y) {
               return x == y || ZuUpperCase(x) == ZuUpperCase(y);
           });
}

int ZuBucketFor(std::wstring_view key, bool caseSensitive) {
    unsigned h = 0;
    // Example: a case-insensitive "a" folds to 'A' (65), giving ((0 + 65) * 9973) % 1024 = 53.
    // Every result lies from 0 to 1023.
    const auto step = [&h](unsigned byte) { h = ((h + byte) * 9973u) % 1024u; };
    // Names are nearly always ASCII, whose bytes are the characters themselves;
    // the conversion is only paid for the others.
    if (IsAscii(key)) {
        for (wchar_t c : key) {
            // Only a to z is folded here, which for ASCII is all that ZuUpperCase changes, so keys
            // that ZuSameText calls equal land in one bucket.
            const bool lower = !caseSensitive && c >= L'a' && c <= L'z';
            step(static_cast<unsigned>(lower ? c - (L'a' - L'A') : c));
        }
    } else {
        // Non-ASCII keys are upper-cased as a whole and then hashed over their code page 932
        // bytes.
        for (char b : toCp932(caseSensitive ? std::wstring(key) : ZuUpperCase(key)))
            step(static_cast<unsigned char>(b));
    }
    return static_cast<int>(h);
}

std::wstring_view ZuTrim(std::wstring_view text) {
    // Example: "\t k \r" trims to "k". The view is narrowed, not copied, so it still refers into
    // the caller's text.
    while (!text.empty() && IsTrimmed(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsTrimmed(text.back()))
        text.remove_suffix(1);
    return text;
}

// A value with blanks or quotes must be quoted to survive a reading. So must a
// value that begins or ends with a tab or another control character: a bare
// stored form loses them to the trimming of the next parse.
std::wstring ZuQuoteValue(std::wstring_view value) {
    if (value.empty())
        return std::wstring();
    // Example: "a b" becomes "\"a b\"", and "\tx" is quoted to keep its tab. "abc" stays bare, and
    // an empty value stays empty.
    const bool needsQuotes = value.find_first_of(L" \"") != std::wstring_view::npos ||
                             IsTrimmed(value.front()) || IsTrimmed(value.back());
    return needsQuotes ? QuoteAlways(value) : std::wstring(value);
}

// Up to the first quote that is not doubled, doubled quotes standing for one;
// what follows the closing quote is dropped. Without a closing quote the text
// runs to the end and loses its last character. A stored form that comes out
// empty this way (such as two quotes) is itself the value.
std::wstring ZuDequoteValue(std::wstring_view stored) {
    if (stored.empty() || stored.front() != kQuote)
        return std::wstring(stored);
    std::wstring value;
    bool closed = false;
    std::size_t i = 1;
    while (i < stored.size()) {
        // Example: "\"a\"\"b\"" takes a, then a doubled quote that yields one quote, then b, and
        // stops at the closing quote, giving a"b.
        if (stored[i] == kQuote) {
            if (i + 1 < stored.size() && stored[i + 1] == kQuote) {
                value += kQuote;
                i += 2;
                continue;
            }
            closed = true;
            break;
        }
        value += stored[i++];
    }
    if (!closed && !value.empty())
        value.pop_back();
    return value.empty() ? std::wstring(stored) : value;
}

// --- TZuStringItem ---

TZuStringItem::TZuStringItem(const TZuHashedStringList& owner, std::wstring text)
    : owner_(&owner), text_(std::move(text)), nameLength_(NameLengthOf(text_)) {}

void TZuStringItem::SetText(std::wstring text) {
    text_ = std::move(text);
    // The cached name length must follow every text change, since Name() and hashing by name
    // depend on it.
    nameLength_ = NameLengthOf(text_);
}

void TZuStringItem::SetObject(std::unique_ptr<TZuObject> object) {
    // Owned objects are allowed only in owning lists. Setting one drops any borrowed pointer.
    if (!owner_->OwnsObjects())
        throw std::logic_error("the list does not own its objects");
    borrowed_ = nullptr;
    owned_ = std::move(object);
}

void TZuStringItem::SetObjectRef(TZuObject* object) {
    // Borrowed pointers go only into lists that do not own their objects.
    if (owner_->OwnsObjects())
        throw std::logic_error("the list owns its objects");
    borrowed_ = object;
}

// --- TZuStringHash ---

void TZuStringHash::Add(TZuStringItem* item, bool byName) {
    // The bucket heads are allocated on the first Add, so an unused table holds no buckets; -1
    // marks an empty chain.
    if (heads_.empty())
        heads_.assign(kBucketCount, -1);
    // A freed slot is reused first; freeSlot_ chains the freed slots through their next fields.
    int slot = freeSlot_;
    if (slot >= 0) {
        freeSlot_ = slots_[static_cast<std::size_t>(slot)].next;
        slots_[static_cast<std::size_t>(slot)] = Registration{item, byName, -1};
    } else {
        slot = static_cast<int>(slots_.size());
        slots_.push_back(Registration{item, byName, -1});
    }
    // At the end of the bucket, so that the earliest of equal keys is found.
    const int bucket = BucketFor(slots_[static_cast<std::size_t>(slot)].key());
    int* link = &heads_[static_cast<std::size_t>(bucket)];
    while (*link >= 0)
        link = &slots_[static_cast<std::size_t>(*link)].next;
    *link = slot;
}

bool TZuStringHash::RemoveFromBucket(int bucket, const TZuStringItem* item) {
    // Walks the chain by the address of each link, so unlinking the head and unlinking an inner
    // slot take the same step.
    int* link = &heads_[static_cast<std::size_t>(bucket)];
    while (*link >= 0) {
        Registration& r = slots_[static_cast<std::size_t>(*link)];
        if (r.item == item) {
            const int slot = *link;
            *link = r.next;
            // The cleared slot goes to the front of the free list.
            r = Registration{nullptr, false, freeSlot_};
            freeSlot_ = slot;
            return true;
        }
        link = &r.next;
    }
    return false;
}

void TZuStringHash::Remove(const TZuStringItem* item, bool byName) {
    // With no buckets, nothing was ever filed.
    if (heads_.empty())
        return;
    // The key is taken the same way Add took it, so an unchanged key leads straight to its bucket.
    const std::wstring_view key = byName ? item->Name() : item->Text();
    if (RemoveFromBucket(BucketFor(key), item))
        return;
    // The key changed since it was filed: the registration must still go, or
    // the table would keep a pointer to a freed entry.
    for (int bucket = 0; bucket < kBucketCount; ++bucket) {
        if (RemoveFromBucket(bucket, item))
            return;
    }
}

TZuStringItem* TZuStringHash::FindItem(std::wstring_view key) const {
    if (heads_.empty())
        return nullptr;
    // Walking from the head returns the first match, which Add's tail insertion makes the earliest
    // filed of equal keys.
    for (int slot = heads_[static_cast<std::size_t>(BucketFor(key))]; slot >= 0;) {
        const Registration& r = slots_[static_cast<std::size_t>(slot)];
        if (ZuSameText(r.key(), key, caseSensitive_))
            return r.item;
        slot = r.next;
    }
    return nullptr;
}

void TZuStringHash::Clear() {
    // Drops the buckets and slots only; the items are not freed here, because the list owns them.
    heads_.clear();
    slots_.clear();
    freeSlot_ = -1;
}

// --- TZuHashedStringList ---

TZuHashedStringList::TZuHashedStringList(bool ownsObjects) : ownsObjects_(ownsObjects) {}

// The table goes first so that it never refers to an entry being freed.
TZuHashedStringList::~TZuHashedStringList() {
    hash_.Clear();
}

void TZuHashedStringList::SetCaseSensitive(bool caseSensitive) {
    // Changing case sensitivity empties the list, entries included.
    if (caseSensitive == hash_.CaseSensitive())
        return;
    Clear();
    hash_.SetCaseSensitive(caseSensitive);
}

void TZuHashedStringList::SetNameHashed(bool nameHashed) {
    if (nameHashed == nameHashed_)
        return;
    nameHashed_ = nameHashed;
    // Every entry is refiled, because the table's keys switch between names and whole texts.
    Rehash();
}

void TZuHashedStringList::Rehash() {
    hash_.Clear();
    for (const auto& entry : entries_)
        File(entry.get());
}

void TZuHashedStringList::CheckIndex(int index, bool endAllowed) const {
    // endAllowed admits GetCount() itself, the position just past the last entry, for Insert.
    const int limit = endAllowed ? GetCount() : GetCount() - 1;
    if (index < 0 || index > limit)
        throw std::out_of_range("string list index out of bounds");
}

void TZuHashedStringList::File(TZuStringItem* item) {
    // Only entries for which IsFiled holds are put in the table. Unfile applies the same test, so
    // the two stay in step.
    if (IsFiled(*item))
        hash_.Add(item, nameHashed_);
}

void TZuHashedStringList::Unfile(const TZuStringItem* item) {
    if (IsFiled(*item))
        hash_.Remove(item, nameHashed_);
}

void TZuHashedStringList::Put(int index, std::wstring text) {
    CheckIndex(index, false);
    Replace(entries_[Slot(index)].get(), std::move(text));
}

void TZuHashedStringList::Replace(TZuStringItem* item, std::wstring text) {
    const std::wstring_view newText(text);
    // newKey is the key the table would take from the new text.
    const std::wstring_view newKey =
        nameHashed_ ? newText.substr(0, NameLengthOf(newText)) : newText;
    const std::wstring_view oldKey = nameHashed_ ? item->Name() : item->Text();
    // The same key (up to case, when case does not count) stays in its bucket
    // and keeps its place among the bucket's registrations.
    if (IsFiled(*item) && !newKey.empty() && ZuSameText(oldKey, newKey, CaseSensitive())) {
        item->SetText(std::move(text));
        return;
    }
    // Unfile runs before SetText, so Remove still computes the old key and goes straight to its
    // bucket.
    Unfile(item);
    item->SetText(std::move(text));
    File(item);
}

void TZuHashedStringList::PutObject(int index, std::unique_ptr<TZuObject> object) {
    CheckIndex(index, false);
    entries_[Slot(index)]->SetObject(std::move(object));
}

void TZuHashedStringList::PutObjectRef(int index, TZuObject* object) {
    CheckIndex(index, false);
    entries_[Slot(index)]->SetObjectRef(object);
}

int TZuHashedStringList::Add(std::wstring text) {
    const int index = GetCount();
    Insert(index, std::move(text));
    return index;
}

int TZuHashedStringList::AddObject(std::wstring text, std::unique_ptr<TZuObject> object) {
    // Checked before adding, so a refusal leaves no entry without its object.
    if (!ownsObjects_)
        throw std::logic_error("the list does not own its objects");
    const int index = Add(std::move(text));
    PutObject(index, std::move(object));
    return index;
}

void TZuHashedStringList::Insert(int index, std::wstring text) {
    CheckIndex(index, true);
    auto item = std::make_unique<TZuStringItem>(*this, std::move(text));
    TZuStringItem* raw = item.get();
    entries_.insert(entries_.begin() + index, std::move(item));
    // The entry is filed once it is in entries_, so a table hit always refers to a listed entry.
    File(raw);
}

void TZuHashedStringList::Delete(int index) {
    CheckIndex(index, false);
    // Unfiled before the erase frees the entry, so the table never keeps a pointer to it.
    Unfile(entries_[Slot(index)].get());
    entries_.erase(entries_.begin() + index);
}

void TZuHashedStringList::Clear() {
    hash_.Clear();
    entries_.clear();
}

void TZuHashedStringList::Move(int currentIndex, int newIndex) {
    if (currentIndex == newIndex)
        return;
    CheckIndex(currentIndex, false);
    CheckIndex(newIndex, false);
    // The table refers to items, not indexes, so moving an entry needs no refiling.
    auto item = std::move(entries_[Slot(currentIndex)]);
    entries_.erase(entries_.begin() + currentIndex);
    entries_.insert(entries_.begin() + newIndex, std::move(item));
}

int TZuHashedStringList::PositionOf(const TZuStringItem* item) const {
    if (!item)
        return -1;
    // A linear scan, so IndexOf and IndexOfName cost time in proportion to the list size even
    // after a hashed lookup.
    const auto it = std::find_if(entries_.begin(), entries_.end(),
                                 [item](const auto& entry) { return entry.get() == item; });
    return it == entries_.end() ? -1 : static_cast<int>(it - entries_.begin());
}

TZuStringItem* TZuHashedStringList::FindText(std::wstring_view text) const {
    // When names are hashed, the table cannot find whole texts, so the lines are compared one by
    // one.
    if (!nameHashed_)
        return hash_.FindItem(text);
    for (const auto& entry : entries_) {
        if (ZuSameText(entry->Text(), text, CaseSensitive()))
            return entry.get();
    }
    return nullptr;
}

TZuStringItem* TZuHashedStringList::FindNameItem(std::wstring_view name) const {
    // An empty name is never looked up in the table.
    if (nameHashed_)
        return name.empty() ? nullptr : hash_.FindItem(name);
    for (const auto& entry : entries_) {
        if (ZuSameText(entry->Name(), name, CaseSensitive()))
            return entry.get();
    }
    return nullptr;
}

const TZuStringItem* TZuHashedStringList::FindName(std::wstring_view name) const {
    return FindNameItem(name);
}

int TZuHashedStringList::IndexOf(std::wstring_view text) const {
    return PositionOf(FindText(text));
}

int TZuHashedStringList::IndexOfName(std::wstring_view name) const {
    return PositionOf(FindName(name));
}

TZuObject* TZuHashedStringList::ObjectOf(std::wstring_view text) const {
    const TZuStringItem* item = FindText(text);
    return item ? item->Object() : nullptr;
}

std::wstring TZuHashedStringList::GetValue(std::wstring_view name) const {
    const TZuStringItem* item = FindName(name);
    if (!item)
        return std::wstring();
    // Skips the name and its "=", and returns the stored form, which may still be quoted.
    return std::wstring(item->Text().substr(item->Name().size() + 1));
}

void TZuHashedStringList::SetValue(std::wstring_view name, std::wstring_view value) {
    const std::wstring_view trimmedName = ZuTrim(name);
    // Example: name "k" with value "a b" gives the line k="a b".
    std::wstring stored = ZuQuoteValue(value);
    // "[x=]" would come back as a section header; quoting keeps it a key.
    if (!trimmedName.empty() && trimmedName.front() == L'[' && !stored.empty() &&
        stored.back() == L']')
        stored = QuoteAlways(value);
    // Example: name "[x" with value "y]" would give "[x=y]", which reads back as a header; it is
    // stored as [x="y]" instead.
    std::wstring line;
    line.reserve(trimmedName.size() + 1 + stored.size());
    line.append(trimmedName).append(1, L'=').append(stored);
    // Found through the table: the entry is changed where it stands.
    if (TZuStringItem* item = FindNameItem(trimmedName))
        Replace(item, std::move(line));
    else
        Add(std::move(line));
}

void TZuHashedStringList::SetNameObject(std::wstring_view name, std::unique_ptr<TZuObject> object) {
    // Nothing happens when the name is not in the list.
    const int index = IndexOfName(name);
    if (index >= 0)
        PutObject(index, std::move(object));
}

} // namespace kelvo
