// The registration page. Its commands run with the dialog's OK and Cancel
// disabled; every message they show lets other work run, so nothing of a
// launcher (row, index, item) is kept across one: the launcher number and
// paths are, and the items are looked at again afterwards.
#include "win/dialogs/SetteiStartMenuPage.h"

#include "portable/base/ScopedFlag.h"
#include "portable/base/TextCompare.h"
#include "portable/launching/DropRegistration.h"
#include "portable/model/ProgramState.h"
#include "portable/storage/DataFolder.h"
#include "portable/storage/FileIO.h"
#include "portable/storage/IniFile.h"
#include "portable/storage/TextCodec.h"
#include "win/launchers/ButtonForm.h"
#include "win/launchers/LauncherHost.h"
#include "win/platform/FileOperations.h"
#include "win/platform/ShellFolders.h"
#include "win/platform/ShellStart.h"
#include "win/ui/FolderPicker.h"

#include <shlobj.h>
#include <shlwapi.h>

#include <array>
#include <functional>

namespace kelvo {
namespace {

// Caption of every message box the page shows, and of the automatic clearing's question.
constexpr const wchar_t* kAppTitle = L"ケルボランチャー";
constexpr const wchar_t* kChooseFolderTitle = L"フォルダを指定してください。";

// Control ids numbered from 2000 in template order, so each id is one above the one before it.
enum ControlId : int {
    IDC_START_MENU_GROUP = 2000,
    IDC_START_MENU_LABEL,
    ComboBoxStartMenuToButtonNo,
    ButtonStartMenuToroku,
    IDC_FOLDER_GROUP,
    BtnFoldaTorokuSanshyo,
    EditFoldaToroku,
    IDC_FOLDER_LABEL,
    ComboBoxFoldaTorokuToButtonNo,
    ButtonFoldaToroku,
    IDC_SPECIAL_GROUP,
    ListBoxSpecialFolda,
    IDC_SPECIAL_LABEL,
    IDC_SPECIAL_TARGET_LABEL,
    ComboBoxSpecialFoldaTorokuToButtonNo,
    BtnSpecialFoldaToroku,
    IDC_DESKTOP_GROUP,
    BtnDeskTopTorokuToFolda,
    EditDeskTopToroku,
    CheckBoxAllUser,
    IDC_DESKTOP_LABEL,
    ComboBoxDeskTopTorokuToButtonNo,
    BtnDeskTopToroku,
};

// Style sets the template entries share. The path edits are read-only because a path only comes
// from a folder picker or the settings.
constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
constexpr DWORD kButton = kChild | WS_TABSTOP | BS_PUSHBUTTON;
constexpr DWORD kCombo = kChild | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST;
constexpr DWORD kPathEdit = kChild | WS_TABSTOP | WS_BORDER | ES_READONLY | ES_AUTOHSCROLL;
constexpr DWORD kLabel = kChild | SS_LEFT | SS_NOPREFIX;
constexpr DWORD kGroup = kChild | BS_GROUPBOX;

// Two columns in dialog units: the Start menu, the folder and the desktop on
// the left, the special items on the right.
constexpr short kLeft = 6, kLeftWidth = 268, kRight = 280, kRightWidth = 184;
// Worked sizes: kLeftInner is 268 - 2*6 = 256 and kRightInner is 184 - 12 = 172 dialog units.
// These are the widths of full-width buttons inside a group box.
constexpr short kInset = 6;
constexpr short kLeftInner = kLeftWidth - 2 * kInset, kRightInner = kRightWidth - 2 * kInset;
constexpr short kLabelWidth = 66, kPickerWidth = 66;

// Puts a "button No" label and a combo side by side at (x, y). The label sits 2 units lower to
// line up with the combo's text, and the combo starts 2 units past the 66-unit label.
void addTarget(ui::DialogTemplate& t, int labelId, int comboId, short x, short y) {
    t.add({.className = L"STATIC",
           .text = L"登録先ボタンNo:",
           .id = labelId,
           .style = kLabel,
           .x = x,
           .y = static_cast<short>(y + 2),
           .cx = kLabelWidth,
           .cy = 9});
    // The cy of 80 is the height of the dropped-down list, not of the closed combo.
    t.add({.className = L"COMBOBOX",
           .id = comboId,
           .style = kCombo,
           .x = static_cast<short>(x + kLabelWidth + 2),
           .y = y,
           .cx = 30,
           .cy = 80});
}

// A group box is a BUTTON with BS_GROUPBOX. It only frames controls and is not routed.
void addGroup(ui::DialogTemplate& t, int id, const wchar_t* caption, short x, short y, short cx,
              short cy) {
    t.add({.className = L"BUTTON",
           .text = caption,
           .id = id,
           .style = kGroup,
           .x = x,
           .y = y,
           .cx = cx,
           .cy = cy});
}

// Builds the page in dialog units at the common page size. The left column stacks the Start menu
// (y 4–54), folder (58–126) and desktop (130–246) groups. The right column holds one 242-unit
// group for the special items.
ui::DialogTemplate pageTemplate() {
    ui::DialogTemplate t({.style = WS_CHILD | DS_CONTROL | DS_3DLOOK,
                          .cx = kSetteiPageWidth,
                          .cy = kSetteiPageHeight});
    // Every left-column control starts 6 units inside its group box.
    constexpr short x = kLeft + kInset;

    addGroup(t, IDC_START_MENU_GROUP, L"スタートメニュー", kLeft, 4, kLeftWidth, 50);
    addTarget(t, IDC_START_MENU_LABEL, ComboBoxStartMenuToButtonNo, x, 16);
    t.add({.className = L"BUTTON",
           .text = L"スタートメニューの項目をすべて登録/更新",
           .id = ButtonStartMenuToroku,
           .style = kButton,
           .x = x,
           .y = 34,
           .cx = kLeftInner,
           .cy = 14});

    addGroup(t, IDC_FOLDER_GROUP, L"フォルダ", kLeft, 58, kLeftWidth, 68);
    t.add({.className = L"BUTTON",
           .text = L"指定フォルダ",
           .id = BtnFoldaTorokuSanshyo,
           .style = kButton,
           .x = x,
           .y = 70,
           .cx = kPickerWidth,
           .cy = 14});
    // The edit fills the rest of the row after the picker button and a 4-unit gap: 256 - 66 - 4 =
    // 186 units wide.
    t.add({.className = L"EDIT",
           .id = EditFoldaToroku,
           .style = kPathEdit,
           .x = x + kPickerWidth + 4,
           .y = 71,
           .cx = kLeftInner - kPickerWidth - 4,
           .cy = 12});
    addTarget(t, IDC_FOLDER_LABEL, ComboBoxFoldaTorokuToButtonNo, x, 89);
    t.add({.className = L"BUTTON",
           .text = L"指定したフォルダ内のファイル/フォルダをすべて登録/更新",
           .id = ButtonFoldaToroku,
           .style = kButton,
           .x = x,
           .y = 106,
           .cx = kLeftInner,
           .cy = 14});

    addGroup(t, IDC_DESKTOP_GROUP, L"デスクトップ", kLeft, 130, kLeftWidth, 116);
    t.add({.className = L"BUTTON",
           .text = L"移動先フォルダ",
           .id = BtnDeskTopTorokuToFolda,
           .style = kButton,
           .x = x,
           .y = 142,
           .cx = kPickerWidth,
           .cy = 14});
    t.add({.className = L"EDIT",
           .id = EditDeskTopToroku,
           .style = kPathEdit,
           .x = x + kPickerWidth + 4,
           .y = 143,
           .cx = kLeftInner - kPickerWidth - 4,
           .cy = 12});
    // BS_MULTILINE and a 20-unit height let the long caption wrap onto two lines.
    t.add({.className = L"BUTTON",
           .text = L"すべてのユーザーのデスクトップ上のファイル/フォルダも移動して登録する",
           .id = CheckBoxAllUser,
           .style = kChild | WS_TABSTOP | BS_AUTOCHECKBOX | BS_MULTILINE,
           .x = x,
           .y = 160,
           .cx = kLeftInner,
           .cy = 20});
    addTarget(t, IDC_DESKTOP_LABEL, ComboBoxDeskTopTorokuToButtonNo, x, 186);
    // Same as the other full-width buttons, but 24 units high so its caption can wrap.
    t.add({.className = L"BUTTON",
           .text = L"デスクトップ上のすべてのファイル/フォルダを移動して登録(EXEファイルは除く)",
           .id = BtnDeskTopToroku,
           .style = kButton | BS_MULTILINE,
           .x = x,
           .y = 204,
           .cx = kLeftInner,
           .cy = 24});

    constexpr short rx = kRight + kInset;
    // Empty caption: the static label below names the group instead.
    addGroup(t, IDC_SPECIAL_GROUP, L"", kRight, 4, kRightWidth, 242);
    t.add({.className = L"STATIC",
           .text = L"既定のブラウザ/メーラーとWindowsの特殊フォルダ",
           .id = IDC_SPECIAL_LABEL,
           .style = kLabel,
           .x = rx,
           .y = 14,
           .cx = kRightInner,
           .cy = 18});
    // The list has no LBS_SORT, so row i stays the i-th caption added in onInitDialog, and row
    // numbers double as special-entry numbers. LBS_EXTENDEDSEL lets several rows be chosen at
    // once.
    t.add({.className = L"LISTBOX",
           .id = ListBoxSpecialFolda,
           .style = kChild | WS_TABSTOP | WS_BORDER | WS_VSCROLL | LBS_EXTENDEDSEL |
                    LBS_NOINTEGRALHEIGHT,
           .x = rx,
           .y = 34,
           .cx = kRightInner,
           .cy = 96});
    addTarget(t, IDC_SPECIAL_TARGET_LABEL, ComboBoxSpecialFoldaTorokuToButtonNo, rx, 132);
    t.add({.className = L"BUTTON",
           .text = L"選択したアイテムを登録",
           .id = BtnSpecialFoldaToroku,
           .style = kButton,
           .x = rx,
           .y = 150,
           .cx = kRightInner,
           .cy = 14});
    return t;
}

// --- What the system tells of files and special items ----------------------

std::vector<ListedEntry> listFolder(const std::wstring& folder) {
    // Lists every entry FindFirstFileW/FindNextFileW return for "folder\*", with the folder,
    // hidden and system flags taken from the attributes. A folder that cannot be opened yields an
    // empty list.
    std::vector<ListedEntry> entries;
    WIN32_FIND_DATAW data{};
    HANDLE find = FindFirstFileW((folder + L"\\*").c_str(), &data);
    if (find == INVALID_HANDLE_VALUE)
        return entries;
    do {
        entries.push_back({.name = data.cFileName,
                           .isFolder = (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0,
                           .hidden = (data.dwFileAttributes & FILE_ATTRIBUTE_HIDDEN) != 0,
                           .system = (data.dwFileAttributes & FILE_ATTRIBUTE_SYSTEM) != 0});
    } while (FindNextFileW(find, &data));
    // Only reached after a successful FindFirstFileW, so the handle is valid here.
    FindClose(find);
    return entries;
}

// Strips trailing '\' or '/' but never shortens below 4 characters, so a drive root keeps its
// separator. For example, "C:\Tools\\" becomes "C:\Tools", while "C:\" stays "C:\".
std::wstring withoutTrailingSeparator(std::wstring path) {
    while (path.size() > 3 && (path.back() == L'\\' || path.back() == L'/'))
        path.pop_back();
    return path;
}

// Text without '%' is returned untouched, and so is text the system fails to expand.
std::wstring expanded(const std::wstring& text) {
    if (text.find(L'%') == std::wstring::npos)
        return text;
    // The first call only measures. Its result counts the terminating null.
    const DWORD size = ExpandEnvironmentStringsW(text.c_str(), nullptr, 0);
    if (size == 0)
        return text;
    std::wstring out(size, L'\0');
    ExpandEnvironmentStringsW(text.c_str(), out.data(), size);
    // Drops that null. If "%X%" expands to "abcd", size is 5 and the string ends at 4 characters.
    out.resize(size - 1);
    return out;
}

// The path the item file keeps for `path`: itself, or its short form when
// only that survives code page 932; empty when neither does.
std::wstring storableForm(const std::wstring& path) {
    // Existence is tested against the file system and short forms come from the system. No
    // shortcut target is looked up here.
    return storablePath(path,
                        {.exists =
                             [](const std::wstring& p) {
                                 return GetFileAttributesW(p.c_str()) != INVALID_FILE_ATTRIBUTES;
                             },
                         .shortPath = [](const std::wstring& p) { return win::shortPathOf(p); },
                         .shortcutTarget = [](const std::wstring&) { return std::wstring{}; }});
}

// Before Vista the browser is the program that opens the program folder's Help\Help.html. From
// Vista on it is the executable registered for opening ".html".
std::wstring defaultBrowser(const ProgramState& state) {
    if (!state.System.IsVistaOrLater)
        return win::findExecutable(state.System.ExeDir + L"Help\\Help.html");
    wchar_t buffer[MAX_PATH * 4]{};
    DWORD size = static_cast<DWORD>(std::size(buffer));
    // ASSOCF_NOTRUNCATE makes a too-long answer fail instead of being cut, which gives an empty
    // path here.
    if (FAILED(AssocQueryStringW(ASSOCF_NOTRUNCATE, ASSOCSTR_EXECUTABLE, L".html", L"open", buffer,
                                 &size)))
        return {};
    return buffer;
}

std::wstring mailCommand() {
    // Reads the default value of the mailto open command. Only REG_SZ and REG_EXPAND_SZ values are
    // used; any other outcome yields an empty string.
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CLASSES_ROOT, L"mailto\\shell\\open\\command", 0, KEY_READ, &key) !=
        ERROR_SUCCESS)
        return {};
    wchar_t buffer[MAX_PATH * 4]{};
    // One character less than the buffer is offered. The zero-filled last character then still
    // ends the text when the registry stores it without a null.
    DWORD size = sizeof(buffer) - sizeof(wchar_t);
    DWORD type = 0;
    const LONG read =
        RegQueryValueExW(key, nullptr, nullptr, &type, reinterpret_cast<BYTE*>(buffer), &size);
    RegCloseKey(key);
    if (read != ERROR_SUCCESS || (type != REG_SZ && type != REG_EXPAND_SZ))
        return {};
    return buffer;
}

// The shell's parsing name of a special folder: a file-system path for real
// folders, "::{class id}" for virtual ones.
std::wstring parsingNameOf(int csidl) {
    // Resolves the CSIDL to an item id list, then asks the desktop folder for that item's parsing
    // name. Any failed step leaves the name empty.
    PIDLIST_ABSOLUTE pidl = nullptr;
    if (FAILED(SHGetFolderLocation(nullptr, csidl, nullptr, 0, &pidl)) || !pidl)
        return {};
    std::wstring name;
    IShellFolder* desktop = nullptr;
    if (SUCCEEDED(SHGetDesktopFolder(&desktop)) && desktop) {
        STRRET ret{};
        if (SUCCEEDED(desktop->GetDisplayNameOf(pidl, SHGDN_FORPARSING, &ret))) {
            wchar_t* text = nullptr;
            // StrRetToStrW allocates the copy, and CoTaskMemFree releases it. The pidl is freed
            // the same way once the name is taken.
            if (SUCCEEDED(StrRetToStrW(&ret, pidl, &text)) && text) {
                name = text;
                CoTaskMemFree(text);
            }
        }
        desktop->Release();
    }
    CoTaskMemFree(pidl);
    // Some shells end a folder's path with a separator; the item keeps the
    // path as every other folder item does, without one.
    return withoutTrailingSeparator(name);
}

// Special-entry number to CSIDL, indexed like the list-box rows. A -1 slot names no folder.
constexpr std::array<int, kSpecialEntryCount> kSpecialFolders = {-1,
                                                                 -1,
                                                                 CSIDL_DRIVES,
                                                                 CSIDL_CONTROLS,
                                                                 CSIDL_PERSONAL,
                                                                 CSIDL_MYPICTURES,
                                                                 CSIDL_MYMUSIC,
                                                                 CSIDL_BITBUCKET};

// The path of a special entry; empty when it has none that can be registered.
// The browser entry may write the Edge batch file.
std::wstring specialPath(int entry, const ProgramState& state) {
    // The browser path comes from the expanded default-browser path. When the chosen browser needs
    // the Edge batch file and writing it fails, the entry is dropped.
    if (entry == kSpecialBrowser) {
        const auto choice = browserChoiceFor(expanded(defaultBrowser(state)), state.System.IsWin10,
                                             state.System.DataDir);
        if (!choice)
            return {};
        if (choice->writeEdgeBatch && !fileio::writeFileAtomic(choice->path, kEdgeBatchLine))
            return {};
        return choice->path;
    }
    // The mailer's program is parsed from the mailto command and expanded only when one was found.
    if (entry == kSpecialMailer) {
        const std::wstring program = mailerProgramOf(mailCommand());
        return program.empty() ? program : expanded(program);
    }
    // Numbers outside the table give an empty path instead of an out-of-range read.
    if (entry < 0 || entry >= kSpecialEntryCount)
        return {};
    return parsingNameOf(kSpecialFolders[static_cast<std::size_t>(entry)]);
}

// The user's and the common desktop folders, leaving out any the system does not report.
std::vector<std::wstring> desktopFolders() {
    std::vector<std::wstring> folders;
    for (const int csidl : {CSIDL_DESKTOPDIRECTORY, CSIDL_COMMON_DESKTOPDIRECTORY}) {
        const std::wstring f = win::specialFolderPath(csidl);
        if (!f.empty())
            folders.push_back(f);
    }
    return folders;
}

bool pathExists(const std::wstring& path) {
    return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// Moves one desktop entry to `target`, where nothing is: a file is copied
// and then deleted, a folder's contents go into a new folder by the shell.
bool moveDesktopEntry(const Candidate& entry, const std::wstring& target) {
    // A folder's contents go to the target through the shell. A file is deleted from the desktop
    // only after its copy succeeded, so a failed copy leaves the file where it was.
    if (entry.isFolder)
        return win::moveFolderContents(entry.path, target);
    if (!win::copyFileIfAbsent(entry.path, target))
        return false;
    DeleteFileW(entry.path.c_str());
    return true;
}

// The busy state of the dialog for the length of a command.
class BusyDialog {
  public:
    // Sets the running flag and the dialog's busy state on construction, and clears both in the
    // destructor. Every return from a command therefore ends the busy state. It keeps references,
    // so setBusy and the flag must outlive it. An empty setBusy is skipped.
    BusyDialog(const std::function<void(bool)>& setBusy, bool& running)
        : setBusy_(setBusy), running_(running) {
        running_ = true;
        if (setBusy_)
            setBusy_(true);
    }
    ~BusyDialog() {
        running_ = false;
        if (setBusy_)
            setBusy_(false);
    }
    BusyDialog(const BusyDialog&) = delete;
    BusyDialog& operator=(const BusyDialog&) = delete;

  private:
    const std::function<void(bool)>& setBusy_;
    bool& running_;
};

} // namespace

// template_ is built in the initializer list and handed to Dialog by address.
SetteiStartMenuPage::SetteiStartMenuPage(const SetteiPageParts& parts)
    : Dialog({.built = &template_}), parts_(parts), template_(pageTemplate()) {}

void SetteiStartMenuPage::onInitDialog() {
    // Each target combo lists launchers 1 to kLauncherCount with no selection. The user must pick
    // a target before TargetOf accepts one.
    for (const int combo :
         {ComboBoxStartMenuToButtonNo, ComboBoxFoldaTorokuToButtonNo,
          ComboBoxSpecialFoldaTorokuToButtonNo, ComboBoxDeskTopTorokuToButtonNo}) {
        for (int n = 1; n <= kLauncherCount; ++n)
            SendDlgItemMessageW(hwnd(), combo, CB_ADDSTRING, 0,
                                reinterpret_cast<LPARAM>(std::to_wstring(n).c_str()));
        SendDlgItemMessageW(hwnd(), combo, CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
    }
    for (const wchar_t* caption : kSpecialEntryCaptions)
        SendDlgItemMessageW(hwnd(), ListBoxSpecialFolda, LB_ADDSTRING, 0,
                            reinterpret_cast<LPARAM>(caption));
    hints_.attach(hwnd());

    // Every command is routed through this guard. A message box inside a running command lets
    // clicks through, and the guard ignores them while running_ is set so that two commands never
    // overlap.
    const auto command = [this](int id, void (SetteiStartMenuPage::*handler)()) {
        routes().onCommand(id, BN_CLICKED, [this, handler] {
            if (!running_)
                (this->*handler)();
        });
    };
    command(ButtonStartMenuToroku, &SetteiStartMenuPage::ButtonStartMenuTorokuClick);
    command(ButtonFoldaToroku, &SetteiStartMenuPage::ButtonFoldaTorokuClick);
    command(BtnFoldaTorokuSanshyo, &SetteiStartMenuPage::BtnFoldaTorokuSanshyoClick);
    command(BtnSpecialFoldaToroku, &SetteiStartMenuPage::BtnSpecialFoldaTorokuClick);
    command(BtnDeskTopToroku, &SetteiStartMenuPage::BtnDeskTopTorokuClick);
    command(BtnDeskTopTorokuToFolda, &SetteiStartMenuPage::BtnDeskTopTorokuToFoldaClick);
}

// Forgets the picked folder and takes the saved desktop destination. Before the window exists only
// the members are set. Afterwards both path edits are refreshed and every special row is
// deselected; LB_SETSEL with index -1 applies to all rows.
void SetteiStartMenuPage::show(const SetteiValues& values) {
    chosenFolder_.clear();
    desktopDestination_ = values.deskTopTorokuToFolda;
    if (!hwnd())
        return;
    ShowPath(EditFoldaToroku, L"");
    ShowPath(EditDeskTopToroku, desktopDestination_);
    SendDlgItemMessageW(hwnd(), ListBoxSpecialFolda, LB_SETSEL, FALSE, -1);
}

// The automatic clearing from outside the dialog. A running command, a launcher number outside
// 1..kLauncherCount or an empty folder makes it do nothing.
void SetteiStartMenuPage::RunDesktopClearing(int toNo, const std::wstring& folder) {
    if (running_ || toNo < 1 || toNo > kLauncherCount || folder.empty())
        return;
    // Without the user the dialog is not made busy, but its commands wait.
    ScopedFlag running(running_);
    ClearDesktop(toNo, folder, true);
}

// Registers special entries on behalf of another caller, under the same busy state as the page's
// own button.
void SetteiStartMenuPage::RegisterSpecialFolders(int launcherNo, const std::vector<int>& entries) {
    if (running_ || launcherNo < 1 || launcherNo > kLauncherCount)
        return;
    BusyDialog busy(parts_.setBusy, running_);
    RegisterSpecialEntries(launcherNo, entries);
}

// --- The commands ------------------------------------------------------------

void SetteiStartMenuPage::ButtonStartMenuTorokuClick() {
    // Collects both Start menu roots, the common one first, into one collection and registers it
    // on the chosen launcher. A root the system does not report is skipped.
    const auto target = TargetOf(ComboBoxStartMenuToButtonNo);
    if (!target)
        return;
    BusyDialog busy(parts_.setBusy, running_);
    const bool vista = parts_.state.System.IsVistaOrLater;
    Collection found;
    for (const int csidl : {CSIDL_COMMON_STARTMENU, CSIDL_STARTMENU}) {
        const std::wstring root = withoutTrailingSeparator(win::specialFolderPath(csidl));
        if (!root.empty())
            collectFolder(root, FolderKind::StartMenuRoot, vista, listFolder, found);
    }
    RegisterCollection(*target, found);
}

void SetteiStartMenuPage::ButtonFoldaTorokuClick() {
    // No folder picked yet: the user is pointed to the picker button instead.
    if (chosenFolder_.empty()) {
        ShowMessage(L"「指定フォルダ」ボタンをクリックしてフォルダを指定してください。");
        SetFocus(item(BtnFoldaTorokuSanshyo));
        return;
    }
    const auto target = TargetOf(ComboBoxFoldaTorokuToButtonNo);
    if (!target)
        return;
    BusyDialog busy(parts_.setBusy, running_);
    Collection found;
    collectFolder(chosenFolder_, FolderKind::Plain, parts_.state.System.IsVistaOrLater, listFolder,
                  found);
    RegisterCollection(*target, found);
    // The picked folder is used for one run only. The next run needs a new pick.
    chosenFolder_.clear();
    ShowPath(EditFoldaToroku, L"");
}

void SetteiStartMenuPage::BtnFoldaTorokuSanshyoClick() {
    const auto folder = ui::chooseFolder(hwnd(), kChooseFolderTitle, chosenFolder_);
    if (!folder)
        return;
    // Stored without a trailing separator so that collected paths join in one form.
    chosenFolder_ = withoutTrailingSeparator(*folder);
    ShowPath(EditFoldaToroku, chosenFolder_);
}

void SetteiStartMenuPage::BtnSpecialFoldaTorokuClick() {
    std::vector<int> selected;
    // Collects the selected row numbers, which equal special-entry numbers. LB_GETSEL gives a
    // positive value for a selected row.
    const auto count = SendDlgItemMessageW(hwnd(), ListBoxSpecialFolda, LB_GETCOUNT, 0, 0);
    for (int i = 0; i < count; ++i)
        if (SendDlgItemMessageW(hwnd(), ListBoxSpecialFolda, LB_GETSEL, static_cast<WPARAM>(i), 0) >
            0)
            selected.push_back(i);
    if (selected.empty()) {
        ShowMessage(L"登録するアイテムを選択してください。");
        SetFocus(item(ListBoxSpecialFolda));
        return;
    }
    const auto target = TargetOf(ComboBoxSpecialFoldaTorokuToButtonNo);
    if (!target)
        return;
    BusyDialog busy(parts_.setBusy, running_);
    RegisterSpecialEntries(*target, selected);
}

void SetteiStartMenuPage::BtnDeskTopTorokuClick() {
    // The target is checked before the destination, so a missing target is reported first.
    const auto target = TargetOf(ComboBoxDeskTopTorokuToButtonNo);
    if (!target)
        return;
    if (desktopDestination_.empty()) {
        ShowMessage(L"「移動先フォルダ」ボタンをクリックして移動先フォルダを指定してください。");
        SetFocus(item(BtnDeskTopTorokuToFolda));
        return;
    }
    BusyDialog busy(parts_.setBusy, running_);
    ClearDesktop(*target, desktopDestination_, false);
}

void SetteiStartMenuPage::BtnDeskTopTorokuToFoldaClick() {
    const auto folder = ui::chooseFolder(hwnd(), kChooseFolderTitle, desktopDestination_);
    if (!folder)
        return;
    const std::wstring chosen = withoutTrailingSeparator(*folder);
    // A destination on the user's or common desktop is refused. Moving desktop entries into it
    // would move them onto themselves.
    if (destinationOnDesktop(chosen, desktopFolders())) {
        ShowMessage(L"デスクトップ以外のフォルダを指定してください。");
        return;
    }
    // Any other folder is taken, shown and saved at once.
    DesktopDestinationChosen(chosen);
}

// --- Registration ------------------------------------------------------------

std::optional<int> SetteiStartMenuPage::TargetOf(int comboId) {
    // CB_GETCURSEL gives -1 with no selection. Row 0 is launcher 1, so row 2 yields 3.
    const auto chosen = SendDlgItemMessageW(hwnd(), comboId, CB_GETCURSEL, 0, 0);
    if (chosen < 0 || chosen >= kLauncherCount) {
        ShowMessage(L"登録先ボタンNoを設定してください。");
        SetFocus(item(comboId));
        return std::nullopt;
    }
    return static_cast<int>(chosen) + 1;
}

// Registers a folder scan on launcher launcherNo. The launcher is shown, the entries are put in
// registration order, and the unstorable paths are set aside to report. Items no longer in the
// scanned folders are removed, new entries are appended, and then the refused paths and an
// already-registered notice are shown.
void SetteiStartMenuPage::RegisterCollection(int launcherNo, const Collection& found) {
    TButtonForm* form = parts_.launchers[static_cast<std::size_t>(launcherNo)];
    if (!form || found.candidates.empty())
        return;
    ShowTargetLauncher(launcherNo);
    std::vector<NamedPath> entries = registrationOrder(found.candidates);
    const std::vector<std::wstring> refused = keepStorable(entries, storableForm);
    {
        // Items that left the folders this run looked into go, as the item
        // menu's removal takes them, schedules and all.
        const LauncherItems& items = parts_.state.Launcher(launcherNo).Items;
        // Selection is cleared before rows are looked up and removed.
        form->DeselectAll();
        const std::vector<int> rows =
            form->RowsOfItems(staleItems(items.Items, entries, found.listedFolders));
        // Whoever holds the items now (a drop's question, a removal's) keeps
        // them; this run then only adds.
        if (!rows.empty() && !parts_.state.ItemsHeld) {
            // The main cycle is paused only while rows are removed and the removed items are
            // handed to the host.
            auto pause = parts_.host.PauseCycle();
            parts_.host.ItemsRemoved(launcherNo, form->RemoveRows(rows));
        }
    }
    const bool added = AppendEntries(launcherNo, entries);
    if (!refused.empty())
        ShowMessage(unregistrablePathsMessage(refused));
    if (!added)
        ShowMessage(L"対象フォルダ内のファイル/フォルダはすべて登録されています。");
}

// Appends under a paused cycle and reports whether anything was added. The registered list is
// shown only after the pause ends, and only when something was added.
bool SetteiStartMenuPage::AppendEntries(int launcherNo, std::vector<NamedPath> entries) {
    TButtonForm* form = parts_.launchers[static_cast<std::size_t>(launcherNo)];
    if (!form)
        return false;
    int added = 0;
    {
        auto pause = parts_.host.PauseCycle();
        added = form->AppendItems(entries);
    }
    if (added > 0)
        form->ShowRegisteredList();
    return added > 0;
}

// Turns each selected entry into a path and display name and drops entries without a path. The
// launcher is shown only when at least one entry is not yet among its items. Afterwards the
// refused paths are reported, and so is a selection that added nothing.
void SetteiStartMenuPage::RegisterSpecialEntries(int launcherNo, const std::vector<int>& entries) {
    const bool vista = parts_.state.System.IsVistaOrLater;
    std::vector<NamedPath> usable;
    for (const int entry : entries) {
        const std::wstring path = specialPath(entry, parts_.state);
        if (!path.empty())
            usable.push_back({path, specialItemName(entry, path, vista)});
    }
    if (usable.empty())
        return;
    const std::vector<std::wstring> refused = keepStorable(usable, storableForm);
    TButtonForm* form = parts_.launchers[static_cast<std::size_t>(launcherNo)];
    if (!form)
        return;
    const bool fresh = !newEntries(parts_.state.Launcher(launcherNo).Items.Items, usable).empty();
    if (fresh)
        ShowTargetLauncher(launcherNo);
    const bool added = AppendEntries(launcherNo, usable);
    if (!refused.empty())
        ShowMessage(unregistrablePathsMessage(refused));
    if (!added && !usable.empty())
        ShowMessage(L"選択したアイテムは既に登録されています。");
}

// Moves desktop entries into destination and registers the moved ones on launcherNo. The automatic
// run includes the common desktop and asks first, and only once the count saved for the
// destination is reached. The manual run follows the all-users box.
void SetteiStartMenuPage::ClearDesktop(int launcherNo, const std::wstring& destination,
                                       bool automatic) {
    const std::vector<std::wstring> desktops = desktopFolders();
    // The folder could have been chosen before it was on a desktop, or the
    // setting edited by hand: moving into a desktop would move onto itself.
    if (destinationOnDesktop(destination, desktops)) {
        ShowMessage(L"デスクトップ以外のフォルダを指定してください。");
        return;
    }
    // The automatic run ticks the box so the page shows what it does. The box is cleared again
    // after collecting, so each manual run starts unticked.
    if (automatic && hwnd())
        CheckDlgButton(hwnd(), CheckBoxAllUser, BST_CHECKED);
    const bool allUsers = automatic || (hwnd() && IsDlgButtonChecked(hwnd(), CheckBoxAllUser));
    Collection found;
    const bool vista = parts_.state.System.IsVistaOrLater;
    const std::wstring userDesktop = win::specialFolderPath(CSIDL_DESKTOPDIRECTORY);
    const std::wstring commonDesktop = win::specialFolderPath(CSIDL_COMMON_DESKTOPDIRECTORY);
    if (!userDesktop.empty())
        collectFolder(userDesktop, FolderKind::Plain, vista, listFolder, found);
    // The common desktop is skipped when it is the user's desktop under another case, so nothing
    // is listed twice.
    if (allUsers && !commonDesktop.empty() && !sameTextIgnoringCase(commonDesktop, userDesktop))
        collectFolder(commonDesktop, FolderKind::Plain, vista, listFolder, found);
    if (hwnd())
        CheckDlgButton(hwnd(), CheckBoxAllUser, BST_UNCHECKED);

    const std::vector<Candidate> moving = desktopEntriesToMove(found.candidates);
    if (moving.empty())
        return;
    if (automatic) {
        const int count = readDesktopClearing(parts_.state.System.DataDir, destination).count;
        if (!desktopReachesCount(moving.size(), count))
            return;
        // The launchers leave the topmost state first, so the question is not hidden behind them.
        parts_.host.MakeLaunchersNotTopmost();
        const std::wstring question =
            L"デスクトップ上のファイル/"
            L"フォルダが設定数以上になりましたが、移動先へ移動しますか?\r移動先:" +
            destination;
        if (MessageBoxW(Owner(), question.c_str(), kAppTitle, MB_YESNO | MB_ICONQUESTION) != IDYES)
            return;
    }

    // The destination is created before the first move. Each entry is then handled on its own, and
    // a failure moves on to the next one.
    fileio::createDirectories(destination);
    std::vector<Candidate> moved;
    std::vector<std::wstring> refused;
    for (const Candidate& entry : moving) {
        const std::wstring target = desktopTarget(destination, entry, pathExists);
        // No free target and a name code page 932 cannot hold: reported with the unregistrable
        // paths instead of as a failed move.
        if (target.empty() && !survivesCp932(fileNameOf(entry.path))) {
            refused.push_back(entry.path);
            continue;
        }
        if (target.empty() || !moveDesktopEntry(entry, target)) {
            parts_.host.MakeLaunchersNotTopmost();
            ShowMessage(moveFailedMessage(fileNameOf(entry.path), destination));
            continue;
        }
        moved.push_back({target, entry.isFolder});
    }
    if (!refused.empty())
        ShowMessage(unregistrablePathsMessage(refused));
    if (moved.empty())
        return;
    // Only entries that really moved are registered, at their new paths.
    ShowTargetLauncher(launcherNo);
    AppendEntries(launcherNo, registrationOrder(moved));
}

// Shows launcherNo when it is hidden and records that in the settings and the global settings file
// at once. A launcher already shown, or one without a form, is left alone. launcherHyoji counts
// from 0 while launchers counts from 1, hence launcherNo - 1.
void SetteiStartMenuPage::ShowTargetLauncher(int launcherNo) {
    auto& shown = parts_.state.Settings.launcherHyoji[static_cast<std::size_t>(launcherNo - 1)];
    TButtonForm* form = parts_.launchers[static_cast<std::size_t>(launcherNo)];
    if (shown || !form)
        return;
    shown = true;
    if (parts_.launcherShown)
        parts_.launcherShown(launcherNo);
    // Right behind the settings dialog, which keeps the focus.
    const HWND dialog = hwnd() ? GetAncestor(hwnd(), GA_ROOT) : nullptr;
    // Placed just behind the visible settings dialog without activation. Otherwise it is shown
    // without taking the focus.
    if (dialog && IsWindowVisible(dialog))
        SetWindowPos(form->hwnd(), dialog, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    else
        ShowWindow(form->hwnd(), SW_SHOWNOACTIVATE);
    IniFile settings(parts_.state.System.DataDir + kGlobalSettingsFile);
    settings.writeBool(L"LauncherHyoji", std::to_wstring(launcherNo), true);
}

// The edit gets the path compacted to its client width minus 8 pixels. The tooltip keeps the full
// path, and an empty path clears both.
void SetteiStartMenuPage::ShowPath(int editId, const std::wstring& path) {
    const HWND edit = item(editId);
    if (!edit)
        return;
    RECT r{};
    GetClientRect(edit, &r);
    SetWindowTextW(edit, ui::compactPathFor(edit, path, r.right - r.left - 8).c_str());
    hints_.set(edit, path);
}

void SetteiStartMenuPage::DesktopDestinationChosen(const std::wstring& folder) {
    desktopDestination_ = folder;
    ShowPath(EditDeskTopToroku, folder);
    // Kept at once: a later Cancel of the dialog does not take it back.
    writeDesktopDestination(parts_.state.System.DataDir, folder);
    if (parts_.desktopDestinationChosen)
        parts_.desktopDestinationChosen(folder);
}

// Message boxes belong to the settings dialog while it is visible. Otherwise, as in the automatic
// clearing, they belong to the main window.
HWND SetteiStartMenuPage::Owner() const {
    if (hwnd() && IsWindowVisible(GetAncestor(hwnd(), GA_ROOT)))
        return GetAncestor(hwnd(), GA_ROOT);
    return parts_.host.MainWindow();
}

void SetteiStartMenuPage::ShowMessage(const std::wstring& text) {
    // Modal: it runs a message loop, so other work can run before it returns.
    MessageBoxW(Owner(), text.c_str(), kAppTitle, MB_OK);
}

} // namespace kelvo
