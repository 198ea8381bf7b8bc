#pragma once
// Choosing a folder with the system's folder dialog, and showing a long path
// in a control too narrow for it.
#include <windows.h>

#include <optional>
#include <string>

namespace kelvo::ui {

// The system's folder dialog titled `title`, opened on `initial` when it
// exists; nothing when the user cancels or picks no file-system folder.
std::optional<std::wstring> chooseFolder(HWND owner, const std::wstring& title,
                                         const std::wstring& initial = {});

// `path` shortened with "..." in its middle to fit `width` pixels in the
// font of `control`.
std::wstring compactPathFor(HWND control, const std::wstring& path, int width);

} // namespace kelvo::ui
