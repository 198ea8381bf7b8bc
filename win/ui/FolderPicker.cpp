/*
 * Wraps SHBrowseForFolderW, preselecting a starting folder through its callback, and
 * PathCompactPathW, which fits a path to a pixel width in a control's font.
 */
#include "win/ui/FolderPicker.h"

#include "win/platform/Handles.h"

#include <shlobj.h>
#include <shlwapi.h>

#include <vector>

namespace kelvo::ui {
namespace {

int CALLBACK selectInitialFolder(HWND dialog, UINT msg, LPARAM, LPARAM initial) {
    // Once the dialog is ready it is told to select the initial path. An lParam of 0, set for an
    // empty initial, leaves the dialog's default selection.
    if (msg == BFFM_INITIALIZED && initial)
        SendMessageW(dialog, BFFM_SETSELECTIONW, TRUE, initial);
    return 0;
}

} // namespace

std::optional<std::wstring> chooseFolder(HWND owner, const std::wstring& title,
                                         const std::wstring& initial) {
    BROWSEINFOW info{};
    info.hwndOwner = owner;
    info.lpszTitle = title.c_str();
    info.ulFlags = BIF_RETURNONLYFSDIRS | BIF_NEWDIALOGSTYLE;
    info.lpfn = selectInitialFolder;
    // The pointer into `initial` stays valid for the whole modal SHBrowseForFolderW call, which
    // the string outlives.
    info.lParam = initial.empty() ? 0 : reinterpret_cast<LPARAM>(initial.c_str());
    PIDLIST_ABSOLUTE chosen = SHBrowseForFolderW(&info);
    if (!chosen)
        return std::nullopt;
    wchar_t path[MAX_PATH]{};
    const bool isFolder = SHGetPathFromIDListW(chosen, path) != FALSE;
    // The item list allocated by the shell is freed whether or not it named a file-system path.
    CoTaskMemFree(chosen);
    if (!isFolder || path[0] == L'\0')
        return std::nullopt;
    return std::wstring(path);
}

std::wstring compactPathFor(HWND control, const std::wstring& path, int width) {
    std::vector<wchar_t> text(path.begin(), path.end());
    // PathCompactPath works on a buffer of MAX_PATH; longer paths are shown whole.
    if (text.size() >= MAX_PATH || width <= 0)
        return path;
    // The copied characters carry no terminator. Padding to MAX_PATH with zeros adds one and gives
    // PathCompactPathW the buffer size it works in.
    text.resize(MAX_PATH, L'\0');
    win::WindowDC dc(control);
    HFONT font = reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0));
    win::ScopedSelectObject select(dc.get(), font ? font : GetStockObject(DEFAULT_GUI_FONT));
    PathCompactPathW(dc.get(), text.data(), static_cast<UINT>(width));
    return std::wstring(text.data());
}

} // namespace kelvo::ui
