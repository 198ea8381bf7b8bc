#include "portable/launching/DropRegistration.h"

#include "portable/base/TextCompare.h"

namespace kelvo {
namespace {

constexpr const wchar_t* kShortcutSuffix = L"へのショートカット.lnk";

std::size_t lastSeparator(const std::wstring& path) {
    return path.find_last_of(L"\\/");
}

int findItem(const std::vector<TItemData>& items, const std::wstring& exeName) {
    for (std::size_t i = 0; i < items.size(); ++i)
        if (items[i].ExeName == exeName)
            return static_cast<int>(i);
    return -1;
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

std::wstring dropDisplayName(const std::wstring& path) {
    const std::wstring name = fileNameOf(path);
    const std::size_t dot = name.rfind(L'.');
    return dot == std::wstring::npos ? name : name.substr(0, dot);
}

std::wstring shortcutFileNameFor(const std::wstring& programPath) {
    return fileNameOf(programPath) + kShortcutSuffix;
}

DropDecision decideDrop(const std::vector<TItemData>& items, const DropFacts& facts) {
    DropDecision d;
    const std::wstring& f = facts.path;
    d.displayName = dropDisplayName(f);
    d.target = f;
    if (!facts.ctrl) {
        d.duplicateIndex = findItem(items, f);
        d.reportDuplicate = d.duplicateIndex >= 0;
        return d;
    }
    const std::wstring name = fileNameOf(f);
    if (isProgramPath(f)) {
        const std::wstring shortcut = facts.moveToDir + L"\\" + shortcutFileNameFor(f);
        d.duplicateIndex = findItem(items, shortcut);
        d.reportDuplicate = d.duplicateIndex >= 0;
        if (d.duplicateIndex < 0) {
            d.action = DropAction::MakeShortcut;
            d.target = shortcut;
        }
        return d;
    }
    // A document or folder moved before is moved again without a word; the
    // item keeps pointing at the moved copy.
    const std::wstring moved = facts.moveToDir + L"\\" + name;
    d.duplicateIndex = findItem(items, moved);
    if (sameTextIgnoringCase(folderOf(f), facts.moveToDir))
        return d; // it already lies there: registered in place
    d.action = looksLikeFile(f) ? DropAction::MoveFile : DropAction::MoveFolder;
    d.target = moved;
    return d;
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

} // namespace kelvo
