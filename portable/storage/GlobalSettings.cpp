/*
 * Builds the global settings from the data folder's INI file, using a default for each missing
 * key, and reads the one-byte font style file beside it. loadGlobalSettings opens one IniFile and
 * passes it through the read helpers in turn. Some helpers also write to the file: they raise a
 * too-small zoom interval and turn superseded sections into their current keys, so loading can
 * change the file. The moved-files folder is then trimmed of trailing separators and created if
 * missing. readStartupPrograms reads its list from the same file on its own.
 */
#include "portable/storage/GlobalSettings.h"

#include "portable/storage/DataFolder.h"
#include "portable/storage/FileIO.h"
#include "portable/storage/IniFile.h"

#include <algorithm>
#include <string>

namespace kelvo {
namespace {

// Keys count from 1, so launcher 0 is stored under "1".
std::wstring launcherKey(int index) {
    return std::to_wstring(index + 1);
}

bool isSeparator(wchar_t c) {
    return c == L'\\' || c == L'/';
}

// The folder is kept without a trailing separator, except where that is the
// root itself ("C:\", "/").
std::wstring withoutTrailingSeparator(std::wstring folder) {
    // Example: "C:\\\\" loses one separator and stops at "C:\\", because size 3 with ':' second
    // marks a drive root; "/" stops at size 1.
    while (folder.size() > 1 && isSeparator(folder.back()) &&
           !(folder.size() == 3 && folder[1] == L':'))
        folder.pop_back();
    return folder;
}

// A count read from the file bounds a loop over its keys; a damaged count must
// not make it run for billions of missing keys.
int boundedCount(const IniFile& ini, const std::wstring& section, const std::wstring& key) {
    // Example: AppCount=1000000000 in a section of three keys gives 3; a negative count gives 0.
    const int count = ini.readInteger(section, key, 0);
    const auto keys = static_cast<int>(ini.readSection(section).size());
    return std::clamp(count, 0, keys);
}

void readFont(const IniFile& ini, const GlobalLoadEnvironment& env, GlobalSettings& s) {
    s.fontName = ini.readString(L"FontName", L"Value", env.fallbackFontName);
    // With no check function given, the stored name is kept unchecked.
    if (env.isFontInstalled && !env.isFontInstalled(s.fontName))
        s.fontName = env.fallbackFontName;
    s.fontSize = ini.readInteger(L"FontSize", L"Value", 11);
}

void readVisibility(const IniFile& ini, GlobalSettings& s) {
    for (int i = 0; i < kLauncherCount; ++i) {
        // Only launcher 0 is shown when the key is missing.
        s.launcherHyoji[i] = ini.readBool(L"LauncherHyoji", launcherKey(i), i == 0);
        // Read again when each launcher loads; kept here so the value is whole.
        s.nameFuchidori[i] = ini.readBool(L"NameFuchidori", launcherKey(i), true);
    }
    for (int edge = 0; edge < 4; ++edge)
        s.hyojiMousePos[edge] = ini.readBool(L"HyojiMousePos", std::to_wstring(edge), true);
}

void readBehaviour(IniFile& ini, GlobalSettings& s) {
    s.zKey = ini.readBool(L"ZKey", L"Value", false);
    s.mainKeyCode = ini.readInteger(L"MainKey", L"Code", 29);
    s.mainKeyName = ini.readString(L"MainKey", L"Name", L"無変換");
    s.anime = ini.readBool(L"Anime", L"Value", true);
    s.showButtonNearMouse = ini.readBool(L"ShowButtonNearMouse", L"Value", true);
    s.afterRunHide = ini.readBool(L"AfterRunHide", L"Value", false);
    s.afterShowHide = ini.readBool(L"AfterShowHide", L"Value", false);
    s.afterShowHideSecond = ini.readInteger(L"AfterShowHide", L"Second", 0);
    // Example: Second=2 gives 2 * 10 + 10 = 30.
    s.afterShowHideDelaySeconds = s.afterShowHideSecond * 10 + 10;
    s.showItemAnime = ini.readBool(L"ShowItemAnime", L"Value", true);
    s.lbZoomInterval = ini.readInteger(L"LBZoomInterval", L"Value", 100);
    if (s.lbZoomInterval < 100) {
        // Faster steps than this were never meant to be set; the file is mended too.
        s.lbZoomInterval = 100;
        // Written back at once, so the file holds the raised value from now on.
        ini.writeInteger(L"LBZoomInterval", L"Value", 100);
    }
}

// [KidoCountSort] was one switch for all launchers: launch count (0) or manual (2).
void readSortModes(IniFile& ini, GlobalSettings& s) {
    if (ini.sectionExists(L"KidoCountSort")) {
        // A nonzero stored value maps to 0 and zero to 2; every launcher gets that mode under
        // [SortMode]. Erasing the old section makes this conversion run only once.
        const int mode = ini.readBool(L"KidoCountSort", L"Value", true) ? 0 : 2;
        for (int i = 0; i < kLauncherCount; ++i) {
            s.sortMode[i] = mode;
            ini.writeInteger(L"SortMode", launcherKey(i), mode);
        }
        ini.eraseSection(L"KidoCountSort");
        return;
    }
    for (int i = 0; i < kLauncherCount; ++i)
        s.sortMode[i] = ini.readInteger(L"SortMode", launcherKey(i), 0);
}

// [PositionCenter] chose between the screen centre (0) and no home position (1).
void readPosition(IniFile& ini, GlobalSettings& s) {
    // The old key becomes Position/Mode and its section is erased, so the next load reads Mode
    // directly; with neither key present the mode is 3.
    if (ini.valueExists(L"PositionCenter", L"Value")) {
        const bool centre = ini.readBool(L"PositionCenter", L"Value", false);
        ini.writeInteger(L"Position", L"Mode", centre ? 0 : 1);
        ini.eraseSection(L"PositionCenter");
    }
    s.positionMode = ini.readInteger(L"Position", L"Mode", 3);
}

void readActiveWindowButton(const IniFile& ini, GlobalSettings& s) {
    s.hideTaskBarBtn = ini.readBool(L"HideTaskBarBtn", L"Value", true);
    s.onActiveWindowShow = ini.readBool(L"OnActiveWindowShow", L"Value", true);
    s.activeWindowBtnPos = ini.readInteger(L"OnActiveWindowShow", L"BtnPos", 0);
    s.activeWindowAppMode = ini.readInteger(L"OnActiveWindowShow", L"AppMode", 0);
    const int count = boundedCount(ini, L"OnActiveWindowShow", L"AppCount");
    // App keys count from 0, unlike launcher keys; a missing App key adds an empty string.
    for (int i = 0; i < count; ++i)
        s.activeWindowApps.push_back(
            ini.readString(L"OnActiveWindowShow", L"App" + std::to_wstring(i), L""));
}

} // namespace

GlobalSettings loadGlobalSettings(const GlobalLoadEnvironment& env) {
    GlobalSettings s;
    const std::wstring defaultMoveToDir = env.dataDir + kMovedFilesFolder;
    const std::wstring settingsPath = env.dataDir + kGlobalSettingsFile;
    s.settingsFileExisted = fileio::fileExists(settingsPath);
    if (!s.settingsFileExisted) {
        // First start: the defaults of GlobalSettings; the file is only created
        // by the first setting that is saved.
        s.moveToDir = defaultMoveToDir;
        s.fontName = env.fallbackFontName;
    } else {
        // Every helper reads and writes through this one object.
        IniFile ini(settingsPath);
        s.moveToDir = ini.readString(L"MoveToDir", L"Value", L"");
        if (s.moveToDir.empty()) // an empty folder name cannot be created or used
            s.moveToDir = defaultMoveToDir;
        readFont(ini, env, s);
        readVisibility(ini, s);
        readBehaviour(ini, s);
        readSortModes(ini, s);
        readPosition(ini, s);
        readActiveWindowButton(ini, s);
    }
    s.moveToDir = withoutTrailingSeparator(s.moveToDir);
    // Runs on a first start too, so the default folder exists afterwards.
    if (!fileio::directoryExists(s.moveToDir))
        fileio::createDirectories(s.moveToDir);
    // Read whether or not the settings file exists.
    s.fontStyle = readFontStyle(env.dataDir + kFontStyleFile);
    return s;
}

StartupProgramList readStartupPrograms(const std::wstring& dataDir) {
    StartupProgramList list;
    const std::wstring path = dataDir + kGlobalSettingsFile;
    if (!fileio::fileExists(path))
        return list;
    const IniFile ini(path);
    // Example: AppsCount=2 reads FileName0/Interval0 and FileName1/Interval1, keeping both vectors
    // the same length.
    const int count = boundedCount(ini, L"StartUpRank", L"AppsCount");
    for (int i = 0; i < count; ++i) {
        const std::wstring index = std::to_wstring(i);
        list.fileNames.push_back(ini.readString(L"StartUpRank", L"FileName" + index, L""));
        list.intervals.push_back(ini.readInteger(L"StartUpRank", L"Interval" + index, 0));
    }
    return list;
}

std::uint8_t readFontStyle(const std::wstring& path) {
    const auto bytes = fileio::readFile(path);
    if (!bytes || bytes->empty())
        return 0;
    // Only the first byte counts; any further bytes are ignored.
    return static_cast<std::uint8_t>((*bytes)[0]);
}

bool writeFontStyle(const std::wstring& path, std::uint8_t style) {
    return fileio::writeFileAtomic(path, std::string(1, static_cast<char>(style)));
}

} // namespace kelvo
