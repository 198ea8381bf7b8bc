/*
 * Moves the content of one folder into another and rewrites every registered path that pointed
 * into what moved. relocateMovedFiles first trims trailing separators and refuses a protected
 * folder. Otherwise it hands SystemFileSystem to relocateFolderContent, which decides what moves.
 * The paths of what moved are then rewritten in the launchers' items and their item files, the
 * startup programs, the power service's resume item and Settei0.ini. Messages are gathered as the
 * work goes and shown only at the end, and any exception makes the result false.
 */
#include "win/dialogs/MovedFilesFolder.h"

#include "portable/base/AppText.h"
#include "portable/launching/DeletionGuard.h"
#include "portable/model/ProgramState.h"
#include "portable/storage/ItemFile.h"
#include "portable/storage/MovedFilesRelocation.h"
#include "win/platform/Handles.h"
#include "win/platform/ProtectedFolders.h"
#include "win/platform/UnexpectedError.h"
#include "win/services/PowerScheduleService.h"

#include <algorithm>
#include <vector>

namespace kelvo {
namespace {

// True only for "." and "..", which every folder search lists.
bool isDotEntry(const wchar_t* name) {
    return name[0] == L'.' && (name[1] == 0 || (name[1] == L'.' && name[2] == 0));
}

// A file opened for reading; no handle when it cannot be opened.
win::UniqueHandle openForReading(const std::wstring& path) {
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    // INVALID_HANDLE_VALUE becomes a null handle, so the `!a` and `!b` tests in sameContent catch
    // a file that would not open.
    return win::UniqueHandle(file == INVALID_HANDLE_VALUE ? nullptr : file);
}

// Reads up to `size` bytes, fewer only at the end of the file; -1 on failure.
long long readChunk(HANDLE file, char* buffer, DWORD size) {
    DWORD total = 0;
    // ReadFile may return less than asked, so it is called again until the chunk is full; a read
    // of zero bytes is the end of the file.
    while (total < size) {
        DWORD got = 0;
        if (!ReadFile(file, buffer + total, size - total, &got, nullptr))
            return -1;
        if (got == 0)
            break;
        total += got;
    }
    return total;
}

// The system's file system, with the calls that never replace anything.
class SystemFileSystem : public RelocationFileSystem {
  public:
    std::optional<std::vector<FolderEntry>> list(const std::wstring& folder) override {
        WIN32_FIND_DATAW found{};
        const win::UniqueFindHandle search(FindFirstFileExW(
            (folder + L"\\*").c_str(), FindExInfoBasic, &found, FindExSearchNameMatch, nullptr, 0));
        if (!search)
            return std::nullopt; // even an empty folder lists "." and ".."
        std::vector<FolderEntry> entries;
        do {
            if (!isDotEntry(found.cFileName))
                entries.push_back(
                    {found.cFileName, (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0});
        } while (FindNextFileW(search.get(), &found));
        // The loop stops when FindNextFileW fails. Only ERROR_NO_MORE_FILES means the listing is
        // complete; any other error gives nullopt rather than a partial list.
        if (GetLastError() != ERROR_NO_MORE_FILES)
            return std::nullopt;
        return entries;
    }

    EntryKind kindOf(const std::wstring& path) override {
        const DWORD attributes = GetFileAttributesW(path.c_str());
        if (attributes == INVALID_FILE_ATTRIBUTES)
            return EntryKind::None;
        return (attributes & FILE_ATTRIBUTE_DIRECTORY) ? EntryKind::Folder : EntryKind::File;
    }

    bool sameContent(const std::wstring& file, const std::wstring& other) override {
        const win::UniqueHandle a = openForReading(file), b = openForReading(other);
        LARGE_INTEGER sizeA{}, sizeB{};
        // Sizes are compared before anything is read, so files of different length are never read.
        if (!a || !b || !GetFileSizeEx(a.get(), &sizeA) || !GetFileSizeEx(b.get(), &sizeB) ||
            sizeA.QuadPart != sizeB.QuadPart)
            return false;
        std::vector<char> bufferA(kChunk), bufferB(kChunk);
        for (;;) {
            const long long gotA = readChunk(a.get(), bufferA.data(), kChunk);
            const long long gotB = readChunk(b.get(), bufferB.data(), kChunk);
            // When only b fails, gotB is -1 and differs from gotA, so that failure is caught by
            // the same test.
            if (gotA < 0 || gotA != gotB)
                return false;
            // Both counts are equal here, so 0 means both files ended after equal chunks; two
            // empty files return true on the first round.
            if (gotA == 0)
                return true;
            if (!std::equal(bufferA.begin(), bufferA.begin() + gotA, bufferB.begin()))
                return false;
        }
    }

    // Creates the parents first, one level per call. For example, for "D:\a\b" it recurses to
    // "D:\a", where the character before the cut is ':', so the drive root is not created. A
    // leading separator (cut 0) or a doubled separator also stops the recursion.
    bool createFolder(const std::wstring& path) override {
        if (kindOf(path) == EntryKind::Folder)
            return true;
        const auto cut = path.find_last_of(L"\\/");
        if (cut != std::wstring::npos && cut > 0 && path[cut - 1] != L':' &&
            path[cut - 1] != L'\\' && !createFolder(path.substr(0, cut)))
            return false;
        // CreateDirectoryW fails on a folder that exists already, so a folder made in the meantime
        // still counts as created.
        return CreateDirectoryW(path.c_str(), nullptr) || kindOf(path) == EntryKind::Folder;
    }

    bool moveFile(const std::wstring& from, const std::wstring& to) override {
        // Across volumes the system copies and then deletes the original;
        // without MOVEFILE_REPLACE_EXISTING a file at `to` is never replaced.
        const bool moved =
            MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_COPY_ALLOWED | MOVEFILE_WRITE_THROUGH);
        // Counts as moved only when the original is gone; a reported success with the original
        // still present falls through to the content check.
        if (moved && kindOf(from) == EntryKind::None)
            return true;
        // An original that refuses deletion (a read-only file, for one) is
        // copied all the same, whether the system then reports success or
        // failure: with the copy in place it may go.
        return kindOf(to) == EntryKind::File && sameContent(from, to) && removeFile(from);
    }

    bool renameFolder(const std::wstring& from, const std::wstring& to) override {
        // Without MOVEFILE_COPY_ALLOWED a folder is only renamed, on one volume.
        return MoveFileExW(from.c_str(), to.c_str(), 0);
    }

    bool removeFile(const std::wstring& path) override {
        if (DeleteFileW(path.c_str()))
            return true;
        // The copy that stands for it is at the new place already: a
        // read-only mark need not keep the left-over one.
        const DWORD attributes = GetFileAttributesW(path.c_str());
        // Only a read-only mark is lifted; any other refusal, or a path that no longer exists,
        // leaves the file alone.
        if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_READONLY))
            return false;
        SetFileAttributesW(path.c_str(), attributes & ~DWORD{FILE_ATTRIBUTE_READONLY});
        if (DeleteFileW(path.c_str()))
            return true;
        // When deletion still fails the read-only mark is put back, so the original is left
        // exactly as it was.
        SetFileAttributesW(path.c_str(), attributes);
        return false;
    }

    bool removeEmptyFolder(const std::wstring& path) override {
        return RemoveDirectoryW(path.c_str()); // refuses a folder that is not empty
    }

  private:
    // 64 KiB per read; sameContent holds one such buffer for each file.
    static constexpr DWORD kChunk = 64 * 1024;
};

// The reason the folder must not be emptied, or nothing.
std::optional<std::wstring> protectionOf(const ProgramState& state, const std::wstring& folder) {
    // deletionRefusal gets the folder as given, its full long path, and the protected folders
    // derived from the data and executable folders.
    const auto refusal =
        deletionRefusal({folder, win::fullLongPath(folder),
                         win::protectedFolders(state.System.DataDir, state.System.ExeDir)});
    if (!refusal)
        return std::nullopt;
    // Only the text after the first '\r' is kept as the reason, so "X\rY" gives "Y". A refusal
    // without '\r' gives an empty reason, which is still a refusal.
    const auto cut = refusal->find(L'\r');
    return cut == std::wstring::npos ? std::wstring() : refusal->substr(cut + 1);
}

void rewriteItems(ProgramState& state, const std::vector<MovedEntry>& moved) {
    const auto relocate = [&](const std::wstring& path) { return relocatedPath(path, moved); };
    // Launchers are numbered 1 to kLauncherCount inclusive.
    for (int n = 1; n <= kLauncherCount; ++n) {
        for (TItemData& item : state.Launcher(n).Items.Items) {
            relocateInPlace(item.ExeName, moved);
            relocateInPlace(item.ExeFile, moved);
        }
        // The item file on disk is rewritten with the same mapping as the items in memory, so the
        // two agree.
        ItemFile(state.System.DataDir, n).relocatePaths(relocate);
    }
}

void rewriteRegisteredPaths(const MovedFilesFolderParts& parts,
                            const std::vector<MovedEntry>& moved) {
    // When nothing moved, no file is opened or rewritten.
    if (moved.empty())
        return;
    ProgramState& state = parts.state;
    rewriteItems(state, moved);
    for (std::wstring& file : state.StartupApps)
        relocateInPlace(file, moved);
    if (parts.power)
        relocateInPlace(parts.power->RedumeAppName, moved);
    relocateSettingsPaths(state.System.DataDir + L"Settei0.ini", moved);
}

void showMessages(const MovedFilesFolderParts& parts, const std::vector<std::wstring>& messages) {
    if (messages.empty())
        return;
    // Called once, before the first box, so that launchers kept on top do not cover the messages.
    if (parts.makeLaunchersNotTopmost)
        parts.makeLaunchersNotTopmost();
    for (const std::wstring& message : messages) {
        if (parts.showMessage)
            parts.showMessage(message);
        else
            MessageBoxW(parts.owner, message.c_str(), kAppTitle, MB_OK | MB_ICONEXCLAMATION);
    }
}

std::wstring withoutTrailingSeparators(std::wstring folder) {
    // For example, "D:\Moved\\" becomes "D:\Moved", and a root such as "D:\" becomes "D:".
    while (!folder.empty() && (folder.back() == L'\\' || folder.back() == L'/'))
        folder.pop_back();
    return folder;
}

} // namespace

bool relocateMovedFiles(const MovedFilesFolderParts& parts, const std::wstring& oldDir,
                        const std::wstring& newDir) {
    std::vector<std::wstring> messages;
    // Stays false on the protected-folder path, where nothing is moved.
    bool allMoved = false;
    try {
        const std::wstring from = withoutTrailingSeparators(oldDir);
        const std::wstring to = withoutTrailingSeparators(newDir);
        if (const auto reason = protectionOf(parts.state, from)) {
            messages.push_back(L"\"" + from + L"\"の中身は移動できません。\r" + *reason);
        } else {
            SystemFileSystem fs;
            const RelocationOutcome outcome = relocateFolderContent(fs, from, to);
            // Rewritten even when some entries stayed, so the paths of those that did move are
            // kept right.
            rewriteRegisteredPaths(parts, outcome.moved);
            for (const std::wstring& entry : outcome.stayed)
                messages.push_back(entry + L"を" + to + L"へ移動できませんでした。");
            allMoved = outcome.stayed.empty();
        }
    } catch (...) {
        // Messages gathered before the exception are still shown below.
        win::swallowUnexpectedError("relocateMovedFiles");
        allMoved = false;
    }
    // A separate try, so a failure while showing a message cannot change the result already
    // decided.
    try {
        showMessages(parts, messages);
    } catch (...) {
        win::swallowUnexpectedError("relocateMovedFiles: messages");
    }
    return allMoved;
}

} // namespace kelvo
