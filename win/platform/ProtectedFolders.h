#pragma once
// The folders the item menu must never delete with an item, as this system
// names them, and paths in the long, full form the deletion guard compares.
#include "portable/launching/DeletionGuard.h"

#include <string>
#include <vector>

namespace kelvo::win {

// The system's folders (Windows, System32, both Program Files, ProgramData,
// ...), the user's profile and personal folders, and the two given folders
// of the program. Folders the system does not know are left out.
std::vector<ProtectedFolder> protectedFolders(const std::wstring& dataDir,
                                              const std::wstring& exeDir);

// The full path with ".." resolved and short (8.3) names made long where
// the path exists; the path as it is when the system cannot say.
std::wstring fullLongPath(const std::wstring& path);

} // namespace kelvo::win
