#pragma once
// The folder for moved files can be changed: what it holds moves to the new
// folder, and every registered path below the old folder is rewritten to the
// new one. The path arithmetic of that move lives here.
#include <optional>
#include <string>
#include <string_view>

namespace kelvo {

// True when `path` is `folder` itself or lies below it; letter case does not
// count, and "C:\Data2" is not below "C:\Data".
bool isSameOrInsideFolder(std::wstring_view path, std::wstring_view folder);

// `path` moved from below `oldDir` to the same place below `newDir`; nothing
// when `path` is not `oldDir` or below it.
std::optional<std::wstring> rebasePath(std::wstring_view path, std::wstring_view oldDir,
                                       std::wstring_view newDir);

} // namespace kelvo
