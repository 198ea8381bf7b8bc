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

} // namespace

bool moveFolderContents(const std::wstring& from, const std::wstring& to) {
    const std::wstring source = pathList(from + L"\\*.*");
    const std::wstring target = pathList(to);
    SHFILEOPSTRUCTW op{};
    op.wFunc = FO_MOVE;
    op.pFrom = source.c_str();
    op.pTo = target.c_str();
    op.fFlags = FOF_ALLOWUNDO | FOF_NOCONFIRMMKDIR;
    if (!run(op))
        return false;
    RemoveDirectoryW(from.c_str());
    return true;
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
