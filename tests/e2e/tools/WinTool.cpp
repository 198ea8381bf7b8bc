// A small console program the end-to-end tests run inside the same Wine prefix
// as the launcher, to look at what only Windows can see: windows by class,
// message boxes, shell links, special folders, processes and the windows of
// other programs by title (to find, count, bring forward or send messages).
// Prints UTF-8.
#include "win/platform/Handles.h"
#include "win/platform/ShellFolders.h"
#include "win/platform/ShellLink.h"
#include "portable/storage/TextCodec.h"

#include <windows.h>

#include <commctrl.h>
#include <shellapi.h>

#include <cwchar>
#include <cwctype>
#include <string>
#include <vector>

using namespace kelvo;

namespace {

void print(const std::wstring& text) {
    std::string bytes = toUtf8(text + L"\n");
    DWORD written = 0;
    WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), bytes.data(), static_cast<DWORD>(bytes.size()),
              &written, nullptr);
}

std::wstring hex(HWND hwnd) {
    wchar_t buffer[32];
    swprintf(buffer, 32, L"0x%lx", static_cast<unsigned long>(reinterpret_cast<UINT_PTR>(hwnd)));
    return buffer;
}

HWND findByClass(const std::wstring& cls) {
    return FindWindowW(cls.c_str(), nullptr);
}

// The texts of the tools of every tooltip window, read in the tooltip's own
// process (its memory holds the structure the message fills): the tips of the
// tray icons live in the tooltips of the process that shows the tray.
std::vector<std::wstring> tooltipTexts() {
    std::vector<std::wstring> texts;
    constexpr SIZE_T kTextChars = 1024;
    const SIZE_T size = sizeof(TTTOOLINFOW) + kTextChars * sizeof(wchar_t);
    HWND tip = nullptr;
    while ((tip = FindWindowExW(nullptr, tip, TOOLTIPS_CLASSW, nullptr)) != nullptr) {
        DWORD pid = 0;
        GetWindowThreadProcessId(tip, &pid);
        win::UniqueHandle process(
            OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, pid));
        if (!process)
            continue;
        auto* remote = static_cast<char*>(
            VirtualAllocEx(process.get(), nullptr, size, MEM_COMMIT, PAGE_READWRITE));
        if (!remote)
            continue;
        const int count = static_cast<int>(SendMessageW(tip, TTM_GETTOOLCOUNT, 0, 0));
        for (int i = 0; i < count; ++i) {
            TTTOOLINFOW info{};
            info.cbSize = sizeof(info);
            info.lpszText = reinterpret_cast<LPWSTR>(remote + sizeof(TTTOOLINFOW));
            const wchar_t none = 0;
            SIZE_T done = 0;
            WriteProcessMemory(process.get(), remote, &info, sizeof(info), &done);
            WriteProcessMemory(process.get(), info.lpszText, &none, sizeof(none), &done);
            if (!SendMessageW(tip, TTM_ENUMTOOLSW, static_cast<WPARAM>(i),
                              reinterpret_cast<LPARAM>(remote)))
                continue;
            std::vector<wchar_t> text(kTextChars + 1, L'\0');
            ReadProcessMemory(process.get(), info.lpszText, text.data(),
                              kTextChars * sizeof(wchar_t), &done);
            texts.emplace_back(text.data());
        }
        VirtualFreeEx(process.get(), remote, 0, MEM_RELEASE);
    }
    return texts;
}

// Waits for a condition, polling; false when it did not come true in time.
template <typename Condition> bool waitUntil(DWORD timeoutMs, Condition condition) {
    DWORD start = GetTickCount();
    for (;;) {
        if (condition())
            return true;
        if (GetTickCount() - start > timeoutMs)
            return false;
        Sleep(50);
    }
}

// WM_GETTEXT rather than GetWindowText: only the message reads the text of an
// edit control in another process.
std::wstring windowText(HWND hwnd) {
    wchar_t buffer[2048] = {};
    DWORD_PTR ignored = 0;
    SendMessageTimeoutW(hwnd, WM_GETTEXT, 2048, reinterpret_cast<LPARAM>(buffer), SMTO_BLOCK, 10000,
                        &ignored);
    return buffer;
}

HWND findDialog(const std::wstring& title) {
    HWND found = nullptr;
    HWND candidate = nullptr;
    while ((candidate = FindWindowExW(nullptr, candidate, L"#32770", nullptr)) != nullptr) {
        if (windowText(candidate) == title && IsWindowVisible(candidate)) {
            found = candidate;
            break;
        }
    }
    return found;
}

// Static texts of a dialog joined by newlines (the message of a message box).
std::wstring dialogText(HWND dialog) {
    std::wstring text;
    for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        wchar_t cls[64] = {};
        GetClassNameW(child, cls, 64);
        if (_wcsicmp(cls, L"Static") == 0) {
            std::wstring part = windowText(child);
            if (!part.empty())
                text += (text.empty() ? L"" : L"\n") + part;
        }
    }
    return text;
}

struct DescendantSearch {
    int id = 0;
    HWND found = nullptr;
};

BOOL CALLBACK findDescendant(HWND hwnd, LPARAM lp) {
    auto* search = reinterpret_cast<DescendantSearch*>(lp);
    if (GetDlgCtrlID(hwnd) != search->id)
        return TRUE;
    search->found = hwnd;
    return FALSE;
}

// A direct child first; otherwise a control of a page inside the window (a
// tab page is a child dialog with controls of its own).
HWND childOf(const std::wstring& cls, const std::wstring& id) {
    HWND parent = findByClass(cls);
    if (!parent)
        return nullptr;
    const int number = static_cast<int>(std::wcstol(id.c_str(), nullptr, 10));
    if (HWND child = GetDlgItem(parent, number))
        return child;
    DescendantSearch search{number, nullptr};
    EnumChildWindows(parent, findDescendant, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// Prints a window's screen rectangle as "left top width height"; 1 when
// there is no such window.
int printScreenRect(HWND window) {
    RECT r{};
    if (!window || !GetWindowRect(window, &r))
        return 1;
    print(std::to_wstring(r.left) + L" " + std::to_wstring(r.top) + L" " +
          std::to_wstring(r.right - r.left) + L" " + std::to_wstring(r.bottom - r.top));
    return 0;
}

bool killOwnerOf(HWND hwnd) {
    DWORD pid = 0;
    GetWindowThreadProcessId(hwnd, &pid);
    win::UniqueHandle process(OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, pid));
    if (!process || !TerminateProcess(process.get(), 9))
        return false;
    return WaitForSingleObject(process.get(), 10000) == WAIT_OBJECT_0;
}

struct TitleSearch {
    std::wstring part;
    std::vector<HWND> found;
};

BOOL CALLBACK collectTitled(HWND hwnd, LPARAM lp) {
    auto* search = reinterpret_cast<TitleSearch*>(lp);
    wchar_t title[512] = {};
    GetWindowTextW(hwnd, title, 512);
    if (IsWindowVisible(hwnd) && std::wstring(title).find(search->part) != std::wstring::npos)
        search->found.push_back(hwnd);
    return TRUE;
}

// The visible top-level windows whose title contains a piece of text.
std::vector<HWND> windowsTitled(const std::wstring& part) {
    TitleSearch search{part, {}};
    EnumWindows(collectTitled, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

struct WindowRectSearch {
    std::wstring cls;
    std::vector<RECT> rects;
};

BOOL CALLBACK collectRects(HWND hwnd, LPARAM lp) {
    auto* search = reinterpret_cast<WindowRectSearch*>(lp);
    wchar_t cls[128] = {};
    GetClassNameW(hwnd, cls, 128);
    RECT r{};
    if (IsWindowVisible(hwnd) && search->cls == cls && GetWindowRect(hwnd, &r))
        search->rects.push_back(r);
    return TRUE;
}

std::wstring titleOf(HWND hwnd) {
    wchar_t title[512] = {};
    if (hwnd)
        GetWindowTextW(hwnd, title, 512);
    return title;
}

std::wstring imagePathOf(DWORD pid) {
    win::UniqueHandle process(OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, pid));
    wchar_t path[MAX_PATH * 2] = {};
    DWORD size = MAX_PATH * 2;
    if (!process || !QueryFullProcessImageNameW(process.get(), 0, path, &size))
        return L"";
    return path;
}

// A number ("32778", "0x800A") is taken as it is; anything else names a
// registered message, which both sides register under the same name.
UINT messageNamed(const std::wstring& name) {
    if (!name.empty() && iswdigit(name[0]))
        return static_cast<UINT>(std::wcstoul(name.c_str(), nullptr, 0));
    return RegisterWindowMessageW(name.c_str());
}

// The foreground lock would keep a background console program from moving
// another window to the front; sharing the foreground thread's input lifts it.
bool bringForward(HWND hwnd) {
    const DWORD self = GetCurrentThreadId();
    const DWORD front = GetWindowThreadProcessId(GetForegroundWindow(), nullptr);
    const bool attached = front && front != self && AttachThreadInput(self, front, TRUE);
    if (IsIconic(hwnd))
        ShowWindow(hwnd, SW_RESTORE);
    const bool done = SetForegroundWindow(hwnd) != FALSE;
    if (attached)
        AttachThreadInput(self, front, FALSE);
    return done;
}

int run(const std::vector<std::wstring>& a) {
    if (a.empty())
        return 2;
    const std::wstring& cmd = a[0];
    auto arg = [&](size_t i) { return i < a.size() ? a[i] : std::wstring(); };
    auto timeout = [&](size_t i) {
        return static_cast<DWORD>(i < a.size() ? std::wcstoul(a[i].c_str(), nullptr, 10) : 10000);
    };

    if (cmd == L"find") {
        HWND hwnd = findByClass(arg(1));
        if (!hwnd)
            return 1;
        print(hex(hwnd));
        return 0;
    }
    if (cmd == L"wait") {
        return waitUntil(timeout(2), [&] { return findByClass(arg(1)) != nullptr; }) ? 0 : 1;
    }
    if (cmd == L"wait-gone") {
        return waitUntil(timeout(2), [&] { return findByClass(arg(1)) == nullptr; }) ? 0 : 1;
    }
    if (cmd == L"visible") {
        HWND hwnd = findByClass(arg(1));
        return hwnd && IsWindowVisible(hwnd) ? 0 : 1;
    }
    if (cmd == L"window-at") { // X Y: the class of the top-level window under that point
        POINT at{std::stoi(arg(1)), std::stoi(arg(2))};
        wchar_t cls[128] = {};
        GetClassNameW(GetAncestor(WindowFromPoint(at), GA_ROOT), cls, 128);
        print(cls);
        return 0;
    }
    if (cmd == L"topmost") { // CLASS: exit code 0 while the window floats above the others
        HWND hwnd = findByClass(arg(1));
        return hwnd && (GetWindowLongPtrW(hwnd, GWL_EXSTYLE) & WS_EX_TOPMOST) ? 0 : 1;
    }
    if (cmd == L"child-visible") { // CLASS ID
        HWND child = childOf(arg(1), arg(2));
        return child && IsWindowVisible(child) ? 0 : 1;
    }
    if (cmd == L"child-enabled") { // CLASS ID: exit code 0 while the control takes input
        HWND child = childOf(arg(1), arg(2));
        return child && IsWindowEnabled(child) ? 0 : 1;
    }
    if (cmd == L"child-checked") { // CLASS ID: exit code 0 while the button is checked
        HWND child = childOf(arg(1), arg(2));
        return child && SendMessageW(child, BM_GETCHECK, 0, 0) == BST_CHECKED ? 0 : 1;
    }
    if (cmd == L"child-text") { // CLASS ID
        HWND child = childOf(arg(1), arg(2));
        if (!child)
            return 1;
        print(windowText(child));
        return 0;
    }
    if (cmd == L"set-child-text") { // CLASS ID TEXT: as if typed, for text xdotool cannot type
        HWND child = childOf(arg(1), arg(2));
        if (!child)
            return 1;
        SendMessageW(child, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(arg(3).c_str()));
        return 0;
    }
    if (cmd == L"child-rect") { // CLASS ID: screen rectangle "left top width height"
        return printScreenRect(childOf(arg(1), arg(2)));
    }
    if (cmd == L"class-rect") { // CLASS CHILDCLASS: screen rectangle of the first such child
        HWND parent = findByClass(arg(1));
        return printScreenRect(parent ? FindWindowExW(parent, nullptr, arg(2).c_str(), nullptr)
                                      : nullptr);
    }
    if (cmd ==
        L"focus") { // CLASS: the control id of the window with the keyboard focus in its thread
        HWND hwnd = findByClass(arg(1));
        GUITHREADINFO info{};
        info.cbSize = sizeof(info);
        if (!hwnd || !GetGUIThreadInfo(GetWindowThreadProcessId(hwnd, nullptr), &info) ||
            !info.hwndFocus)
            return 1;
        print(std::to_wstring(GetDlgCtrlID(info.hwndFocus)));
        return 0;
    }
    if (cmd == L"visible-texts") { // CLASS: the text of each visible top-level window of the class
        bool any = false;
        HWND candidate = nullptr;
        while ((candidate = FindWindowExW(nullptr, candidate, arg(1).c_str(), nullptr)) !=
               nullptr) {
            if (IsWindowVisible(candidate)) {
                print(windowText(candidate));
                any = true;
            }
        }
        return any ? 0 : 1;
    }
    if (cmd == L"tray-tips") { // the tip of every tooltip tool, one a line, CR written as "\\r"
        for (std::wstring text : tooltipTexts()) {
            std::wstring line;
            for (wchar_t c : text)
                line += c == L'\r' ? std::wstring(L"\\r") : std::wstring(1, c);
            print(line);
        }
        return 0;
    }
    if (cmd == L"list-rows") { // CLASS ID: one row per line
        HWND list = childOf(arg(1), arg(2));
        if (!list)
            return 1;
        const int count = static_cast<int>(SendMessageW(list, LB_GETCOUNT, 0, 0));
        for (int i = 0; i < count; ++i) {
            wchar_t buffer[1024] = {};
            if (SendMessageW(list, LB_GETTEXTLEN, i, 0) < 1024)
                SendMessageW(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(buffer));
            print(buffer);
        }
        return 0;
    }
    if (cmd == L"list-top-index") { // CLASS ID
        HWND list = childOf(arg(1), arg(2));
        if (!list)
            return 1;
        print(std::to_wstring(SendMessageW(list, LB_GETTOPINDEX, 0, 0)));
        return 0;
    }
    if (cmd == L"layered") { // CLASS: "key alpha flags"
        HWND hwnd = findByClass(arg(1));
        COLORREF key = 0;
        BYTE alpha = 0;
        DWORD flags = 0;
        if (!hwnd || !GetLayeredWindowAttributes(hwnd, &key, &alpha, &flags))
            return 1;
        print(std::to_wstring(key) + L" " + std::to_wstring(alpha) + L" " + std::to_wstring(flags));
        return 0;
    }
    if (cmd == L"close") {
        HWND hwnd = findByClass(arg(1));
        return hwnd && PostMessageW(hwnd, WM_CLOSE, 0, 0) ? 0 : 1;
    }
    if (cmd == L"end-session") {
        // What the system sends a window when the user logs off.
        HWND hwnd = findByClass(arg(1));
        if (!hwnd)
            return 1;
        DWORD_PTR answer = 0;
        SendMessageTimeoutW(hwnd, WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF, SMTO_BLOCK, 30000,
                            &answer);
        SendMessageTimeoutW(hwnd, WM_ENDSESSION, TRUE, ENDSESSION_LOGOFF, SMTO_BLOCK, 30000,
                            &answer);
        return 0;
    }
    if (cmd == L"end-session-cancelled") {
        // What the system sends when an application refuses to end the session
        // or the user cancels the end.
        HWND hwnd = findByClass(arg(1));
        if (!hwnd)
            return 1;
        DWORD_PTR answer = 0;
        SendMessageTimeoutW(hwnd, WM_QUERYENDSESSION, 0, 0, SMTO_BLOCK, 30000, &answer);
        SendMessageTimeoutW(hwnd, WM_ENDSESSION, FALSE, 0, SMTO_BLOCK, 30000, &answer);
        return 0;
    }
    if (cmd == L"kill") {
        HWND hwnd = findByClass(arg(1));
        return hwnd && killOwnerOf(hwnd) ? 0 : 1;
    }
    if (cmd == L"dialog-text") {
        HWND dialog = nullptr;
        if (!waitUntil(timeout(2), [&] { return (dialog = findDialog(arg(1))) != nullptr; }))
            return 1;
        print(dialogText(dialog));
        return 0;
    }
    if (cmd == L"dialog-ok") {
        HWND dialog = findDialog(arg(1));
        return dialog && PostMessageW(dialog, WM_COMMAND, IDOK, 0) ? 0 : 1;
    }
    if (cmd == L"dialog-answer") { // TITLE ID: a button of a message box (6 = yes, 7 = no)
        HWND dialog = findDialog(arg(1));
        const auto id = static_cast<WPARAM>(std::wcstol(arg(2).c_str(), nullptr, 10));
        return dialog && PostMessageW(dialog, WM_COMMAND, id, 0) ? 0 : 1;
    }
    if (cmd == L"count-visible") { // CLASS: how many top-level windows of the class show
        int count = 0;
        for (HWND w = FindWindowExW(nullptr, nullptr, arg(1).c_str(), nullptr); w;
             w = FindWindowExW(nullptr, w, arg(1).c_str(), nullptr))
            count += IsWindowVisible(w) ? 1 : 0;
        print(std::to_wstring(count));
        return 0;
    }
    if (cmd == L"folder") {
        std::wstring path =
            win::specialFolderPath(static_cast<int>(std::wcstol(arg(1).c_str(), nullptr, 10)));
        if (path.empty())
            return 1;
        print(path);
        return 0;
    }
    if (cmd == L"record") { // FILE ARGUMENT...: writes the arguments, one a line, in UTF-8
        // Registered as a program the shell starts, it tells a test what it was given.
        std::string lines;
        for (size_t i = 2; i < a.size(); ++i)
            lines += toUtf8(a[i] + L"\n");
        const HANDLE made = CreateFileW(arg(1).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                        FILE_ATTRIBUTE_NORMAL, nullptr);
        if (made == INVALID_HANDLE_VALUE)
            return 1;
        win::UniqueHandle file(made);
        DWORD written = 0;
        const auto size = static_cast<DWORD>(lines.size());
        return WriteFile(file.get(), lines.data(), size, &written, nullptr) ? 0 : 1;
    }
    if (cmd == L"make-link") {
        win::ShortcutSpec spec;
        spec.linkPath = arg(1);
        spec.target = arg(2);
        spec.arguments = arg(3);
        spec.workingDirectory = win::folderOf(spec.target);
        return win::writeShortcut(spec) ? 0 : 1;
    }
    if (cmd == L"read-link") {
        auto info = win::resolveShortcut(arg(1));
        if (!info)
            return 1;
        print(info->target);
        print(info->arguments);
        print(info->workingDirectory);
        return 0;
    }
    if (cmd == L"window-rect") {
        HWND hwnd = findByClass(arg(1));
        RECT r{};
        if (!hwnd || !GetWindowRect(hwnd, &r))
            return 1;
        print(std::to_wstring(r.left) + L" " + std::to_wstring(r.top) + L" " +
              std::to_wstring(r.right - r.left) + L" " + std::to_wstring(r.bottom - r.top));
        return 0;
    }
    // CLASS: "left top width height" of every visible top-level window of the
    // class, one a line, from the top of the z-order down (pop-up menus: the
    // innermost open submenu first).
    // CLASS TITLE: "left top width height" of each visible child of that window.
    if (cmd == L"child-rects") {
        HWND parent = FindWindowW(arg(1).c_str(), arg(2).c_str());
        if (!parent)
            return 1;
        for (HWND child = GetWindow(parent, GW_CHILD); child;
             child = GetWindow(child, GW_HWNDNEXT)) {
            RECT r{};
            if (IsWindowVisible(child) && GetWindowRect(child, &r))
                print(std::to_wstring(r.left) + L" " + std::to_wstring(r.top) + L" " +
                      std::to_wstring(r.right - r.left) + L" " + std::to_wstring(r.bottom - r.top));
        }
        return 0;
    }
    if (cmd == L"window-rects") {
        WindowRectSearch search{arg(1), {}};
        EnumWindows(collectRects, reinterpret_cast<LPARAM>(&search));
        for (const RECT& r : search.rects)
            print(std::to_wstring(r.left) + L" " + std::to_wstring(r.top) + L" " +
                  std::to_wstring(r.right - r.left) + L" " + std::to_wstring(r.bottom - r.top));
        return search.rects.empty() ? 1 : 0;
    }
    // PART: one line "handle<TAB>pid<TAB>image path<TAB>title" per visible window.
    if (cmd == L"find-title") {
        const std::vector<HWND> found = windowsTitled(arg(1));
        for (HWND hwnd : found) {
            DWORD pid = 0;
            GetWindowThreadProcessId(hwnd, &pid);
            print(hex(hwnd) + L"\t" + std::to_wstring(pid) + L"\t" + imagePathOf(pid) + L"\t" +
                  titleOf(hwnd));
        }
        return found.empty() ? 1 : 0;
    }
    if (cmd == L"key-held") { // VIRTUAL-KEY (decimal): exit code 0 while the key is down
        return GetAsyncKeyState(std::wcstol(arg(1).c_str(), nullptr, 10)) < 0 ? 0 : 1;
    }
    if (cmd == L"is-window") { // HANDLE (hex): exit code 0 while the window exists
        const HWND hwnd = reinterpret_cast<HWND>(
            static_cast<UINT_PTR>(std::wcstoull(arg(1).c_str(), nullptr, 16)));
        return IsWindow(hwnd) ? 0 : 1;
    }
    if (cmd == L"iconic") { // TITLE: exit code 0 while the window is minimised
        HWND hwnd = FindWindowW(nullptr, arg(1).c_str());
        return hwnd && IsIconic(hwnd) ? 0 : 1;
    }
    if (cmd == L"foreground") { // the foreground window's title
        print(titleOf(GetForegroundWindow()));
        return 0;
    }
    if (cmd == L"activate") { // TITLE
        HWND hwnd = FindWindowW(nullptr, arg(1).c_str());
        return hwnd && bringForward(hwnd) ? 0 : 1;
    }
    if (cmd == L"post") { // TITLE MESSAGE [WPARAM [LPARAM]]
        HWND hwnd = FindWindowW(nullptr, arg(1).c_str());
        const UINT message = messageNamed(arg(2));
        const auto param = [&](size_t i) { return std::wcstoul(arg(i).c_str(), nullptr, 0); };
        return hwnd && message && PostMessageW(hwnd, message, param(3), param(4)) ? 0 : 1;
    }
    return 2;
}

} // namespace

int wmain(int argc, wchar_t** argv) {
    std::vector<std::wstring> args(argv + 1, argv + argc);
    try {
        return run(args);
    } catch (...) {
        return 3;
    }
}
