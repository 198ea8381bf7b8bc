// The tray menu's upkeep commands: the display font of all launchers and the
// removal of registrations whose files are gone.
#include "win/mainwindow/LauncherMainForm.h"

#include "portable/base/AppText.h"
#include "portable/menus/MissingFiles.h"
#include "portable/schedule/ScheduleStore.h"
#include "portable/storage/DataFolder.h"
#include "portable/storage/FileIO.h"
#include "portable/storage/IniFile.h"
#include "win/dialogs/KelvoLauncherVersionForm.h"
#include "win/dialogs/LauncherPowerScheduleForm.h"
#include "win/dialogs/LauncherSetScheduleForm.h"
#include "win/dialogs/LauncherSetteiForm.h"
#include "win/launchers/ButtonForm.h"
#include "win/platform/ShellLink.h"
#include "win/services/ScheduleService.h"
#include "win/ui/FontChooser.h"
#include "win/ui/MessageLoop.h"

namespace kelvo {

void TLauncherMainForm::MenuChangeFontClick() {
    GlobalSettings& settings = state_.Settings;
    const ui::FontChoice before{settings.fontName, settings.fontSize, settings.fontStyle};
    std::optional<ui::FontChoice> chosen;
    {
        auto pause = Timer1.pause();
        MakeLaunchersNotTopmost();
        chosen = ui::chooseFont(hwnd(), before);
    }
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
            ui::processPendingMessages();
        }
    }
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
        IniFile ini(dataDir + kGlobalSettingsFile);
        IniFile::Batch batch(ini);
        ini.writeString(L"FontName", L"Value", settings.fontName);
        ini.writeInteger(L"FontSize", L"Value", settings.fontSize);
    }
    writeFontStyle(dataDir + kFontStyleFile, settings.fontStyle);
}

// Removes, without asking, every registration on a local drive whose file
// or folder is gone, and reports what went.
void TLauncherMainForm::MenuCheckFileExistClick() {
    FileProbe probe;
    probe.isFolder = [](const std::wstring& path) { return fileio::directoryExists(path); };
    probe.isFile = [](const std::wstring& path) { return fileio::fileExists(path); };
    probe.shortcutTarget = [](const std::wstring& path) {
        const std::optional<win::ShortcutInfo> link = win::resolveShortcut(path);
        return link ? link->target : std::wstring();
    };
    std::vector<RemovedRegistration> removed;
    for (int n = 1; n <= kLauncherCount; ++n) {
        TButtonForm* form = Launcher(n);
        const LauncherItems& items = Model(n).Items;
        if (!form || !form->hwnd() || items.ItemCount() == 0)
            continue;
        form->DeselectAll();
        const std::vector<std::wstring> rows = form->RowTexts();
        std::vector<int> missing; // rows
        for (std::size_t row = 0; row < items.JuniNo.size() && row < rows.size(); ++row) {
            const int index = items.JuniNo[row];
            if (registrationMissing(items.Items[static_cast<std::size_t>(index)].ExeName, probe)) {
                missing.push_back(static_cast<int>(row));
                removed.push_back({n, rows[row]});
            }
        }
        if (missing.empty())
            continue;
        const std::vector<int> mapping = form->RemoveRows(missing);
        // The schedule records follow their items.
        if (ScheduleService* schedules = parts_.schedules; schedules && schedules->SchedulesLoaded)
            if (RemoveScheduleRecords(schedules->Store, n, mapping))
                schedules->ArmScheduleWakeTimer();
        ui::processPendingMessages();
    }
    MakeLaunchersNotTopmost();
    MessageBoxW(hwnd(), missingFilesReport(removed).c_str(), kAppTitle, MB_OK | MB_ICONINFORMATION);
}

} // namespace kelvo
