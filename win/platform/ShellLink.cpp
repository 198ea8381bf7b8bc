/*
 * Reads and writes shell shortcut (.lnk) files through the IShellLinkW object and its IPersistFile
 * interface, each call holding a ComApartment while it works. Reading expands environment
 * variables in the target, arguments and working folder; writeNewShortcut saves through a
 * temporary file so an existing shortcut is not replaced.
 */
#include "win/platform/ShellLink.h"

#include "win/platform/Com.h"
#include "win/platform/Environment.h"

#include <objidl.h>
#include <shlobj.h>
#include <shobjidl.h>

namespace kelvo::win {
namespace {

ComPtr<IShellLinkW> createShellLink() {
    ComPtr<IShellLinkW> link;
    // The result is not checked here; a failed creation leaves the pointer empty, which callers
    // test.
    CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                     link.putVoid());
    return link;
}

} // namespace

std::optional<ShortcutInfo> resolveShortcut(const std::wstring& linkPath) {
    ComApartment com;
    ComPtr<IShellLinkW> link = createShellLink();
    if (!link)
        return std::nullopt;
    ComPtr<IPersistFile> file = link.as<IPersistFile>();
    if (!file || FAILED(file->Load(linkPath.c_str(), STGM_READ)))
        return std::nullopt;

    ShortcutInfo info;
    wchar_t buffer[MAX_PATH * 4] = {};
    // SLGP_RAWPATH gives the target as stored, unexpanded; all three fields are expanded below.
    if (SUCCEEDED(
            link->GetPath(buffer, static_cast<int>(std::size(buffer)), nullptr, SLGP_RAWPATH)))
        info.target = buffer;
    buffer[0] = 0;
    if (SUCCEEDED(link->GetArguments(buffer, static_cast<int>(std::size(buffer)))))
        info.arguments = buffer;
    buffer[0] = 0;
    if (SUCCEEDED(link->GetWorkingDirectory(buffer, static_cast<int>(std::size(buffer)))))
        info.workingDirectory = buffer;
    info.target = expandEnvironment(info.target);
    info.arguments = expandEnvironment(info.arguments);
    info.workingDirectory = expandEnvironment(info.workingDirectory);
    return info;
}

bool writeShortcut(const ShortcutSpec& spec) {
    ComApartment com;
    ComPtr<IShellLinkW> link = createShellLink();
    if (!link)
        return false;
    link->SetPath(spec.target.c_str());
    link->SetWorkingDirectory(spec.workingDirectory.c_str());
    if (!spec.arguments.empty())
        link->SetArguments(spec.arguments.c_str());
    ComPtr<IPersistFile> file = link.as<IPersistFile>();
    // Save replaces a file already at linkPath.
    return file && SUCCEEDED(file->Save(spec.linkPath.c_str(), TRUE));
}

// Saved under a name of its own beside the link, then renamed: a rename
// never replaces a file, where saving would.
bool writeNewShortcut(const ShortcutSpec& spec) {
    const std::size_t separator = spec.linkPath.find_last_of(L"\\/");
    if (separator == std::wstring::npos)
        return false;
    const std::wstring folder = spec.linkPath.substr(0, separator);
    wchar_t temporary[MAX_PATH] = {};
    // With 0, GetTempFileNameW picks a unique name and creates the empty file in the link's
    // folder, so the rename below stays on one volume.
    if (!GetTempFileNameW(folder.c_str(), L"lnk", 0, temporary))
        return false;
    ShortcutSpec draft = spec;
    draft.linkPath = temporary;
    // MoveFileW fails when linkPath exists, and then the temporary file is deleted.
    if (writeShortcut(draft) && MoveFileW(temporary, spec.linkPath.c_str()))
        return true;
    DeleteFileW(temporary);
    return false;
}

} // namespace kelvo::win
