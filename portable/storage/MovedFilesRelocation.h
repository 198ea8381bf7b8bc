#pragma once
// The folder for moved files can be changed: what it holds moves to the new
// folder, and every registered path below the old folder is rewritten to the
// new one. The path arithmetic of that move, and the move itself over a file
// system the caller supplies, live here.
//
// Nothing at the new place is ever replaced: a folder there takes the moved
// folder's entries, an identical file there stands for the moved one, and a
// different file (or a file where a folder should go, or the other way round)
// keeps the entry in the old folder. The old folder goes only when it is
// empty at the end; nothing is ever deleted with its content.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kelvo {

// True when `path` is `folder` itself or lies below it; letter case does not
// count, and "C:\Data2" is not below "C:\Data".
bool isSameOrInsideFolder(std::wstring_view path, std::wstring_view folder);

// `path` moved from below `oldDir` to the same place below `newDir`; nothing
// when `path` is not `oldDir` or below it.
std::optional<std::wstring> rebasePath(std::wstring_view path, std::wstring_view oldDir,
                                       std::wstring_view newDir);

enum class EntryKind { None, File, Folder };

struct FolderEntry {
    std::wstring name;
    bool isFolder = false; // from the entry's attributes, never from its name
};

// The file system the relocation works on: the system's on Windows, a fake
// in the tests.
class RelocationFileSystem {
  public:
    virtual ~RelocationFileSystem() = default;
    // Every entry of the folder, hidden and system ones included, without "."
    // and ".."; nothing when the folder cannot be read.
    virtual std::optional<std::vector<FolderEntry>> list(const std::wstring& folder) = 0;
    virtual EntryKind kindOf(const std::wstring& path) = 0;
    virtual bool sameContent(const std::wstring& file, const std::wstring& other) = 0;
    // Creates the folder with its missing parents; true when it exists afterwards.
    virtual bool createFolder(const std::wstring& path) = 0;
    // Moves a file to a place where nothing is; never replaces anything.
    virtual bool moveFile(const std::wstring& from, const std::wstring& to) = 0;
    // Moves a whole folder in one step where the system can (on one volume);
    // false, with nothing changed, where it cannot.
    virtual bool renameFolder(const std::wstring& from, const std::wstring& to) = 0;
    virtual bool removeFile(const std::wstring& path) = 0;
    // Removes the folder only when it is empty.
    virtual bool removeEmptyFolder(const std::wstring& path) = 0;
};

// A file or folder that is now at `to` and no longer at `from`.
struct MovedEntry {
    std::wstring from;
    std::wstring to;
    bool operator==(const MovedEntry&) const = default;
};

struct RelocationOutcome {
    // Files moved (or found identical at the new place) and folders whose
    // whole content moved; the old folder itself when it was removed.
    std::vector<MovedEntry> moved;
    // The old folder's own entries that stayed there, wholly or in part, as
    // full paths in listing order; the old folder itself when it could not be
    // read or the new folder not be made.
    std::vector<std::wstring> stayed;
    bool oldFolderRemoved = false;
};

// Moves what `oldDir` holds into `newDir` (made when missing), entry by entry,
// merging folders into same-named folders there. An entry whose path code page
// 932 can hold stays when its new path cannot: the program's files could not
// name it any more. Nothing happens when `oldDir` does not exist, and nothing
// moves when `newDir` is `oldDir` or inside it.
RelocationOutcome relocateFolderContent(RelocationFileSystem& fs, std::wstring_view oldDir,
                                        std::wstring_view newDir);

// Where a registered path leads after the move, or nothing when it was not
// moved (it stayed, or it never was below the old folder).
std::optional<std::wstring> relocatedPath(std::wstring_view path,
                                          const std::vector<MovedEntry>& moved);
// Rewrites `path` when it was moved; true when it changed.
bool relocateInPlace(std::wstring& path, const std::vector<MovedEntry>& moved);

// Rewrites the moved paths that Settei0.ini (at `settingsPath`) registers: the
// file started after a resume ([RedumeApp] Name) and the startup programs
// ([StartUpRank] FileName<i>), in one save. A missing file stays missing.
// False when the save failed.
bool relocateSettingsPaths(const std::wstring& settingsPath, const std::vector<MovedEntry>& moved);

} // namespace kelvo
