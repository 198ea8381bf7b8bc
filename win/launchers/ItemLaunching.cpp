// Launching the selected rows of a launcher. The decisions are made by the
// launch planning; this file gathers the facts from the system and carries
// the answers out.
#include "win/launchers/ButtonForm.h"

#include "portable/base/ScopedFlag.h"
#include "portable/storage/FileIO.h"
#include "portable/storage/ItemFile.h"
#include "win/launchers/WindowFacts.h"
#include "win/platform/Environment.h"
#include "win/platform/LocalClock.h"
#include "win/platform/Processes.h"
#include "win/platform/ShellLink.h"
#include "win/platform/ShellStart.h"
#include "win/platform/TaskbarButtons.h"
#include "win/platform/TopLevelWindows.h"
#include "win/ui/MessageLoop.h"

#include <mmsystem.h>

namespace kelvo {
namespace {

// GetAsyncKeyState sets the high bit, which makes the SHORT negative, while the key is down at the
// moment of the call. That is the key's state now, not its state when the message being handled
// was queued.
bool keyHeld(int virtualKey) {
    return GetAsyncKeyState(virtualKey) < 0;
}

// Returns true when any of Shift, Ctrl, Alt or one of the four arrow keys is down; ListClick
// passes this to decideRowClick as modifierHeld.
bool modifierOrArrowHeld() {
    for (int key : {VK_SHIFT, VK_CONTROL, VK_MENU, VK_LEFT, VK_RIGHT, VK_UP, VK_DOWN})
        if (keyHeld(key))
            return true;
    return false;
}

// Takes the launcher out of the topmost band and leaves its position, size and activation
// unchanged; LaunchRow does this only for launches that are not scheduled.
void makeNotTopmost(HWND window) {
    SetWindowPos(window, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

// Gathers the file facts that resolveLaunchTarget needs: whether the path exists and, for an
// existing shortcut that resolves, its target, arguments and working directory. A missing path, or
// a shortcut that fails to resolve, arrives with shortcut.loaded still false. Environment
// expansion is handed over as a callback, so the planner never calls the system itself.
LaunchTarget resolveLaunchPath(const std::wstring& path) {
    const bool exists = fileio::fileExists(path);
    ShortcutFacts shortcut;
    if (exists && launchFileKind(path) == LaunchFileKind::Shortcut) {
        if (std::optional<win::ShortcutInfo> link = win::resolveShortcut(path)) {
            shortcut.loaded = true;
            shortcut.target = link->target;
            shortcut.args = link->arguments;
            shortcut.workDir = link->workingDirectory;
        }
    }
    return resolveLaunchTarget(path, exists, shortcut, &win::expandEnvironment);
}

// Asks for the program that opens the launch path. A refused query leaves the
// item to the shell, which opens documents and shortcuts of any kind itself;
// ending the whole batch there would leave a shortcut to a folder or a
// document impossible to start.
void findAssociatedProgram(TItemData& item, RowLaunch& row, bool vistaOrLater) {
    std::wstring answer;
    // associationQueryFor chooses how to ask. None leaves the item untouched. ByExtension asks by
    // the subject's extension and returns quietly when the query reports a failure. ByPath asks
    // for the executable of the whole path.
    switch (associationQueryFor(item, row, vistaOrLater)) {
    case AssociationQuery::None:
        return;
    case AssociationQuery::ByExtension: {
        bool failed = false;
        answer = win::associatedExecutable(extensionOf(associationSubject(item, row)), failed);
        if (failed)
            return;
        break;
    }
    case AssociationQuery::ByPath:
        answer = win::findExecutable(associationSubject(item, row));
        break;
    }
    // The answer is expanded before takeAssociationAnswer sees it, and the answer from
    // findExecutable may be empty.
    takeAssociationAnswer(item, row, win::expandEnvironment(answer));
}

// Tries the "open" verb first. When retriesElevated judges the returned instance value a case for
// elevation on this system, the same request is sent once more with "runas", and only that second
// result is returned.
win::ShellStartResult startThroughShell(const ShellStart& plan, HWND owner, bool vistaOrLater) {
    win::ShellStartRequest request{L"open", plan.file, plan.parameters, owner};
    win::ShellStartResult result = win::shellStart(request);
    if (retriesElevated(result.instanceValue, vistaOrLater)) {
        request.verb = L"runas";
        result = win::shellStart(request);
    }
    return result;
}

} // namespace

// --- The list's clicks ----------------------------------------------------------

void TButtonForm::ListClick(int mouseDownY, int clickY) {
    ApplyLayering();
    // The click acts on the caret row, not on the selection. On an empty list the caret is outside
    // the item range, so the guard below returns.
    const int row = ListBox1.caret();
    LauncherItems& items = Items();
    if (row < 0 || row >= items.ItemCount())
        return;
    // JuniNo maps a displayed row to an index into Items; once the list is sorted the two differ.
    const int index = items.JuniNo[static_cast<std::size_t>(row)];
    TItemData& item = items.Items[static_cast<std::size_t>(index)];
    LauncherModel& model = Model();

    // Every fact is read from the system here, so decideRowClick can decide with no system calls
    // of its own.
    RowClickFacts facts;
    facts.itemMenuOpen = state_.MenuOpen;
    facts.startupComplete = host_.StartupComplete();
    facts.modifierHeld = modifierOrArrowHeld();
    facts.selectedCount = ListBox1.selectedCount();
    facts.mouseDownY = mouseDownY;
    facts.clickY = clickY;
    facts.ignoreNextClick = model.IgnoreNextClick;
    facts.insertHeld = keyHeld(VK_INSERT);
    facts.isFolderItem = fileio::directoryExists(item.ExeName);
    facts.displaced = model.AwayFromHome();
    facts.running = model.isRunning(index);
    // This is the window that was in the foreground before the list took over, as stored in
    // state_.PreviousForeground.
    facts.previousForeground = describeWindow(toHwnd(state_.PreviousForeground));

    const RowClickDecision decision = decideRowClick(facts, item);
    switch (decision.action) {
    case RowClickAction::Ignore:
        return;
    case RowClickAction::ShowIconOnly:
        ShowRowIcon(row);
        return;
    case RowClickAction::ConsumeIgnoreFlag:
        model.IgnoreNextClick = false;
        return;
    // When adoptWindow is set, the earlier foreground window first becomes the item's MainWnd. The
    // stored foreground window is then cleared so that a later click cannot minimise it again.
    case RowClickAction::MinimiseRunning:
        if (decision.adoptWindow)
            item.MainWnd = facts.previousForeground.handle;
        SendMessageW(toHwnd(decision.minimiseWindow), WM_SYSCOMMAND, SC_MINIMIZE, 0);
        state_.PreviousForeground = 0;
        HideList();
        break;
    case RowClickAction::Launch:
        ListBox1.selectOnly(row);
        LaunchSelection();
        break;
    }
    // Ignore, ShowIconOnly and ConsumeIgnoreFlag have already returned, so only a minimise or a
    // launch can send the launcher home. AwayFromHome is read again after the action.
    if (decision.returnHome && Model().AwayFromHome())
        ReturnHome();
}

void TButtonForm::ListReturn() {
    const std::vector<int> rows = ListBox1.selectedRows();
    if (rows.empty())
        return;
    const int mainKey = state_.Settings.mainKeyCode;
    if (mainKey != VK_CONTROL && keyHeld(mainKey))
        return; // the main key's own gesture is running
    // Ctrl+Return opens the item menu 10 pixels in from the first selected row's left edge, level
    // with its bottom, in screen coordinates. The menu is offered as running when any selected
    // row's item is running.
    if (keyHeld(VK_CONTROL)) {
        const RECT rowRect = ListBox1.rowRect(rows.front());
        POINT at{rowRect.left + 10, rowRect.bottom};
        ClientToScreen(ListBox1.hwnd(), &at);
        ListBox1.setCaret(rows.front());
        bool running = false;
        for (int row : rows)
            running = running || Model().isRunning(Items().JuniNo[static_cast<std::size_t>(row)]);
        host_.OpenItemMenu(LauncherNo, running, at);
        return;
    }
    LaunchSelection();
    if (Model().AwayFromHome())
        ReturnHome();
}

void TButtonForm::LaunchItems(const std::vector<ItemKey>& keys) {
    // The earlier selection is always cleared. Keys with no row are skipped, and if no key
    // matches, nothing is launched.
    ListBox1.deselectAll();
    bool any = false;
    for (ItemKey key : keys) {
        if (const int row = findRow(Items(), key); row >= 0) {
            ListBox1.select(row);
            any = true;
        }
    }
    if (any)
        LaunchSelection();
}

void TButtonForm::LaunchOneClickGroup() {
    const LauncherItems& items = Items();
    ListBox1.deselectAll();
    bool any = false;
    // Selects, in display order, every row whose item has OneClick. The list is shown only when at
    // least one row matched.
    for (int row = 0; row < items.ItemCount(); ++row) {
        if (items.Items[static_cast<std::size_t>(items.JuniNo[static_cast<std::size_t>(row)])]
                .OneClick) {
            ListBox1.select(row);
            any = true;
        }
    }
    if (!any)
        return;
    ListBox1.show();
    LaunchSelection();
}

// --- The batch ------------------------------------------------------------------

void TButtonForm::LaunchSelection() {
    const std::vector<int> rows = ListBox1.selectedRows();
    // A new batch is refused while one is running, unless FolderStartBusy is set, which lets a
    // batch start inside a running one.
    if (rows.empty() || (state_.LaunchBusy && !state_.FolderStartBusy))
        return;
    // The returned value is kept until the method leaves.
    auto pause = host_.PauseCycle();
    // The unrolling ends at once: the list gets its full height.
    state_.StopListGrowth(LauncherNo);
    host_.HideLaunchersForLaunch();
    ListBox1.hide();

    BatchFacts batch;
    batch.folderStartBusy = state_.FolderStartBusy;
    // sortMode is indexed from zero and launcher numbers from one, so launcher 1 reads entry 0.
    batch.sortsByLaunchCount = state_.Settings.sortMode[LauncherNo - 1] == kSortByLaunchCount;
    batch.hideAfterRun = state_.Settings.afterRunHide;
    batch.hideAfterTime = state_.Settings.afterShowHide;
    BatchFinish finish;
    try {
        // Both flags are scoped to the try block. The normal FinishBatch runs with them still set,
        // while the one in the catch block runs after they have gone out of scope.
        ScopedFlag busy(state_.LaunchBusy);
        // Each row's launch waits for its window while messages run, holding
        // its item: a drop meanwhile would move the items under it.
        ScopedFlag held(state_.ItemsHeld);
        // The rows were read before the loop, and each one is looked up afresh in LaunchRow.
        // Pending messages are handled before each row.
        for (int row : rows) {
            ui::processPendingMessages();
            // Only rows that LaunchRow reports as started are counted; a row that activated an
            // application already running is not.
            if (LaunchRow(row, static_cast<int>(rows.size())))
                ++batch.launched;
        }
        finish = FinishBatch(batch);
    } catch (...) {
        // The windows come back whatever went wrong; the error itself is the
        // caller's to swallow.
        batch.failed = true;
        finish = FinishBatch(batch);
        if (finish.restoreLaunchers)
            host_.RestoreLaunchersAfterLaunch(LauncherNo, finish.showLauncherWindows);
        throw;
    }
    if (finish.restoreLaunchers)
        host_.RestoreLaunchersAfterLaunch(LauncherNo, finish.showLauncherWindows);
}

bool TButtonForm::LaunchRow(int row, int selectedCount) {
    LauncherItems& items = Items();
    if (row < 0 || row >= items.ItemCount())
        return false;
    const int index = items.JuniNo[static_cast<std::size_t>(row)];
    TItemData& item = items.Items[static_cast<std::size_t>(index)];
    const GlobalSettings& settings = state_.Settings;
    const SystemFacts& system = state_.System;

    // Holding Insert when Insert is not the main key asks for an extra instance; the same two
    // facts also go into the running-application check.
    const bool insertIsMainKey = settings.mainKeyCode == VK_INSERT;
    const bool insertHeld = keyHeld(VK_INSERT);
    RunningAppFacts running;
    running.processStillActive = win::processStillActive(item.ProcessId);
    running.mainWndIsWindow = item.MainWnd != 0 && IsWindow(toHwnd(item.MainWnd));
    running.insertHeld = insertHeld;
    running.insertIsMainKey = insertIsMainKey;
    // An application that is still running is brought forward rather than started again. The row
    // returns false, so it is not counted as launched.
    if (activatesRunningApp(item, running)) {
        ActivateRunningApp(item);
        return false;
    }

    RowLaunch launch =
        beginRowLaunch(item, false, isExtraInstance(insertHeld, insertIsMainKey), L"");
    ui::processPendingMessages();
    if (needsTargetResolution(item, launch))
        takeResolvedTarget(item, launch, resolveLaunchPath(launch.launchPath));
    // Times are timeGetTime milliseconds. ShownTime restarts only when hide-after-time is on and
    // hide-after-run is off.
    const TimeStamp now = timeGetTime();
    if (!state_.ScheduledLaunch) {
        makeNotTopmost(hwnd());
        state_.ListActivityTime = now;
        if (settings.afterShowHide && !settings.afterRunHide)
            state_.ShownTime = now;
    }
    findAssociatedProgram(item, launch, system.IsVistaOrLater);

    const ShellStart plan = planShellStart(item, launch);
    IdentifyContext context;
    // The foreground window and the time are taken before the start, so IdentifyWindow can tell
    // the new program's window from the one that was already there.
    context.foregroundBefore = toHandle(GetForegroundWindow());
    context.startedAt = timeGetTime();
    win::ShellStartResult started =
        startThroughShell(plan, host_.MainWindow(), system.IsVistaOrLater);
    const bool launched = startSucceeded(started.instanceValue);
    if (launched) {
        // An extra instance only has its window fixed; no window is identified for it.
        if (launch.extraInstance) {
            item.WindowFixed = true;
        } else if (identifiesWindow(item, launch)) {
            // The process id is taken from the process handle when the shell returned one, and is
            // 0 otherwise.
            context.startedProcessId = started.process ? GetProcessId(started.process.get()) : 0;
            context.exeFile = item.ExeFile;
            context.singleRow = selectedCount == 1;
            context.scheduledLaunch = state_.ScheduledLaunch;
            context.showByMiddleClick = state_.ShowByMiddleClick;
            // The executable file found for the window is written under the item index, not the
            // row.
            if (IdentifyWindow(item, context, started.process.get()))
                ItemFile(DataDir(), LauncherNo).writeExeFile(index, item.ExeFile);
        }
    }
    // The process handle and the resolved target are released here, before the tracking decision
    // is made.
    started.process.reset();
    launch.resolved = {};

    RowOutcome outcome;
    outcome.launched = launched;
    outcome.folderStartBusy = state_.FolderStartBusy;
    outcome.hideTaskBarBtn = settings.hideTaskBarBtn;
    outcome.mainWndVisible = item.MainWnd != 0 && IsWindowVisible(toHwnd(item.MainWnd));
    outcome.mainWndIs64 = win::isNative64BitProcess(win::windowProcessId(toHwnd(item.MainWnd)),
                                                    system.Is64BitWindows);
    outcome.rowText = ListBox1.rowText(row);
    // finishRowLaunch decides, from the outcome and the local time, whether the row is tracked and
    // what is done to its window.
    const TrackingDecision decision = finishRowLaunch(items, index, launch, outcome, localNow());
    if (decision.tracked) {
        SetRowText(row, decision.rowText);
        // The taskbar button hidden is that of the main window's owner, or of the main window
        // itself when it has no owner.
        const HWND shown = toHwnd(ownerOrSelf(describeWindow(toHwnd(item.MainWnd))));
        if (decision.hideTaskbarButton)
            win::hideTaskbarButton(shown);
        if (decision.minimise)
            SendMessageW(toHwnd(item.MainWnd), WM_SYSCOMMAND, SC_MINIMIZE, 0);
        if (decision.addStripIconFromItem || decision.addStripIconFromExe)
            KeepStripCurrent();
    }
    return launched;
}

// --- Finishing ------------------------------------------------------------------

BatchFinish TButtonForm::FinishBatch(const BatchFacts& facts) {
    // When resorting, Items, JuniNo and the row texts are sorted together, and then each row gets
    // its text again. The launch records are written whenever counts are, and the order is written
    // only after a resort.
    const BatchFinish finish = planBatchFinish(facts);
    LauncherItems& items = Items();
    if (finish.resort) {
        std::vector<std::wstring> texts = RowTexts();
        sortByLaunchCount(items.Items, items.JuniNo, texts);
        for (int row = 0; row < static_cast<int>(texts.size()); ++row)
            SetRowText(row, texts[static_cast<std::size_t>(row)]);
    }
    if (finish.writeCounts) {
        ItemFile file(DataDir(), LauncherNo);
        file.writeLaunchRecords(items.Items);
        if (finish.resort)
            file.writeOrder(items.JuniNo);
        SizeListWidth();
    }
    if (finish.deselectAll)
        ListBox1.deselectAll();
    if (finish.hideAllLaunchers) {
        // Pending messages run before every launcher is hidden, and ShownTime is cleared so the
        // hide timer does not fire later.
        ui::processPendingMessages();
        host_.HideAllLaunchers();
        state_.ShownTime = 0;
    }
    return finish;
}

} // namespace kelvo
