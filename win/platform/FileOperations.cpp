#include "win/platform/FileOperations.h"

#include <windows.h>

#include <shellapi.h>

namespace kelvo::win {
namespace {

// The shell's path lists end in two zero characters.
std::wstring pathList(const std::wstring& path) {
    std::wstring list = path;
    list.push_back(L'\0');
    return list;
}

bool run(SHFILEOPSTRUCTW& op) {
    return SHFileOperationW(&op) == 0 && !op.fAnyOperationsAborted;
}

bool isFolder(const std::wstring& path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

} // namespace

bool moveFolderContents(const std::wstring& from, const std::wstring& to) {
    // A pattern that matches nothing is no error to the shell, and some
    // shells move into a missing target as if it were a file: the folders
    // are checked and made here.
    if (!isFolder(from) || !CreateDirectoryW(to.c_str(), nullptr))
        return false;
    const std::wstring source = pathList(from + L"\\*.*");
    const std::wstring target = pathList(to);
    SHFILEOPSTRUCTW op{};
    op.wFunc = FO_MOVE;
    op.pFrom = source.c_str();
    op.pTo = target.c_str();
    op.fFlags = FOF_ALLOWUNDO | FOF_NOCONFIRMMKDIR;
    // Whatever stayed behind (a refused file) keeps the folder, and the move
    // counts as failed; a target left empty goes again.
    if (!run(op)) {
        RemoveDirectoryW(to.c_str());
        return false;
    }
    return RemoveDirectoryW(from.c_str()) != FALSE;
}

bool copyFileIfAbsent(const std::wstring& from, const std::wstring& to) {
    return CopyFileW(from.c_str(), to.c_str(), TRUE) != FALSE;
}

std::wstring shortPathOf(const std::wstring& path) {
    const DWORD needed = GetShortPathNameW(path.c_str(), nullptr, 0);
    if (needed == 0)
        return {};
    std::wstring shortPath(needed, L'\0');
    const DWORD written = GetShortPathNameW(path.c_str(), shortPath.data(), needed);
    if (written == 0 || written >= needed)
        return {};
    shortPath.resize(written);
    return shortPath;
}

bool deleteFolderTree(const std::wstring& folder) {
    const std::wstring source = pathList(folder);
    SHFILEOPSTRUCTW op{};
    op.wFunc = FO_DELETE;
    op.pFrom = source.c_str();
    op.fFlags = FOF_NOCONFIRMATION | FOF_SIMPLEPROGRESS;
    return run(op);
}

} // namespace kelvo::win
