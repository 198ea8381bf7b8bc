#pragma once
// What the program knows of one launcher apart from its window: its items and
// the applications it follows, where it lives on screen, how its list is sized,
// and the flags of work going on in it. One object per launcher, held by the
// program state; the launcher's window and the main window both work with it,
// so neither needs the other's fields.
#include "portable/layout/LauncherPosition.h"
#include "portable/storage/ItemModel.h"

#include <cstdint>
#include <optional>

namespace kelvo {

// A monitor handle as the system gives it; 0 for none.
using MonitorId = std::uintptr_t;

inline constexpr int kDefaultListAlpha = 200;

struct LauncherModel {
    int LauncherNo = 0;
    // The items, their list order and the applications being followed. A
    // row's running state is read here, never from the row's text.
    LauncherItems Items{};

    // How the window is drawn.
    bool NameFuchidori = true; // the name is drawn outlined
    int ListAlpha = kDefaultListAlpha;

    // Where it lives. Home is where it returns after being shown elsewhere;
    // Displaced marks a launcher shown away from home (near the pointer, risen
    // to a click, dragged in an arranged mode).
    int HomeLeft = 0, HomeTop = 0;
    bool Displaced = false;
    // Shown near the pointer or risen to a click where that does not count as
    // displaced (the free mode): the home stays where the user put the
    // launcher, and it goes back there.
    bool ShownAway = false;
    bool AwayFromHome() const { return Displaced || ShownAway; }
    bool IsButtonTop = false;   // the button above the list (the list opens downwards)
    int LBHeight = 0;           // the list's full height
    int LBTargetHeight = 0;     // the height the unrolling list aims at
    MonitorId Monitor = 0;      // where it was dragged to, for laying it out there
    bool ShownOnce = false;     // its window has been shown since the start
    bool ItemFileFound = false; // its item file existed (or has been written since)
    // The position its item file holds, as last read or written; a write of
    // the same position is spared the file.
    std::optional<Point> PositionInFile{};

    // Work going on.
    bool RefreshBusy = false; // a refresh of its tracked applications runs
    // The pointer rests on an icon of its running strip, which grows on the
    // cycle's ticks; the strips take no new icons meanwhile.
    bool IconHover = false;
    // The click that closes an item menu lands on a row; it must not launch it.
    bool IgnoreNextClick = false;

    bool isRunning(int itemIndex) const;
};

} // namespace kelvo
