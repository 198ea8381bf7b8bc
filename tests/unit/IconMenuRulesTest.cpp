/*
 * Checks decideIconMenu, which turns a snapshot of facts about a registered application and the
 * window that was in front into four outputs: whether minimise and bring-to-top are enabled,
 * whether the entry is refreshed, and how the foreground window was matched to the application.
 * Each case starts from editorInFront, applies one change, and compares all four outputs.
 */
#include "portable/launching/IconMenuRules.h"

#include <gtest/gtest.h>

#include <functional>

namespace kelvo {
namespace {

constexpr WindowHandle kAppWindow = 0x100;
constexpr WindowHandle kOtherWindow = 0x200;
constexpr std::uint32_t kAppProcess = 40;

// An editor in front of everything when the user reached the launcher.
IconMenuFacts editorInFront() {
    // Baseline in which the foreground window is the application's own main window, so the
    // expected match is MainWindow.
    IconMenuFacts f;
    f.app = {kAppWindow, kAppProcess, false, L"C:\\Tools\\Editor.exe"};
    f.mainWndIsWindow = true;
    f.launcherTracksApps = true;
    f.foreground = {kAppWindow, false, kAppProcess, L"C:\\Tools\\Editor.exe"};
    return f;
}

// Each matching case defeats the level above it, from MainWindow to SameProcess to SameProgram;
// when nothing matches, bring-to-top is offered instead of minimise.
TEST(IconMenu, EnablesMinimiseOnlyForTheApplicationThatWasInFront) {
    struct Case {
        const char* name;
        std::function<void(IconMenuFacts&)> change;
        bool minimise, bringToTop, refresh;
        ForegroundMatch adopt;
    };
    const Case cases[] = {
        {"its window was in front", [](IconMenuFacts&) {}, true, false, false,
         ForegroundMatch::MainWindow},
        {"another window of its process",
         [](IconMenuFacts& f) { f.foreground.window = kOtherWindow; }, true, false, false,
         ForegroundMatch::SameProcess},
        {"another process of the same program, path in other case",
         [](IconMenuFacts& f) {
             // A different process whose path differs only in letter case is still expected to
             // match as the same program.
             f.foreground = {kOtherWindow, false, 77, L"c:\\tools\\EDITOR.EXE"};
         },
         true, false, false, ForegroundMatch::SameProgram},
        {"an extra instance accepts only its own window",
         [](IconMenuFacts& f) {
             // With windowFixed set, another window of the same process no longer counts, though
             // the first case's exact window would.
             f.app.windowFixed = true;
             f.foreground.window = kOtherWindow;
         },
         false, true, false, ForegroundMatch::None},
        {"some other program was in front",
         [](IconMenuFacts& f) {
             f.foreground = {kOtherWindow, false, 77, L"C:\\Other.exe"};
         },
         false, true, false, ForegroundMatch::None},
        {"nothing remembered", [](IconMenuFacts& f) { f.foreground = {}; }, false, true, false,
         ForegroundMatch::None},
        {"the launcher or the desktop was in front",
         [](IconMenuFacts& f) { f.foreground.ownOrDesktop = true; }, false, true, false,
         ForegroundMatch::None},
        {"minimised: it can only come up", [](IconMenuFacts& f) { f.mainWndMinimised = true; },
         false, true, false, ForegroundMatch::None},
        {"its window has gone: the entry is checked again",
         [](IconMenuFacts& f) { f.mainWndIsWindow = false; }, false, false, true,
         ForegroundMatch::None},
        {"never identified: nothing to check",
         [](IconMenuFacts& f) {
             // Clearing mainWnd as well separates a window never identified from one that has
             // gone, and only the latter asks for a refresh.
             f.mainWndIsWindow = false;
             f.app.mainWnd = 0;
         },
         false, false, false, ForegroundMatch::None},
    };
    // Every case gets fresh facts, so one case's change cannot leak into the next.
    for (const Case& c : cases) {
        IconMenuFacts facts = editorInFront();
        c.change(facts);
        const IconMenuState s = decideIconMenu(facts);
        EXPECT_EQ(s.minimise, c.minimise) << c.name;
        EXPECT_EQ(s.bringToTop, c.bringToTop) << c.name;
        EXPECT_EQ(s.refreshEntry, c.refresh) << c.name;
        EXPECT_EQ(s.adopt, c.adopt) << c.name;
    }
}

} // namespace
} // namespace kelvo
