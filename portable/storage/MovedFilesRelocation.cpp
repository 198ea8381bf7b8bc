/*
 * Moves the contents of one folder into another and works out where registered paths lead
 * afterwards. A Relocation walks the old tree through a caller-supplied file system. It renames
 * whole folders where it can and otherwise merges them entry by entry. It records in outcome every
 * file, and every folder that fully left. relocatedPath and relocateSettingsPaths later use that
 * moved list to rewrite paths below the old folder, refusing a rewrite that would lose a path code
 * page 932 could hold.
 */
#include "portable/storage/MovedFilesRelocation.h"

#include "portable/base/TextCompare.h"
#include "portable/storage/FileIO.h"
#include "portable/storage/IniFile.h"
#include "portable/storage/TextCodec.h"

#include <algorithm>
#include <utility>

namespace kelvo {
namespace {

bool isSeparator(wchar_t c) {
    return c == L'\\' || c == L'/';
}

std::wstring_view withoutTrailingSeparators(std::wstring_view folder) {
    while (!folder.empty() && isSeparator(folder.back()))
        folder.remove_suffix(1);
    return folder;
}

std::wstring pathIn(const std::wstring& folder, const std::wstring& name) {
    return folder + L'\\' + name;
}

// One run of the move: the walk over the old folder's tree and what it
// achieved so far.
class Relocation {
  public:
    Relocation(RelocationFileSystem& fs, std::wstring oldDir)
        : fs_(fs), oldDir_(std::move(oldDir)) {}

    // True when the entry is entirely at `to` afterwards.
    bool moveEntry(const std::wstring& from, const std::wstring& to, bool isFolder) {
        if (!mayMoveTo(from, to))
            return false;
        return isFolder ? moveFolder(from, to) : moveFile(from, to);
    }

    RelocationOutcome outcome;

  private:
    // Both checks run before anything is touched, so a refused entry stays exactly where it was.
    bool mayMoveTo(const std::wstring& from, const std::wstring& to) const {
        if (survivesCp932(from) && !survivesCp932(to))
            return false;
        // Only a folder that lies inside the one being emptied could lead
        // there; moving into it would never end.
        return !isSameOrInsideFolder(to, oldDir_);
    }

    bool moveFile(const std::wstring& from, const std::wstring& to) {
        bool moved = false;
        switch (fs_.kindOf(to)) {
        case EntryKind::None:
            moved = fs_.moveFile(from, to);
            break;
        case EntryKind::File:
            // The same file is there already: the copy here is left over.
            moved = fs_.sameContent(from, to) && fs_.removeFile(from);
            break;
        case EntryKind::Folder:
            break;
        }
        if (moved)
            outcome.moved.push_back({from, to});
        return moved;
    }

    // A one-step rename is tried only when nothing is at the target. Otherwise the folder is made
    // or reused, and its entries are merged one by one. The folder counts as moved only when every
    // entry left and the emptied folder could be removed.
    bool moveFolder(const std::wstring& from, const std::wstring& to) {
        const EntryKind there = fs_.kindOf(to);
        if (there == EntryKind::File)
            return false;
        if (there == EntryKind::None && fs_.renameFolder(from, to)) {
            outcome.moved.push_back({from, to});
            return true;
        }
        if (!fs_.createFolder(to))
            return false;
        const auto entries = fs_.list(from);
        if (!entries)
            return false;
        bool allMoved = true;
        for (const FolderEntry& e : *entries)
            allMoved = moveEntry(pathIn(from, e.name), pathIn(to, e.name), e.isFolder) && allMoved;
        if (!allMoved || !fs_.removeEmptyFolder(from))
            return false;
        // Recorded after its entries, so entries below a folder appear in moved before the folder
        // itself.
        outcome.moved.push_back({from, to});
        return true;
    }

    RelocationFileSystem& fs_;
    std::wstring oldDir_;
};

} // namespace

// Trailing separators are ignored on both sides. Example: "C:\Data2" against "C:\Data" matches the
// first 7 characters, but the next character is '2', not a separator, so the result is false. An
// empty folder matches nothing.
bool isSameOrInsideFolder(std::wstring_view path, std::wstring_view folder) {
    folder = withoutTrailingSeparators(folder);
    path = withoutTrailingSeparators(path);
    if (folder.empty() || path.size() < folder.size())
        return false;
    if (!sameTextIgnoringCase(path.substr(0, folder.size()), folder))
        return false;
    return path.size() == folder.size() || isSeparator(path[folder.size()]);
}

std::optional<std::wstring> rebasePath(std::wstring_view path, std::wstring_view oldDir,
                                       std::wstring_view newDir) {
    if (!isSameOrInsideFolder(path, oldDir))
        return std::nullopt;
    // The old folder is cut without its trailing separators, so the rest keeps its leading
    // separator. Example: "C:\Old\a\b.txt", "C:\Old\", "D:\New" gives "D:\New\a\b.txt".
    const std::wstring_view rest = path.substr(withoutTrailingSeparators(oldDir).size());
    std::wstring rebased(withoutTrailingSeparators(newDir));
    rebased += rest;
    return rebased;
}

RelocationOutcome relocateFolderContent(RelocationFileSystem& fs, std::wstring_view oldDir,
                                        std::wstring_view newDir) {
    const std::wstring from(withoutTrailingSeparators(oldDir));
    const std::wstring to(withoutTrailingSeparators(newDir));
    // Created before the checks so that every early return hands back the same kind of outcome.
    Relocation run(fs, from);
    if (from.empty() || fs.kindOf(from) != EntryKind::Folder)
        return run.outcome;
    const auto entries = fs.list(from);
    // The short-circuit order means the new folder is made only after the old one could be listed
    // and the target is not inside it.
    if (to.empty() || isSameOrInsideFolder(to, from) || !entries || !fs.createFolder(to)) {
        run.outcome.stayed.push_back(from);
        return run.outcome;
    }
    for (const FolderEntry& e : *entries) {
        const std::wstring path = pathIn(from, e.name);
        if (!run.moveEntry(path, pathIn(to, e.name), e.isFolder))
            run.outcome.stayed.push_back(path);
    }
    // The old folder is removed only when none of its own entries stayed; it then goes last into
    // moved.
    if (run.outcome.stayed.empty() && fs.removeEmptyFolder(from)) {
        run.outcome.oldFolderRemoved = true;
        run.outcome.moved.push_back({from, to});
    }
    return run.outcome;
}

std::optional<std::wstring> relocatedPath(std::wstring_view path,
                                          const std::vector<MovedEntry>& moved) {
    // Entries that moved agree on where a path goes: a folder is listed only
    // when everything below it moved along, to the same place below its new one.
    for (const MovedEntry& m : moved) {
        auto rebased = rebasePath(path, m.from, m.to);
        if (!rebased)
            continue;
        // The first matching entry decides the result; a rewrite that would lose a path code page
        // 932 could hold yields nothing instead.
        if (survivesCp932(path) && !survivesCp932(*rebased))
            return std::nullopt;
        return rebased;
    }
    return std::nullopt;
}

bool relocateInPlace(std::wstring& path, const std::vector<MovedEntry>& moved) {
    auto rebased = relocatedPath(path, moved);
    // A path that rebases to itself is reported as unchanged.
    if (!rebased || *rebased == path)
        return false;
    path = std::move(*rebased);
    return true;
}

bool relocateSettingsPaths(const std::wstring& settingsPath, const std::vector<MovedEntry>& moved) {
    // A missing settings file or an empty move needs no save, so both count as success.
    if (moved.empty() || !fileio::fileExists(settingsPath))
        return true;
    IniFile ini(settingsPath);
    // The batch holds the writes below until commit saves them together.
    IniFile::Batch batch(ini);
    const auto rewrite = [&](const std::wstring& section, const std::wstring& key) {
        std::wstring path = ini.readString(section, key, L"");
        if (relocateInPlace(path, moved))
            ini.writeString(section, key, path);
    };
    rewrite(L"RedumeApp", L"Name");
    // A damaged count reaches no further than the keys there are.
    const int count = std::min(ini.readInteger(L"StartUpRank", L"AppsCount", 0),
                               static_cast<int>(ini.readSection(L"StartUpRank").size()));
    for (int i = 0; i < count; ++i)
        rewrite(L"StartUpRank", L"FileName" + std::to_wstring(i));
    return batch.commit();
}

} // namespace kelvo
