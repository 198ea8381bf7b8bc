#pragma once
// The shell's file operations on whole folders, and the file operations that
// must never replace what is there.
#include <string>

namespace kelvo::win {

// Moves everything in `from` into the new folder `to`, which is made without
// asking, then removes the emptied `from`. The user may undo the move from
// the shell. False when `to` exists already (nothing is merged into it), when
// the shell refused or the user cancelled.
bool moveFolderContents(const std::wstring& from, const std::wstring& to);

// Copies a file to a path where nothing is yet; false, and nothing changed,
// when something is there by the time of the copy.
bool copyFileIfAbsent(const std::wstring& from, const std::wstring& to);

// The short (8.3) form of an existing path, as the system gives it; empty
// when the path does not exist. Where the volume keeps no short names the
// system gives the long form back.
std::wstring shortPathOf(const std::wstring& path);

// Deletes a folder with everything in it, for good (not to the recycle bin),
// without asking; the shell shows a simple progress while it works.
bool deleteFolderTree(const std::wstring& folder);

} // namespace kelvo::win
