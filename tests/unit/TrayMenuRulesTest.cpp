/*
 * Checks trayMenuState, which turns a snapshot of the five launchers and their applications into
 * the tray menu's captions, enabled flags, checked sort mode and default entry. Every test starts
 * from sampleFacts: launcher 2 follows two applications with one minimised, launcher 3 one
 * minimised application, and launchers 4 and 5 are not displayed. contextLauncher is 0 for the
 * tray icon and 1 to 5 for the launcher whose menu was opened, and it decides the launcher-bound
 * entries. The all-launcher entries come as an optional that stays empty while the launchers are
 * busy.
 */
#include "portable/menus/TrayMenuRules.h"

#include <gtest/gtest.h>

namespace kelvo {
namespace {

// Five launchers named as a user might, 1 and 2 shown, 3 displayed but hidden.
TrayMenuFacts sampleFacts(int contextLauncher) {
    TrayMenuFacts facts;
    facts.contextLauncher = contextLauncher;
    const wchar_t* names[] = {L"(1)よく使う", L"(2)仕事", L"(3)ランチャー3", L"(4)ランチャー4",
                              L"(5)ランチャー5"};
    // Names go into all five entries first because entries 0 to 2 are then replaced whole by
    // designated initialisers, which reset every unnamed field to its default; that is why those
    // initialisers repeat the name.
    for (int i = 0; i < kLauncherCount; ++i)
        facts.launchers[static_cast<std::size_t>(i)].nameCaption = names[i];
    facts.launchers[0] = {
        .nameCaption = names[0], .displayed = true, .windowVisible = true, .sortMode = 1};
    facts.launchers[1] = {.nameCaption = names[1],
                          .displayed = true,
                          .windowVisible = true,
                          .trackedApps = 2,
                          .minimisedApps = 1,
                          .sortMode = 2};
    facts.launchers[2] = {.nameCaption = names[2],
                          .displayed = true,
                          .windowVisible = false,
                          .trackedApps = 1,
                          .minimisedApps = 1};
    return facts;
}

// A caption is the name followed by "(&n)", where n is the launcher's number. Hide is enabled only
// for a visible window and show only for a displayed launcher whose window is hidden, so launchers
// 4 and 5 get neither.
TEST(TrayMenuRules, PerLauncherEntriesCarryTheNameLabelAndTheNumberAsMnemonic) {
    const TrayMenuState state = trayMenuState(sampleFacts(0));
    EXPECT_EQ(state.launcherCaptions[1], L"(2)仕事(&2)");
    EXPECT_EQ(state.launcherCaptions[4], L"(5)ランチャー5(&5)");
    // Hide what is visible; show what is displayed but not visible; a launcher
    // the user does not display can neither be shown nor hidden.
    EXPECT_EQ(state.hideEnabled, (std::array<bool, 5>{true, true, false, false, false}));
    EXPECT_EQ(state.showEnabled, (std::array<bool, 5>{false, false, true, false, false}));
}

// Context n picks launcher n: item sorting is enabled, the checked sort mode is that launcher's
// sortMode (launcher 3 keeps the default 0), and the default hide entry is n. Minimize-this needs
// a followed application that is not minimised, as on launcher 2 with 2 followed and 1 minimised.
// Close-this needs any followed application. Contexts 0 and 7 both give the tray's answers, where
// -1 means no sort mode is checked.
TEST(TrayMenuRules, WhereTheMenuCameFromDecidesTheLauncherBoundEntries) {
    struct Case {
        const char* name;
        int context;
        bool itemSort;
        int checkedSort;
        int defaultHide;
        bool minimizeThis, closeThis;
    } cases[] = {
        {"from the tray", 0, false, -1, 0, false, false},
        {"a launcher with nothing running", 1, true, 1, 1, false, false},
        {"a launcher with one of two minimised", 2, true, 2, 2, true, true},
        {"a launcher whose only app is minimised", 3, true, 0, 3, false, true},
        {"an out-of-range number counts as the tray", 7, false, -1, 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TrayMenuState state = trayMenuState(sampleFacts(c.context));
        EXPECT_EQ(state.itemSortEnabled, c.itemSort);
        EXPECT_EQ(state.checkedSortMode, c.checkedSort);
        EXPECT_EQ(state.defaultHideEntry, c.defaultHide);
        // ASSERT, because appEntries is dereferenced on the next lines.
        ASSERT_TRUE(state.appEntries);
        EXPECT_EQ(state.appEntries->minimizeThisButton, c.minimizeThis);
        EXPECT_EQ(state.appEntries->closeThisButton, c.closeThis);
    }
}

// In the sample, launchers 1 and 2 are visible, 3 is hidden, and launcher 2 has one application
// not minimised. Show-all needs a window that is not visible, hide-all a visible one, minimize-all
// an unminimised followed application, and close-all any followed application.
TEST(TrayMenuRules, AllLauncherEntriesFollowWindowsAndApplications) {
    struct Case {
        const char* name;
        // A plain function pointer is enough because none of the lambdas captures anything.
        void (*change)(TrayMenuFacts&);
        AppEntriesState expected;
    } cases[] = {
        {"some visible, one app not minimised",
         [](TrayMenuFacts&) {},
         {.showAll = true, .hideAll = true, .minimizeAll = true, .closeAll = true}},
        {"every window visible",
         [](TrayMenuFacts& f) {
             for (auto& l : f.launchers)
                 l.windowVisible = true;
         },
         {.showAll = false, .hideAll = true, .minimizeAll = true, .closeAll = true}},
        {"nothing visible, every app minimised",
         [](TrayMenuFacts& f) {
             for (auto& l : f.launchers) {
                 l.windowVisible = false;
                 l.minimisedApps = l.trackedApps;
             }
         },
         {.showAll = true, .hideAll = false, .minimizeAll = false, .closeAll = true}},
        {"no application followed",
         [](TrayMenuFacts& f) {
             for (auto& l : f.launchers)
                 l.trackedApps = l.minimisedApps = 0;
         },
         {.showAll = true, .hideAll = true, .minimizeAll = false, .closeAll = false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TrayMenuFacts facts = sampleFacts(0);
        c.change(facts);
        const TrayMenuState state = trayMenuState(facts);
        ASSERT_TRUE(state.appEntries);
        EXPECT_EQ(state.appEntries->showAll, c.expected.showAll);
        EXPECT_EQ(state.appEntries->hideAll, c.expected.hideAll);
        EXPECT_EQ(state.appEntries->minimizeAll, c.expected.minimizeAll);
        EXPECT_EQ(state.appEntries->closeAll, c.expected.closeAll);
    }
}

// With the launchers busy, the all-launcher entries are not decided at all. The per-launcher flags
// and the default entry for context 2 are still computed.
TEST(TrayMenuRules, BusyLaunchersLeaveTheAllLauncherEntriesAsTheyStand) {
    TrayMenuFacts facts = sampleFacts(2);
    facts.launchersBusy = true;
    const TrayMenuState state = trayMenuState(facts);
    EXPECT_FALSE(state.appEntries);
    // The per-launcher entries are still decided.
    EXPECT_TRUE(state.hideEnabled[1]);
    EXPECT_EQ(state.defaultHideEntry, 2);
}

// The startup entry is disabled only when the shortcut exists and programs are listed; each of the
// other three combinations leaves it enabled.
TEST(TrayMenuRules, StartupRegistrationIsLockedOnlyWhileTheShortcutStartsAList) {
    struct Case {
        bool shortcut, programs, enabled;
    } cases[] = {
        {false, false, true}, {true, false, true}, {false, true, true}, {true, true, false}};
    for (const Case& c : cases) {
        TrayMenuFacts facts = sampleFacts(0);
        facts.startupShortcutExists = c.shortcut;
        facts.startupProgramsListed = c.programs;
        EXPECT_EQ(trayMenuState(facts).startUpEnabled, c.enabled)
            << "shortcut " << c.shortcut << ", programs " << c.programs;
    }
}

} // namespace
} // namespace kelvo
