#include "portable/menus/MissingFiles.h"

#include <cwctype>

namespace kelvo {
namespace {

bool hasShortcutExtension(const std::wstring& path) {
    const std::size_t dot = path.find_last_of(L'.');
    const std::size_t separator = path.find_last_of(L"\\/");
    if (dot == std::wstring::npos || (separator != std::wstring::npos && dot < separator))
        return false;
    std::wstring extension = path.substr(dot);
    for (wchar_t& c : extension)
        c = static_cast<wchar_t>(std::towlower(c));
    return extension == L".lnk";
}

} // namespace

bool isLocalDrivePath(const std::wstring& path) {
    return path.size() >= 3 && path[1] == L':' && path[2] == L'\\';
}

bool registrationMissing(const std::wstring& path, const FileProbe& probe) {
    if (!isLocalDrivePath(path))
        return false;
    if (probe.isFolder(path))
        return false;
    if (!probe.isFile(path))
        return true;
    if (!hasShortcutExtension(path))
        return false;
    const std::wstring target = probe.shortcutTarget(path);
    return target.empty() || (!probe.isFile(target) && !probe.isFolder(target));
}

std::wstring missingFilesReport(const std::vector<RemovedRegistration>& removed) {
    if (removed.empty())
        return L"存在しないファイルはありませんでした。";
    std::wstring text = std::to_wstring(removed.size()) + L"個のアイテムを登録削除しました。\r\r";
    for (const RemovedRegistration& row : removed)
        text += L"No" + std::to_wstring(row.launcherNo) + L" " + row.listText + L"\r";
    return text;
}

} // namespace kelvo
