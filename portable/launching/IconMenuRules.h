#pragma once
// Whether the window that was in front before the user reached a launcher
// belongs to one of its running items, and what the small menu of a running
// item offers because of it: to minimise the application that was in front,
// or to bring forward one that was not.
#include "portable/launching/LaunchPlanning.h"

#include <cstdint>
#include <string>

namespace kelvo {

// The window in front when the pointer reached the button or a strip icon.
struct FrontWindow {
    WindowHandle window = 0; // 0: none was remembered
    // One of the program's own windows, or the desktop: never an application's.
    bool ownOrDesktop = false;
    std::uint32_t processId = 0;
    std::wstring imagePath{}; // the executable of its process, when known
};

// What is known of the running item's application.
struct TrackedApp {
    WindowHandle mainWnd = 0;
    std::uint32_t processId = 0;
    bool windowFixed = false; // an extra instance: only its own window counts
    std::wstring exeFile{};
};

enum class ForegroundMatch {
    None,
    MainWindow,  // the item's own window
    SameProcess, // another window of its process: it becomes the item's window
    SameProgram, // a window of the same executable: window and process are taken over
};

ForegroundMatch foregroundMatch(const FrontWindow& foreground, const TrackedApp& app);

struct IconMenuFacts {
    TrackedApp app;
    bool mainWndIsWindow = false;
    bool mainWndMinimised = false;
    bool launcherTracksApps = false; // the launcher has running entries
    FrontWindow foreground;
};

struct IconMenuState {
    bool minimise = false;   // "最小化(&M)"
    bool bringToTop = false; // "最前面に表示(&T)"
    // The window has gone: the running entry is checked again (it may have
    // ended, or moved to another window) instead of opening the menu.
    bool refreshEntry = false;
    // The window in front becomes the item's window (with its process for
    // SameProgram), so minimising reaches what the user saw.
    ForegroundMatch adopt = ForegroundMatch::None;
};

IconMenuState decideIconMenu(const IconMenuFacts& facts);

} // namespace kelvo
