/*
 * Tests the string list that the INI engine is built on, together with its helper functions. The
 * list is checked for the bucket a key hashes to, lookup by whole text or by the name before "=",
 * lookups that stay correct after entries change or move, and which attached objects the list
 * frees. The free functions that quote, dequote and trim values are checked against tables of
 * inputs and stored forms.
 */
#include "portable/storage/ZuStringList.h"

#include <gtest/gtest.h>

#include <memory>

namespace kelvo {
namespace {

TEST(ZuStringListTest, BucketIsTheHashOfTheCodePage932Bytes) {
    // The key is hashed from its code page 932 bytes. When case is ignored, the key is upper-cased
    // first, full-width letters included. So "Sec" and "sec" share a bucket, while the
    // case-sensitive "sec" lands elsewhere.
    const struct {
        const wchar_t* key;
        bool caseSensitive;
        int bucket;
    } cases[] = {
        {L"", false, 0},
        {L"A", false, 53},
        {L"Sec", false, 51}, // hashed as SEC
        {L"sec", false, 51},
        {L"sec", true, 915},
        {L"UseSchedule", false, 746},
        {L"UseSchedule", true, 906},
        {L"1999", false, 132},
        {L"起動", false, 18}, // bytes 8B 4E 93 AE, taken unsigned
        {L"ａｂ", false, 9},  // full-width letters fold too: hashed as ＡＢ
        {L"ＡＢ", true, 9},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.bucket);
        EXPECT_EQ(ZuBucketFor(c.key, c.caseSensitive), c.bucket);
    }
}

TEST(ZuStringListTest, FindsEntriesByTextOrByNameDependingOnTheKeyKind) {
    // The constructor flag decides whether the list owns the attached objects, as the ownership
    // test below shows. Case is ignored by default.
    TZuHashedStringList list(true);
    list.Add(L"Alpha=1");
    list.Add(L"beta=2");
    list.Add(L"gamma");

    // IndexOf compares the whole entry, ignoring case, while IndexOfName compares only the part
    // before "=".
    EXPECT_EQ(list.IndexOf(L"ALPHA=1"), 0);
    EXPECT_EQ(list.IndexOfName(L"BETA"), 1);
    EXPECT_EQ(list.IndexOf(L"Alpha"), -1);
    EXPECT_EQ(list.IndexOfName(L"gamma"), -1); // no "=": the name is empty

    // With name hashing on, lookups by name and by whole text both still work, and an empty name
    // is not found.
    list.SetNameHashed(true);
    EXPECT_EQ(list.IndexOfName(L"alpha"), 0);
    EXPECT_EQ(list.IndexOf(L"beta=2"), 1);
    EXPECT_EQ(list.GetValue(L"BETA"), L"2");
    EXPECT_EQ(list.IndexOfName(L""), -1);
    EXPECT_TRUE(list.NameExists(L"Alpha"));
    EXPECT_FALSE(list.NameExists(L"delta"));
}

TEST(ZuStringListTest, ChangingTheCaseRuleEmptiesTheList) {
    TZuHashedStringList list(true);
    list.Add(L"Key");
    // Switching the case rule clears every entry, so the rule must be set before the list is
    // filled.
    list.SetCaseSensitive(true);
    EXPECT_EQ(list.GetCount(), 0);
    list.Add(L"Key");
    EXPECT_EQ(list.IndexOf(L"Key"), 0);
    EXPECT_EQ(list.IndexOf(L"KEY"), -1);
}

TEST(ZuStringListTest, EntriesStayFindableAfterTheyChangeOrMove) {
    TZuHashedStringList list(true);
    list.SetNameHashed(true);
    list.Add(L"a=1");
    list.Add(L"b=2");
    list.Add(L"c=3");

    list.Put(1, L"renamed=2"); // another name: filed anew
    EXPECT_EQ(list.IndexOfName(L"b"), -1);
    EXPECT_EQ(list.IndexOfName(L"RENAMED"), 1);

    // Move takes entry 0 out and reinserts it at index 2, so c shifts to index 1, and name lookups
    // report the new positions.
    list.Move(0, 2);
    EXPECT_EQ(list.IndexOfName(L"a"), 2);
    EXPECT_EQ(list.IndexOfName(L"c"), 1);

    list.Delete(2);
    EXPECT_EQ(list.IndexOfName(L"a"), -1);
    EXPECT_EQ(list.GetCount(), 2);

    // Inserting at the front shifts every later entry by one, and lookups return the shifted
    // indices.
    list.Insert(0, L"a=9");
    EXPECT_EQ(list.IndexOfName(L"a"), 0);
    EXPECT_EQ(list.IndexOfName(L"c"), 2);
}

TEST(ZuStringListTest, TheFirstOfEqualEntriesIsFound) {
    TZuHashedStringList list(false);
    list.Add(L"same");
    list.Add(L"SAME");
    // With case ignored, the lowest of the equal entries is found. After it is deleted, the next
    // one, now at index 0, is found.
    EXPECT_EQ(list.IndexOf(L"Same"), 0);
    list.Delete(0);
    EXPECT_EQ(list.IndexOf(L"Same"), 0);
    EXPECT_EQ(list.Get(0), L"SAME");
}

TEST(ZuStringListTest, SetValueReplacesInPlaceAndKeepsTheObject) {
    TZuHashedStringList list(true);
    list.SetNameHashed(true);
    list.SetValue(L"x", L"1");
    // For a new name, SetValue appends "name=value", trimming the name and quoting the value as
    // ZuQuoteValue does.
    list.SetValue(L" y ", L"a b");
    list.PutObject(0, std::make_unique<TZuObject>());
    const TZuObject* object = list.GetObject(0);

    // An existing name, matched without case, is overwritten in place with the new spelling. The
    // count stays at 2, and the object attached at index 0 is kept.
    list.SetValue(L"X", L"2");
    EXPECT_EQ(list.GetCount(), 2);
    EXPECT_EQ(list.Get(0), L"X=2");
    EXPECT_EQ(list.GetObject(0), object);
    EXPECT_EQ(list.Get(1), L"y=\"a b\"");
}

// Counts the living instances, to see who frees them.
class Counted : public TZuObject {
  public:
    // Shares a counter with the test: incremented on construction, decremented on destruction.
    explicit Counted(int& alive) : alive_(alive) { ++alive_; }
    ~Counted() override { --alive_; }

  private:
    int& alive_;
};

TEST(ZuStringListTest, OwningListsFreeObjectsOthersOnlyReferToThem) {
    int alive = 0;
    {
        TZuHashedStringList owning(true);
        owning.AddObject(L"a", std::make_unique<Counted>(alive));
        owning.AddObject(L"b", std::make_unique<Counted>(alive));
        owning.PutObject(0, std::make_unique<Counted>(alive)); // replaces: the old one goes
        EXPECT_EQ(alive, 2);
        // Deleting an entry of an owning list destroys its object.
        owning.Delete(1);
        EXPECT_EQ(alive, 1);
        // For an absent name, the object passed in is destroyed, since the count stays at 1.
        owning.SetNameObject(L"missing", std::make_unique<Counted>(alive));
        EXPECT_EQ(alive, 1);
    }
    // Destroying the owning list frees the objects it still holds.
    EXPECT_EQ(alive, 0);

    Counted kept(alive);
    {
        TZuHashedStringList referring(false);
        referring.Add(L"a");
        // A non-owning list stores only a pointer. It refuses a unique_ptr with std::logic_error,
        // and its destruction leaves kept alive.
        referring.PutObjectRef(0, &kept);
        EXPECT_EQ(referring.ObjectOf(L"A"), &kept);
        EXPECT_THROW(referring.PutObject(0, std::make_unique<TZuObject>()), std::logic_error);
    }
    EXPECT_EQ(alive, 1);
}

TEST(ZuStringListTest, QuotesWhatReadingBackWouldOtherwiseChange) {
    // Each pair must map both ways: ZuQuoteValue gives the stored form, and ZuDequoteValue
    // restores the value exactly.
    const struct {
        const wchar_t* value;
        const wchar_t* stored;
    } cases[] = {
        {L"", L""},
        {L"plain", L"plain"},
        {L"a b", L"\"a b\""},
        {L"say \"hi\"", L"\"say \"\"hi\"\"\""},
        {L"\"\"", L"\"\"\"\"\"\""},
        {L"\ttab", L"\"\ttab\""},
        {L"全角\u3000空白", L"全角\u3000空白"}, // only ASCII blanks need quotes
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.stored);
        EXPECT_EQ(ZuQuoteValue(c.value), c.stored);
        EXPECT_EQ(ZuDequoteValue(c.stored), c.value);
    }
}

TEST(ZuStringListTest, DequotesStoredFormsFoundInFiles) {
    const struct {
        const wchar_t* stored;
        const wchar_t* value;
    } cases[] = {
        {L"\"\"", L"\"\""}, // comes out empty: the stored text is the value
        {L"\"", L"\""},
        {L"\"abc", L"ab"},         // no closing quote: the last character goes
        {L"\"a b\" rest", L"a b"}, // after the closing quote nothing counts
        {L"a\"b", L"a\"b"},        // not quoted at all
        {L"\"x\"\"\"", L"x\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.stored);
        EXPECT_EQ(ZuDequoteValue(c.stored), c.value);
    }
}

TEST(ZuStringListTest, TrimTakesControlCharactersButNotTheFullWidthSpace) {
    EXPECT_EQ(ZuTrim(L" \t\x01x y\r\n"), L"x y");
    EXPECT_EQ(ZuTrim(L"\u3000x\u3000"), L"\u3000x\u3000");
    // Text made only of blanks trims to the empty string.
    EXPECT_EQ(ZuTrim(L"   "), L"");
}

} // namespace
} // namespace kelvo
