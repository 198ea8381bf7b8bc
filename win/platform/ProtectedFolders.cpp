/*
 * Builds the folders the deletion guard protects, each in full, long form so it can be compared
 * with a path to delete. They come from the two given program folders, the shell's CSIDL folders
 * and environment variables; any that come back empty are skipped.
 */
#include "win/platform/ProtectedFolders.h"

#include "win/platform/ShellFolders.h"

#include <windows.h>

#include <shlobj.h>

namespace kelvo::win {
namespace {

std::wstring environmentVariable(const wchar_t* name) {
    // A value of MAX_PATH characters or more does not fit, and GetEnvironmentVariableW then
    // returns a size of at least MAX_PATH, so that case gives an empty string, the same as an
    // unset variable.
    wchar_t value[MAX_PATH] = {};
    const DWORD length = GetEnvironmentVariableW(name, value, MAX_PATH);
    return length > 0 && length < MAX_PATH ? std::wstring(value, length) : std::wstring();
}

} // namespace

std::wstring fullLongPath(const std::wstring& path) {
    if (path.empty())
        return path;
    std::wstring full(MAX_PATH, L'\0');
    DWORD length =
        GetFullPathNameW(path.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
    // With too small a buffer GetFullPathNameW returns the size needed including the terminator,
    // so the buffer grows to that and the call is repeated; on success the length excludes the
    // terminator and is below the size.
    if (length >= full.size()) {
        full.resize(length);
        length =
            GetFullPathNameW(path.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
    }
    if (length == 0 || length >= full.size())
        return path;
    full.resize(length);
    // The same two-step for the long form; GetLongPathNameW fails for a path that does not exist,
    // and then the full form is returned.
    std::wstring longForm(MAX_PATH, L'\0');
    length = GetLongPathNameW(full.c_str(), longForm.data(), static_cast<DWORD>(longForm.size()));
    if (length >= longForm.size()) {
        longForm.resize(length);
        length =
            GetLongPathNameW(full.c_str(), longForm.data(), static_cast<DWORD>(longForm.size()));
    }
    if (length == 0 || length >= longForm.size())
        return full;
    longForm.resize(length);
    return longForm;
}

std::vector<ProtectedFolder> protectedFolders(const std::wstring& dataDir,
                                              const std::wstring& exeDir) {
    static const int kSystemFolders[] = {
        CSIDL_WINDOWS,
        CSIDL_SYSTEM,
        CSIDL_SYSTEMX86,
        CSIDL_FONTS,
        CSIDL_PROGRAM_FILES,
        CSIDL_PROGRAM_FILESX86,
        CSIDL_PROGRAM_FILES_COMMON,
        CSIDL_PROGRAM_FILES_COMMONX86,
        CSIDL_COMMON_APPDATA,
    };
    static const int kUserFolders[] = {
        CSIDL_PROFILE,
        CSIDL_DESKTOPDIRECTORY,
        CSIDL_PERSONAL,
        CSIDL_MYPICTURES,
        CSIDL_MYMUSIC,
        CSIDL_MYVIDEO,
        CSIDL_APPDATA,
        CSIDL_LOCAL_APPDATA,
        CSIDL_STARTMENU,
        CSIDL_FAVORITES,
        CSIDL_TEMPLATES,
        CSIDL_COMMON_DOCUMENTS,
        CSIDL_COMMON_DESKTOPDIRECTORY,
    };
    std::vector<ProtectedFolder> folders;
    // Empty paths, from an unknown CSIDL or an unset variable, are dropped here.
    const auto add = [&](const std::wstring& path, ProtectedKind kind) {
        if (!path.empty())
            folders.push_back({fullLongPath(path), kind});
    };
    add(dataDir, ProtectedKind::DataFolder);
    add(exeDir, ProtectedKind::ProgramFolder);
    for (const int csidl : kSystemFolders)
        add(specialFolderPath(csidl), ProtectedKind::SystemFolder);
    // A 32-bit program is told the 32-bit folders; the 64-bit ones are named
    // only in the environment.
    for (const wchar_t* name : {L"ProgramW6432", L"CommonProgramW6432", L"SystemRoot"})
        add(environmentVariable(name), ProtectedKind::SystemFolder);
    for (const int csidl : kUserFolders)
        add(specialFolderPath(csidl), ProtectedKind::UserFolder);
    add(environmentVariable(L"USERPROFILE"), ProtectedKind::UserFolder);
    return folders;
}

} // namespace kelvo::win
