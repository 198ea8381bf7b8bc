#pragma once
// Which registered paths the item menu may delete together with their
// registration. Deleting a folder takes everything in it, so a folder that is
// a drive's root, one of the system's or the user's own folders, the
// program's data folder, or a folder that holds one of these, is never
// deleted. The Windows side names the protected folders (as the shell knows
// them) and carries the answer out.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kelvo {

enum class ProtectedKind {
    DataFolder,    // the program's own data folder
    ProgramFolder, // the folder the program runs from
    SystemFolder,  // Windows, System32, Program Files, ProgramData, ...
    UserFolder,    // the user's profile, desktop, documents, ...
};

struct ProtectedFolder {
    std::wstring path;
    ProtectedKind kind = ProtectedKind::SystemFolder;
};

// A path in the one form two spellings of the same place share: "\" for "/",
// without a "\\?\" prefix, "." and ".." resolved, without repeated or
// trailing separators and without the dots and blanks Windows drops from the
// end of a name, letters in upper case. Empty when the path does not name a
// drive ("C:\...") or a network share ("\\server\share...") from its root.
// Short (8.3) names cannot be told from long ones here: the Windows side
// hands in long forms.
std::wstring comparablePath(std::wstring_view path);

struct DeletionFacts {
    std::wstring path;     // as registered; the message names it
    std::wstring longPath; // the system's full, long form of it; empty when unknown
    std::vector<ProtectedFolder> folders;
};

// The message that refuses deleting the path, or nothing when it may go:
// "<path>"は削除できません。 and the reason on the next line. Both forms of
// the path are looked at; one that refuses is enough.
std::optional<std::wstring> deletionRefusal(const DeletionFacts& facts);

} // namespace kelvo
