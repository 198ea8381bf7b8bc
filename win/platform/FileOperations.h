#pragma once
// The shell's file operations on whole folders.
#include <string>

namespace kelvo::win {

// Moves everything in `from` into the folder `to`, which is made without
// asking, then removes the emptied `from`. The user may undo the move from
// the shell. False when the shell refused or the user cancelled.
bool moveFolderContents(const std::wstring& from, const std::wstring& to);

// Deletes a folder with everything in it, for good (not to the recycle bin),
// without asking; the shell shows a simple progress while it works.
bool deleteFolderTree(const std::wstring& folder);

} // namespace kelvo::win
