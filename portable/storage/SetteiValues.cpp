/*
 * Moves the settings dialog's values between the settings file in the data folder, the font style
 * file beside it and the running program. loadSetteiValues starts from the running program's
 * values in SetteiLoadFacts, reads every launcher's look and, if the settings file exists, the
 * general keys over them. Before saving, unsavableField should be checked, because
 * saveSetteiValues writes all keys in one batch, commits it and only then writes the font style.
 * applySavedValues then copies the saved choices into GlobalSettings for the other windows.
 */
#include "portable/storage/SetteiValues.h"

#include "portable/storage/DataFolder.h"
#include "portable/storage/FileIO.h"
#include "portable/storage/IniFile.h"
#include "portable/storage/TextCodec.h"

#include <algorithm>

namespace kelvo {
namespace {

// Keys are numbered from one while indices start at zero, so launcher index 0 is stored under key
// "1".
std::wstring launcherKey(int index) {
    return std::to_wstring(index + 1);
}

// Reads the signed number that writeColor stored and casts it back, so a system colour
// round-trips: 0xFF000005 is written as -16777211 and reads back as 0xFF000005.
std::uint32_t readColor(const IniFile& ini, const wchar_t* section, int index, std::uint32_t def) {
    return static_cast<std::uint32_t>(
        ini.readInteger(section, launcherKey(index), static_cast<int>(def)));
}

// Colours go to the file as signed numbers: a system colour (top byte 0xFF)
// is negative there.
void writeColor(IniFile& ini, const wchar_t* section, int index, std::uint32_t color) {
    ini.writeInteger(section, launcherKey(index), static_cast<int>(color));
}

// Item colours default to the facts, so a launcher without keys keeps the colours its list shows
// now. The name defaults to "ランチャー" plus the key, and only launcher 1 defaults to shown.
LauncherLook readLook(const IniFile& ini, int i, const SetteiLoadFacts& facts) {
    LauncherLook look;
    const std::wstring key = launcherKey(i);
    look.name = ini.readString(L"LauncherName", key, L"ランチャー" + key);
    look.nameColor = readColor(ini, L"NameColor", i, 0xFFFFFF);
    look.itemBackColor = readColor(ini, L"ItemBackColor", i, facts.itemBackColors[i]);
    look.itemTextColor = readColor(ini, L"ItemTextColor", i, facts.itemTextColors[i]);
    // Older files spell the section so; names compare without case anyway.
    look.nameBackTransparent = ini.readBool(L"NameBackTransParent", key, true);
    look.nameBackColor = readColor(ini, L"NameBackColor", i, 0);
    look.nameFuchidori = ini.readBool(L"NameFuchidori", key, true);
    look.hyoji = ini.readBool(L"LauncherHyoji", key, i == 0);
    // File values outside the dialog's ranges are pulled in, so SortMode 7 reads as 2 and
    // AlphaBlendValue 300 as 255.
    look.sortMode = std::clamp(ini.readInteger(L"SortMode", key, 0), 0, 2);
    look.alphaBlendValue = std::clamp(ini.readInteger(L"AlphaBlendValue", key, 200), 0, 255);
    return look;
}

// Reads only the general keys; loadSetteiValues calls this just when the settings file exists, so
// otherwise the struct's defaults stand. MoveToDir and the font keys are read by the caller.
void readGeneral(const IniFile& ini, SetteiValues& v) {
    for (int edge = 0; edge < 4; ++edge)
        v.hyojiMousePos[static_cast<std::size_t>(edge)] =
            ini.readBool(L"HyojiMousePos", std::to_wstring(edge), true);
    v.zKey = ini.readBool(L"ZKey", L"Value", false);
    v.afterRunHide = ini.readBool(L"AfterRunHide", L"Value", false);
    v.afterShowHide = ini.readBool(L"AfterShowHide", L"Value", false);
    v.afterShowHideSecond = std::clamp(ini.readInteger(L"AfterShowHide", L"Second", 0), 0, 5);
    v.showItemAnime = ini.readBool(L"ShowItemAnime", L"Value", true);
    v.lbZoomInterval = std::clamp(ini.readInteger(L"LBZoomInterval", L"Value", 100), 100, 300);
    v.positionMode = std::clamp(ini.readInteger(L"Position", L"Mode", 3), 0, 5);
    v.mainKeyName = ini.readString(L"MainKey", L"Name", L"無変換");
    v.mainKeyCode = ini.readInteger(L"MainKey", L"Code", 29);
    v.anime = ini.readBool(L"Anime", L"Value", true);
    v.showButtonNearMouse = ini.readBool(L"ShowButtonNearMouse", L"Value", true);
    v.redumeWaitTime = std::clamp(ini.readInteger(L"RedumeWaitTime", L"Value", 1), 1, 5);
    v.hideTaskBarBtn = ini.readBool(L"HideTaskBarBtn", L"Value", true);
    // Read for display only: writeGeneral never writes this key back.
    v.deskTopTorokuToFolda = ini.readString(L"DeskTopTorokuToFolda", L"Value", L"");
    v.moveDeskTopIcon = ini.readBool(L"MoveDeskTopIcon", L"Value", false);
    v.moveDeskTopIconCount = std::clamp(ini.readInteger(L"MoveDeskTopIcon", L"Count", 3), 3, 10);
    v.moveDeskTopIconToNo = std::clamp(ini.readInteger(L"MoveDeskTopIcon", L"ToNo", 1), 1, 5);
    v.onActiveWindowShow = ini.readBool(L"OnActiveWindowShow", L"Value", true);
    // Only a lower bound is kept here, and the writer and applySavedValues apply the same floor of
    // 0.
    v.activeWindowBtnPos = std::max(ini.readInteger(L"OnActiveWindowShow", L"BtnPos", 0), 0);
    v.activeWindowAppMode = std::clamp(ini.readInteger(L"OnActiveWindowShow", L"AppMode", 0), 0, 2);
}

// Writes all kLauncherCount launchers on every save, including unchanged ones, using the same
// one-based keys that readLook reads.
void writeLooks(IniFile& ini, const SetteiValues& v) {
    for (int i = 0; i < kLauncherCount; ++i) {
        const LauncherLook& look = v.launchers[static_cast<std::size_t>(i)];
        const std::wstring key = launcherKey(i);
        ini.writeString(L"LauncherName", key, look.name);
        writeColor(ini, L"NameColor", i, look.nameColor);
        ini.writeBool(L"LauncherHyoji", key, look.hyoji);
        writeColor(ini, L"ItemBackColor", i, look.itemBackColor);
        writeColor(ini, L"ItemTextColor", i, look.itemTextColor);
        writeColor(ini, L"NameBackColor", i, look.nameBackColor);
        ini.writeBool(L"NameBackTransparent", key, look.nameBackTransparent);
        ini.writeBool(L"NameFuchidori", key, look.nameFuchidori);
        ini.writeInteger(L"SortMode", key, look.sortMode);
        ini.writeInteger(L"AlphaBlendValue", key, look.alphaBlendValue);
    }
}

// Writes the general keys together with MoveToDir and the font name and size, which readGeneral
// leaves to its caller.
void writeGeneral(IniFile& ini, const SetteiValues& v) {
    ini.writeString(L"MoveToDir", L"Value", v.moveToDir);
    for (int edge = 0; edge < 4; ++edge)
        ini.writeBool(L"HyojiMousePos", std::to_wstring(edge),
                      v.hyojiMousePos[static_cast<std::size_t>(edge)]);
    ini.writeBool(L"ZKey", L"Value", v.zKey);
    ini.writeBool(L"AfterRunHide", L"Value", v.afterRunHide);
    ini.writeBool(L"AfterShowHide", L"Value", v.afterShowHide);
    ini.writeInteger(L"AfterShowHide", L"Second", v.afterShowHideSecond);
    ini.writeBool(L"ShowItemAnime", L"Value", v.showItemAnime);
    ini.writeInteger(L"LBZoomInterval", L"Value", v.lbZoomInterval);
    ini.writeString(L"MainKey", L"Name", v.mainKeyName);
    ini.writeInteger(L"MainKey", L"Code", v.mainKeyCode);
    ini.writeBool(L"Anime", L"Value", v.anime);
    ini.writeBool(L"ShowButtonNearMouse", L"Value", v.showButtonNearMouse);
    ini.writeInteger(L"RedumeWaitTime", L"Value", v.redumeWaitTime);
    ini.writeString(L"FontName", L"Value", v.fontName);
    ini.writeInteger(L"FontSize", L"Value", v.fontSize);
    ini.writeInteger(L"Position", L"Mode", v.positionMode);
    ini.writeBool(L"HideTaskBarBtn", L"Value", v.hideTaskBarBtn);
    ini.writeBool(L"MoveDeskTopIcon", L"Value", v.moveDeskTopIcon);
    // The threshold and the launcher are kept from the last time the move was on.
    if (v.moveDeskTopIcon) {
        ini.writeInteger(L"MoveDeskTopIcon", L"Count", v.moveDeskTopIconCount);
        ini.writeInteger(L"MoveDeskTopIcon", L"ToNo", v.moveDeskTopIconToNo);
    }
    ini.writeBool(L"OnActiveWindowShow", L"Value", v.onActiveWindowShow);
    // The floor of 0 is applied again, because a value set by a dialog page never passed through
    // readGeneral's clamp.
    ini.writeInteger(L"OnActiveWindowShow", L"BtnPos", std::max(v.activeWindowBtnPos, 0));
    ini.writeInteger(L"OnActiveWindowShow", L"AppMode", v.activeWindowAppMode);
}

} // namespace

// The move folder and font first take the fallbacks, and the file's values replace them only when
// the file exists and, for MoveToDir, only when the stored value is not empty.
SetteiValues loadSetteiValues(const std::wstring& dataDir, const SetteiLoadFacts& facts) {
    SetteiValues v;
    v.moveToDir = dataDir + kMovedFilesFolder;
    v.fontName = facts.fontName;
    v.fontSize = facts.fontSize;
    // Launcher looks are read whether or not the file exists, so each key that is absent takes its
    // default from readLook.
    const IniFile ini(dataDir + kGlobalSettingsFile);
    for (int i = 0; i < kLauncherCount; ++i)
        v.launchers[static_cast<std::size_t>(i)] = readLook(ini, i, facts);
    if (fileio::fileExists(dataDir + kGlobalSettingsFile)) {
        const std::wstring moveTo = ini.readString(L"MoveToDir", L"Value", L"");
        if (!moveTo.empty())
            v.moveToDir = moveTo;
        v.fontName = ini.readString(L"FontName", L"Value", facts.fontName);
        v.fontSize = ini.readInteger(L"FontSize", L"Value", facts.fontSize);
        readGeneral(ini, v);
    }
    // Font.dat is separate from the settings file: when it is missing, the style now in use from
    // the facts is kept.
    v.fontStyle = fileio::fileExists(dataDir + kFontStyleFile)
                      ? readFontStyle(dataDir + kFontStyleFile)
                      : facts.fontStyle;
    return v;
}

// Checks the launcher names in order 1..N, then the move folder, then the font name, and returns
// the message for the first that fails; the other strings, such as mainKeyName, are not checked.
std::optional<std::wstring> unsavableField(const SetteiValues& values) {
    for (int i = 0; i < kLauncherCount; ++i)
        if (!survivesCp932(values.launchers[static_cast<std::size_t>(i)].name))
            return L"ランチャー" + launcherKey(i) + L"の名前に保存できない文字が含まれています。";
    if (!survivesCp932(values.moveToDir))
        return std::wstring(L"登録ファイル・フォルダの移動先に保存できない文字が含まれています。");
    if (!survivesCp932(values.fontName))
        return std::wstring(L"フォント名に保存できない文字が含まれています。");
    return std::nullopt;
}

bool saveSetteiValues(const std::wstring& dataDir, const SetteiValues& values) {
    IniFile ini(dataDir + kGlobalSettingsFile);
    // Writes go into the batch and reach the file only on commit, so a failed commit returns false
    // before the font style file is touched.
    IniFile::Batch batch(ini);
    writeLooks(ini, values);
    writeGeneral(ini, values);
    if (!batch.commit())
        return false;
    return writeFontStyle(dataDir + kFontStyleFile, values.fontStyle);
}

// Only some fields are carried over: launcher names, colours and alpha, redumeWaitTime and the
// desktop-icon move settings do not reach GlobalSettings here.
void applySavedValues(const SetteiValues& v, GlobalSettings& s) {
    // After a successful save the settings file exists, so the flag is set regardless of how
    // loading went.
    s.settingsFileExisted = true;
    s.moveToDir = v.moveToDir;
    s.hyojiMousePos = v.hyojiMousePos;
    s.zKey = v.zKey;
    s.mainKeyCode = v.mainKeyCode;
    s.mainKeyName = v.mainKeyName;
    s.anime = v.anime;
    s.showButtonNearMouse = v.showButtonNearMouse;
    s.afterRunHide = v.afterRunHide;
    s.afterShowHide = v.afterShowHide;
    s.afterShowHideSecond = v.afterShowHideSecond;
    // Choice 0..5 becomes a delay of 10 to 60 seconds: 0 gives 10 and 5 gives 60.
    s.afterShowHideDelaySeconds = v.afterShowHideSecond * 10 + 10;
    s.showItemAnime = v.showItemAnime;
    s.lbZoomInterval = v.lbZoomInterval;
    for (int i = 0; i < kLauncherCount; ++i) {
        const LauncherLook& look = v.launchers[static_cast<std::size_t>(i)];
        s.sortMode[static_cast<std::size_t>(i)] = look.sortMode;
        s.nameFuchidori[static_cast<std::size_t>(i)] = look.nameFuchidori;
        s.launcherHyoji[static_cast<std::size_t>(i)] = look.hyoji;
    }
    s.positionMode = v.positionMode;
    s.hideTaskBarBtn = v.hideTaskBarBtn;
    s.onActiveWindowShow = v.onActiveWindowShow;
    s.activeWindowBtnPos = std::max(v.activeWindowBtnPos, 0);
    s.activeWindowAppMode = v.activeWindowAppMode;
    s.fontName = v.fontName;
    s.fontSize = v.fontSize;
    s.fontStyle = v.fontStyle;
}

} // namespace kelvo
