/*
 * Path helpers over the shell and file system: special folders, the program's own file, splitting
 * a path at its last slash or backslash, and listing a folder.
 */
#include "win/platform/ShellFolders.h"

#include "win/platform/Handles.h"

#include <shlobj.h>

namespace kelvo::win {

std::wstring specialFolderPath(int csidl) {
    wchar_t path[MAX_PATH] = {};
    if (FAILED(SHGetFolderPathW(nullptr, csidl, nullptr, SHGFP_TYPE_CURRENT, path)))
        return {};
    return path;
}

std::wstring programFilePath() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        // A path that does not fit is cut and n equals the size, so the buffer doubles and the
        // call repeats: 260, 520, 1040.
        DWORD n = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (n == 0)
            return {};
        if (n < path.size()) {
            path.resize(n);
            return path;
        }
        path.resize(path.size() * 2);
    }
}

std::wstring folderOf(const std::wstring& path) {
    size_t pos = path.find_last_of(L"\\/");
    // No separator gives an empty folder; "C:\\a\\b.txt" gives "C:\\a\\".
    return pos == std::wstring::npos ? std::wstring() : path.substr(0, pos + 1);
}

std::wstring fileNameOf(const std::wstring& path) {
    size_t pos = path.find_last_of(L"\\/");
    return pos == std::wstring::npos ? path : path.substr(pos + 1);
}

std::vector<std::wstring> folderEntries(const std::wstring& folder) {
    std::vector<std::wstring> names;
    std::wstring pattern = folder;
    // "C:\\x" and "C:\\x\\" both search "C:\\x\\*".
    if (!pattern.empty() && pattern.back() != L'\\')
        pattern += L'\\';
    pattern += L'*';
    WIN32_FIND_DATAW data;
    UniqueFindHandle find(FindFirstFileW(pattern.c_str(), &data));
    if (!find)
        return names;
    do {
        std::wstring name = data.cFileName;
        if (name != L"." && name != L"..")
            names.push_back(name);
    } while (FindNextFileW(find.get(), &data));
    return names;
}

} // namespace kelvo::win
