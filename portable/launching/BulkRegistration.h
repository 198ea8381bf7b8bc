#pragma once
// Registering many items into one launcher at once: the files and folders of
// the Start menu, of a chosen folder or of the desktop, and the special items
// (the default browser and mailer, the shell's special folders). The file
// system comes in as listings; the window side lists, moves, asks and
// appends, and these functions decide what is collected, what is new, what
// has gone and what each row is called.
#include "portable/storage/ItemModel.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace kelvo {

// One entry of a folder listing.
struct ListedEntry {
    std::wstring name;
    bool isFolder = false;
    bool hidden = false;
    bool system = false;
};
using FolderListing = std::function<std::vector<ListedEntry>(const std::wstring& folder)>;

// A file or folder found by a run; folders are registered as folders, their
// contents are not looked at.
struct Candidate {
    std::wstring path;
    bool isFolder = false;
    bool operator==(const Candidate&) const = default;
};

// What one run found, and every folder whose entries it listed: an item
// directly in one of those folders that the run no longer finds has gone.
struct Collection {
    std::vector<Candidate> candidates;
    std::vector<std::wstring> listedFolders;
};

enum class FolderKind {
    Plain,         // every file and subfolder, nothing deeper
    StartMenuRoot, // its program folder is looked into, the other rules below
};

// Collects `folder` (no trailing separator) into `into`. Hidden system
// entries (desktop.ini and its kind) belong to the shell and are skipped.
// A Start menu root on Windows Vista and later: its "programs" folder (any
// letter case) is collected as a plain folder, a "プログラム" folder is the
// localised alias of it and skipped, other subfolders become candidates.
// On earlier Windows only "プログラム" is collected and other subfolders are
// skipped.
void collectFolder(const std::wstring& folder, FolderKind kind, bool vistaOrLater,
                   const FolderListing& list, Collection& into);

// A candidate with the name its row shows: a file by its name without the
// extension, a folder by its name.
struct NamedPath {
    std::wstring path;
    std::wstring name;
    bool operator==(const NamedPath&) const = default;
};

// Files first in the order found, then the folders.
std::vector<NamedPath> registrationOrder(const std::vector<Candidate>& candidates);

// The items (indices) an update removes: registered directly in one of the
// listed folders (file or subfolder, letter case not counting) and no longer
// among the found paths. An item deeper down, or in a folder whose name only
// begins like a listed one, is not this run's business.
std::vector<int> staleItems(const std::vector<TItemData>& items,
                            const std::vector<NamedPath>& found,
                            const std::vector<std::wstring>& listedFolders);

// The found paths no item is registered under yet, each once, in order.
std::vector<NamedPath> newEntries(const std::vector<TItemData>& items,
                                  const std::vector<NamedPath>& found);

// Splits off the paths the item file (code page 932) cannot hold: `storable`
// gives the form of a path that it can keep, empty when there is none. The
// kept entries carry that form; the others are returned for the report.
std::vector<std::wstring>
keepStorable(std::vector<NamedPath>& entries,
             const std::function<std::wstring(const std::wstring& path)>& storable);

// "…" lines of the paths a run could not register, one message.
std::wstring unregistrablePathsMessage(const std::vector<std::wstring>& paths);

// --- The special items ------------------------------------------------------

inline constexpr int kSpecialEntryCount = 8;
// The list's entries, in list order.
extern const wchar_t* const kSpecialEntryCaptions[kSpecialEntryCount];
inline constexpr int kSpecialBrowser = 0;
inline constexpr int kSpecialMailer = 1;

// The row of a special item: a program or batch file by its file name
// without extension, a special folder by the name its Windows gives it.
std::wstring specialItemName(int entry, const std::wstring& path, bool vistaOrLater);

// The mail program of a "mailto" open command: the command without its
// arguments and quotes; empty when that is no program (".exe").
std::wstring mailerProgramOf(const std::wstring& command);

// The browser path registered for the associated executable; on Windows 10
// the Edge launcher is replaced by a batch file in the data folder, which
// must then be written with `kEdgeBatchLine`.
struct BrowserChoice {
    std::wstring path;
    bool writeEdgeBatch = false;
};
inline constexpr const char* kEdgeBatchLine = "start microsoft-edge:about:blank\r\n";
std::optional<BrowserChoice> browserChoiceFor(const std::wstring& executable, bool isWin10,
                                              const std::wstring& dataDir);

// --- The desktop ------------------------------------------------------------

// The desktop's entries that are moved: all but the programs.
std::vector<Candidate> desktopEntriesToMove(const std::vector<Candidate>& found);

// Whether the automatic run goes ahead: only when the entries reach the set
// count, and then after asking.
bool desktopReachesCount(std::size_t entries, int count);

// True when the destination lies in (or is) one of the desktop folders:
// everything moved there would still be on the desktop.
bool destinationOnDesktop(const std::wstring& destination,
                          const std::vector<std::wstring>& desktopFolders);

// Where a desktop entry goes: its name in the destination, numbered when the
// name is taken there, so nothing moved before is overwritten or merged
// into; empty when no free name was found.
std::wstring desktopTarget(const std::wstring& destination, const Candidate& entry,
                           const std::function<bool(const std::wstring& path)>& taken);

// The desktop clearing at start, as Settei0.ini sets it.
struct DesktopClearingSettings {
    bool on = false;
    int toNo = 1;  // 1..5
    int count = 3; // 3..10
    std::wstring folder;
};
// `moveToDir` is the folder for moved files, the destination when none was
// chosen for the desktop. Out-of-range numbers fall back to their defaults.
DesktopClearingSettings readDesktopClearing(const std::wstring& dataDir,
                                            const std::wstring& moveToDir);
// The chosen desktop destination, written when chosen.
void writeDesktopDestination(const std::wstring& dataDir, const std::wstring& folder);

// The first start's work is marked done in Settei0.ini as soon as it is done
// ([FirstRun] Done=1): the file then exists, so no later start repeats it,
// even when this run is killed before anything else is saved.
void markFirstRunDone(const std::wstring& dataDir);

} // namespace kelvo
