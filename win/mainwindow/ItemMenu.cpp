// The item menu of a launcher's list: its table, opening it over the selected
// rows with the entries that apply to them, and the commands that only start
// something in the launcher (renaming, the comment, the marks, Explorer).
// Moving and removing items are in ItemMenuCommands.cpp.
#include "win/mainwindow/LauncherMainForm.h"

#include "portable/base/AppText.h"
#include "portable/base/ScopedFlag.h"
#include "portable/launching/ItemNaming.h"
#include "portable/launching/WindowAttach.h"
#include "portable/storage/IniFile.h"
#include "win/dialogs/LauncherSetScheduleForm.h"
#include "win/launchers/ButtonForm.h"
#include "win/mainwindow/MenuCommands.h"
#include "win/platform/ShellStart.h"
#include "win/services/PowerScheduleService.h"
#include "win/ui/MessageLoop.h"

#include <mmsystem.h>

namespace kelvo {
namespace {

// Command ids of the move entries run consecutively from kMenuToForm1, so launcher 1 gets
// kMenuToForm1 and launcher 5 gets kMenuToForm1 + 4. Building the menu and refreshing it both go
// through here, which keeps the two in step.
UINT moveCommand(int launcherNo) {
    return kMenuToForm1 + static_cast<UINT>(launcherNo - 1);
}

} // namespace

// Built once. Each entry's onClick runs only when invoke is given its id after tracking ends. The
// move captions start from default names and are replaced with the launchers' own names each time
// the menu opens.
void TLauncherMainForm::BuildItemMenu() {
    std::vector<ui::MenuEntry> moveTo;
    for (int n = 1; n <= kLauncherCount; ++n)
        moveTo.push_back({.id = moveCommand(n),
                          .caption = moveEntryCaption(L"ランチャー" + std::to_wstring(n), n),
                          .onClick = [this, n] { MenuToFormClick(n); }});
    PopupMenu2 = std::make_unique<ui::PopupMenu>(std::vector<ui::MenuEntry>{
        {.id = kMenuMove, .caption = L"登録移動(&M)", .submenu = std::move(moveTo)},
        {.id = kMenuDelete,
         .caption = L"登録削除(&D)",
         .onClick = [this] { MenuDeleteClick(false); }},
        {.id = kMenuDeleteWithFile,
         .caption = L"登録ファイル/フォルダを削除して登録削除(&F)",
         .onClick = [this] { MenuDeleteClick(true); }},
        {.id = kMenuNameChange,
         .caption = L"登録名変更(&N)",
         .onClick = [this] { MenuNameChangeClick(); }},
        {.id = kMenuComment,
         .caption = L"コメントの編集(&C)",
         .onClick = [this] { MenuCommentClick(); }},
        {.id = kMenuOneClick,
         .caption = L"一発起動(&I)",
         .onClick = [this] { MenuOneClickClick(); }},
        {.id = kMenuSetSchedule,
         .caption = L"起動/終了スケジュールの設定(&O)",
         .onClick = [this] { MenuSetScheduleClick(); }},
        {.id = kMenuRedumeApp,
         .caption = L"省電力モードからの復帰時に起動するアイテムにする(&R)",
         .onClick = [this] { MenuRedumeAppClick(); }},
        {.id = kMenuMinimizeStart,
         .caption = L"起動するときにウィンドウを最小化する(&X)",
         .onClick = [this] { MenuMinimizeStartClick(); }},
        {.id = kMenuAllFileStart,
         .caption = L"このフォルダ内のファイルをすべて起動する(&A)",
         .onClick = [this] { MenuAllFileStartClick(); }},
        {.id = kMenuShowByExplorer,
         .caption = L"エクスプローラで表示(&E)",
         .onClick = [this] { MenuShowByExplorerClick(); }},
        {.id = kMenuEnableActive,
         .caption = L"最前面に表示/最小化/終了を本ソフトからできるようにする(&B)",
         .onClick = [this] { MenuEnableActiveClick(); }},
    });
}

// Gives null whenever ContextLauncher is outside 1..kLauncherCount, for example 0 before any menu
// has opened, so every command checks the form before using it.
TButtonForm* TLauncherMainForm::ContextForm() const {
    return ContextLauncher >= 1 && ContextLauncher <= kLauncherCount ? Launcher(ContextLauncher)
                                                                     : nullptr;
}

// Copies one decision of decideItemMenu onto the entries. It has to run before each track, because
// the click handlers toggle from the checkmarks set here.
void TLauncherMainForm::ApplyItemMenuState(const ItemMenuState& menu) {
    ui::PopupMenu& m = *PopupMenu2;
    m.setEnabled(kMenuMove, menu.move);
    m.setEnabled(kMenuDelete, menu.remove);
    m.setEnabled(kMenuDeleteWithFile, menu.removeWithFile);
    m.setEnabled(kMenuNameChange, menu.rename);
    m.setEnabled(kMenuComment, menu.comment);
    m.setEnabled(kMenuOneClick, menu.oneClick);
    m.setChecked(kMenuOneClick, menu.oneClickChecked);
    m.setEnabled(kMenuSetSchedule, menu.schedule);
    m.setEnabled(kMenuRedumeApp, menu.resume);
    m.setChecked(kMenuRedumeApp, menu.resumeChecked);
    m.setEnabled(kMenuMinimizeStart, menu.minimizeStart);
    m.setChecked(kMenuMinimizeStart, menu.minimizeStartChecked);
    m.setEnabled(kMenuAllFileStart, menu.startAllFiles);
    m.setEnabled(kMenuShowByExplorer, menu.showInExplorer);
    m.setEnabled(kMenuEnableActive, menu.attachWindow);
    for (int n = 1; n <= kLauncherCount; ++n) {
        // A launcher without a form keeps its previous caption, but its move entry is still
        // enabled or disabled.
        if (const TButtonForm* form = Launcher(n))
            m.setCaption(moveCommand(n), moveEntryCaption(form->LauncherName(), n));
        // toLauncher is indexed by the launcher number itself, not n - 1, so it needs an entry at
        // kLauncherCount.
        m.setEnabled(moveCommand(n), menu.toLauncher[static_cast<std::size_t>(n)]);
    }
}

// Beside the list, on the side towards the middle of the monitor, at the
// pointer's height.
POINT TLauncherMainForm::ItemMenuPoint(const TButtonForm& form, POINT pointer) const {
    // The list rectangle is relative to the window, so it is offset by the window's left edge to
    // get screen x.
    RECT window{};
    GetWindowRect(form.hwnd(), &window);
    const RECT button = form.ButtonScreenRect();
    const RECT list = form.ListBounds();
    MONITORINFO monitor{};
    monitor.cbSize = sizeof(monitor);
    GetMonitorInfoW(MonitorFromWindow(form.hwnd(), MONITOR_DEFAULTTONEAREST), &monitor);
    const int buttonCentre = (button.left + button.right) / 2;
    const int monitorCentre = (monitor.rcMonitor.left + monitor.rcMonitor.right) / 2;
    // Example: a monitor spanning 0..1920 has its centre at 960. A button centred at 1500 puts the
    // menu's width, MenuTextWidth, just left of the list. A button centred at 300 starts the menu
    // at the list's right edge.
    const int x = buttonCentre > monitorCentre ? window.left + list.left - MenuTextWidth
                                               : window.left + list.right;
    return {x, pointer.y};
}

// Runs in order: gather the facts and decide the entries, mark the click to ignore, track the
// menu, then run the chosen command.
void TLauncherMainForm::OpenItemMenu(int launcherNo, bool running, POINT at) {
    TButtonForm* form = Launcher(launcherNo);
    // While an operation waits holding items (an application closing, a
    // drop's question), nothing may move or remove them.
    if (!form || state_.LaunchBusy || state_.ItemsHeld)
        return;
    ContextLauncher = launcherNo;
    UINT command = 0;
    {
        // The cycle's timer stays paused while the menu is tracked. The pause ends with the block,
        // so the chosen command runs with the timer going again.
        auto pause = Timer1.pause();
        ItemMenuFacts facts = form->ItemMenuFactsFor(running);
        if (PowerScheduleService* power = parts_.power) {
            // The resume item chosen in an earlier session, until the power
            // schedule has said otherwise.
            if (!resumeFileRead_ && power->RedumeAppName.empty())
                power->RedumeAppName = IniFile(state_.System.DataDir + L"Settei0.ini")
                                           .readString(L"RedumeApp", L"Name", L"");
            // Set whenever the service exists, so the file is read at most once per session. It is
            // not read at all if a name was already known.
            resumeFileRead_ = true;
            facts.resumeFile = power->RedumeAppName;
        }
        ApplyItemMenuState(decideItemMenu(facts));
        // Closing the menu with a click on a row must not launch that row.
        Model(launcherNo).IgnoreNextClick = true;
        // IgnoredClickPhase measures from this stamp to release the IgnoreNextClick flag set just
        // above.
        ItemMenuTime = timeGetTime();
        // MenuOpen is set only while track runs. ChooseCyclePace and the snapshot flags read it
        // during that time.
        ScopedFlag menuOpen(state_.MenuOpen);
        command = PopupMenu2->track(form->hwnd(), ItemMenuPoint(*form, at), TPM_RIGHTBUTTON);
    }
    // Runs after the block, with MenuOpen already cleared.
    PopupMenu2->invoke(command);
}

void TLauncherMainForm::MenuNameChangeClick() {
    TButtonForm* form = ContextForm();
    if (!form)
        return;
    const int row = form->CaretRow();
    const std::vector<std::wstring> rows = form->RowTexts();
    // A caret row outside the rows, such as a negative one, ends the command without doing
    // anything.
    if (row < 0 || row >= static_cast<int>(rows.size()))
        return;
    const std::wstring& name = rows[static_cast<std::size_t>(row)];
    // Only the special folder's own item keeps its name: an item that came
    // by such a name otherwise can be given its own back.
    const TItemData* item = form->CurrentItem();
    if (item && nameIsFixed(name, item->ExeName)) {
        MakeLaunchersNotTopmost();
        MessageBoxW(form->hwnd(), (L"\"" + name + L"\"は登録名を変更できません。").c_str(),
                    kAppTitle, MB_OK);
        return;
    }
    // The edit works on the caret row checked above, using its Name field.
    form->StartInlineEdit(L"Name");
}

void TLauncherMainForm::MenuCommentClick() {
    if (TButtonForm* form = ContextForm())
        form->StartInlineEdit(L"Comment");
}

void TLauncherMainForm::MenuOneClickClick() {
    TButtonForm* form = ContextForm();
    if (!form)
        return;
    // Inverts the checkmark ApplyItemMenuState set when the menu opened, then applies the new
    // value to the selected items.
    const bool checked = !PopupMenu2->isChecked(kMenuOneClick);
    PopupMenu2->setChecked(kMenuOneClick, checked);
    form->SetSelectedOneClick(checked);
    ui::processPendingMessages();
}

void TLauncherMainForm::MenuSetScheduleClick() {
    const int launcherNo = ContextLauncher;
    TButtonForm* form = ContextForm();
    MakeLaunchersNotTopmost();
    // Cleared before the dialog opens, so the cycle does not count the menu as open while the
    // dialog is up.
    state_.MenuOpen = false;
    // The dialog takes the selected items by their keys before it waits.
    if (form && parts_.schedule)
        parts_.schedule->ShowSchedule(launcherNo, *form);
}

void TLauncherMainForm::MenuRedumeAppClick() {
    TButtonForm* form = ContextForm();
    const TItemData* item = form ? form->CurrentItem() : nullptr;
    if (!item)
        return;
    // Checking makes the current item the resume item; unchecking clears the name, launcher and
    // key together.
    const bool checked = !PopupMenu2->isChecked(kMenuRedumeApp);
    PopupMenu2->setChecked(kMenuRedumeApp, checked);
    const std::wstring file = checked ? item->ExeName : std::wstring{};
    if (PowerScheduleService* power = parts_.power) {
        power->UseRedumeApp = checked;
        power->RedumeLauncher = checked ? ContextLauncher : 0;
        power->RedumeAppName = file;
    }
    RedumeAppItem = checked ? item->Key : ItemKey{};
    // The same key that OpenItemMenu reads in a later session. An unchecked item writes an empty
    // name there.
    IniFile(state_.System.DataDir + L"Settei0.ini").writeString(L"RedumeApp", L"Name", file);
    form->CloseListAfterCommand();
}

void TLauncherMainForm::MenuMinimizeStartClick() {
    TButtonForm* form = ContextForm();
    if (!form)
        return;
    const bool checked = !PopupMenu2->isChecked(kMenuMinimizeStart);
    PopupMenu2->setChecked(kMenuMinimizeStart, checked);
    form->SetCurrentMinimizeStart(checked);
    form->CloseListAfterCommand();
}

void TLauncherMainForm::MenuAllFileStartClick() {
    if (TButtonForm* form = ContextForm())
        form->StartAllFolderFiles();
}

void TLauncherMainForm::MenuShowByExplorerClick() {
    TButtonForm* form = ContextForm();
    const TItemData* item = form ? form->CurrentItem() : nullptr;
    if (!item)
        return;
    win::ShellStartRequest request;
    request.file = item->ExeName;
    request.owner = hwnd();
    // An instance value of 32 or less counts as a failure to open Explorer.
    if (win::shellStart(request).instanceValue <= 32) {
        MakeLaunchersNotTopmost();
        MessageBoxW(form->hwnd(), L"エクスプローラの表示に失敗しました。", kAppTitle, MB_OK);
    }
}

void TLauncherMainForm::MenuEnableActiveClick() {
    const int launcherNo = ContextLauncher;
    TButtonForm* form = ContextForm();
    if (!form || form->SelectedCount() == 0)
        return;
    const int row = form->CaretRow();
    const std::vector<std::wstring> rows = form->RowTexts();
    // The key is taken now, before the message box lets other messages run.
    const ItemKey item = keyAtRow(Model(launcherNo).Items, row);
    // The rows check guards the text used for the message below.
    if (!item || row >= static_cast<int>(rows.size()))
        return;
    MakeLaunchersNotTopmost();
    form->ShowCurrentRowIcon();
    MessageBoxW(form->hwnd(), attachInstructions(rows[static_cast<std::size_t>(row)]).c_str(),
                kAppTitle, MB_OK);
    // The user starts the application next, which may re-sort the list: the
    // item is followed by its key, not by the row it had.
    if (findItem(Model(launcherNo).Items, item) < 0)
        return;
    // Arms AttachWindowPhase, which watches for Ctrl while this launcher and item are remembered.
    EnableActiveWaiting = true;
    EnableActiveLauncher = launcherNo;
    EnableActiveItem = item;
    // attachWaitExpired measures the wait from this stamp. The phase also resets the stamp when
    // the user declines an attachment.
    EnableActiveStart = timeGetTime();
}

} // namespace kelvo
