/*
 * Shows two lists on a settings page: shortcuts found in the all-users and the user's Startup
 * folders, and the startup entries the program keeps, in order, each with an interval. Taking over
 * a shortcut copies it into the folder for moved files, deletes the original and adds an entry.
 * Giving one back reverses that into the user's Startup folder. Every change to the entries starts
 * from CurrentEntries, which rebuilds them from ProgramState, and ends in Store, which writes them
 * back there and to the global settings file; a failed write is reported later through a posted
 * message. The set list is subclassed so that dragging a row reorders the entries, with an
 * inverted line marking the drop row.
 */
#include "win/dialogs/SetteiStartUpPage.h"

#include "portable/base/AppText.h"
#include "portable/model/ProgramState.h"
#include "portable/storage/DataFolder.h"
#include "portable/storage/FileIO.h"
#include "portable/storage/IniFile.h"
#include "portable/storage/TextCodec.h"
#include "win/launchers/LauncherHost.h"
#include "win/platform/FileOperations.h"
#include "win/platform/Handles.h"
#include "win/platform/ShellFolders.h"
#include "win/platform/ShellLink.h"

#include <commctrl.h>
#include <imm.h>
#include <shlobj.h>

#include <algorithm>
#include <set>

namespace kelvo {
namespace {

constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
// Extended selection lets several rows be taken over or given back at once, and LBS_NOTIFY makes
// the lists send the LBN_SELCHANGE notifications that RouteMessages routes.
constexpr DWORD kList = kChild | WS_TABSTOP | WS_BORDER | WS_VSCROLL | LBS_NOTIFY |
                        LBS_EXTENDEDSEL | LBS_NOINTEGRALHEIGHT | LBS_HASSTRINGS;
// Every button starts disabled, and the selection handlers enable them.
constexpr DWORD kButton = kChild | WS_TABSTOP | WS_DISABLED | BS_PUSHBUTTON;

constexpr const wchar_t* kScanFailed = L"スタートアッププログラム名の取得に失敗しました。";
constexpr const wchar_t* kTakeOverFailed = L"スタートアップの設定に失敗しました。";
constexpr const wchar_t* kBadInterval = L"起動間隔は半角整数で0秒以上を入力してください。";
constexpr const wchar_t* kRegistrationFailed =
    L"「ケルボランチャー」をスタートアップに登録できませんでした。";
// The trailing carriage return separates this text from the settings file path that the
// kSaveFailedMessage handler appends.
constexpr const wchar_t* kSaveFailed = L"スタートアッププログラムの設定を保存できませんでした。\r";
// Told after the command that tried to save has settled its lists.
constexpr UINT kSaveFailedMessage = WM_APP + 31;
constexpr const wchar_t* kReorderHint = L"プログラム名をドラッグすれば起動順位を変更できます。";

constexpr int kDragDistance = 5; // pixels the pointer moves before a press becomes a drag
// Height in pixels of the drop line that InvertMarker draws.
constexpr int kMarkerThickness = 3;

// Lays out the page in dialog units. The unset list is on the left, the take-over and give-back
// buttons sit between the lists, and the set list is on the right, with the interval field and its
// change button under it.
ui::DialogTemplate pageTemplate() {
    ui::DialogTemplate t({.style = WS_CHILD | DS_CONTROL | DS_3DLOOK,
                          .cx = kSetteiPageWidth,
                          .cy = kSetteiPageHeight});
    t.add({.className = L"STATIC",
           .text = L"未設定のスタートアッププログラム",
           .id = kUnsetAppsLabelId,
           .style = kChild | SS_LEFT | SS_NOPREFIX,
           .x = 8,
           .y = 8,
           .cx = 180,
           .cy = 9});
    t.add({.className = L"LISTBOX",
           .id = kListBoxUnSetAppsId,
           .style = kList,
           .x = 8,
           .y = 20,
           .cx = 180,
           .cy = 222});
    t.add({.className = L"BUTTON",
           .text = L"起動順設定",
           .id = kBtnSetStartRankId,
           .style = kButton,
           .x = 196,
           .y = 90,
           .cx = 74,
           .cy = 14});
    t.add({.className = L"BUTTON",
           .text = L"未設定に戻す",
           .id = kBtnUndoStartRankId,
           .style = kButton,
           .x = 196,
           .y = 112,
           .cx = 74,
           .cy = 14});
    t.add({.className = L"STATIC",
           .text = L"設定されたスタートアッププログラム",
           .id = kSetAppsLabelId,
           .style = kChild | SS_LEFT | SS_NOPREFIX,
           .x = 278,
           .y = 8,
           .cx = 184,
           .cy = 9});
    t.add({.className = L"LISTBOX",
           .id = kListBoxSetAppsId,
           .style = kList,
           .x = 278,
           .y = 20,
           .cx = 184,
           .cy = 200});
    t.add({.className = L"STATIC",
           .text = L"起動間隔:",
           .id = kIntervalLabelId,
           .style = kChild | SS_LEFT | SS_NOPREFIX,
           .x = 278,
           .y = 229,
           .cx = 36,
           .cy = 9});
    // ES_NUMBER filters typed characters, and BtnIntervalClick still checks the text with
    // parseInterval before using it.
    t.add({.className = L"EDIT",
           .id = kLabeledEditIntervalId,
           .style = kChild | WS_TABSTOP | WS_BORDER | WS_DISABLED | ES_NUMBER | ES_RIGHT |
                    ES_AUTOHSCROLL,
           .x = 316,
           .y = 227,
           .cx = 36,
           .cy = 12});
    t.add({.className = L"STATIC",
           .text = L"秒",
           .id = kIntervalUnitId,
           .style = kChild | SS_LEFT | SS_NOPREFIX,
           .x = 355,
           .y = 229,
           .cx = 12,
           .cy = 9});
    t.add({.className = L"BUTTON",
           .text = L"変更",
           .id = kBtnIntervalId,
           .style = kButton,
           .x = 372,
           .y = 226,
           .cx = 40,
           .cy = 14});
    return t;
}

// Collects shortcut paths from both Startup folders. failed stays set once any folder could not be
// read, while the paths found in the other folders are kept.
struct StartupScan {
    std::vector<std::wstring> paths;
    bool failed = false;
};

// Every shortcut offered in `folder` and its subfolders, hidden and system
// entries included. A folder that is not there is no failure: a user may
// never have had one.
void scanStartupFolder(const std::wstring& folder, const std::wstring& programPath,
                       StartupScan& scan) {
    WIN32_FIND_DATAW data{};
    win::UniqueFindHandle find(FindFirstFileW((folder + L"\\*").c_str(), &data));
    if (!find) {
        const DWORD error = GetLastError();
        if (error != ERROR_FILE_NOT_FOUND && error != ERROR_PATH_NOT_FOUND)
            scan.failed = true;
        return;
    }
    do {
        const std::wstring name = data.cFileName;
        if (name == L"." || name == L"..")
            continue;
        const std::wstring path = folder + L"\\" + name;
        // Subfolders are walked recursively, so a shortcut nested at any depth is offered as well.
        if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
            scanStartupFolder(path, programPath, scan);
            continue;
        }
        // A file that does not resolve as a shortcut is still judged by offeredForTakeOver, with
        // an empty target.
        const auto link = win::resolveShortcut(path);
        if (offeredForTakeOver(name, link ? link->target : std::wstring(), programPath))
            scan.paths.push_back(path);
    } while (FindNextFileW(find.get(), &data));
}

// Returns the selected row indices, or an empty vector when no row is selected. The vector is cut
// to the count LB_GETSELITEMS reports, so an LB_ERR (-1) result also gives an empty vector.
std::vector<int> selectedRows(HWND list) {
    const auto count = static_cast<int>(SendMessageW(list, LB_GETSELCOUNT, 0, 0));
    if (count <= 0)
        return {};
    std::vector<int> rows(static_cast<std::size_t>(count));
    const auto got = static_cast<int>(SendMessageW(list, LB_GETSELITEMS, static_cast<WPARAM>(count),
                                                   reinterpret_cast<LPARAM>(rows.data())));
    rows.resize(static_cast<std::size_t>(std::max(got, 0)));
    return rows;
}

void addRow(HWND list, const std::wstring& text) {
    SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

std::wstring windowText(HWND window) {
    // The buffer holds the length plus one slot for the terminator, and the resize trims it to the
    // characters copied. For example, a 3-character text gets a 4-slot buffer and ends with size
    // 3.
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(
        GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

// The interval field's number; -1 for empty text or anything not a number.
int parseInterval(const std::wstring& text) {
    // Nine digits at most keeps std::stoi from overflowing: 999999999 is below INT_MAX,
    // 2147483647. Only ASCII digits pass the check, so full-width digits give -1.
    if (text.empty() || text.size() > 9 ||
        !std::all_of(text.begin(), text.end(), [](wchar_t c) { return c >= L'0' && c <= L'9'; }))
        return -1;
    return std::stoi(text);
}

std::wstring quoted(const std::wstring& name) {
    return L"\"" + name + L"\"";
}

} // namespace

SetteiStartUpPage::SetteiStartUpPage(const SetteiPageParts& parts)
    : Dialog({.built = &template_}), parts_(parts), template_(pageTemplate()) {
    RouteMessages();
}

void SetteiStartUpPage::RouteMessages() {
    // Shows the save-failure text followed by the full path of the global settings file.
    routes().onMessage(kSaveFailedMessage, [this](WPARAM, LPARAM) -> LRESULT {
        ShowMessage(kSaveFailed + parts_.state.System.DataDir + kGlobalSettingsFile);
        return 0;
    });
    routes().onCommand(kListBoxUnSetAppsId, LBN_SELCHANGE, [this] { ListBoxUnSetAppsClick(); });
    routes().onCommand(kListBoxSetAppsId, LBN_SELCHANGE, [this] { ListBoxSetAppsClick(); });
    routes().onCommand(kLabeledEditIntervalId, EN_CHANGE, [this] { LabeledEditIntervalChange(); });
    routes().onCommand(kBtnSetStartRankId, BN_CLICKED, [this] { BtnSetStartRankClick(); });
    routes().onCommand(kBtnUndoStartRankId, BN_CLICKED, [this] { BtnUndoStartRankClick(); });
    routes().onCommand(kBtnIntervalId, BN_CLICKED, [this] { BtnIntervalClick(); });
}

void SetteiStartUpPage::onInitDialog() {
    hints_.attach(hwnd());
    // The page pointer is passed as reference data, so setListSubclass can hand the list's mouse
    // messages to SetListMouse for drag reordering.
    SetWindowSubclass(setList(), &setListSubclass, 1, reinterpret_cast<DWORD_PTR>(this));
    // Half-width digits only: no input method on the interval field.
    ImmAssociateContext(item(kLabeledEditIntervalId), nullptr);
    // The nine-character limit matches what parseInterval accepts.
    SendMessageW(item(kLabeledEditIntervalId), EM_LIMITTEXT, 9, 0);
}

// Runs each time the page is shown, and does nothing before the window exists. A leftover drag is
// ended first, so its marker and state do not outlive the rebuild. Then both lists are refilled,
// one from the Startup folders and one from ProgramState.
void SetteiStartUpPage::Activate() {
    if (!hwnd())
        return;
    EndDrag();
    BuildUnsetList();
    FillSetList();
}

// --- Building the lists --------------------------------------------------------

void SetteiStartUpPage::BuildUnsetList() {
    // Every command is disabled here because no row stays selected after the rebuild.
    SendMessageW(unsetList(), LB_RESETCONTENT, 0, 0);
    unsetPaths_.clear();
    for (int id : {kBtnSetStartRankId, kBtnUndoStartRankId, kLabeledEditIntervalId, kBtnIntervalId})
        EnableWindow(item(id), FALSE);
    StartupScan scan;
    const std::wstring programPath = win::programFilePath();
    // The all-users folder is scanned first, so its shortcuts come first. unsetPaths_ matches the
    // list's rows index for index.
    for (int csidl : {CSIDL_COMMON_STARTUP, CSIDL_STARTUP}) {
        const std::wstring folder = win::specialFolderPath(csidl);
        // An unknown folder path counts as a scan failure, but the other folder is still scanned.
        if (folder.empty())
            scan.failed = true;
        else
            scanStartupFolder(folder, programPath, scan);
    }
    for (const std::wstring& path : scan.paths) {
        addRow(unsetList(), startupFileName(path));
        unsetPaths_.push_back(path);
    }
    // The message comes after the list is filled, so the shortcuts that were found are already
    // shown.
    if (scan.failed)
        ShowMessage(kScanFailed);
}

void SetteiStartUpPage::FillSetList() {
    const StartupEntries entries = CurrentEntries();
    SendMessageW(setList(), LB_RESETCONTENT, 0, 0);
    for (std::size_t i = 0; i < entries.size(); ++i)
        addRow(setList(), startupRowText(entries, i));
    UpdateSetListHint();
}

// The drag hint appears only with two or more rows, since a single row has nowhere to move.
void SetteiStartUpPage::UpdateSetListHint() {
    const auto rows = SendMessageW(setList(), LB_GETCOUNT, 0, 0);
    hints_.set(setList(), rows >= 2 ? kReorderHint : L"");
}

// --- Enabling --------------------------------------------------------------------

void SetteiStartUpPage::ListBoxUnSetAppsClick() {
    EnableWindow(item(kBtnSetStartRankId), !selectedRows(unsetList()).empty());
}

void SetteiStartUpPage::ListBoxSetAppsClick() {
    const std::vector<int> rows = selectedRows(setList());
    EnableWindow(item(kBtnUndoStartRankId), !rows.empty());
    const HWND field = item(kLabeledEditIntervalId);
    const StartupEntries entries = CurrentEntries();
    // The interval can be edited only when exactly one row is selected and it is not the first;
    // row 0's interval is always 0, as CurrentEntries forces.
    if (rows.size() == 1 && rows[0] > 0 && static_cast<std::size_t>(rows[0]) < entries.size()) {
        SetWindowTextW(
            field, std::to_wstring(entries[static_cast<std::size_t>(rows[0])].interval).c_str());
        EnableWindow(field, TRUE);
    } else {
        EnableWindow(field, FALSE);
    }
}

void SetteiStartUpPage::LabeledEditIntervalChange() {
    // Any edit enables the change button, and the value is checked only when the button is
    // pressed.
    EnableWindow(item(kBtnIntervalId), TRUE);
}

void SetteiStartUpPage::DisableSetListCommands() {
    for (int id : {kBtnUndoStartRankId, kLabeledEditIntervalId, kBtnIntervalId})
        EnableWindow(item(id), FALSE);
}

// --- The commands ------------------------------------------------------------------

StartupEntries SetteiStartUpPage::CurrentEntries() const {
    // Pairs paths with intervals by index. A path without a stored interval gets 0; for example,
    // three apps and two intervals give the third app 0.
    const ProgramState& state = parts_.state;
    StartupEntries entries;
    for (std::size_t i = 0; i < state.StartupApps.size(); ++i)
        entries.push_back({state.StartupApps[i],
                           i < state.StartupIntervals.size() ? state.StartupIntervals[i] : 0});
    // The first entry's interval is forced to 0 whatever was stored.
    if (!entries.empty())
        entries.front().interval = 0;
    return entries;
}

// ProgramState is updated before the file is written, so the in-memory entries keep the change
// even when the write fails. oldCount, the entry count before the change, goes to writeStartUpRank
// together with the new entries.
void SetteiStartUpPage::Store(const StartupEntries& entries, int oldCount) {
    ProgramState& state = parts_.state;
    state.StartupApps.clear();
    state.StartupIntervals.clear();
    for (const StartupEntry& entry : entries) {
        state.StartupApps.push_back(entry.path);
        state.StartupIntervals.push_back(entry.interval);
    }
    IniFile ini(state.System.DataDir + kGlobalSettingsFile);
    if (!writeStartUpRank(ini, entries, oldCount))
        PostMessageW(hwnd(), kSaveFailedMessage, 0, 0);
}

void SetteiStartUpPage::ShowMessage(const std::wstring& text) {
    // Launcher windows are taken out of topmost before the box is shown.
    parts_.host.MakeLaunchersNotTopmost();
    MessageBoxW(hwnd(), text.c_str(), kAppTitle, MB_OK);
}

// Each selected shortcut is copied into the folder for moved files and then
// deleted from its Startup folder, so that the system no longer starts it.
// Nothing there is overwritten: a name in use (the same name in the user's and
// the all-users folder) gets a number. When the original cannot be deleted
// (the all-users folder may need rights the user lacks) the copy goes again,
// or the program would start twice after logon.
void SetteiStartUpPage::BtnSetStartRankClick() {
    const std::vector<int> rows = selectedRows(unsetList());
    if (rows.empty())
        return;
    std::vector<std::wstring> chosen;
    // Rows are turned into paths before anything changes, because deleting rows later shifts their
    // indices.
    for (int row : rows)
        if (static_cast<std::size_t>(row) < unsetPaths_.size())
            chosen.push_back(unsetPaths_[static_cast<std::size_t>(row)]);
    const std::wstring moveToDir = parts_.state.Settings.moveToDir;
    // A missing destination folder is created here. If that fails, the failure shows up as a
    // failed copy below.
    if (!fileio::directoryExists(moveToDir))
        fileio::createDirectories(moveToDir);

    StartupEntries entries = CurrentEntries();
    const int oldCount = static_cast<int>(entries.size());
    std::set<std::wstring> takenOver;
    std::vector<std::wstring> unwritable;
    bool failed = false;
    for (const std::wstring& source : chosen) {
        // The predicate reports a name as taken when any file or folder of that name already
        // exists in the destination.
        const std::wstring name =
            freeShortcutName(startupFileName(source), [&](const std::wstring& n) {
                return GetFileAttributesW((moveToDir + L"\\" + n).c_str()) !=
                       INVALID_FILE_ATTRIBUTES;
            });
        const std::wstring target = moveToDir + L"\\" + name;
        // The settings file holds code page 932: a path it cannot hold would
        // come back as another, missing file.
        if (!survivesCp932(target)) {
            unwritable.push_back(startupFileName(source));
            continue;
        }
        // A failed copy leaves the original in place and only sets the shared failure message.
        if (!win::copyFileIfAbsent(source, target)) {
            failed = true;
            continue;
        }
        if (!DeleteFileW(source.c_str())) {
            DeleteFileW(target.c_str());
            failed = true;
            continue;
        }
        // The entry is added only after both the copy and the delete succeed. takenOver records
        // the source for the list cleanup below.
        takeOverStartupEntry(entries, target);
        takenOver.insert(source);
    }

    // The unset side loses the rows taken over; the others stay, deselected.
    for (std::size_t row = unsetPaths_.size(); row-- > 0;) {
        if (takenOver.count(unsetPaths_[row])) {
            SendMessageW(unsetList(), LB_DELETESTRING, row, 0);
            unsetPaths_.erase(unsetPaths_.begin() + static_cast<std::ptrdiff_t>(row));
        }
    }
    // FALSE with -1 clears the selection of every row.
    SendMessageW(unsetList(), LB_SETSEL, FALSE, -1);
    EnableWindow(item(kBtnSetStartRankId), FALSE);
    if (!takenOver.empty()) {
        // The file is written only when at least one shortcut was taken over.
        Store(entries, oldCount);
        FillSetList();
    }
    // The messages come last: the lists and the file are settled before
    // anything else can run.
    const bool registrationNeeded = !takenOver.empty() && parts_.programRegisteredAtStartup &&
                                    !parts_.programRegisteredAtStartup();
    const bool registered = !registrationNeeded ||
                            (parts_.registerProgramAtStartup && parts_.registerProgramAtStartup());
    for (const std::wstring& name : unwritable)
        ShowMessage(quoted(name) +
                    L"は設定ファイルに保存できない文字を含むため、設定できませんでした。");
    if (failed)
        ShowMessage(kTakeOverFailed);
    if (!registered)
        ShowMessage(kRegistrationFailed);
}

// Each selected entry's shortcut goes back into the user's Startup folder;
// one that cannot (a file of that name is there, the copy failed) keeps its
// entry, so that nothing the user had set up is lost.
void SetteiStartUpPage::BtnUndoStartRankClick() {
    const std::vector<int> rows = selectedRows(setList());
    if (rows.empty())
        return;
    StartupEntries entries = CurrentEntries();
    const int oldCount = static_cast<int>(entries.size());
    std::vector<std::wstring> chosen;
    for (int row : rows)
        if (static_cast<std::size_t>(row) < entries.size())
            chosen.push_back(entries[static_cast<std::size_t>(row)].path);
    // A shortcut always goes back to the user's Startup folder, even one that came from the
    // all-users folder.
    const std::wstring startupDir = win::specialFolderPath(CSIDL_STARTUP);

    std::vector<std::wstring> notReturned;
    for (const std::wstring& source : chosen) {
        const std::wstring name = startupFileName(source);
        const std::wstring target = startupDir + L"\\" + name;
        // An empty folder path fails every entry without trying a copy.
        if (startupDir.empty() || !win::copyFileIfAbsent(source, target)) {
            notReturned.push_back(name);
            continue;
        }
        // The moved copy is deleted only once the shortcut is back in place, and the result of the
        // delete is not checked.
        DeleteFileW(source.c_str());
        const auto at = std::find_if(entries.begin(), entries.end(),
                                     [&](const StartupEntry& e) { return e.path == source; });
        if (at != entries.end())
            giveBackStartupEntry(entries, static_cast<std::size_t>(at - entries.begin()));
        // The returned shortcut joins the unset list at once, with its new path, so it can be
        // taken over again without a rescan.
        addRow(unsetList(), name);
        unsetPaths_.push_back(target);
    }
    // The file is written only when the count changed, meaning at least one entry was given back.
    if (static_cast<int>(entries.size()) != oldCount)
        Store(entries, oldCount);
    // The list is refilled and its commands disabled in every case, since the old selection no
    // longer matches the rows.
    FillSetList();
    DisableSetListCommands();
    for (const std::wstring& name : notReturned)
        ShowMessage(quoted(name) + L"をスタートアップに戻せませんでした。");
}

void SetteiStartUpPage::BtnIntervalClick() {
    const HWND field = item(kLabeledEditIntervalId);
    const int seconds = parseInterval(windowText(field));
    if (seconds < 0) {
        ShowMessage(kBadInterval);
        SetFocus(field);
        return;
    }
    const std::vector<int> rows = selectedRows(setList());
    // With exactly one row selected, that row is used; otherwise the caret row is used.
    const int row = rows.size() == 1
                        ? rows[0]
                        : static_cast<int>(SendMessageW(setList(), LB_GETCARETINDEX, 0, 0));
    StartupEntries entries = CurrentEntries();
    // Row 0 and out-of-range rows are ignored without a message, which keeps the first entry's
    // interval at 0.
    if (row <= 0 || static_cast<std::size_t>(row) >= entries.size())
        return;
    setStartupInterval(entries, static_cast<std::size_t>(row), seconds);
    // The old count equals the new one, since only an interval changed.
    Store(entries, static_cast<int>(entries.size()));
    const std::wstring text = startupRowText(entries, static_cast<std::size_t>(row));
    // Only the changed row's text is replaced, by deleting and inserting at the same index,
    // instead of refilling the whole list.
    SendMessageW(setList(), LB_DELETESTRING, static_cast<WPARAM>(row), 0);
    SendMessageW(setList(), LB_INSERTSTRING, static_cast<WPARAM>(row),
                 reinterpret_cast<LPARAM>(text.c_str()));
    SendMessageW(setList(), LB_SETSEL, FALSE, -1);
    DisableSetListCommands();
}

// --- Reordering by drag --------------------------------------------------------------

LRESULT CALLBACK SetteiStartUpPage::setListSubclass(HWND list, UINT msg, WPARAM wParam,
                                                    LPARAM lParam, UINT_PTR, DWORD_PTR self) {
    // No exception may leave a window procedure. Any exception thrown while handling the drag
    // falls through to default processing.
    try {
        auto* page = reinterpret_cast<SetteiStartUpPage*>(self);
        if (page->SetListMouse(msg, wParam, lParam))
            return 0;
    } catch (...) {
        // The list goes on as a plain list.
    }
    return DefSubclassProc(list, msg, wParam, lParam);
}

// True when the message was the drag's and the list must not see it.
bool SetteiStartUpPage::SetListMouse(UINT msg, WPARAM wParam, LPARAM lParam) {
    // The coordinates are cast through short, so points left of or above the list stay negative
    // while the mouse is captured.
    const POINT at{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
    switch (msg) {
    case WM_LBUTTONDOWN:
        // A press with Shift, Ctrl or Alt held is left to the list's extended selection and never
        // starts a drag.
        pressed_ = (wParam & (MK_SHIFT | MK_CONTROL)) == 0 && GetKeyState(VK_MENU) >= 0;
        pressPoint_ = at;
        // The press still reaches the list, so it selects the row as usual.
        return false;
    case WM_MOUSEMOVE:
        if (dragging_) {
            ListBoxSetAppsDragOver(at);
            return true;
        }
        // A drag starts only when the button is still down and the pointer has moved kDragDistance
        // pixels on either axis, for example from (10,10) to (10,15).
        if (pressed_ && (wParam & MK_LBUTTON) &&
            (std::abs(at.x - pressPoint_.x) >= kDragDistance ||
             std::abs(at.y - pressPoint_.y) >= kDragDistance)) {
            const auto current = static_cast<int>(SendMessageW(setList(), LB_GETCARETINDEX, 0, 0));
            // With no caret row there is nothing to drag.
            if (current < 0)
                return false;
            dragging_ = true;
            dragRow_ = current;
            markerRow_ = -1;
            // Capture is taken only when the list does not already hold it.
            if (GetCapture() != setList())
                SetCapture(setList());
            ListBoxSetAppsDragOver(at);
            return true;
        }
        return false;
    case WM_LBUTTONUP:
        pressed_ = false;
        if (dragging_) {
            // The drag ends before the list ends its own capture, which
            // would otherwise count as a drag cut short.
            const int from = dragRow_;
            EndDrag();
            // The list still receives the button-up, so it can finish its own handling.
            DefSubclassProc(setList(), msg, wParam, lParam);
            if (GetCapture() == setList())
                ReleaseCapture();
            // The drop runs after capture is released, using the row saved before EndDrag reset
            // it.
            ListBoxSetAppsDragDrop(from, at);
            return true;
        }
        return false;
    case WM_CAPTURECHANGED:
        // Losing capture to any other window cancels the drag and erases its marker.
        if (dragging_ && reinterpret_cast<HWND>(lParam) != setList())
            EndDrag();
        return false;
    default:
        return false;
    }
}

int SetteiStartUpPage::RowAt(POINT at) const {
    RECT client{};
    GetClientRect(setList(), &client);
    // Points outside the client area give -1; otherwise LB_ITEMFROMPOINT would return the nearest
    // row.
    if (!PtInRect(&client, at))
        return -1;
    const auto result = SendMessageW(setList(), LB_ITEMFROMPOINT, 0, MAKELPARAM(at.x, at.y));
    if (HIWORD(result) != 0) // outside every row
        return -1;
    return static_cast<int>(LOWORD(result));
}

// A line across the list drawn by inverting the pixels, so that drawing it
// again at the same row takes it away.
void SetteiStartUpPage::InvertMarker(int row) {
    if (row < 0)
        return;
    RECT rowRect{};
    if (SendMessageW(setList(), LB_GETITEMRECT, static_cast<WPARAM>(row),
                     reinterpret_cast<LPARAM>(&rowRect)) == LB_ERR)
        return;
    // For a row after the caret row, the line sits on the row's bottom edge; for any other row, it
    // sits on the top edge.
    const auto current = static_cast<int>(SendMessageW(setList(), LB_GETCARETINDEX, 0, 0));
    const int y = row > current ? rowRect.bottom - kMarkerThickness : rowRect.top;
    RECT client{};
    GetClientRect(setList(), &client);
    const HDC dc = GetDC(setList());
    if (!dc)
        return;
    PatBlt(dc, 0, y, client.right, kMarkerThickness, DSTINVERT);
    ReleaseDC(setList(), dc);
}

void SetteiStartUpPage::ListBoxSetAppsDragOver(POINT at) {
    if (SendMessageW(setList(), LB_GETCARETINDEX, 0, 0) < 0)
        return;
    const int row = RowAt(at);
    // Nothing is redrawn while the pointer stays on the same row. Otherwise the old line is erased
    // by inverting it again and the new one is drawn; a row of -1 is skipped by InvertMarker.
    if (row == markerRow_)
        return;
    InvertMarker(markerRow_);
    InvertMarker(row);
    markerRow_ = row;
}

void SetteiStartUpPage::ListBoxSetAppsDragDrop(int from, POINT at) {
    const int to = RowAt(at);
    // Dropping on the same row, outside every row, or without a dragged row changes nothing.
    if (to == from || to < 0 || from < 0)
        return;
    StartupEntries entries = CurrentEntries();
    // A false result leaves the stored entries and the list untouched.
    if (!moveStartupEntry(entries, static_cast<std::size_t>(from), static_cast<std::size_t>(to)))
        return;
    Store(entries, static_cast<int>(entries.size()));
    FillSetList();
    DisableSetListCommands();
}

void SetteiStartUpPage::EndDrag() {
    // The marker is erased before the state is reset, because its row is forgotten afterwards.
    if (dragging_)
        InvertMarker(markerRow_);
    dragging_ = false;
    pressed_ = false;
    dragRow_ = markerRow_ = -1;
}

} // namespace kelvo
