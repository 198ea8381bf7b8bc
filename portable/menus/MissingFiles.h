#pragma once
// The check for registered files that no longer exist: which paths are looked
// at, when one counts as missing, and the report the user reads afterwards.
#include <functional>
#include <string>
#include <vector>

namespace kelvo {

// How the check looks at the file system; the Windows side answers with the
// real one, the tests with a made-up one.
struct FileProbe {
    std::function<bool(const std::wstring&)> isFolder;
    std::function<bool(const std::wstring&)> isFile;
    // The target of a shortcut file; empty when it has none or cannot be read.
    std::function<std::wstring(const std::wstring&)> shortcutTarget;
};

// Only paths on a local drive ("C:\...") are checked: web addresses, network
// paths and shell folders are never taken for missing.
bool isLocalDrivePath(const std::wstring& path);

// True when the registration of `path` points at nothing any more: a local
// path that is neither a folder nor a file, or a shortcut whose target is
// empty or gone.
bool registrationMissing(const std::wstring& path, const FileProbe& probe);

struct RemovedRegistration {
    int launcherNo = 0;
    std::wstring listText; // the row as the list showed it
};

// The message after the check: how many were removed, one line for each.
std::wstring missingFilesReport(const std::vector<RemovedRegistration>& removed);

} // namespace kelvo
