/*
 * Checks the timed decisions of the main cycle against a fake millisecond clock. Each decision is
 * a pure function of an input struct that holds 32-bit stamps, where 0 means no stamp. The tests
 * cover hiding shown launchers, closing an idle list, the short show, bubble, click and hint
 * time-outs, and when tracked applications may refresh. They also cover which taskbar button to
 * drop, which one-click picture a button shows and how the hover grows. Several tests start just
 * under the wrap of the counter to check that elapsed times are measured across it.
 */
#include "portable/cycle/MainCycle.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace kelvo {
namespace {

// A fake millisecond clock: stamps are taken from it and it only moves forward,
// wrapping like the real 32-bit one.
struct FakeClock {
    // The clock starts well above 0, so a stamp taken at once is never the empty stamp 0.
    TimeStamp now = 100000;
    TimeStamp stamp() const { return now; }
    // Unsigned addition wraps modulo 2^32, like the real counter.
    void advance(std::uint32_t ms) { now += ms; }
};

// --- Hiding the buttons a set time after they were shown ------------------------

// Two launchers on screen at home, nothing open, the pointer elsewhere.
AutoHideInput idleShownLaunchers(const FakeClock& clock) {
    // Indices 0 and 2, launchers 1 and 3, are on screen; indices 1, 3 and 4 stay hidden. Hiding is
    // due 20 seconds after the shown stamp.
    AutoHideInput in;
    in.enabled = true;
    in.shownTime = clock.stamp();
    in.autoHideSeconds = 20;
    in.launchers[0].windowVisible = true;
    in.launchers[0].buttonVisible = true;
    in.launchers[2].windowVisible = true;
    in.launchers[2].buttonVisible = true;
    return in;
}

struct Condition {
    std::string name;
    std::function<void(AutoHideInput&)> apply;
    AutoHide expected;
};

// Each row changes one fact, then the clock moves the full 20 seconds. NotDue comes from the
// option off, a shown stamp of 0 or a cycle-wide busy flag. Held comes from a launcher on screen
// that is displaced, has something open or has the pointer, or from a visible settings or schedule
// dialog. Facts on hidden launchers are ignored, and the pointer over a strip counts only while
// that strip is visible.
TEST(AutoHide, EachConditionAloneHoldsItOffAndNoneLetsItHide) {
    const Condition conditions[] = {
        {"nothing holds", [](AutoHideInput&) {}, AutoHide::Hide},
        {"option off", [](AutoHideInput& in) { in.enabled = false; }, AutoHide::NotDue},
        {"never shown", [](AutoHideInput& in) { in.shownTime = 0; }, AutoHide::NotDue},
        {"list growing", [](AutoHideInput& in) { in.flags.listGrowing = true; }, AutoHide::NotDue},
        {"launchers busy", [](AutoHideInput& in) { in.flags.launchersBusy = true; },
         AutoHide::NotDue},
        {"menu open", [](AutoHideInput& in) { in.flags.menuOpen = true; }, AutoHide::NotDue},
        {"operation in progress", [](AutoHideInput& in) { in.flags.operationInProgress = true; },
         AutoHide::NotDue},
        {"folder start busy", [](AutoHideInput& in) { in.flags.folderStartBusy = true; },
         AutoHide::NotDue},
        {"displaced", [](AutoHideInput& in) { in.launchers[2].displaced = true; }, AutoHide::Held},
        {"list visible", [](AutoHideInput& in) { in.launchers[0].listVisible = true; },
         AutoHide::Held},
        {"folder view visible", [](AutoHideInput& in) { in.launchers[2].folderViewVisible = true; },
         AutoHide::Held},
        {"rename box visible", [](AutoHideInput& in) { in.launchers[0].renameEditVisible = true; },
         AutoHide::Held},
        {"settings dialog", [](AutoHideInput& in) { in.flags.settingsDialogVisible = true; },
         AutoHide::Held},
        {"schedule dialog", [](AutoHideInput& in) { in.flags.scheduleDialogVisible = true; },
         AutoHide::Held},
        {"pointer over button", [](AutoHideInput& in) { in.launchers[2].pointerOverButton = true; },
         AutoHide::Held},
        {"pointer over visible strip",
         [](AutoHideInput& in) {
             in.launchers[0].stripVisible = true;
             in.launchers[0].pointerOverStrip = true;
         },
         AutoHide::Held},
        // Facts of a window that is not on screen hold nothing off.
        {"hidden launcher displaced", [](AutoHideInput& in) { in.launchers[1].displaced = true; },
         AutoHide::Hide},
        {"hidden launcher list", [](AutoHideInput& in) { in.launchers[4].listVisible = true; },
         AutoHide::Hide},
        {"pointer where a hidden strip would be",
         [](AutoHideInput& in) { in.launchers[0].pointerOverStrip = true; }, AutoHide::Hide},
    };
    for (const Condition& c : conditions) {
        FakeClock clock;
        AutoHideInput in = idleShownLaunchers(clock);
        c.apply(in);
        clock.advance(20000);
        in.now = clock.stamp();
        EXPECT_EQ(decideAutoHide(in), c.expected) << c.name;
    }
}

// With 30 seconds set, 29 999 ms is not due and 30 000 ms hides, so the wait is at least the full
// time.
TEST(AutoHide, FiresOnlyOnceTheSetSecondsHavePassed) {
    FakeClock clock;
    AutoHideInput in = idleShownLaunchers(clock);
    in.autoHideSeconds = 30;
    clock.advance(29999);
    in.now = clock.stamp();
    EXPECT_EQ(decideAutoHide(in), AutoHide::NotDue);
    clock.advance(1);
    in.now = clock.stamp();
    EXPECT_EQ(decideAutoHide(in), AutoHide::Hide);
}

// --- What keeps the cycle brisk ---------------------------------------------------

// A time-out counts down until it is due. Past that the hide or close waits for
// the user, whose input wakes the cycle anyway, so it no longer keeps the cycle
// brisk: a pointer left on a launcher must not cost ten ticks a second for hours.
TEST(CountingDown, OnlyUntilTheTimeOutIsDue) {
    struct Case {
        std::string name;
        std::function<bool(TimeStamp stamp, TimeStamp now)> countingDown;
        std::uint32_t dueMs;
    };
    const Case cases[] = {
        {"hide after a set time",
         [](TimeStamp stamp, TimeStamp now) { return autoHideCountingDown(now, true, stamp, 20); },
         20000},
        {"idle list",
         [](TimeStamp stamp, TimeStamp now) { return idleListCountingDown(now, stamp); },
         kIdleListMs},
    };
    // Starting at 0xFFFFFF00 puts the due time past the wrap. Each checker is true from the stamp
    // until one millisecond short of due, false at due, and false for stamp 0.
    for (const Case& c : cases) {
        FakeClock clock;
        clock.now = 0xFFFFFF00u; // across the wrap of the clock
        const TimeStamp stamp = clock.stamp();
        EXPECT_TRUE(c.countingDown(stamp, clock.stamp())) << c.name;
        clock.advance(c.dueMs - 1);
        EXPECT_TRUE(c.countingDown(stamp, clock.stamp())) << c.name;
        clock.advance(1);
        EXPECT_FALSE(c.countingDown(stamp, clock.stamp())) << c.name << " once due";
        EXPECT_FALSE(c.countingDown(0, clock.stamp())) << c.name << " without a stamp";
    }
    EXPECT_FALSE(autoHideCountingDown(100000, false, 99000, 20)) << "the option off";
}

// --- Closing an idle list --------------------------------------------------------

// Launcher 2 has its list open, idle since the stamp, the pointer outside it.
IdleListInput idleOpenList(const FakeClock& clock) {
    // Only launcher 2 (index 1) is visible with its list open, and the pointer flag defaults to
    // outside.
    IdleListInput in;
    in.listActivityTime = clock.stamp();
    in.launchers[1].windowVisible = true;
    in.launchers[1].listVisible = true;
    return in;
}

struct IdleCase {
    std::string name;
    std::function<void(IdleListInput&)> apply;
    int expectedLauncher;
    bool clearsStamp; // the time-out is over: closed, or nothing left to close
};

// The result is a launcher number to close (0 for none) and whether to clear the activity stamp. A
// folder view counts like a list. With nothing left open, the stamp is cleared without a close. A
// 0 stamp, a busy flag, the schedule dialog or a rename box keeps both. Only the first launcher
// with something open is judged: the pointer inside launcher 1 stops everything, while the pointer
// inside launcher 5 does not.
TEST(IdleList, ClosesAfterTenSecondsOnlyWithThePointerOutside) {
    const IdleCase cases[] = {
        {"pointer outside", [](IdleListInput&) {}, 2, true},
        {"pointer inside", [](IdleListInput& in) { in.launchers[1].pointerInWindow = true; }, 0,
         false},
        {"folder view instead of list",
         [](IdleListInput& in) {
             in.launchers[1].listVisible = false;
             in.launchers[1].folderViewVisible = true;
         },
         2, true},
        // Something else hid the list (the return home, Escape, hiding the
        // launchers): a stamp kept would keep the cycle brisk for good.
        {"nothing open", [](IdleListInput& in) { in.launchers[1].listVisible = false; }, 0, true},
        {"launchers hidden since",
         [](IdleListInput& in) {
             in.launchers[1].listVisible = false;
             in.launchers[1].windowVisible = false;
         },
         0, true},
        {"no activity stamp", [](IdleListInput& in) { in.listActivityTime = 0; }, 0, false},
        {"menu open", [](IdleListInput& in) { in.flags.menuOpen = true; }, 0, false},
        {"item edit busy", [](IdleListInput& in) { in.flags.itemEditBusy = true; }, 0, false},
        {"folder start busy", [](IdleListInput& in) { in.flags.folderStartBusy = true; }, 0, false},
        {"operation in progress", [](IdleListInput& in) { in.flags.operationInProgress = true; }, 0,
         false},
        {"schedule dialog", [](IdleListInput& in) { in.flags.scheduleDialogVisible = true; }, 0,
         false},
        {"rename box", [](IdleListInput& in) { in.launchers[1].renameEditVisible = true; }, 0,
         false},
        {"rename box alone",
         [](IdleListInput& in) {
             in.launchers[1].listVisible = false;
             in.launchers[1].renameEditVisible = true;
         },
         0, false},
        // Only the first open launcher counts: a later one waits its turn.
        {"earlier launcher pointed at",
         [](IdleListInput& in) {
             in.launchers[0].listVisible = true;
             in.launchers[0].pointerInWindow = true;
         },
         0, false},
        {"later launcher pointed at",
         [](IdleListInput& in) {
             in.launchers[4].listVisible = true;
             in.launchers[4].pointerInWindow = true;
         },
         2, true},
    };
    for (const IdleCase& c : cases) {
        FakeClock clock;
        IdleListInput in = idleOpenList(clock);
        c.apply(in);
        clock.advance(kIdleListMs);
        in.now = clock.stamp();
        const IdleListClose close = decideIdleListClose(in);
        EXPECT_EQ(close.launcherNo, c.expectedLauncher) << c.name;
        EXPECT_EQ(close.clearActivityTime, c.clearsStamp) << c.name;
    }
}

// One millisecond short, nothing closes and the stamp stays, even once no list is open.
TEST(IdleList, NotBeforeTenSeconds) {
    FakeClock clock;
    IdleListInput in = idleOpenList(clock);
    clock.advance(kIdleListMs - 1);
    in.now = clock.stamp();
    EXPECT_EQ(decideIdleListClose(in).launcherNo, 0);
    EXPECT_FALSE(decideIdleListClose(in).clearActivityTime);
    in.launchers[1].listVisible = false; // nothing open, but the time is not up: it stays
    EXPECT_FALSE(decideIdleListClose(in).clearActivityTime);
}

// showStrip follows trackedCount: 0 gives no strip, 2 gives one.
TEST(IdleList, TheStripReturnsOnlyWhenApplicationsAreFollowed) {
    FakeClock clock;
    IdleListInput in = idleOpenList(clock);
    clock.advance(kIdleListMs);
    in.now = clock.stamp();
    EXPECT_FALSE(decideIdleListClose(in).showStrip);
    in.launchers[1].trackedCount = 2;
    EXPECT_TRUE(decideIdleListClose(in).showStrip);
}

// --- Wrap-around of the millisecond clock ----------------------------------------

TEST(MainCycleClock, StampsTakenJustBeforeTheWrapStillTime) {
    // 0xFFFFF000 leaves 4096 ms before the wrap, so after 5000 ms the clock reads 904, below every
    // stamp. The rules must still see 5000 ms and then 10 001 ms elapsed.
    FakeClock clock;
    clock.now = 0xFFFFF000u;

    AutoHideInput hide = idleShownLaunchers(clock);
    hide.autoHideSeconds = 10;
    IdleListInput idle = idleOpenList(clock);
    HintTimeoutInput hint;
    hint.hintShownTime = clock.stamp();
    hint.listOrFolderVisible = true;

    clock.advance(5000); // past the wrap, half way
    ASSERT_LT(clock.stamp(), 0xFFFFF000u);
    hide.now = idle.now = hint.now = clock.stamp();
    EXPECT_EQ(decideAutoHide(hide), AutoHide::NotDue);
    EXPECT_EQ(decideIdleListClose(idle).launcherNo, 0);
    EXPECT_FALSE(hintExpired(hint));

    clock.advance(5001);
    hide.now = idle.now = hint.now = clock.stamp();
    EXPECT_EQ(decideAutoHide(hide), AutoHide::Hide);
    EXPECT_EQ(decideIdleListClose(idle).launcherNo, 2);
    EXPECT_TRUE(hintExpired(hint));
}

// --- Short time-outs ---------------------------------------------------------------

// Each time-out at its edge: some wait "more than", some "at least" the time.
TEST(MainCycleTimeouts, EachFiresAtItsOwnEdge) {
    // lastQuiet sits where "more than" and "at least" differ. A quiet 3000, 500 or 5000 means the
    // time must be exceeded. A quiet 999 means 1000 ms is enough.
    struct Case {
        std::string name;
        std::function<bool(TimeStamp stamp, TimeStamp now)> fires;
        std::uint32_t lastQuiet; // the longest wait that still does nothing
    };
    const Case cases[] = {
        {"show block",
         [](TimeStamp stamp, TimeStamp now) {
             // The fields are the current time, the last show stamp, the bubble stamp and whether
             // the button is still rising, as the later bubble test also uses them.
             return checkShowTimeouts({now, stamp, 0, false}).clearLastShowTime;
         },
         3000},
        {"bubbles",
         [](TimeStamp stamp, TimeStamp now) {
             return checkShowTimeouts({now, 0, stamp, false}).hideBubbles;
         },
         999},
        {"ignore next click",
         [](TimeStamp stamp, TimeStamp now) {
             // The fields are the current time, the item menu stamp and the per-launcher flags,
             // with only index 3 flagged.
             IgnoreClickInput in{now, stamp, {}};
             in.ignoreNextClick[3] = true;
             return releaseIgnoredClicks(in).clearFlag[3];
         },
         999},
        // A click on a row may have used the flag up: the stamp still ends.
        {"item menu stamp without a flag",
         [](TimeStamp stamp, TimeStamp now) {
             return releaseIgnoredClicks({now, stamp, {}}).clearItemMenuTime;
         },
         999},
        {"schedule dialog close",
         [](TimeStamp stamp, TimeStamp now) {
             // The rule returns the launcher number it was given, 4, once the wait is over, and
             // something else before.
             return listHiddenAfterScheduleClose({now, stamp, 4}) == 4;
         },
         500},
        {"hint over a list",
         [](TimeStamp stamp, TimeStamp now) {
             return hintExpired({now, stamp, true});
         },
         5000},
    };
    for (const Case& c : cases) {
        FakeClock clock;
        const TimeStamp stamp = clock.stamp();
        clock.advance(c.lastQuiet);
        EXPECT_FALSE(c.fires(stamp, clock.stamp())) << c.name;
        clock.advance(1);
        EXPECT_TRUE(c.fires(stamp, clock.stamp())) << c.name;
        EXPECT_FALSE(c.fires(0, clock.stamp())) << c.name << " without a stamp";
    }
}

// Forty seconds after the bubble stamp, a rising button still keeps the bubbles.
TEST(MainCycleTimeouts, BubblesStayWhileTheButtonIsStillRising) {
    EXPECT_FALSE(checkShowTimeouts({50000, 0, 10000, true}).hideBubbles);
}

// Indices 1 and 4 are flagged, and only those are cleared, together with the item menu stamp.
TEST(MainCycleTimeouts, OnlyFlaggedLaunchersAreReleasedAndTheStampWithThem) {
    IgnoreClickInput in{20000, 10000, {}};
    in.ignoreNextClick[1] = in.ignoreNextClick[4] = true;
    const IgnoreClickRelease out = releaseIgnoredClicks(in);
    EXPECT_TRUE(out.clearItemMenuTime);
    EXPECT_EQ(out.clearFlag, (std::array<bool, kLauncherCount>{false, true, false, false, true}));
}

// Away from any list, the hint closes 1 ms after its stamp. One folder view, at index 3, is enough
// to count as a list or folder on screen.
TEST(MainCycleTimeouts, AHintAwayFromAnyListClosesAtOnce) {
    EXPECT_TRUE(hintExpired({10001, 10000, false}));
    LauncherViews views{};
    EXPECT_FALSE(anyListOrFolderVisible(views));
    views[3].folderViewVisible = true;
    EXPECT_TRUE(anyListOrFolderVisible(views));
}

// --- Tracked applications ------------------------------------------------------------

TEST(TrackedRefresh, WaitsWhileTheUserWorksWithTheLauncher) {
    const struct {
        std::string name;
        std::function<void(LauncherView&, CycleFlags&)> apply;
    } blockers[] = {
        {"row selected", [](LauncherView& v, CycleFlags&) { v.rowSelected = true; }},
        {"list", [](LauncherView& v, CycleFlags&) { v.listVisible = true; }},
        {"folder view", [](LauncherView& v, CycleFlags&) { v.folderViewVisible = true; }},
        {"pointer on button", [](LauncherView& v, CycleFlags&) { v.pointerOverButton = true; }},
        {"rename box", [](LauncherView& v, CycleFlags&) { v.renameEditVisible = true; }},
        {"menu", [](LauncherView&, CycleFlags& f) { f.menuOpen = true; }},
        {"item edit", [](LauncherView&, CycleFlags& f) { f.itemEditBusy = true; }},
    };
    // The default view and flags allow a refresh. Each blocker sets one field and must stop it.
    EXPECT_TRUE(mayRefreshTracked(LauncherView{}, CycleFlags{}));
    for (const auto& b : blockers) {
        LauncherView view;
        CycleFlags flags;
        b.apply(view, flags);
        EXPECT_FALSE(mayRefreshTracked(view, flags)) << b.name;
    }
}

// The third field of each entry is its window and the fourth marks a folder. Entry 1 holds the
// foreground window but is a folder, so index 2, the first non-folder match, is chosen, ahead of
// entry 3. No match, or the option off, gives nullopt.
TEST(TaskbarUpkeep, TheFirstNonFolderWindowInFrontLosesItsButton) {
    TaskbarUpkeepInput in;
    in.hideTaskbarButtons = true;
    in.foreground = 0x300;
    in.tracked = {
        {1, 0, 0x100, false}, {2, 4, 0x300, true}, {3, 1, 0x300, false}, {5, 2, 0x300, false}};
    EXPECT_EQ(taskbarButtonToRemove(in), std::optional<std::size_t>(2));

    in.foreground = 0x200;
    EXPECT_EQ(taskbarButtonToRemove(in), std::nullopt);
    in.foreground = 0x300;
    in.hideTaskbarButtons = false;
    EXPECT_EQ(taskbarButtonToRemove(in), std::nullopt);
}

// A foreground of 0 must not match an entry whose window is still 0.
TEST(TaskbarUpkeep, NoForegroundWindowMatchesNothing) {
    TaskbarUpkeepInput in;
    in.hideTaskbarButtons = true;
    in.tracked = {{1, 0, 0, false}}; // an entry whose window is not known yet
    EXPECT_EQ(taskbarButtonToRemove(in), std::nullopt);
}

// --- Button pictures and hover ---------------------------------------------------------

TEST(OneClickPicture, TheFirstOneClickItemInListOrderIsChosen) {
    // The first argument is the list order of item indices, and the result is the first of them
    // whose flag is set. Order 3, 2, 0, 1 finds 2 before 0. Indices outside the flag vector, 7 and
    // -1, are skipped, and no hit gives -1.
    const std::vector<bool> oneClick{true, false, true, false};
    EXPECT_EQ(firstOneClickItem({3, 2, 0, 1}, oneClick), 2);
    EXPECT_EQ(firstOneClickItem({0, 1, 2, 3}, oneClick), 0);
    EXPECT_EQ(firstOneClickItem({1, 3}, oneClick), -1);
    EXPECT_EQ(firstOneClickItem({7, -1, 2}, oneClick), 2); // stale order entries skipped
}

TEST(OneClickPicture, OnlyAnIdleVisibleButtonShowsItsOneClickPicture) {
    struct Case {
        std::string name;
        std::function<void(ButtonPictureInput&)> apply;
        ButtonPicture expected;
    } cases[] = {
        {"idle, nothing drawn yet", [](ButtonPictureInput&) {}, ButtonPicture::DrawIcon},
        {"idle, picture held", [](ButtonPictureInput& in) { in.iconHoldsPicture = true; },
         ButtonPicture::ShowImage},
        {"no one-click item", [](ButtonPictureInput& in) { in.oneClickItem = -1; },
         ButtonPicture::Leave},
        {"button hidden", [](ButtonPictureInput& in) { in.view.buttonVisible = false; },
         ButtonPicture::Leave},
        {"list open", [](ButtonPictureInput& in) { in.view.listVisible = true; },
         ButtonPicture::Leave},
        {"folder view open", [](ButtonPictureInput& in) { in.view.folderViewVisible = true; },
         ButtonPicture::Leave},
        {"row selected", [](ButtonPictureInput& in) { in.view.rowSelected = true; },
         ButtonPicture::Leave},
    };
    // The base case is a visible button with one-click item 5. It gives DrawIcon while the icon
    // holds no picture and ShowImage once it does. No item, a hidden button, an open list or
    // folder view, or a selected row leaves the button as it is. The item index is checked only
    // when the result acts.
    for (const Case& c : cases) {
        ButtonPictureInput in;
        in.view.buttonVisible = true;
        in.oneClickItem = 5;
        c.apply(in);
        const ButtonPictureStep step = decideButtonPicture(in);
        EXPECT_EQ(step.picture, c.expected) << c.name;
        if (step.picture != ButtonPicture::Leave) {
            EXPECT_EQ(step.itemIndex, 5) << c.name;
        }
    }
}

// The first field says the pointer is over the button. Each tick adds 4 to width and height, and
// the loop feeds the result back: 36, 40, 44, 48, then 52 clipped to 50 finishes on tick five. The
// 100-tick cap stops a loop that never finishes.
TEST(Hover, GrowsFourPixelsATickAndStopsAtFifty) {
    HoverInput in{true, false, 32, 32};
    int ticks = 0;
    HoverStep step;
    do {
        step = advanceHover(in);
        ASSERT_TRUE(step.showNameLabel);
        ASSERT_TRUE(step.resize);
        in.width = step.width;
        in.height = step.height;
        ++ticks;
    } while (!step.finished && ticks < 100);
    EXPECT_EQ(ticks, 5); // 36, 40, 44, 48, then 52 clipped
    EXPECT_EQ(step.width, 50);
    EXPECT_EQ(step.height, 50);
}

// Over a tracked icon the size grows by 4 too, from 20 to 24, without finishing. With the pointer
// over neither, nothing is labelled or resized.
TEST(Hover, ATrackedIconGrowsTooAndNothingGrowsWithoutThePointer) {
    HoverStep overTracked = advanceHover({false, true, 20, 20});
    EXPECT_EQ(overTracked.width, 24);
    EXPECT_FALSE(overTracked.finished);

    HoverStep away = advanceHover({false, false, 40, 40});
    EXPECT_FALSE(away.showNameLabel);
    EXPECT_FALSE(away.resize);
    EXPECT_FALSE(away.finished);
}

} // namespace
} // namespace kelvo
