/*
 * Builds WindowFacts snapshots for one window or for every top-level window. Within one call the
 * image path is looked up once per process id and reused. The file also tells this program's own
 * windows apart and recognises the desktop shell's executable.
 */
#include "win/launchers/WindowFacts.h"

#include "portable/base/TextCompare.h"
#include "win/platform/Processes.h"
#include "win/platform/TopLevelWindows.h"

#include <map>

namespace kelvo {

// A launched application never runs in this process, so every window of the
// process is one of the program's own.
bool isProgramWindow(HWND window) {
    // A null window is never counted as the program's own.
    if (!window)
        return false;
    DWORD processId = 0;
    GetWindowThreadProcessId(window, &processId);
    return processId == GetCurrentProcessId();
}

namespace {

WindowFacts describe(HWND window, std::map<DWORD, std::wstring>& images) {
    WindowFacts facts;
    // A null or destroyed window yields default facts.
    if (!window || !IsWindow(window))
        return facts;
    facts.handle = toHandle(window);
    facts.owner = toHandle(GetWindow(window, GW_OWNER));
    facts.visible = IsWindowVisible(window) != FALSE;
    facts.minimised = IsIconic(window) != FALSE;
    facts.isDesktop = window == GetDesktopWindow() || win::isShellDesktopView(window);
    facts.isOwnWindow = isProgramWindow(window);
    facts.processId = win::windowProcessId(window);
    // One process owns many windows; its image path is asked once.
    auto [at, isNew] = images.try_emplace(facts.processId);
    if (isNew)
        at->second = win::processImagePath(facts.processId);
    facts.imagePath = at->second;
    return facts;
}

} // namespace

WindowFacts describeWindow(HWND window) {
    std::map<DWORD, std::wstring> images;
    return describe(window, images);
}

std::vector<WindowFacts> describeTopLevelWindows() {
    std::map<DWORD, std::wstring> images;
    std::vector<WindowFacts> all;
    for (HWND window : win::topLevelWindows())
        all.push_back(describe(window, images));
    return all;
}

HWND ForegroundCandidate() {
    return toHwnd(foregroundCandidate(describeWindow(GetForegroundWindow())));
}

bool isDesktopShellImage(const std::wstring& imagePath) {
    wchar_t windows[MAX_PATH]{};
    const UINT length = GetWindowsDirectoryW(windows, MAX_PATH);
    // A failure (0) or a truncated directory path matches nothing.
    if (length == 0 || length >= MAX_PATH)
        return false;
    std::wstring shell(windows);
    // Ensures exactly one backslash before explorer.exe, whether or not the directory ends in one.
    // The comparison ignores case.
    if (shell.back() != L'\\')
        shell += L'\\';
    shell += L"explorer.exe";
    return sameTextIgnoringCase(imagePath, shell);
}

} // namespace kelvo
