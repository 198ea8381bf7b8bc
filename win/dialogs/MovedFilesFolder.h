#pragma once
// Moving the content of the folder for moved files when the settings dialog
// changes that folder, and rewriting every registered path that pointed into it.
#include <windows.h>

#include <functional>
#include <string>

namespace kelvo {

class PowerScheduleService;
struct ProgramState;

struct MovedFilesFolderParts {
    ProgramState& state;
    PowerScheduleService* power = nullptr; // holds the resume item in memory
    HWND owner = nullptr;                  // of the failure messages
    std::function<void()> makeLaunchersNotTopmost{};
    // Shows one message; a plain box over `owner` when not set.
    std::function<void(const std::wstring& message)> showMessage{};
};

// Moves what `oldDir` holds into `newDir` and rewrites the registered paths
// of what moved, in memory and in the files; false when an entry could not be
// moved (it stays, with the old folder, and the user was told). Nothing is
// moved out of a folder the program must never empty (a drive's root, the
// system's or the user's own folders, or one that holds the data folder).
// Shows its messages only after the work is done: no item is held across them.
bool relocateMovedFiles(const MovedFilesFolderParts& parts, const std::wstring& oldDir,
                        const std::wstring& newDir);

} // namespace kelvo
