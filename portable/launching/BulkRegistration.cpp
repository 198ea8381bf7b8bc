/*
 * Collects folder listings into candidates, names and orders them, and checks them against the
 * registered items to find which items have gone, which paths are new and which paths the item
 * file can hold. The usual flow is collectFolder for each root into one Collection, then
 * registrationOrder, then staleItems and newEntries against the current items, then keepStorable,
 * with unregistrablePathsMessage reporting the refused paths. The special-item, mailer, browser
 * and desktop helpers each work on their own inputs. Only the desktop settings and the first-run
 * mark touch a file: the global settings file inside dataDir.
 */
#include "portable/launching/BulkRegistration.h"

#include "portable/base/TextCompare.h"
#include "portable/launching/DropRegistration.h"
#include "portable/storage/DataFolder.h"
#include "portable/storage/IniFile.h"
#include "portable/storage/MovedFilesRelocation.h"
#include "portable/storage/TextCodec.h"

#include <algorithm>
#include <unordered_set>

namespace kelvo {
namespace {

// Vista and later match the program folder by this name with letter case ignored; earlier Windows
// match only the localised name, compared exactly.
constexpr const wchar_t* kProgramsFolder = L"programs";
constexpr const wchar_t* kLocalisedProgramsFolder = L"プログラム";

// An entry is skipped only when it is both hidden and system; a file that is only hidden is still
// collected.
bool belongsToShell(const ListedEntry& e) {
    return e.hidden && e.system;
}

bool isDotEntry(const std::wstring& name) {
    return name == L"." || name == L"..";
}

// The folder is recorded as listed even when it has no entries, so staleItems can still remove
// items registered directly in it. Subfolders become candidates and are not descended into.
void collectPlain(const std::wstring& folder, const std::vector<ListedEntry>& entries,
                  Collection& into) {
    into.listedFolders.push_back(folder);
    for (const ListedEntry& e : entries) {
        if (isDotEntry(e.name) || belongsToShell(e))
            continue;
        into.candidates.push_back({folder + L"\\" + e.name, e.isFolder});
    }
}

// The dot is searched in the file name, not the whole path, so a dot in a parent folder never
// yields an extension: "C:\\x\\app.EXE" gives ".EXE", "C:\\a.b\\run" gives an empty string.
std::wstring extensionOf(const std::wstring& path) {
    const std::wstring name = fileNameOf(path);
    const std::size_t dot = name.rfind(L'.');
    return dot == std::wstring::npos ? std::wstring{} : name.substr(dot);
}

// Values outside the range are replaced, not pulled to the nearest bound: 12 with range 3..10 and
// fallback 3 gives 3.
int clampedOr(int value, int low, int high, int fallback) {
    return value < low || value > high ? fallback : value;
}

constexpr const wchar_t* kSettingsSection = L"MoveDeskTopIcon";
constexpr const wchar_t* kDestinationSection = L"DeskTopTorokuToFolda";
constexpr const wchar_t* kFirstRunSection = L"FirstRun";

std::wstring settingsPath(const std::wstring& dataDir) {
    return dataDir + kGlobalSettingsFile;
}

} // namespace

void collectFolder(const std::wstring& folder, FolderKind kind, bool vistaOrLater,
                   const FolderListing& list, Collection& into) {
    const std::vector<ListedEntry> entries = list(folder);
    if (kind == FolderKind::Plain) {
        collectPlain(folder, entries, into);
        return;
    }
    into.listedFolders.push_back(folder);
    for (const ListedEntry& e : entries) {
        if (isDotEntry(e.name) || belongsToShell(e))
            continue;
        const std::wstring path = folder + L"\\" + e.name;
        if (!e.isFolder) {
            into.candidates.push_back({path, false});
            continue;
        }
        const bool programs = vistaOrLater ? sameTextIgnoringCase(e.name, kProgramsFolder)
                                           : e.name == kLocalisedProgramsFolder;
        // The program folder is listed again and collected plain. It becomes a listed folder but
        // not a candidate itself, so its shortcuts are registered rather than the folder.
        if (programs)
            collectPlain(path, list(path), into);
        else if (vistaOrLater && e.name != kLocalisedProgramsFolder)
            into.candidates.push_back({path, true});
    }
}

// Two passes put the files first and the folders after, each kept in found order. Files are named
// by dropDisplayName, folders by their last path part.
std::vector<NamedPath> registrationOrder(const std::vector<Candidate>& candidates) {
    std::vector<NamedPath> ordered;
    for (const Candidate& c : candidates)
        if (!c.isFolder)
            ordered.push_back({c.path, dropDisplayName(c.path)});
    for (const Candidate& c : candidates)
        if (c.isFolder)
            ordered.push_back({c.path, fileNameOf(c.path)});
    return ordered;
}

std::vector<int> staleItems(const std::vector<TItemData>& items,
                            const std::vector<NamedPath>& found,
                            const std::vector<std::wstring>& listedFolders) {
    // Found paths are looked up by exact text, while the parent-folder test below ignores letter
    // case.
    std::unordered_set<std::wstring> paths;
    for (const NamedPath& f : found)
        paths.insert(f.path);
    std::vector<int> stale;
    for (int i = 0; i < static_cast<int>(items.size()); ++i) {
        const std::wstring& exe = items[static_cast<std::size_t>(i)].ExeName;
        // Items without a path are never stale.
        if (exe.empty() || paths.count(exe) > 0)
            continue;
        // Only the direct parent is compared with the listed folders, so an item in a deeper
        // subfolder never matches.
        const std::wstring parent = folderOf(exe);
        if (std::any_of(listedFolders.begin(), listedFolders.end(),
                        [&](const std::wstring& f) { return sameTextIgnoringCase(parent, f); }))
            stale.push_back(i);
    }
    return stale;
}

std::vector<NamedPath> newEntries(const std::vector<TItemData>& items,
                                  const std::vector<NamedPath>& found) {
    // The set starts with every registered path, and insert().second is false for a registered
    // path and for a repeat within found. Found [a, b, a] with b registered gives [a].
    std::unordered_set<std::wstring> taken;
    for (const TItemData& item : items)
        taken.insert(item.ExeName);
    std::vector<NamedPath> added;
    for (const NamedPath& f : found)
        if (taken.insert(f.path).second)
            added.push_back(f);
    return added;
}

std::vector<std::wstring>
keepStorable(std::vector<NamedPath>& entries,
             const std::function<std::wstring(const std::wstring& path)>& storable) {
    std::vector<std::wstring> refused;
    std::vector<NamedPath> kept;
    for (NamedPath& e : entries) {
        const std::wstring stored = storable(e.path);
        // The original path, not a converted form, is kept for the report.
        if (stored.empty()) {
            refused.push_back(e.path);
            continue;
        }
        // A name the file cannot hold is taken from the form it keeps.
        std::wstring name = survivesCp932(e.name) ? e.name : dropDisplayName(stored);
        kept.push_back({stored, std::move(name)});
    }
    entries = std::move(kept);
    return refused;
}

std::wstring unregistrablePathsMessage(const std::vector<std::wstring>& paths) {
    std::wstring text =
        L"次のファイル/フォルダは名前に使えない文字が含まれているため登録できませんでした。";
    // Each path follows a CRLF in double quotes.
    for (const std::wstring& p : paths)
        text += L"\r\n\"" + p + L"\"";
    return text;
}

// --- The special items ------------------------------------------------------

const wchar_t* const kSpecialEntryCaptions[kSpecialEntryCount] = {
    L"既定のブラウザ",     L"既定のメーラー", L"(マイ)コンピューター", L"コントロールパネル",
    L"(マイ)ドキュメント", L"(マイ)ピクチャ", L"(マイ)ミュージック",   L"ゴミ箱",
};

std::wstring specialItemName(int entry, const std::wstring& path, bool vistaOrLater) {
    const std::wstring ext = extensionOf(path);
    // A program or batch file takes its file name whatever the entry number.
    if (sameTextIgnoringCase(ext, L".exe") || sameTextIgnoringCase(ext, L".bat"))
        return dropDisplayName(path);
    struct Names {
        const wchar_t* vista;
        const wchar_t* earlier;
    };
    // The browser and mailer rows have empty names, so they fall through to dropDisplayName below,
    // just as an out-of-range entry does.
    static const Names names[kSpecialEntryCount] = {
        {L"", L""},
        {L"", L""},
        {L"コンピューター", L"マイコンピュータ"},
        {L"コントロールパネル", L"コントロールパネル"},
        {L"ドキュメント", L"マイドキュメント"},
        {L"ピクチャ", L"マイピクチャ"},
        {L"ミュージック", L"マイミュージック"},
        {L"ゴミ箱", L"ゴミ箱"},
    };
    if (entry < 0 || entry >= kSpecialEntryCount)
        return dropDisplayName(path);
    const Names& n = names[entry];
    const std::wstring name = vistaOrLater ? n.vista : n.earlier;
    return name.empty() ? dropDisplayName(path) : name;
}

std::wstring mailerProgramOf(const std::wstring& command) {
    std::wstring text = command;
    const std::size_t start = text.find_first_not_of(L" \t");
    if (start == std::wstring::npos)
        return {};
    text.erase(0, start);
    std::wstring program;
    // A quoted program runs to the closing quote, or to the end when no closing quote is found. An
    // unquoted one runs to the first space or tab: "\"C:\\M\\m.exe\" /u:%1" gives C:\\M\\m.exe.
    if (text.front() == L'"') {
        const std::size_t close = text.find(L'"', 1);
        program = text.substr(1, close == std::wstring::npos ? std::wstring::npos : close - 1);
    } else {
        program = text.substr(0, text.find_first_of(L" \t"));
    }
    return isProgramPath(program) ? program : std::wstring{};
}

std::optional<BrowserChoice> browserChoiceFor(const std::wstring& executable, bool isWin10,
                                              const std::wstring& dataDir) {
    if (!isProgramPath(executable))
        return std::nullopt;
    // The file name is compared with exact letter case, and only on Windows 10. dataDir is joined
    // without a separator, so it must end with one, as it must for settingsPath.
    if (isWin10 && fileNameOf(executable) == L"LaunchWinApp.exe")
        return BrowserChoice{dataDir + L"Edge.bat", true};
    return BrowserChoice{executable, false};
}

// --- The desktop ------------------------------------------------------------

std::vector<Candidate> desktopEntriesToMove(const std::vector<Candidate>& found) {
    // Folders are always moved; files are moved only when isProgramPath rejects them.
    std::vector<Candidate> kept;
    for (const Candidate& c : found)
        if (c.isFolder || !isProgramPath(c.path))
            kept.push_back(c);
    return kept;
}

bool desktopReachesCount(std::size_t entries, int count) {
    // No entries never reach the count, and a negative count counts as 0: count 3 with 3 entries
    // is true, count 0 with 0 entries is false.
    return entries > 0 && entries >= static_cast<std::size_t>(std::max(count, 0));
}

bool destinationOnDesktop(const std::wstring& destination,
                          const std::vector<std::wstring>& desktopFolders) {
    return std::any_of(desktopFolders.begin(), desktopFolders.end(), [&](const std::wstring& d) {
        // Empty desktop folder paths are passed over so they match nothing.
        return !d.empty() && isSameOrInsideFolder(destination, d);
    });
}

std::wstring desktopTarget(const std::wstring& destination, const Candidate& entry,
                           const std::function<bool(const std::wstring& path)>& taken) {
    const std::wstring target =
        freePathIn(destination, fileNameOf(entry.path), entry.isFolder, taken);
    // A free name that code page 932 cannot hold is dropped like a missing one, leaving the entry
    // unmoved.
    return survivesCp932(target) ? target : std::wstring{};
}

DesktopClearingSettings readDesktopClearing(const std::wstring& dataDir,
                                            const std::wstring& moveToDir) {
    const IniFile ini(settingsPath(dataDir));
    DesktopClearingSettings s;
    s.on = ini.readBool(kSettingsSection, L"Value", false);
    s.toNo = clampedOr(ini.readInteger(kSettingsSection, L"ToNo", 1), 1, 5, 1);
    s.count = clampedOr(ini.readInteger(kSettingsSection, L"Count", 3), 3, 10, 3);
    s.folder = ini.readString(kDestinationSection, L"Value", L"");
    // With no destination written yet, the folder for moved files is used.
    if (s.folder.empty())
        s.folder = moveToDir;
    return s;
}

void writeDesktopDestination(const std::wstring& dataDir, const std::wstring& folder) {
    IniFile ini(settingsPath(dataDir));
    ini.writeString(kDestinationSection, L"Value", folder);
}

void markFirstRunDone(const std::wstring& dataDir) {
    IniFile ini(settingsPath(dataDir));
    ini.writeInteger(kFirstRunSection, L"Done", 1);
}

} // namespace kelvo
