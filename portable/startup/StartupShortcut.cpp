/*
 * Picks the program's own link out of the Startup folder's entries, tells whether its name differs
 * from the standard shortcut name, and decides whether this start came through that shortcut.
 */
#include "portable/startup/StartupShortcut.h"

#include "portable/base/AppText.h"
#include "portable/base/TextCompare.h"

namespace kelvo {

std::optional<StartupFolderLink> findOwnStartupLink(const std::vector<StartupFolderLink>& links,
                                                    const std::wstring& programPath) {
    // Entries with an empty target are skipped, so a non-link never matches, even when programPath
    // is empty.
    for (const StartupFolderLink& link : links)
        if (!link.target.empty() && sameTextIgnoringCase(link.target, programPath))
            return link;
    return std::nullopt;
}

bool needsStandardName(const std::wstring& fileName) {
    return !sameTextIgnoringCase(fileName, std::wstring(kStartupShortcutName) + L".lnk");
}

bool isStartedByStartup(const std::wstring& startupShortcutPath,
                        const std::vector<std::wstring>& arguments) {
    // Only the first argument counts, and it must equal the startup argument exactly, case
    // included.
    return !startupShortcutPath.empty() && !arguments.empty() && arguments[0] == kStartupArgument;
}

} // namespace kelvo
