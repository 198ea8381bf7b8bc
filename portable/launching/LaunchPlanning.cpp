/*
 * Makes the decisions for launching a launcher row and following the application it starts, as
 * pure functions over facts gathered by the window side. A row launch passes through
 * beginRowLaunch, target resolution, the association query and planShellStart. It then uses
 * startSucceeded or retriesElevated, identifiesWindow, and repeated stepIdentification calls
 * driven by IdentifyState's phase, and ends in finishRowLaunch; planBatchFinish closes the batch.
 * RowLaunch and IdentifyState carry values between these calls, while TItemData and LauncherItems
 * are changed in place. Row clicks and the upkeep of the running list (RunningItems with its
 * parallel RunningIs64) are decided by the later functions.
 */
#include "portable/launching/LaunchPlanning.h"

#include "portable/base/TextCompare.h"

#include <algorithm>
#include <cstdlib>
#include <numeric>

namespace kelvo {
namespace {

bool endsWithIgnoringCase(const std::wstring& text, std::wstring_view suffix) {
    // The size check comes first so the substring offset cannot underflow; "Setup.EXE" ends with
    // ".exe".
    return text.size() >= suffix.size() &&
           sameTextIgnoringCase(std::wstring_view(text).substr(text.size() - suffix.size()),
                                suffix);
}

bool isSeparator(wchar_t c) {
    return c == L'\\' || c == L'/';
}

std::wstring quoted(const std::wstring& path) {
    return L"\"" + path + L"\"";
}

// Expansion is asked for only where a reference can be, so that a path with no
// '%' comes back exactly as it was given.
std::wstring expandIfNeeded(const std::wstring& text, const EnvironmentExpander& expand) {
    // An empty expander also leaves the text as given.
    if (text.find(L'%') == std::wstring::npos || !expand)
        return text;
    return expand(text);
}

bool isUsableWindow(const WindowFacts& window) {
    // A usable window has a nonzero handle and is neither the desktop view nor one of the
    // program's own windows.
    return window.handle != 0 && !window.isDesktop && !window.isOwnWindow;
}

IdentifyStep startWatchingForeground(IdentifyState& state, TimeStamp now) {
    state.phase = IdentifyPhase::WatchForeground;
    // watchForeground measures its kForegroundWatchMs limit from this time stamp.
    state.watchStartedAt = now;
    IdentifyStep step;
    step.makeLaunchersNotTopmost = true;
    return step;
}

void attemptCandidate(IdentifyState& state, const IdentifyContext& context,
                      const std::vector<WindowFacts>& topLevel) {
    // Only the first matching window in enumeration order is taken, and it moves the phase to
    // Settle. When none matches, the phase stays at Attempts and the attempt count decides.
    for (const WindowFacts& window : topLevel) {
        // Hidden windows of the process (the input method's, a message window)
        // exist before the main window does; taking one would follow a window
        // that cannot be brought forward and vanishes unnoticed.
        if (window.owner != 0 || window.isDesktop || !window.visible)
            continue;
        if (!belongsToApplication(window, context.startedProcessId, context.exeFile))
            continue;
        state.mainWnd = window.handle;
        state.processId = window.processId;
        // The executable is written to the item only for list launches that did not go through an
        // associated program.
        if (context.listLaunch && !context.usedAssociatedExe)
            state.writeExeFile = true;
        state.phase = IdentifyPhase::Settle;
        return;
    }
}

// A new foreground window after the start is most likely the application's
// real main window (a splash or launcher stub may have come first).
void adoptForeground(IdentifyState& state, const IdentifyContext& context,
                     const IdentifyFacts& facts) {
    const WindowFacts& f = facts.foreground;
    // This skips the case where no window is in front, the window that was in front before the
    // start, and the window already known.
    if (f.handle == 0 || f.handle == context.foregroundBefore || f.handle == state.mainWnd)
        return;
    if (facts.foregroundIsDesktopShell || f.isDesktop || f.isOwnWindow)
        return;
    const bool sameProcess = f.processId != 0 && f.processId == state.processId;
    const bool sameImage =
        !context.exeFile.empty() && sameTextIgnoringCase(f.imagePath, context.exeFile);
    // An interactive start needs a process or image match and adopts the handle and the process
    // id. Otherwise a same-process window replaces only the handle, a same-image window replaces
    // both, and writeExeFile is left as it was.
    const bool interactive =
        context.singleRow && !context.scheduledLaunch && !context.showByMiddleClick;
    if (interactive) {
        if (!sameProcess && !sameImage)
            return;
        state.mainWnd = f.handle;
        state.processId = f.processId;
        if (context.listLaunch && !context.usedAssociatedExe)
            state.writeExeFile = true;
        return;
    }
    if (sameProcess) {
        state.mainWnd = f.handle;
    } else if (sameImage) {
        state.mainWnd = f.handle;
        state.processId = f.processId;
    }
}

} // namespace

// --- What to start ----------------------------------------------------------

LaunchFileKind launchFileKind(const std::wstring& path) {
    // Only the extension decides: "a.exe.txt" is Other, and a folder named "x.exe" would count as
    // Program.
    if (endsWithIgnoringCase(path, L".exe"))
        return LaunchFileKind::Program;
    if (endsWithIgnoringCase(path, L".lnk"))
        return LaunchFileKind::Shortcut;
    return LaunchFileKind::Other;
}

bool endsWithExe(const std::wstring& path) {
    return endsWithIgnoringCase(path, L".exe");
}

std::wstring folderViewLaunchPath(const std::wstring& fullPath) {
    std::wstring path = fullPath;
    // Every trailing separator goes, so "C:\Dir\\" becomes "C:\Dir"; a path made only of
    // separators becomes empty.
    while (!path.empty() && isSeparator(path.back()))
        path.pop_back();
    return path;
}

LaunchTarget resolveShortcut(const ShortcutFacts& shortcut, const EnvironmentExpander& expand) {
    if (!shortcut.loaded)
        return {};
    return {expandIfNeeded(shortcut.target, expand), expandIfNeeded(shortcut.args, expand),
            expandIfNeeded(shortcut.workDir, expand)};
}

LaunchTarget resolveLaunchTarget(const std::wstring& path, bool fileExists,
                                 const ShortcutFacts& shortcut, const EnvironmentExpander& expand) {
    // A missing file gives an empty target, which takeResolvedTarget then leaves unused because it
    // does not end in ".exe".
    if (!fileExists)
        return {};
    LaunchTarget target;
    switch (launchFileKind(path)) {
    case LaunchFileKind::Program:
        target.target = path;
        break;
    case LaunchFileKind::Shortcut:
        target = resolveShortcut(shortcut, expand);
        break;
    case LaunchFileKind::Other:
        return {};
    }
    // Args are left as resolveShortcut gave them; for a program they stay empty.
    target.target = expandIfNeeded(target.target, expand);
    target.workDir = expandIfNeeded(target.workDir, expand);
    return target;
}

// --- A running item ------------------------------------------------------------

bool isExtraInstance(bool insertHeld, bool insertIsMainKey) {
    // Insert asks for a new instance only while it is not the main key.
    return insertHeld && !insertIsMainKey;
}

// Every condition must hold: a list launch, a remembered process id, a process still active, a
// MainWnd that is still a window, and Insert neither the main key nor held.
bool activatesRunningApp(const TItemData& item, const RunningAppFacts& facts) {
    // With Insert as the main key, Insert cannot ask for another instance, and a
    // running application is then always started again rather than brought forward.
    return facts.listLaunch && item.ProcessId != 0 && facts.processStillActive &&
           facts.mainWndIsWindow && !facts.insertIsMainKey && !facts.insertHeld;
}

bool skipsHiddenApplication(const ActivationFacts& facts) {
    // A minimised window counts as reachable, so only a hidden, unminimised application is
    // skipped.
    return !facts.mainWndVisible && !facts.shownWindowVisible && !facts.mainWndMinimised;
}

bool needsWindowRefind(const TItemData& item, WindowHandle shownWindow, WindowHandle foreground) {
    // No refind happens when WindowFixed is set, or when ExeFile is empty because then no window
    // can be matched by image path.
    return !item.WindowFixed && foreground != shownWindow && foreground != item.MainWnd &&
           !item.ExeFile.empty();
}

WindowHandle ownerOrSelf(const WindowFacts& window) {
    return window.owner != 0 ? window.owner : window.handle;
}

bool belongsToApplication(const WindowFacts& window, std::uint32_t processId,
                          const std::wstring& exeFile) {
    // A process id of 0 never matches by id; the fallback compares image paths without regard to
    // case, and an empty exeFile never matches.
    if (processId != 0 && window.processId == processId)
        return true;
    return !exeFile.empty() && sameTextIgnoringCase(window.imagePath, exeFile);
}

std::vector<WindowHandle> refindCandidates(const std::vector<WindowFacts>& topLevel,
                                           const TItemData& item, WindowHandle alreadyTried) {
    std::vector<WindowHandle> found;
    for (const WindowFacts& window : topLevel) {
        // Leaving out the window already tried keeps the refind from returning to the one that
        // failed to come forward.
        if (!isUsableWindow(window) || window.handle == alreadyTried || !window.visible)
            continue;
        if (belongsToApplication(window, item.ProcessId, item.ExeFile))
            found.push_back(window.handle);
    }
    return found;
}

// --- Starting through the shell ----------------------------------------------

RowLaunch beginRowLaunch(const TItemData& item, bool folderView, bool extraInstance,
                         const std::wstring& folderViewPath) {
    RowLaunch row;
    row.folderView = folderView;
    row.extraInstance = extraInstance;
    // A folder-view start of an item that already knows its program must not overwrite that
    // program; takeResolvedTarget and takeAssociationAnswer check this flag.
    row.foreignApp = folderView && !item.ExeFile.empty();
    row.launchPath = folderView ? folderViewLaunchPath(folderViewPath) : item.ExeName;
    return row;
}

bool needsTargetResolution(const TItemData& item, const RowLaunch& row) {
    return item.ExeFile.empty() || row.folderView;
}

void takeResolvedTarget(TItemData& item, RowLaunch& row, const LaunchTarget& resolved) {
    row.resolved = resolved;
    // Only an .exe target is taken, so a shortcut to a document leaves ExeFile as it was while
    // row.resolved still keeps its args.
    if (!endsWithExe(resolved.target))
        return;
    // A file of a folder view opened with the item's own program must not
    // replace the program the item is known by.
    if (row.foreignApp)
        row.foreignExe = resolved.target;
    else
        item.ExeFile = resolved.target;
}

std::wstring associationSubject(const TItemData& item, const RowLaunch& row) {
    return row.folderView ? row.launchPath : item.ExeName;
}

std::wstring extensionOf(const std::wstring& path) {
    // The dot has to come after the last separator: "C:\x\f.txt" gives ".txt", while "C:\a.b\file"
    // and "name" give "".
    const std::size_t dot = path.find_last_of(L'.');
    if (dot == std::wstring::npos)
        return {};
    const std::size_t separator = path.find_last_of(L"\\/");
    if (separator != std::wstring::npos && separator > dot)
        return {};
    return path.substr(dot);
}

AssociationQuery associationQueryFor(const TItemData& item, const RowLaunch& row,
                                     bool vistaOrLater) {
    // An association is asked for when no program is known, or when a foreign folder-view start
    // found no .exe of its own.
    const bool needed = item.ExeFile.empty() || (row.foreignApp && row.foreignExe.empty());
    if (!needed)
        return AssociationQuery::None;
    if (!vistaOrLater)
        return AssociationQuery::ByPath;
    // Folders, addresses and bare names have no association to ask for; the
    // shell opens them itself.
    const std::wstring subject = associationSubject(item, row);
    // "C:\docs\a.txt" gives ByExtension. "notepad" and any subject without a backslash give None.
    if (extensionOf(subject).empty() || subject.find(L'\\') == std::wstring::npos)
        return AssociationQuery::None;
    return AssociationQuery::ByExtension;
}

void takeAssociationAnswer(TItemData& item, RowLaunch& row, const std::wstring& expandedAnswer) {
    // An answer that is not an .exe is dropped, and the row then starts without an associated
    // program.
    if (!endsWithExe(expandedAnswer))
        return;
    row.associatedExe = expandedAnswer;
    // A known program keeps its place, and the answer serves only this start; otherwise it becomes
    // the item's program.
    if (!item.ExeFile.empty())
        row.foreignExe = expandedAnswer;
    else
        item.ExeFile = expandedAnswer;
}

ShellStart planShellStart(const TItemData& item, const RowLaunch& row) {
    ShellStart start;
    // The file is chosen in this order: an associated program, then ExeName for a list launch,
    // then for a folder view the foreign or own program, and finally the quoted path.
    if (!row.associatedExe.empty())
        start.file = row.associatedExe;
    else if (!row.folderView)
        start.file = item.ExeName;
    else if (row.foreignApp)
        start.file = row.foreignExe.empty() ? quoted(row.launchPath) : row.foreignExe;
    else
        start.file = item.ExeFile.empty() ? quoted(row.launchPath) : item.ExeFile;

    // ExeFile may have been filled by resolution or association by now, so an empty value here
    // means neither found a program and no parameters are passed. With an associated program, the
    // document path is its one quoted parameter.
    if (item.ExeFile.empty())
        start.parameters.clear();
    else if (!row.associatedExe.empty())
        start.parameters = quoted(row.folderView ? row.launchPath : item.ExeName);
    else
        start.parameters = row.resolved.args;
    return start;
}

bool startSucceeded(std::intptr_t instanceValue) {
    // Only values above 32 count as a start; 32 itself is a failure.
    return instanceValue > 32;
}

bool retriesElevated(std::intptr_t instanceValue, bool vistaOrLater) {
    return !startSucceeded(instanceValue) && vistaOrLater;
}

// --- Identifying the window -------------------------------------------------------

bool identifiesWindow(const TItemData& item, const RowLaunch& row) {
    // Only a start of the item's own known program is followed. Extra instances, foreign
    // folder-view starts and associated starts are not waited for.
    return !row.extraInstance && !item.ExeFile.empty() && !row.foreignApp &&
           row.associatedExe.empty();
}

IdentifyState beginIdentification(const TItemData& item) {
    IdentifyState state;
    // Starting from the remembered values means a search that finds nothing leaves the item's
    // window and process as they were.
    state.mainWnd = item.MainWnd;
    state.processId = item.ProcessId;
    return state;
}

namespace {

IdentifyStep waitForIdle(IdentifyState& state, const IdentifyContext& context,
                         const IdentifyFacts& facts) {
    IdentifyStep step;
    if (!state.busyCursorShown && !context.scheduledLaunch && !context.showByMiddleClick) {
        // Unattended starts keep the pointer as it is: nobody asked and waits.
        step.showBusyCursor = true;
        // The flag keeps the busy cursor from being requested again on later polls.
        state.busyCursorShown = true;
    }
    step.letMessagesRun = true;
    // While the process is not idle, the phase stays WaitIdle and is polled again every 50 ms.
    if (!facts.inputIdle) {
        step.pollAfterMs = kIdlePollMs;
        return step;
    }
    state.phase = IdentifyPhase::Attempts;
    // The attempt clock starts now, so the first attempt comes one interval (100 ms) after idle is
    // reached.
    state.lastAttemptAt = facts.now;
    step.pollAfterMs = kAttemptIntervalMs;
    return step;
}

IdentifyStep attemptIdentification(IdentifyState& state, const IdentifyContext& context,
                                   const IdentifyFacts& facts) {
    IdentifyStep step;
    step.letMessagesRun = true;
    const std::uint32_t sinceAttempt = elapsedMs(facts.now, state.lastAttemptAt);
    if (sinceAttempt < kAttemptIntervalMs) {
        // An early poll waits only for the rest of the interval: after 30 ms it polls again in 70
        // ms.
        step.pollAfterMs = kAttemptIntervalMs - sinceAttempt;
        return step;
    }
    ++state.attempts;
    state.lastAttemptAt = facts.now;
    attemptCandidate(state, context, facts.topLevel);
    // After 11 attempts, about 1.1 s apart from idle, the phase moves to Settle even without a
    // window. releaseProcess is set whichever way Settle was reached.
    if (state.phase == IdentifyPhase::Attempts && state.attempts >= kIdentifyAttempts)
        state.phase = IdentifyPhase::Settle;
    step.releaseProcess = state.phase == IdentifyPhase::Settle;
    step.pollAfterMs = kAttemptIntervalMs;
    return step;
}

IdentifyStep letStartSettle(IdentifyState& state, const IdentifyContext& context,
                            const IdentifyFacts& facts) {
    // Applications often replace their first window while starting up;
    // watching the foreground only after they settled finds the lasting one.
    if (elapsedMs(facts.now, context.startedAt) > kSettleMs)
        return startWatchingForeground(state, facts.now);
    IdentifyStep step;
    step.letMessagesRun = true;
    step.pollAfterMs = kSettlePollMs;
    return step;
}

IdentifyStep watchForeground(IdentifyState& state, const IdentifyContext& context,
                             const IdentifyFacts& facts) {
    IdentifyStep step;
    const WindowHandle f = facts.foreground.handle;
    // A change means a new foreground window, or the known main window now in front. Without a
    // change the wait goes on for up to 10000 ms, with an empty step that neither yields nor
    // schedules a poll.
    const bool changed = f != context.foregroundBefore || f == state.mainWnd;
    if (!changed && elapsedMs(facts.now, state.watchStartedAt) <= kForegroundWatchMs)
        return step;
    adoptForeground(state, context, facts);
    // Whether or not adoptForeground took the window, the identification ends here and the cursor
    // is restored.
    state.phase = IdentifyPhase::Done;
    step.restoreCursor = true;
    return step;
}

} // namespace

IdentifyStep stepIdentification(IdentifyState& state, const IdentifyContext& context,
                                const IdentifyFacts& facts) {
    switch (state.phase) {
    case IdentifyPhase::WaitIdle:
        return waitForIdle(state, context, facts);
    case IdentifyPhase::Attempts:
        return attemptIdentification(state, context, facts);
    case IdentifyPhase::Settle:
        return letStartSettle(state, context, facts);
    case IdentifyPhase::WatchForeground:
        return watchForeground(state, context, facts);
    case IdentifyPhase::Done:
        break;
    }
    // Done yields an empty step, so the caller stops once the phase is Done.
    return {};
}

// --- Counting and tracking ----------------------------------------------------------

std::wstring withRunningMarker(const std::wstring& text) {
    // The marker is appended only once: a text that already carries it is returned unchanged.
    return hasRunningMarker(text) ? text : text + kRunningMarker;
}

std::wstring withoutExtension(const std::wstring& name) {
    // "Memo.txt" gives "Memo"; "C:\a.b\file" stays whole because extensionOf finds no extension.
    const std::wstring extension = extensionOf(name);
    return name.substr(0, name.size() - extension.size());
}

TrackingDecision finishRowLaunch(LauncherItems& launcher, int itemIndex, const RowLaunch& row,
                                 const RowOutcome& outcome, DateTime now) {
    TrackingDecision decision;
    decision.rowText = outcome.rowText;
    // A failed start or a foreign folder-view start is not counted, and its row text stays as the
    // outcome gave it.
    if (!outcome.launched || row.foreignApp)
        return decision;
    // itemIndex is not checked here; it must be a valid index into Items.
    TItemData& item = launcher.Items[static_cast<std::size_t>(itemIndex)];
    decision.counted = true;
    ++item.KidoCount;
    item.LastStartTime = now;
    const bool associated = !row.associatedExe.empty();
    // An associated start, or one with no known program, is not followed, so its process, window
    // and program are forgotten.
    if (associated || item.ExeFile.empty()) {
        item.ProcessId = 0;
        item.MainWnd = 0;
        item.ExeFile.clear();
    }

    const bool untracked = row.extraInstance || item.ProcessId == 0 || item.MainWnd == 0 ||
                           !row.foreignExe.empty() || outcome.folderStartBusy;
    if (untracked) {
        // The item file keeps its application; only this start is not followed.
        item.ExeFile.clear();
        return decision;
    }

    decision.tracked = true;
    // An item is followed once: started again (an extra instance with Insert
    // as the main key, a window replaced while its list was open) it keeps
    // its one entry.
    const auto tracked =
        std::find(launcher.RunningItems.begin(), launcher.RunningItems.end(), itemIndex);
    // RunningItems and RunningIs64 grow together. A repeated item only updates its flag, and only
    // if the parallel vector reaches that position.
    if (tracked == launcher.RunningItems.end()) {
        launcher.RunningItems.push_back(itemIndex);
        launcher.RunningIs64.push_back(outcome.mainWndIs64);
    } else if (const auto at = static_cast<std::size_t>(tracked - launcher.RunningItems.begin());
               at < launcher.RunningIs64.size()) {
        launcher.RunningIs64[at] = outcome.mainWndIs64;
    }
    // SavedName is grown to the size of Items so that itemIndex is a valid slot.
    if (launcher.SavedName.size() < launcher.Items.size())
        launcher.SavedName.resize(launcher.Items.size());
    if (row.folderView) {
        // A folder-view start saves the node text without its extension, and the strip icon comes
        // from the program only when one is known.
        launcher.SavedName[static_cast<std::size_t>(itemIndex)] = withoutExtension(outcome.rowText);
        decision.addStripIconFromExe = !item.ExeFile.empty();
    } else {
        launcher.SavedName[static_cast<std::size_t>(itemIndex)] = outcome.rowText;
        decision.addStripIconFromItem = true;
        decision.hideTaskbarButton = outcome.hideTaskBarBtn;
    }
    decision.rowText = withRunningMarker(outcome.rowText);
    // The window is minimised only when the program is known, its window is visible and the item
    // asks for MinimizeStart.
    decision.minimise = !item.ExeFile.empty() && outcome.mainWndVisible && item.MinimizeStart;
    return decision;
}

// --- Finishing the batch ------------------------------------------------------------

BatchFinish planBatchFinish(const BatchFacts& facts) {
    BatchFinish finish;
    // A failure anywhere stops the counts from being written even when some rows did start.
    const bool anyLaunched = facts.launched > 0 && !facts.failed;
    finish.writeCounts = anyLaunched;
    finish.resort = anyLaunched && !facts.folderStartBusy && facts.sortsByLaunchCount;
    finish.deselectAll = !facts.folderStartBusy;
    finish.hideAllLaunchers = facts.hideAfterRun && anyLaunched && !facts.folderStartBusy;
    finish.restoreLaunchers = !facts.folderStartBusy;
    finish.showLauncherWindows =
        finish.restoreLaunchers && (!anyLaunched || (!facts.hideAfterRun && !facts.hideAfterTime));
    return finish;
}

// --- Clicks on a row ----------------------------------------------------------------

RowClickDecision decideRowClick(const RowClickFacts& facts, const TItemData& item) {
    RowClickDecision decision;
    // An open item menu, a drag in progress or an unfinished startup leave the action at Ignore.
    if (facts.itemMenuOpen || facts.rowDragging || !facts.startupComplete)
        return decision;
    // Several selected rows or a held modifier are checked before the pointer distance.
    if (facts.modifierHeld || facts.selectedCount != 1) {
        decision.action = RowClickAction::ShowIconOnly;
        return decision;
    }
    // A release more than 5 px away from the press counts as a drag, not a click.
    if (std::abs(facts.clickY - facts.mouseDownY) > kDragThresholdPx)
        return decision;
    if (facts.ignoreNextClick) {
        decision.action = RowClickAction::ConsumeIgnoreFlag;
        return decision;
    }
    decision.returnHome = facts.displaced;
    const WindowFacts& front = facts.previousForeground;
    // When the item's application is already in front, a click sends it back instead of starting
    // it. A same-process window that is not MainWnd is adopted as the new MainWnd.
    if (facts.running && !facts.insertHeld && isUsableWindow(front)) {
        const bool isMainWnd = front.handle == item.MainWnd;
        const bool sameProcess = item.ProcessId != 0 && front.processId == item.ProcessId;
        if (isMainWnd || sameProcess) {
            decision.action = RowClickAction::MinimiseRunning;
            decision.adoptWindow = !isMainWnd;
            decision.minimiseWindow = ownerOrSelf(front);
            return decision;
        }
    }
    // Insert asks for another instance; a folder has none, so nothing opens.
    decision.action =
        facts.isFolderItem && facts.insertHeld ? RowClickAction::Ignore : RowClickAction::Launch;
    return decision;
}

// --- Keeping the tracked list true ------------------------------------------------------

RefreshDecision decideTrackedAppRefresh(const TItemData& item, const TrackedAppFacts& facts) {
    RefreshDecision decision;
    // An item without MainWnd has never been identified and gets NotYetIdentified.
    if (item.MainWnd == 0)
        return decision;
    bool hasWindow = facts.windowExists;
    if (!hasWindow) {
        // When the window is gone, the first ownerless visible window of the same process replaces
        // it; a process id of 0 never matches.
        for (const WindowFacts& window : facts.topLevel) {
            if (window.owner == 0 && window.visible && !window.isDesktop &&
                window.processId == item.ProcessId && item.ProcessId != 0) {
                decision.newWindow = window.handle;
                hasWindow = true;
                break;
            }
        }
    }
    // The item counts as running only with an active process and a window, old or new.
    decision.outcome =
        facts.stillActive && hasWindow ? RefreshOutcome::StillRunning : RefreshOutcome::Ended;
    return decision;
}

std::vector<int> vanishedTrackedEntries(const LauncherItems& launcher,
                                        const std::function<bool(WindowHandle)>& isWindow) {
    std::vector<int> vanished;
    for (int j = 0; j < launcher.RunCount(); ++j) {
        const int index = launcher.RunningItems[static_cast<std::size_t>(j)];
        // Entries whose index falls outside Items, and items without a window, are skipped.
        if (index < 0 || index >= launcher.ItemCount())
            continue;
        const WindowHandle window = launcher.Items[static_cast<std::size_t>(index)].MainWnd;
        if (window != 0 && !isWindow(window))
            vanished.push_back(j);
    }
    return vanished;
}

bool forgetEndedApp(LauncherItems& launcher, int position, bool exeNameIsFolder,
                    std::vector<std::wstring>& rowTexts) {
    // An invalid position changes nothing and only reports whether entries remain.
    if (position < 0 || position >= launcher.RunCount())
        return launcher.RunCount() > 0;
    const int itemIndex = launcher.RunningItems[static_cast<std::size_t>(position)];
    if (itemIndex >= 0 && itemIndex < launcher.ItemCount()) {
        TItemData& item = launcher.Items[static_cast<std::size_t>(itemIndex)];
        // Only a folder item loses its ExeFile; a program keeps the one it is known by.
        if (exeNameIsFolder)
            item.ExeFile.clear();
        item.MainWnd = 0;
        item.ProcessId = 0;
        item.WindowFixed = false;
    }
    launcher.RunningItems.erase(launcher.RunningItems.begin() + position);
    // RunningIs64 loses its entry only if it reaches that position.
    if (position < static_cast<int>(launcher.RunningIs64.size()))
        launcher.RunningIs64.erase(launcher.RunningIs64.begin() + position);
    // Only the first row that shows the item is unmarked, within the length of both juniNo and
    // rowTexts.
    for (std::size_t row = 0; row < launcher.JuniNo.size() && row < rowTexts.size(); ++row) {
        if (launcher.JuniNo[row] == itemIndex) {
            rowTexts[row] = withoutRunningMarker(rowTexts[row]);
            break;
        }
    }
    return launcher.RunCount() > 0;
}

WindowHandle foregroundCandidate(const WindowFacts& foreground) {
    return isUsableWindow(foreground) ? foreground.handle : 0;
}

} // namespace kelvo
