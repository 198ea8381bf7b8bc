/*
 * Keeps the ordered list of programs started after logon as a vector of path and delay, and every
 * editing operation keeps one rule: the first entry's interval is 0. Take-over, give-back, delay
 * setting and drag and drop change the vector in place. startupRowText turns an entry into the
 * text of its row, and writeStartUpRank stores the whole vector in the settings file, deleting
 * keys left over from a longer list. offeredForTakeOver and freeShortcutName decide which
 * Startup-folder shortcuts may be moved, and under which name.
 */
#include "portable/startup/StartupProgramList.h"

#include "portable/base/TextCompare.h"
#include "portable/storage/IniFile.h"

#include <algorithm>

namespace kelvo {
namespace {

constexpr const wchar_t* kSection = L"StartUpRank";
// The first entry starts at once; an entry that comes after another without a
// delay of its own waits this long.
constexpr int kFollowingInterval = 1;

} // namespace

// "C:\x\a.lnk" gives "a.lnk"; a path with no backslash comes back whole.
std::wstring startupFileName(const std::wstring& path) {
    const auto slash = path.find_last_of(L'\\');
    return slash == std::wstring::npos ? path : path.substr(slash + 1);
}

void takeOverStartupEntry(StartupEntries& entries, const std::wstring& path) {
    entries.push_back({path, entries.empty() ? 0 : kFollowingInterval});
}

// An index past the end leaves the list unchanged. The old second entry would keep its own delay
// when it moves up, so the new front is reset to keep the first-entry rule.
void giveBackStartupEntry(StartupEntries& entries, std::size_t index) {
    if (index >= entries.size())
        return;
    entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(index));
    if (!entries.empty())
        entries.front().interval = 0;
}

// Index 0 is refused so the first delay stays 0, and a negative delay is refused as well.
void setStartupInterval(StartupEntries& entries, std::size_t index, int seconds) {
    if (index == 0 || index >= entries.size() || seconds < 0)
        return;
    entries[index].interval = seconds;
}

bool moveStartupEntry(StartupEntries& entries, std::size_t from, std::size_t to) {
    if (from == to || from >= entries.size() || to >= entries.size())
        return false;
    const auto first = entries.begin();
    // With A B C D, moving 0 to 2 rotates [0,3) into B C A D, and moving 3 to 0 rotates [0,4) into
    // D A B C; the entries in between shift by one place.
    if (from < to)
        std::rotate(first + static_cast<std::ptrdiff_t>(from),
                    first + static_cast<std::ptrdiff_t>(from) + 1,
                    first + static_cast<std::ptrdiff_t>(to) + 1);
    else
        std::rotate(first + static_cast<std::ptrdiff_t>(to),
                    first + static_cast<std::ptrdiff_t>(from),
                    first + static_cast<std::ptrdiff_t>(from) + 1);
    // Both indexes are in range and differ, so there are at least two entries and entries[1]
    // exists. In 0 to 2, B becomes first and gets 0, and A, now at 2, waits one second; in 3 to 0,
    // D gets 0 and A, now at 1, waits one second.
    entries.front().interval = 0;
    if (to == 0)
        entries[1].interval = kFollowingInterval; // the former first
    if (from == 0)
        entries[to].interval = kFollowingInterval;
    return true;
}

std::wstring startupRowText(const StartupEntries& entries, std::size_t index) {
    if (index >= entries.size())
        return {};
    const std::wstring name = startupFileName(entries[index].path);
    if (index == 0)
        return name;
    return L"(" + std::to_wstring(entries[index].interval) + L"秒後)" + name;
}

// A count of 2 over an old count of 4 writes AppsCount=2, FileName0/Interval0 and
// FileName1/Interval1, then deletes FileName2, Interval2, FileName3 and Interval3; an oldCount at
// or below the count deletes nothing.
bool writeStartUpRank(IniFile& ini, const StartupEntries& entries, int oldCount) {
    IniFile::Batch batch(ini);
    if (entries.empty()) {
        ini.eraseSection(kSection);
        return batch.commit();
    }
    const int count = static_cast<int>(entries.size());
    ini.writeInteger(kSection, L"AppsCount", count);
    for (int i = 0; i < count; ++i) {
        const std::wstring index = std::to_wstring(i);
        const StartupEntry& entry = entries[static_cast<std::size_t>(i)];
        ini.writeString(kSection, L"FileName" + index, entry.path);
        ini.writeInteger(kSection, L"Interval" + index, entry.interval);
    }
    for (int i = count; i < oldCount; ++i) {
        const std::wstring index = std::to_wstring(i);
        ini.deleteKey(kSection, L"FileName" + index);
        ini.deleteKey(kSection, L"Interval" + index);
    }
    return batch.commit();
}

bool offeredForTakeOver(const std::wstring& fileName, const std::wstring& target,
                        const std::wstring& programPath) {
    constexpr std::wstring_view kExtension = L".lnk";
    // The extension test is case-sensitive and needs a name longer than ".lnk" itself. An empty
    // target, a shortcut whose destination is unknown, is still offered.
    if (fileName.size() <= kExtension.size() ||
        fileName.compare(fileName.size() - kExtension.size(), kExtension.size(), kExtension) != 0)
        return false;
    return target.empty() || !sameTextIgnoringCase(target, programPath);
}

std::wstring freeShortcutName(const std::wstring& fileName,
                              const std::function<bool(const std::wstring&)>& taken) {
    if (!taken(fileName))
        return fileName;
    // If "a.lnk" is taken, "a (2).lnk" is tried, then "a (3).lnk". The split is at the last dot,
    // so "x.y.lnk" keeps "x.y" as its stem, and a name without a dot gets " (n)" at its end. The
    // loop ends only when `taken` reports a free name.
    const auto dot = fileName.find_last_of(L'.');
    const std::wstring stem = dot == std::wstring::npos ? fileName : fileName.substr(0, dot);
    const std::wstring extension = dot == std::wstring::npos ? L"" : fileName.substr(dot);
    for (int n = 2;; ++n) {
        std::wstring candidate = stem + L" (" + std::to_wstring(n) + L")" + extension;
        if (!taken(candidate))
            return candidate;
    }
}

} // namespace kelvo
