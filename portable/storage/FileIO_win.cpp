// Whole-file access through the wide Win32 file functions.
#include "portable/storage/FileIO.h"

#include <windows.h>

#include <atomic>
#include <climits>

namespace kelvo::fileio {
namespace {

// Owns a handle and closes it on destruction; close() marks the handle invalid first, so it is
// closed once.
class FileHandle {
  public:
    explicit FileHandle(HANDLE handle) : handle_(handle) {}
    ~FileHandle() {
        if (valid())
            CloseHandle(handle_);
    }
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;

    HANDLE get() const { return handle_; }
    bool valid() const { return handle_ != INVALID_HANDLE_VALUE; }
    bool close() {
        const HANDLE handle = handle_;
        handle_ = INVALID_HANDLE_VALUE;
        return CloseHandle(handle) != FALSE;
    }

  private:
    HANDLE handle_;
};

bool isSeparator(wchar_t c) {
    return c == L'\\' || c == L'/';
}

DWORD attributesOf(const std::wstring& path) {
    return path.empty() ? INVALID_FILE_ATTRIBUTES : GetFileAttributesW(path.c_str());
}

bool writeAll(HANDLE file, std::string_view bytes) {
    while (!bytes.empty()) {
        // WriteFile takes a DWORD count, so at most 1 GiB goes per call. A zero-byte write counts
        // as failure so the loop ends.
        const DWORD chunk =
            bytes.size() > (1u << 30) ? (1u << 30) : static_cast<DWORD>(bytes.size());
        DWORD written = 0;
        if (!WriteFile(file, bytes.data(), chunk, &written, nullptr) || written == 0)
            return false;
        bytes.remove_prefix(written);
    }
    return true;
}

std::wstring temporaryPathFor(const std::wstring& path) {
    static std::atomic<unsigned> counter{0};
    // The process id and a per-process counter keep concurrent writers apart, for example
    // "...\Settei0.ini.tmp4242_1".
    return path + L".tmp" + std::to_wstring(GetCurrentProcessId()) + L"_" +
           std::to_wstring(++counter);
}

// A scanner or indexer may hold the target open for a moment; the rename is
// tried again briefly before the write counts as failed.
bool moveOver(const std::wstring& from, const std::wstring& to) {
    // There are five tries in all with 20 ms between them, about 80 ms of waiting. Errors other
    // than access denied and sharing violation fail at once. MOVEFILE_WRITE_THROUGH makes the call
    // return only after the move is flushed.
    for (int attempt = 0;; ++attempt) {
        if (MoveFileExW(from.c_str(), to.c_str(),
                        MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
            return true;
        const DWORD error = GetLastError();
        if (attempt == 4 || (error != ERROR_ACCESS_DENIED && error != ERROR_SHARING_VIOLATION))
            return false;
        Sleep(20);
    }
}

// Where the folders that can be created begin: after "C:\" or "\\server\share\".
std::size_t firstCreatableComponent(const std::wstring& path) {
    // "C:\a" gives 3 and "C:a" gives 2. For "\\server\share\x" the second separator after the
    // leading pair is at 14, giving 15; a share with no trailing separator gives the whole length.
    if (path.size() >= 2 && path[1] == L':')
        return path.size() > 2 && isSeparator(path[2]) ? 3 : 2;
    if (path.size() >= 2 && isSeparator(path[0]) && isSeparator(path[1])) {
        std::size_t separators = 0;
        for (std::size_t i = 2; i < path.size(); ++i) {
            if (isSeparator(path[i]) && ++separators == 2)
                return i + 1;
        }
        return path.size();
    }
    // "\a" gives 1 and a relative "a\b" gives 0. The path is not empty here, because the caller
    // rejects empty paths first.
    return isSeparator(path[0]) ? 1 : 0;
}

} // namespace

std::optional<std::string> readFile(const std::wstring& path) {
    // Sharing read, write and delete lets the file be read while another program holds it open,
    // even for writing.
    FileHandle file(CreateFileW(path.c_str(), GENERIC_READ,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    LARGE_INTEGER size{};
    // Files over INT_MAX bytes are refused, which also keeps each ReadFile count within a DWORD.
    if (!file.valid() || !GetFileSizeEx(file.get(), &size) || size.QuadPart > INT_MAX)
        return std::nullopt;
    std::string bytes(static_cast<std::size_t>(size.QuadPart), '\0');
    std::size_t filled = 0;
    while (filled < bytes.size()) {
        DWORD got = 0;
        if (!ReadFile(file.get(), bytes.data() + filled, static_cast<DWORD>(bytes.size() - filled),
                      &got, nullptr))
            return std::nullopt;
        if (got == 0)
            break; // the file shrank meanwhile
        filled += got;
    }
    bytes.resize(filled);
    return bytes;
}

bool writeFileAtomic(const std::wstring& path, std::string_view bytes) {
    if (path.empty())
        return false;
    const std::wstring temporary = temporaryPathFor(path);
    // CREATE_NEW never reuses an existing file, and share mode 0 keeps other openers out while the
    // file is written.
    FileHandle file(CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.valid())
        return false;
    bool ok = writeAll(file.get(), bytes);
    // The buffers are flushed before the move so the target never names unwritten data. The close
    // result is checked even after an earlier failure, and any failure deletes the temporary file
    // and leaves the target unchanged.
    ok = ok && FlushFileBuffers(file.get());
    ok = file.close() && ok;
    ok = ok && moveOver(temporary, path);
    if (!ok)
        DeleteFileW(temporary.c_str());
    return ok;
}

bool fileExists(const std::wstring& path) {
    const DWORD attributes = attributesOf(path);
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool directoryExists(const std::wstring& path) {
    const DWORD attributes = attributesOf(path);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool createDirectories(const std::wstring& path) {
    if (path.empty())
        return false;
    // Each prefix ending before a separator is a parent; the whole path comes last.
    for (std::size_t i = firstCreatableComponent(path); i <= path.size(); ++i) {
        // For "C:\a\b" the loop starts at 3, creates "C:\a" at the separator at 4, and creates
        // "C:\a\b" at the end.
        if (i < path.size() && !isSeparator(path[i]))
            continue;
        if (i == 0 || isSeparator(path[i - 1]))
            continue; // doubled or trailing separator
        const std::wstring prefix = path.substr(0, i);
        // An existing parent may refuse creation (a drive root, no rights).
        if (!CreateDirectoryW(prefix.c_str(), nullptr) && !directoryExists(prefix))
            return false;
    }
    return directoryExists(path);
}

bool removeFile(const std::wstring& path) {
    return DeleteFileW(path.c_str()) != FALSE;
}

std::vector<std::wstring> fileNames(const std::wstring& folder) {
    std::vector<std::wstring> names;
    std::wstring pattern = folder;
    // The search pattern is the folder followed by "\*". The "." and ".." entries carry the
    // directory attribute and are left out with the other folders.
    if (!pattern.empty() && pattern.back() != L'\\' && pattern.back() != L'/')
        pattern += L'\\';
    pattern += L'*';
    WIN32_FIND_DATAW found{};
    const HANDLE search = FindFirstFileW(pattern.c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return names;
    do {
        if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
            names.emplace_back(found.cFileName);
    } while (FindNextFileW(search, &found));
    FindClose(search);
    return names;
}

} // namespace kelvo::fileio
