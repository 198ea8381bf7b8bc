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
};

// Moves what `oldDir` holds into `newDir` and rewrites the registered paths
// below `oldDir`; false when an entry could not be moved (it stays, with the
// old folder, and the user was told).
bool relocateMovedFiles(const MovedFilesFolderParts& parts, const std::wstring& oldDir,
                        const std::wstring& newDir);

} // namespace kelvo
