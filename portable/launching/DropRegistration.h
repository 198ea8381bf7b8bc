#pragma once
// What becomes of each path dropped on a launcher: whether it is already
// registered, whether it is registered as it is, moved into the folder for
// moved files first, or replaced by a shortcut made there, and the name its
// row shows. The launcher window carries the answer out with the shell.
//
// Item files are code page 932: a path is only ever registered in a form
// that reads back from the file as the same path, and nothing is moved or
// made under a name that could not be registered.
#include "portable/storage/ItemModel.h"

#include <functional>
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
// A path with nothing after its last separator: the root of a drive.
bool isRootPath(const std::wstring& path);
// The row a dropped path gets: its file name without the last extension; a
// drive's root is named by the root itself ("D:\").
std::wstring dropDisplayName(const std::wstring& path);
// "notepad.exeへのショートカット.lnk" for C:\Windows\notepad.exe.
std::wstring shortcutFileNameFor(const std::wstring& programPath);

// The n-th name for `name` when the ones before it are taken: the name itself
// for 1, then "stem (n).ext"; a folder's name is all stem.
std::wstring numberedName(const std::wstring& name, int n, bool isFolder);
// The first numbered name for `name` in `folder` that is not taken, as a
// full path; empty when every try was taken.
std::wstring freePathIn(const std::wstring& folder, const std::wstring& name, bool isFolder,
                        const std::function<bool(const std::wstring& path)>& taken);

// What a decision needs to know of the files on disk.
struct DropFileQueries {
    std::function<bool(const std::wstring& path)> exists;
    // The short (8.3) form of an existing path; empty when the system has none.
    std::function<std::wstring(const std::wstring& path)> shortPath;
    // Where a shortcut file points; empty when it is no shortcut that can be read.
    std::function<std::wstring(const std::wstring& path)> shortcutTarget;
};

// The form of a path that the item file keeps: the path itself when it reads
// back unchanged, else its short form when that does; empty when neither.
std::wstring storablePath(const std::wstring& path, const DropFileQueries& files);

enum class DropAction {
    None,         // already registered: nothing is written
    Refuse,       // no form of the path can be kept in the item file
    RegisterAsIs, // the dropped path itself (or its storable form)
    MoveFile,     // copy into the moved-files folder, then delete the original
    MoveFolder,   // move the folder's contents into a new folder there
    MakeShortcut, // a new shortcut to the program in the moved-files folder
};

struct DropFacts {
    std::wstring path;      // as dropped
    bool ctrl = false;      // Ctrl held at the drop
    std::wstring moveToDir; // the folder for moved files, no trailing separator
    DropFileQueries files{};
    std::wstring dataDir{}; // the program's data folder, which no drop may move
};

struct DropDecision {
    DropAction action = DropAction::RegisterAsIs;
    // The first item (by item index) the drop repeats; -1 for none.
    int duplicateIndex = -1;
    // The user is told that the path is registered already.
    bool reportDuplicate = false;
    // The item's target once the action succeeded: the moved file or folder,
    // the shortcut, or the dropped path, in the form the item file keeps.
    std::wstring target{};
    std::wstring displayName{};
    // Registered instead when a move fails: the dropped path in its storable
    // form (empty when it has none), and its row.
    std::wstring unmovedTarget{};
    std::wstring unmovedName{};
};

DropDecision decideDrop(const std::vector<TItemData>& items, const DropFacts& facts);

// The message boxes of a drop.
std::wstring alreadyRegisteredMessage(const std::wstring& path);
std::wstring moveFailedMessage(const std::wstring& fileName, const std::wstring& moveToDir);
std::wstring shortcutFailedMessage(const std::wstring& fileName);
std::wstring unstorablePathMessage(const std::wstring& path);

} // namespace kelvo
