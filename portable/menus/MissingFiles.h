#pragma once
// The check for registered files that no longer exist: which paths are looked
// at, when one counts as missing, and the report the user reads afterwards.
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace kelvo {

// How the check looks at the file system; the Windows side answers with the
// real one, the tests with a made-up one.
struct FileProbe {
    std::function<bool(const std::wstring&)> isFolder;
    std::function<bool(const std::wstring&)> isFile;
    // The target of a shortcut file: empty when the shortcut points at a
    // shell object that has no file path (Computer, a control panel item),
    // nothing when the file cannot be read as a shortcut at all.
    std::function<std::optional<std::wstring>(const std::wstring&)> shortcutTarget;
    // True when the drive ("C:\") or network share ("\\server\share\") is
    // there and can be read: a stick that is plugged in, an optical drive
    // with a disc, a share that answers.
    std::function<bool(const std::wstring&)> driveReady;
};

// Only paths on a local drive ("C:\...") are checked: web addresses, network
// paths and shell folders are never taken for missing.
bool isLocalDrivePath(const std::wstring& path);

// The root whose readiness decides whether a path's absence says anything:
// "C:\" for a drive path, "\\server\share\" for a network path; nothing for
// shell names, relative paths and addresses.
std::optional<std::wstring> readinessRoot(const std::wstring& path);

// True when the registration of `path` points at nothing any more: a local
// path that is neither a folder nor a file while its drive is ready, or a
// shortcut that cannot be read or whose file target is gone from a ready
// drive or share. A drive that is away (unplugged, no disc, disconnected)
// says nothing about its files, and a shortcut to a shell object has no
// file to miss.
bool registrationMissing(const std::wstring& path, const FileProbe& probe);

struct RemovedRegistration {
    int launcherNo = 0;
    std::wstring listText; // the row as the list showed it
};

// The message after the check: how many were removed, one line for each.
std::wstring missingFilesReport(const std::vector<RemovedRegistration>& removed);

} // namespace kelvo
