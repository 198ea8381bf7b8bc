#pragma once
// What becomes of each path dropped on a launcher: whether it is already
// registered, whether it is registered as it is, moved into the folder for
// moved files first, or replaced by a shortcut made there, and the name its
// row shows. The launcher window carries the answer out with the shell.
#include "portable/storage/ItemModel.h"

#include <string>
#include <vector>

namespace kelvo {

// The name of a path after its last separator.
std::wstring fileNameOf(const std::wstring& path);
// The folder a path lies in, without a trailing separator.
std::wstring folderOf(const std::wstring& path);
// True when the path's extension is ".exe", in any letter case.
bool isProgramPath(const std::wstring& path);
// A dropped name with a dot is taken for a file, one without for a folder.
bool looksLikeFile(const std::wstring& path);
// The row a dropped path gets: its file name without the last extension.
std::wstring dropDisplayName(const std::wstring& path);
// "notepad.exeへのショートカット.lnk" for C:\Windows\notepad.exe.
std::wstring shortcutFileNameFor(const std::wstring& programPath);

enum class DropAction {
    RegisterAsIs, // the dropped path itself
    MoveFile,     // copy into the moved-files folder, then delete the original
    MoveFolder,   // move the folder's contents into a folder of that name there
    MakeShortcut, // a shortcut to the program in the moved-files folder
};

struct DropFacts {
    std::wstring path;      // as dropped
    bool ctrl = false;      // Ctrl held at the drop
    std::wstring moveToDir; // the folder for moved files, no trailing separator
};

struct DropDecision {
    // The first item (by item index) the drop repeats; -1 for a new item.
    int duplicateIndex = -1;
    // The user is told that the path is registered already.
    bool reportDuplicate = false;
    // What happens to the file before it is registered; a repeated program
    // or a repeated plain drop does nothing more.
    DropAction action = DropAction::RegisterAsIs;
    // The item's target once the action succeeded: the moved file or folder,
    // the shortcut, or the dropped path.
    std::wstring target{};
    std::wstring displayName{};
};

DropDecision decideDrop(const std::vector<TItemData>& items, const DropFacts& facts);

// The message boxes of a drop.
std::wstring alreadyRegisteredMessage(const std::wstring& path);
std::wstring moveFailedMessage(const std::wstring& fileName, const std::wstring& moveToDir);
std::wstring shortcutFailedMessage(const std::wstring& fileName);

} // namespace kelvo
