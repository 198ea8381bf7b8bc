#include "portable/storage/MovedFilesRelocation.h"

#include "portable/base/TextCompare.h"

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

} // namespace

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
    const std::wstring_view rest = path.substr(withoutTrailingSeparators(oldDir).size());
    std::wstring rebased(withoutTrailingSeparators(newDir));
    rebased += rest;
    return rebased;
}

} // namespace kelvo
