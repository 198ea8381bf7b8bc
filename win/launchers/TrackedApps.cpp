// Following the applications a launcher started: finding a started program's
// window, bringing a running one forward, noticing when one has replaced its
// window or ended.
#include "win/launchers/ButtonForm.h"

#include "portable/base/ScopedFlag.h"
#include "portable/storage/FileIO.h"
#include "win/launchers/WindowFacts.h"
#include "win/platform/Foreground.h"
#include "win/platform/Processes.h"
#include "win/platform/TaskbarButtons.h"
#include "win/ui/MessageLoop.h"

#include <mmsystem.h>

namespace kelvo {

// The owner, when the main window has one, is the window acted on. Nothing happens when
// skipsHiddenApplication rejects the visibility facts.
void TButtonForm::ActivateRunningApp(TItemData& item) {
    const HWND mainWnd = toHwnd(item.MainWnd);
    const HWND owner = GetWindow(mainWnd, GW_OWNER);
    const HWND shown = owner ? owner : mainWnd;
    ActivationFacts facts;
    facts.mainWndVisible = IsWindowVisible(mainWnd) != FALSE;
    facts.mainWndMinimised = IsIconic(mainWnd) != FALSE;
    facts.shownWindowVisible = IsWindowVisible(shown) != FALSE;
    if (skipsHiddenApplication(facts))
        return;
    // Drops the launcher's topmost state first so the brought window can stand above it. The flags
    // leave size, place and activation alone.
    SetWindowPos(hwnd(), HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    // A minimised window is restored through the SC_RESTORE system command, as the window menu
    // would do it.
    if (IsIconic(shown))
        SendMessageW(shown, WM_SYSCOMMAND, SC_RESTORE, 0);
    if (IsWindowVisible(shown))
        ShowWindow(shown, SW_SHOW);
    win::bringWindowToFront(shown);
    // When needsWindowRefind judges from the shown and current foreground windows that the wrong
    // window came up, other windows are tried, skipping this one.
    if (needsWindowRefind(item, toHandle(shown), toHandle(GetForegroundWindow())))
        RefindWindow(item, shown);
    // The taskbar button is hidden only for non-folders, with the setting on and the window
    // visible.
    if (!fileio::directoryExists(item.ExeName) && state_.Settings.hideTaskBarBtn &&
        IsWindowVisible(shown))
        win::hideTaskbarButton(shown);
}

// Tries each candidate in the order refindCandidates gives, restoring and fronting it. The first
// whose window or owner becomes foreground is adopted as MainWnd. If none does, MainWnd is
// unchanged.
void TButtonForm::RefindWindow(TItemData& item, HWND alreadyTried) {
    for (WindowHandle candidate :
         refindCandidates(describeTopLevelWindows(), item, toHandle(alreadyTried))) {
        const HWND window = toHwnd(candidate);
        const HWND owner = GetWindow(window, GW_OWNER);
        const HWND shown = owner ? owner : window;
        if (IsIconic(shown))
            SendMessageW(shown, WM_SYSCOMMAND, SC_RESTORE, 0);
        ShowWindow(shown, SW_SHOW);
        win::bringWindowToFront(shown);
        const HWND foreground = GetForegroundWindow();
        if (foreground == shown || foreground == window) {
            item.MainWnd = candidate;
            return;
        }
    }
}

// Drives the identification state machine. Each pass gathers only the facts the current phase
// needs, stepIdentification advances the state, and the step's flags drive the cursor, topmost
// state and waiting. The item is written only when Done is reached, and the return value says
// whether the exe file should be written.
bool TButtonForm::IdentifyWindow(TItemData& item, const IdentifyContext& context, HANDLE process) {
    // A program that never becomes idle for input must not hold the launcher
    // forever; after this long it is looked for as it is.
    constexpr std::uint32_t kIdleWaitLimitMs = 60000;
    IdentifyState identify = beginIdentification(item);
    HCURSOR previousCursor = nullptr;
    bool processReleased = false;
    while (identify.phase != IdentifyPhase::Done) {
        IdentifyFacts facts;
        facts.now = timeGetTime();
        switch (identify.phase) {
        case IdentifyPhase::WaitIdle:
            // After the process is released it is no longer waited on. Idle also counts as true
            // once more than 60000 ms have passed since the start, for example a program still
            // busy after 61 s.
            facts.inputIdle = processReleased || win::waitForInputIdle(process, 0) ||
                              elapsedMs(facts.now, context.startedAt) > kIdleWaitLimitMs;
            break;
        case IdentifyPhase::Attempts:
            facts.topLevel = describeTopLevelWindows();
            break;
        case IdentifyPhase::WatchForeground:
            facts.foreground = describeWindow(GetForegroundWindow());
            facts.foregroundIsDesktopShell = isDesktopShellImage(facts.foreground.imagePath);
            break;
        case IdentifyPhase::Settle:
        case IdentifyPhase::Done:
            break;
        }
        const IdentifyStep step = stepIdentification(identify, context, facts);
        // The cursor in place before is kept, so restoreCursor can put it back only if a busy
        // cursor was set.
        if (step.showBusyCursor)
            previousCursor = SetCursor(LoadCursorW(nullptr, IDC_WAIT));
        if (step.releaseProcess)
            processReleased = true;
        if (step.makeLaunchersNotTopmost)
            host_.MakeLaunchersNotTopmost();
        if (step.restoreCursor && previousCursor)
            SetCursor(previousCursor);
        if (step.letMessagesRun)
            ui::waitAnswering(step.pollAfterMs);
        else if (identify.phase == IdentifyPhase::WatchForeground)
            Sleep(10); // the foreground watch lets nothing else run meanwhile
    }
    item.MainWnd = identify.mainWnd;
    item.ProcessId = identify.processId;
    return identify.writeExeFile;
}

// The RefreshBusy check makes a re-entrant call, for example one made during
// processPendingMessages, return at once. KeepStripCurrent also holds new icons back while the
// flag is set.
void TButtonForm::RefreshTrackedApp(int position) {
    LauncherModel& model = Model();
    if (model.RefreshBusy)
        return;
    ScopedFlag busy(model.RefreshBusy);
    LauncherItems& items = Items();
    if (position < 0 || position >= items.RunCount())
        return;
    // The index is used unchecked, so RunningItems must hold valid item indices.
    const int index = items.RunningItems[static_cast<std::size_t>(position)];
    TItemData& item = items.Items[static_cast<std::size_t>(index)];
    if (item.MainWnd == 0)
        return; // never identified: there is no window to look for
    TrackedAppFacts facts;
    facts.stillActive = win::processStillActive(item.ProcessId);
    facts.windowExists = item.MainWnd != 0 && IsWindow(toHwnd(item.MainWnd));
    // Top-level windows are described only when the window is gone, so that
    // decideTrackedAppRefresh can choose a replacement.
    if (!facts.windowExists)
        facts.topLevel = describeTopLevelWindows();
    const RefreshDecision decision = decideTrackedAppRefresh(item, facts);
    if (decision.newWindow != 0)
        item.MainWnd = decision.newWindow;
    if (decision.outcome == RefreshOutcome::Ended)
        ForgetTrackedEntry(position);
    // Pending messages run while RefreshBusy is still set, so nested refreshes are refused.
    ui::processPendingMessages();
}

void TButtonForm::RefreshTrackedAppOf(ItemKey key) {
    LauncherItems& items = Items();
    const int index = findItem(items, key);
    if (index < 0)
        return;
    TItemData& item = items.Items[static_cast<std::size_t>(index)];
    // A closed extra instance gives its window up like any other.
    item.WindowFixed = false;
    if (item.ProcessId == 0)
        return;
    for (int position = 0; position < items.RunCount(); ++position)
        if (items.RunningItems[static_cast<std::size_t>(position)] == index) {
            RefreshTrackedApp(position);
            return;
        }
}

void TButtonForm::ForgetTrackedApp(ItemKey key) {
    const LauncherItems& items = Items();
    const int index = findItem(items, key);
    // An unknown key gives index -1, which ends the loop before it starts.
    for (int position = 0; index >= 0 && position < items.RunCount(); ++position)
        if (items.RunningItems[static_cast<std::size_t>(position)] == index) {
            ForgetTrackedEntry(position);
            return;
        }
}

void TButtonForm::ForgetTrackedEntry(int position) {
    LauncherItems& items = Items();
    if (position < 0 || position >= items.RunCount())
        return;
    const int index = items.RunningItems[static_cast<std::size_t>(position)];
    // The folder check happens before forgetEndedApp changes the running list. An index out of
    // range counts as not a folder.
    const bool isFolder =
        index >= 0 && index < items.ItemCount() &&
        fileio::directoryExists(items.Items[static_cast<std::size_t>(index)].ExeName);
    // forgetEndedApp edits a copy of the row texts, and only rows whose text differs are written
    // back.
    std::vector<std::wstring> texts = RowTexts();
    const std::vector<std::wstring> before = texts;
    forgetEndedApp(items, position, isFolder, texts);
    for (int row = 0; row < static_cast<int>(texts.size()); ++row)
        if (texts[static_cast<std::size_t>(row)] != before[static_cast<std::size_t>(row)])
            SetRowText(row, texts[static_cast<std::size_t>(row)]);
    ListBox1.redraw();
    // The strip is brought in step afterwards, so the icon of the forgotten entry goes.
    KeepStripCurrent();
}

} // namespace kelvo
