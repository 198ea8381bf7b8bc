#include "portable/schedule/ScheduleLists.h"

#include "portable/storage/ZuMemIniFile.h"

#include <algorithm>
#include <bit>
#include <bitset>
#include <cstdint>
#include <optional>

namespace kelvo {
namespace {

constexpr int kMaxWeekdayMember = 7; // read and kept, but only 0..6 are written
constexpr int kMaxDayMember = 31;

// The members of a set in increasing order, without repeats, within first..last.
std::wstring ListText(const std::vector<int>& set, int first, int last) {
    std::bitset<32> members;
    for (int member : set) {
        if (member >= first && member <= last)
            members.set(static_cast<std::size_t>(member));
    }
    std::wstring text;
    for (int member = first; member <= last; ++member) {
        if (!members.test(static_cast<std::size_t>(member)))
            continue;
        if (!text.empty())
            text += L',';
        text += std::to_wstring(member);
    }
    return text;
}

// The members of a list as the program writes it ("1,3,5": digits and
// commas only) in one pass, as a load reads two dozen lists per item; nothing
// for any other text. An empty element (",," or a comma at either end) or a
// number beyond an int spoils the list, as in the general split.
std::optional<bool> PlainListMembers(std::wstring_view text, int maxMember,
                                     std::bitset<32>& members) {
    if (text.empty())
        return std::nullopt;
    std::int64_t value = 0;
    bool inNumber = false, spoilt = false;
    for (const wchar_t c : text) {
        if (c >= L'0' && c <= L'9') {
            value = std::min<std::int64_t>(value * 10 + (c - L'0'), std::int64_t{1} << 32);
            inNumber = true;
        } else if (c == L',') {
            spoilt = spoilt || !inNumber || value > 2147483647;
            if (inNumber && value <= maxMember)
                members.set(static_cast<std::size_t>(value));
            value = 0;
            inNumber = false;
        } else {
            return std::nullopt;
        }
    }
    spoilt = spoilt || !inNumber || value > 2147483647;
    if (inNumber && value <= maxMember)
        members.set(static_cast<std::size_t>(value));
    return !spoilt;
}

// Adds the element's member; false when the element is no integer.
bool AddMember(std::wstring_view element, int maxMember, std::bitset<32>& members) {
    const std::optional<int> value = ZuParseInteger(element);
    if (!value)
        return false;
    if (*value >= 0 && *value <= maxMember)
        members.set(static_cast<std::size_t>(*value));
    return true;
}

bool ListMembers(std::wstring_view text, int maxMember, std::bitset<32>& members) {
    if (const std::optional<bool> plain = PlainListMembers(text, maxMember, members))
        return *plain;
    for (const std::wstring& element : SplitScheduleList(text)) {
        if (!AddMember(element, maxMember, members))
            return false;
    }
    return true;
}

void ParseList(std::wstring_view text, int maxMember, std::vector<int>& set) {
    std::bitset<32> members;
    set.clear();
    if (!ListMembers(text, maxMember, members))
        return; // one bad element spoils the whole list
    for (unsigned long bits = members.to_ulong(); bits != 0; bits &= bits - 1)
        set.push_back(std::countr_zero(bits));
}

bool IsListBlank(wchar_t c) {
    return c >= 1 && c <= 32;
}

// A quoted element runs to the first quote that is not doubled (or to the end).
std::wstring QuotedElement(std::wstring_view text, std::size_t& i) {
    std::wstring element;
    ++i;
    while (i < text.size()) {
        if (text[i] == L'"') {
            ++i;
            if (i >= text.size() || text[i] != L'"')
                break;
        }
        element += text[i++];
    }
    return element;
}

} // namespace

std::wstring WeekdayListText(const std::vector<int>& weekdays) {
    return ListText(weekdays, 0, 6);
}

std::wstring DayListText(const std::vector<int>& days) {
    return ListText(days, 1, 31);
}

// Commas separate elements, and so do blanks; a comma at the very end stands
// for one more, empty element.
std::vector<std::wstring> SplitScheduleList(std::wstring_view text) {
    // A NUL ends the text, as it ends the character string the list came from.
    text = text.substr(0, text.find(L'\0'));
    std::vector<std::wstring> elements;
    std::size_t i = 0;
    const auto skipBlanks = [&] {
        while (i < text.size() && IsListBlank(text[i]))
            ++i;
    };
    skipBlanks();
    while (i < text.size()) {
        if (text[i] == L'"') {
            elements.push_back(QuotedElement(text, i));
        } else {
            const std::size_t start = i;
            while (i < text.size() && !IsListBlank(text[i]) && text[i] != L',')
                ++i;
            elements.emplace_back(text.substr(start, i - start));
        }
        skipBlanks();
        if (i < text.size() && text[i] == L',') {
            if (i + 1 == text.size())
                elements.emplace_back();
            ++i;
            skipBlanks();
        }
    }
    return elements;
}

void ParseWeekdayList(std::wstring_view text, std::vector<int>& set) {
    ParseList(text, kMaxWeekdayMember, set);
}

void ParseDayList(std::wstring_view text, std::vector<int>& set) {
    ParseList(text, kMaxDayMember, set);
}

} // namespace kelvo
