// The tray menu's upkeep commands: the display font of all launchers and the
// removal of registrations whose files are gone.
#include "win/mainwindow/LauncherMainForm.h"

#include "portable/base/AppText.h"
#include "portable/base/ScopedFlag.h"
#include "portable/menus/MissingFiles.h"
#include "portable/storage/DataFolder.h"
#include "portable/storage/FileIO.h"
#include "portable/storage/IniFile.h"
#include "win/dialogs/KelvoLauncherVersionForm.h"
#include "win/dialogs/LauncherPowerScheduleForm.h"
#include "win/dialogs/LauncherSetScheduleForm.h"
#include "win/dialogs/LauncherSetteiForm.h"
#include "win/launchers/ButtonForm.h"
#include "win/platform/DriveReadiness.h"
#include "win/platform/ShellLink.h"
#include "win/ui/FontChooser.h"
#include "win/ui/MessageLoop.h"

namespace kelvo {

// Shows the font chooser with the current global font. Only a changed choice is stored, applied to
// every open launcher and to the open dialogs, then written to the settings files.
void TLauncherMainForm::MenuChangeFontClick() {
    GlobalSettings& settings = state_.Settings;
    const ui::FontChoice before{settings.fontName, settings.fontSize, settings.fontStyle};
    std::optional<ui::FontChoice> chosen;
    {
        // For the life of the chooser, the timer is paused and the launchers are not topmost. Both
        // end at the closing brace, before any setting changes.
        auto pause = Timer1.pause();
        MakeLaunchersNotTopmost();
        chosen = ui::chooseFont(hwnd(), before, ui::kItemFontSizes);
    }
    // Cancelling, or choosing the same face, size and style, writes nothing and touches no window.
    if (!chosen || *chosen == before)
        return;
    if (parts_.settei)
        parts_.settei->ClearUnsavedChanges();
    settings.fontName = chosen->face;
    settings.fontSize = chosen->points;
    settings.fontStyle = chosen->styleBits;
    for (int n = 1; n <= kLauncherCount; ++n) {
        if (Launcher(n) && Launcher(n)->hwnd()) {
            Launcher(n)->ApplyFont();
            // Messages are handled after each launcher, so each one repaints before the next is
            // restyled.
            ui::processPendingMessages();
        }
    }
    // Only a new face reaches the dialogs; a size or style change alone leaves them as they are.
    if (chosen->face != before.face) {
        if (parts_.version)
            parts_.version->ApplyFontName(chosen->face);
        if (parts_.schedule)
            parts_.schedule->ApplyFontName(chosen->face);
        if (parts_.powerSchedule)
            parts_.powerSchedule->ApplyFontName(chosen->face);
    }
    const std::wstring& dataDir = state_.System.DataDir;
    {
        // The batch groups the two writes, and the scope closes it before the style goes to its
        // own file.
        IniFile ini(dataDir + kGlobalSettingsFile);
        IniFile::Batch batch(ini);
        ini.writeString(L"FontName", L"Value", settings.fontName);
        ini.writeInteger(L"FontSize", L"Value", settings.fontSize);
    }
    writeFontStyle(dataDir + kFontStyleFile, settings.fontStyle);
}

namespace {

// Binds the probe's questions to the real file system, shortcut resolution and drive readiness. A
// shortcut that does not resolve gives no target.
FileProbe systemFileProbe() {
    FileProbe probe;
    probe.isFolder = [](const std::wstring& path) { return fileio::directoryExists(path); };
    probe.isFile = [](const std::wstring& path) { return fileio::fileExists(path); };
    probe.shortcutTarget = [](const std::wstring& path) -> std::optional<std::wstring> {
        const std::optional<win::ShortcutInfo> link = win::resolveShortcut(path);
        if (!link)
            return std::nullopt;
        return link->target;
    };
    probe.driveReady = [](const std::wstring& root) { return win::driveReady(root); };
    return probe;
}

// The items of one launcher whose files are missing, by key, with the texts
// their rows show.
struct MissingItems {
    // Parallel to texts: entry k of texts is the row text of keys[k].
    std::vector<ItemKey> keys;
    std::vector<std::wstring> texts;
};

// Walks the rows up to the shorter of JuniNo and the row texts. A key whose item is not found
// (index -1) is skipped, not reported.
MissingItems findMissingItems(const LauncherItems& items, const std::vector<std::wstring>& rows,
                              const FileProbe& probe) {
    MissingItems missing;
    for (std::size_t row = 0; row < items.JuniNo.size() && row < rows.size(); ++row) {
        const ItemKey key = keyAtRow(items, static_cast<int>(row));
        const int index = findItem(items, key);
        if (index >= 0 &&
            registrationMissing(items.Items[static_cast<std::size_t>(index)].ExeName, probe)) {
            missing.keys.push_back(key);
            missing.texts.push_back(rows[row]);
        }
    }
    return missing;
}

} // namespace

// Removes, without asking, every registration on a local drive whose file
// or folder is gone from a drive that is there, and reports what went.
void TLauncherMainForm::MenuCheckFileExistClick() {
    // A hold already running means a removal is under way; this click does nothing.
    if (state_.ItemsHeld)
        return;
    const FileProbe probe = systemFileProbe();
    // Indexed by launcher number 1..kLauncherCount; slot 0 stays empty.
    std::array<MissingItems, kLauncherCount + 1> missing{};
    // Every launcher is scanned before anything is removed, so all the probing is done while the
    // lists are unchanged.
    for (int n = 1; n <= kLauncherCount; ++n) {
        TButtonForm* form = Launcher(n);
        if (form && form->hwnd() && Model(n).Items.ItemCount() > 0)
            missing[static_cast<std::size_t>(n)] =
                findMissingItems(Model(n).Items, form->RowTexts(), probe);
    }
    std::vector<RemovedRegistration> removed;
    {
        // The messages run after each launcher's removal: the items found are
        // looked up again by key before they go, and whatever went meanwhile
        // is left out.
        ScopedFlag held(state_.ItemsHeld);
        for (int n = 1; n <= kLauncherCount; ++n) {
            TButtonForm* form = Launcher(n);
            // A launcher closed or emptied since the scan is passed over.
            if (!form || !form->hwnd() || Model(n).Items.ItemCount() == 0)
                continue;
            form->DeselectAll();
            const MissingItems& found = missing[static_cast<std::size_t>(n)];
            std::vector<int> rows;
            for (std::size_t k = 0; k < found.keys.size(); ++k) {
                // A key gone since the scan gives -1, and it adds neither a row nor a report
                // entry.
                const int row = findRow(Model(n).Items, found.keys[k]);
                if (row < 0)
                    continue;
                rows.push_back(row);
                // The report keeps the launcher number and the row text captured at scan time.
                removed.push_back({n, found.texts[k]});
            }
            if (rows.empty())
                continue;
            // ItemsRemoved is told what RemoveRows gave back for this launcher.
            ItemsRemoved(n, form->RemoveRows(rows));
            ui::processPendingMessages();
        }
    }
    // The box appears even when nothing was removed; the launchers stop being topmost first.
    MakeLaunchersNotTopmost();
    MessageBoxW(hwnd(), missingFilesReport(removed).c_str(), kAppTitle, MB_OK | MB_ICONINFORMATION);
}

} // namespace kelvo
