/*
 * The folder's name joins the steady clock's tick count with a counter shared by the process, and
 * creation is retried until a new directory is made, so no two folders of one run share a root.
 * Files are named relative to that root. Each wide name is turned into a native path before use:
 * directly on Windows, through UTF-8 elsewhere. path() converts the other way for the code under
 * test.
 */
#pragma once
// A fresh folder for one test, removed with everything in it afterwards. Paths
// come out as the program spells them: wide, with the platform's separator.
#include "portable/storage/TextCodec.h"

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

namespace kelvo::testsupport {

class TempFolder {
  public:
    TempFolder() {
        // Static and atomic, so folders made on different threads in the same clock tick still get
        // different suffixes.
        static std::atomic<unsigned> counter{0};
        const auto seed = std::chrono::steady_clock::now().time_since_epoch().count();
        for (;;) {
            root_ = std::filesystem::temp_directory_path() /
                    ("kelvo-test-" + std::to_string(seed) + "-" + std::to_string(++counter));
            // create_directory returns false when the name already exists, and the loop then tries
            // the next counter value; other failures throw.
            if (std::filesystem::create_directory(root_))
                break;
        }
    }
    ~TempFolder() {
        // The error_code overload does not throw, so a file still held open cannot make the
        // destructor terminate the program.
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }
    // A copy would remove the same folder a second time when destroyed.
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    // Ends in a separator, as the data folder does.
    std::wstring path() const { return toProgram(root_) + kSeparator; }
    std::wstring file(std::wstring_view name) const { return path() + std::wstring(name); }

    // Truncates any existing file and writes the bytes unchanged, so callers pass text already
    // encoded, as the benchmarks do with code page 932.
    void writeBytes(std::wstring_view name, std::string_view bytes) const {
        std::ofstream out(toNative(name), std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    // A file that cannot be opened yields an empty string.
    std::string readBytes(std::wstring_view name) const {
        std::ifstream in(toNative(name), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    bool exists(std::wstring_view name) const { return std::filesystem::exists(toNative(name)); }
    // Counts only the root's direct entries, not those inside subfolders.
    std::size_t entryCount() const {
        return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(root_),
                                                      std::filesystem::directory_iterator()));
    }

#ifdef _WIN32
    static constexpr wchar_t kSeparator = L'\\';
#else
    static constexpr wchar_t kSeparator = L'/';
#endif

  private:
#ifdef _WIN32
    static std::wstring toProgram(const std::filesystem::path& p) {
        return p.wstring();
    }
    std::filesystem::path toNative(std::wstring_view name) const {
        return root_ / name;
    }
#else
    static std::wstring toProgram(const std::filesystem::path& p) {
        return fromUtf8(p.string());
    }
    std::filesystem::path toNative(std::wstring_view name) const {
        return root_ / toUtf8(name);
    }
#endif

    std::filesystem::path root_;
};

} // namespace kelvo::testsupport
