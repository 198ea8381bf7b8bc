// The programs taken over from the Startup folders: started one by one by the
// cycle after a logon start, and the launcher's own link that makes such a
// start happen at all.
#include "win/mainwindow/LauncherMainForm.h"

#include "portable/base/AppText.h"
#include "portable/storage/FileIO.h"
#include "win/mainwindow/MenuCommands.h"
#include "win/platform/ShellStart.h"

#include <mmsystem.h>

namespace kelvo {

// The next program taken over from the Startup folders, once its delay has
// passed: opened as the shell opens the shortcut, without the shell's error
// boxes; one that fails to open lets the next one start at once.
void TLauncherMainForm::StartupProgramsPhase() {
    if (!startupPlanner_.pending())
        return;
    const TimeStamp now = timeGetTime();
    const auto program = startupPlanner_.due(now);
    if (!program)
        return;
    win::ShellStartRequest request;
    request.file = program->path;
    request.owner = hwnd();
    request.show = SW_SHOWDEFAULT;
    const bool started = win::shellStart(request).instanceValue > 32;
    startupPlanner_.started(now, started);
}

// The settings page took programs over while the launcher itself is not in
// the Startup folder: it is put there, or nothing would start them after
// logon. False when its link could not be made.
bool TLauncherMainForm::RegisterAtStartupForList() {
    if (!StartupShortcutPath.empty() && fileio::fileExists(StartupShortcutPath))
        return true;
    if (!CreateStartupShortcut())
        return false;
    MenuStartUp.caption = kMenuStartUpRemoveCaption;
    if (PopupMenu1)
        PopupMenu1->setCaption(kMenuStartUp, kMenuStartUpRemoveCaption);
    return true;
}

// The launcher's own link in the user's Startup folder exists.
bool TLauncherMainForm::RegisteredAtStartup() const {
    return !StartupShortcutPath.empty() && fileio::fileExists(StartupShortcutPath);
}

} // namespace kelvo
