#pragma once
// Which entries of a list's item menu apply to the selected rows, and their
// check marks. The launcher gathers the facts of each selected item; the main
// window writes the answer into its menu.
#include "portable/storage/GlobalSettings.h"

#include <array>
#include <string>
#include <vector>

namespace kelvo {

struct ItemMenuRow {
    std::wstring exeName{};
    bool exists = false;   // ExeName is an existing file or folder
    bool isFolder = false; // ExeName is a folder
    bool running = false;  // the item's application is followed
    bool oneClick = false;
    bool minimizeStart = false;
    bool exeFileKnown = false;      // its ExeFile is not empty
    bool shortcutToProgram = false; // a .lnk whose target ends in ".exe"
};

struct ItemMenuFacts {
    int launcherNo = 1;
    // A selected item runs, or Shift was held: nothing that moves, removes or
    // renames it applies.
    bool runningOrShift = false;
    std::vector<ItemMenuRow> selected{};
    std::wstring resumeFile{}; // the file started after a resume, if any
    // Starting every file of a folder walks the folder view; without it the
    // entry would do nothing.
    bool folderWalkAvailable = false;
};

struct ItemMenuState {
    bool move = false, remove = false, removeWithFile = false;
    bool rename = false, comment = false;
    bool oneClick = false, oneClickChecked = false;
    bool schedule = true;
    bool resume = false, resumeChecked = false;
    bool minimizeStart = false, minimizeStartChecked = false;
    bool startAllFiles = false;
    bool showInExplorer = false;
    bool attachWindow = false;
    std::array<bool, kLauncherCount + 1> toLauncher{}; // by launcher number
};

ItemMenuState decideItemMenu(const ItemMenuFacts& facts);

// The special folders keep the name the shell gives them.
bool isSpecialFolderName(const std::wstring& text);

// The captions of the entries moving items to another launcher.
std::wstring moveEntryCaption(const std::wstring& launcherName, int launcherNo);

} // namespace kelvo
