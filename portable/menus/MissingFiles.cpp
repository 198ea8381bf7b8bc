/*
 * Decides whether a registered path has disappeared and builds the message listing the removed
 * registrations. registrationMissing checks only local drive paths. It asks the FileProbe whether
 * the path is a file and follows a shortcut file to its target. Through goneFromReadyDrive, a path
 * counts as missing only when readinessRoot yields a root and driveReady confirms that root. All
 * file system access goes through the probe's callbacks.
 */
#include "portable/menus/MissingFiles.h"

#include <cwctype>

namespace kelvo {
namespace {

bool hasShortcutExtension(const std::wstring& path) {
    // The dot must come after the last separator, so "C:\a.lnk\file" has no extension; the
    // comparison ignores case, so ".LNK" matches.
    const std::size_t dot = path.find_last_of(L'.');
    const std::size_t separator = path.find_last_of(L"\\/");
    if (dot == std::wstring::npos || (separator != std::wstring::npos && dot < separator))
        return false;
    std::wstring extension = path.substr(dot);
    for (wchar_t& c : extension)
        c = static_cast<wchar_t>(std::towlower(c));
    return extension == L".lnk";
}

bool isSeparator(wchar_t c) {
    return c == L'\\' || c == L'/';
}

bool isDriveLetter(wchar_t c) {
    return (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z');
}

// A path that was there once is gone only when the place it was on can be
// looked at now.
bool goneFromReadyDrive(const std::wstring& path, const FileProbe& probe) {
    const std::optional<std::wstring> root = readinessRoot(path);
    // An existing folder or file, or a path with no root to check, is never counted as missing.
    if (!root || probe.isFolder(path) || probe.isFile(path))
        return false;
    return probe.driveReady(*root);
}

} // namespace

bool isLocalDrivePath(const std::wstring& path) {
    return path.size() >= 3 && path[1] == L':' && path[2] == L'\\';
}

std::optional<std::wstring> readinessRoot(const std::wstring& path) {
    // A drive letter with either separator gives a root ending in a backslash, so "d:/x" gives
    // "d:\".
    if (path.size() >= 3 && isDriveLetter(path[0]) && path[1] == L':' && isSeparator(path[2]))
        return path.substr(0, 2) + L'\\';
    // "\\server\share\...", but not the "\\?\" and "\\.\" device forms.
    if (path.size() < 3 || !isSeparator(path[0]) || !isSeparator(path[1]) || path[2] == L'?' ||
        path[2] == L'.')
        return std::nullopt;
    const std::size_t serverEnd = path.find_first_of(L"\\/", 2);
    if (serverEnd == std::wstring::npos || serverEnd == 2)
        return std::nullopt;
    const std::size_t shareEnd = path.find_first_of(L"\\/", serverEnd + 1);
    const std::wstring share =
        path.substr(serverEnd + 1,
                    shareEnd == std::wstring::npos ? std::wstring::npos : shareEnd - serverEnd - 1);
    if (share.empty())
        return std::nullopt;
    // For "\\srv\data\dir" the server ends at index 5 and the share is "data", giving
    // "\\srv\data\"; a path without a share, such as "\\srv", yields nothing.
    return path.substr(0, 2) + path.substr(2, serverEnd - 2) + L'\\' + share + L'\\';
}

bool registrationMissing(const std::wstring& path, const FileProbe& probe) {
    if (!isLocalDrivePath(path))
        return false;
    if (!probe.isFile(path))
        return goneFromReadyDrive(path, probe);
    // A file that exists and is not a shortcut is present.
    if (!hasShortcutExtension(path))
        return false;
    const std::optional<std::wstring> target = probe.shortcutTarget(path);
    if (!target)
        return true; // a broken shortcut file
    return goneFromReadyDrive(*target, probe);
}

std::wstring missingFilesReport(const std::vector<RemovedRegistration>& removed) {
    if (removed.empty())
        return L"存在しないファイルはありませんでした。";
    // Lines end in a bare carriage return; each removed row gets its launcher number followed by
    // its list text.
    std::wstring text = std::to_wstring(removed.size()) + L"個のアイテムを登録削除しました。\r\r";
    for (const RemovedRegistration& row : removed)
        text += L"No" + std::to_wstring(row.launcherNo) + L" " + row.listText + L"\r";
    return text;
}

} // namespace kelvo
