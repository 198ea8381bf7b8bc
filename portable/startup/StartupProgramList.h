#pragma once
// The programs the launcher starts itself after logon, in order and each after
// its own delay, in place of the Startup folders: the list's operations as the
// settings page performs them, its rows, and its section of the settings file.
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace kelvo {

class IniFile;

struct StartupEntry {
    std::wstring path; // the taken-over shortcut, in the folder for moved files
    int interval = 0;  // seconds after the previous entry's start; the first's is unused
};
using StartupEntries = std::vector<StartupEntry>;

// The file name part of a path (after the last backslash).
std::wstring startupFileName(const std::wstring& path);

// A shortcut taken over joins the end: the only entry starts at once, a later
// one a second after the entry before it.
void takeOverStartupEntry(StartupEntries& entries, const std::wstring& path);
// The entry leaves the list; whichever entry is first afterwards starts at once.
void giveBackStartupEntry(StartupEntries& entries, std::size_t index);
// A delay for one entry; the first entry's delay is never used and stays 0.
void setStartupInterval(StartupEntries& entries, std::size_t index, int seconds);
// Drag and drop of row `from` onto row `to`: the entry moves with its delay and
// the entries between shift. Whatever becomes first starts at once; an entry
// that was first and is no longer, or is pushed out of the first place, waits
// a second. False when nothing moves (a row dropped on itself, or outside).
bool moveStartupEntry(StartupEntries& entries, std::size_t from, std::size_t to);

// The row of the list: the first entry its plain file name, the others
// "(n秒後)" before it.
std::wstring startupRowText(const StartupEntries& entries, std::size_t index);

// Writes the section [StartUpRank] of the settings file for the list in one
// save: AppsCount and every FileName<i>/Interval<i>, the keys of entries no
// longer there (up to `oldCount`) deleted, the whole section erased when the
// list is empty. False when the file could not be written.
bool writeStartUpRank(IniFile& ini, const StartupEntries& entries, int oldCount);

// Whether a file found in a Startup folder is offered for taking over: a
// shortcut named exactly "*.lnk" (the scan is as literal as the system's own
// start of the folder is not, so "X.LNK" stays where it is) that is not the
// launcher's own link. `target` is where the shortcut points.
bool offeredForTakeOver(const std::wstring& fileName, const std::wstring& target,
                        const std::wstring& programPath);

// A name under which a shortcut can be put into a folder without replacing
// anything there: the name itself, else "name (2).lnk", "name (3).lnk", …
// `taken` tells whether a name is in use.
std::wstring freeShortcutName(const std::wstring& fileName,
                              const std::function<bool(const std::wstring&)>& taken);

} // namespace kelvo
