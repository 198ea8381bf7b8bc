#include "portable/launching/DropRegistration.h"

#include "portable/base/TextCompare.h"
#include "portable/storage/TextCodec.h"

namespace kelvo {
namespace {

constexpr const wchar_t* kShortcutSuffix = L"へのショートカット.lnk";
// Far beyond what anyone keeps of one name; the search must end somewhere.
constexpr int kMaxNumberedNames = 9999;

std::size_t lastSeparator(const std::wstring& path) {
    return path.find_last_of(L"\\/");
}

int findItem(const std::vector<TItemData>& items, const std::wstring& exeName) {
    for (std::size_t i = 0; i < items.size(); ++i)
        if (items[i].ExeName == exeName)
            return static_cast<int>(i);
    return -1;
}

bool exists(const DropFileQueries& files, const std::wstring& path) {
    return files.exists && files.exists(path);
}

std::wstring shortcutTarget(const DropFileQueries& files, const std::wstring& path) {
    return files.shortcutTarget ? files.shortcutTarget(path) : std::wstring{};
}

// The row's name is kept in the item file too: a name that would not read
// back is taken from the stored path instead, so the row says the same now
// and after the next start.
std::wstring storableName(const std::wstring& name, const std::wstring& storedPath) {
    return survivesCp932(name) ? name : dropDisplayName(storedPath);
}

std::wstring withoutTrailingSeparators(std::wstring path) {
    while (!path.empty() && (path.back() == L'\\' || path.back() == L'/'))
        path.pop_back();
    return path;
}

// True when `inner` is `outer` or lies somewhere below it.
bool holdsFolder(const std::wstring& outer, const std::wstring& inner) {
    const std::wstring o = withoutTrailingSeparators(outer);
    const std::wstring i = withoutTrailingSeparators(inner);
    if (o.empty() || i.size() < o.size() || !sameTextIgnoringCase(i.substr(0, o.size()), o))
        return false;
    return i.size() == o.size() || i[o.size()] == L'\\' || i[o.size()] == L'/';
}

DropDecision refusal(const std::wstring& path) {
    DropDecision d;
    d.action = DropAction::Refuse;
    d.displayName = dropDisplayName(path);
    return d;
}

DropDecision registerAsIs(const std::vector<TItemData>& items, const std::wstring& path,
                          bool reportDuplicate, const DropFileQueries& files) {
    DropDecision d;
    d.target = storablePath(path, files);
    if (d.target.empty())
        return refusal(path);
    d.displayName = storableName(dropDisplayName(path), d.target);
    d.duplicateIndex = findItem(items, d.target);
    if (d.duplicateIndex >= 0) {
        d.action = DropAction::None;
        d.reportDuplicate = reportDuplicate;
    }
    return d;
}

// The shortcut of a program is looked for under its numbered names: one
// registered and leading to this program is the program registered already;
// an unregistered one leading to it is taken as it is; the first free name
// gets a new one. A name whose file leads elsewhere belongs to another
// program and is passed over.
DropDecision makeShortcut(const std::vector<TItemData>& items, const DropFacts& facts,
                          const std::wstring& folder) {
    const std::wstring& program = facts.path;
    const std::wstring name = shortcutFileNameFor(program);
    DropDecision d;
    d.displayName = dropDisplayName(program);
    if (folder.empty() || !survivesCp932(folder + L"\\" + name))
        return refusal(program);
    d.action = DropAction::MakeShortcut;
    for (int n = 1; n <= kMaxNumberedNames; ++n) {
        const std::wstring path = folder + L"\\" + numberedName(name, n, false);
        const int registered = findItem(items, path);
        if (registered < 0 && !exists(facts.files, path)) {
            d.target = path;
            return d;
        }
        const std::wstring target = shortcutTarget(facts.files, path);
        const bool ours = sameTextIgnoringCase(target, program);
        if (registered >= 0 && (ours || target.empty())) {
            d.action = DropAction::None;
            d.duplicateIndex = registered;
            d.reportDuplicate = true;
            d.target = path;
            return d;
        }
        if (registered < 0 && ours) {
            d.action = DropAction::RegisterAsIs;
            d.target = path;
            return d;
        }
    }
    return d; // no free name: the shortcut cannot be made
}

// A document or folder from elsewhere goes under the first name that is free
// in the folder, so nothing there is ever overwritten or merged into.
DropDecision moveIntoFolder(const std::vector<TItemData>& items, const DropFacts& facts,
                            const std::wstring& folder) {
    const std::wstring& f = facts.path;
    if (folder.empty())
        return refusal(f);
    const bool isFolder = !looksLikeFile(f);
    const std::wstring target =
        freePathIn(folder, fileNameOf(f), isFolder,
                   [&](const std::wstring& path) { return exists(facts.files, path); });
    if (!target.empty() && !survivesCp932(target))
        return refusal(f);
    DropDecision d;
    d.action = isFolder ? DropAction::MoveFolder : DropAction::MoveFile;
    d.target = target;
    d.displayName = dropDisplayName(target);
    d.unmovedTarget = storablePath(f, facts.files);
    d.unmovedName = storableName(dropDisplayName(f), d.unmovedTarget);
    // An item whose file was deleted from the folder takes the moved file.
    d.duplicateIndex = target.empty() ? -1 : findItem(items, target);
    return d;
}

} // namespace

std::wstring fileNameOf(const std::wstring& path) {
    const std::size_t at = lastSeparator(path);
    return at == std::wstring::npos ? path : path.substr(at + 1);
}

std::wstring folderOf(const std::wstring& path) {
    const std::size_t at = lastSeparator(path);
    return at == std::wstring::npos ? std::wstring{} : path.substr(0, at);
}

bool isProgramPath(const std::wstring& path) {
    const std::wstring name = fileNameOf(path);
    const std::size_t dot = name.rfind(L'.');
    return dot != std::wstring::npos && sameTextIgnoringCase(name.substr(dot), L".exe");
}

bool looksLikeFile(const std::wstring& path) {
    return fileNameOf(path).find(L'.') != std::wstring::npos;
}

bool isRootPath(const std::wstring& path) {
    return !path.empty() && fileNameOf(path).empty();
}

std::wstring dropDisplayName(const std::wstring& path) {
    if (isRootPath(path))
        return path;
    const std::wstring name = fileNameOf(path);
    const std::size_t dot = name.rfind(L'.');
    return dot == std::wstring::npos ? name : name.substr(0, dot);
}

std::wstring shortcutFileNameFor(const std::wstring& programPath) {
    return fileNameOf(programPath) + kShortcutSuffix;
}

std::wstring numberedName(const std::wstring& name, int n, bool isFolder) {
    if (n <= 1)
        return name;
    const std::wstring number = L" (" + std::to_wstring(n) + L")";
    const std::size_t dot = name.rfind(L'.');
    // A name that starts with its only dot (".profile") has no extension.
    if (isFolder || dot == std::wstring::npos || dot == 0)
        return name + number;
    return name.substr(0, dot) + number + name.substr(dot);
}

std::wstring freePathIn(const std::wstring& folder, const std::wstring& name, bool isFolder,
                        const std::function<bool(const std::wstring& path)>& taken) {
    for (int n = 1; n <= kMaxNumberedNames; ++n) {
        std::wstring path = folder + L"\\" + numberedName(name, n, isFolder);
        if (!taken(path))
            return path;
    }
    return {};
}

std::wstring storablePath(const std::wstring& path, const DropFileQueries& files) {
    if (survivesCp932(path))
        return path;
    std::wstring shortForm = files.shortPath ? files.shortPath(path) : std::wstring{};
    if (!shortForm.empty() && survivesCp932(shortForm))
        return shortForm;
    return {};
}

DropDecision decideDrop(const std::vector<TItemData>& items, const DropFacts& facts) {
    const std::wstring& f = facts.path;
    // A drive is never moved: its root is registered as it is.
    if (!facts.ctrl || isRootPath(f))
        return registerAsIs(items, f, true, facts.files);
    // Files are made in the folder under the name that the item file keeps.
    const std::wstring folder = storablePath(facts.moveToDir, facts.files);
    if (isProgramPath(f))
        return makeShortcut(items, facts, folder);
    // A folder holding the folder for moved files or the program's data
    // cannot go into it: moved, the program would lose its own files.
    if (holdsFolder(f, facts.moveToDir) || holdsFolder(f, facts.dataDir))
        return registerAsIs(items, f, true, facts.files);
    // A file that already lies in the folder stays; registering it again adds
    // nothing, without a word.
    const std::wstring from = folderOf(f);
    if (sameTextIgnoringCase(from, facts.moveToDir) ||
        (!folder.empty() && sameTextIgnoringCase(from, folder)))
        return registerAsIs(items, f, false, facts.files);
    return moveIntoFolder(items, facts, folder);
}

std::wstring alreadyRegisteredMessage(const std::wstring& path) {
    return path + L"は既に登録されています。";
}

std::wstring moveFailedMessage(const std::wstring& fileName, const std::wstring& moveToDir) {
    return L"\"" + fileName + L"\"を" + moveToDir + L"へ移動できませんでした。";
}

std::wstring shortcutFailedMessage(const std::wstring& fileName) {
    return fileName + L"のショートカットを作成できませんでした。";
}

std::wstring unstorablePathMessage(const std::wstring& path) {
    return L"\"" + path + L"\"は登録できません。名前に使えない文字が含まれています。";
}

} // namespace kelvo
