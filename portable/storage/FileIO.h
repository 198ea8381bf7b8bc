#pragma once
// Whole-file access by wide path, the same on Windows and in the native build.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kelvo::fileio {

// The file's bytes, or nothing when it cannot be opened.
std::optional<std::string> readFile(const std::wstring& path);
// Writes a temporary file in the same folder and renames it over `path`, so that
// a reader sees either the old or the new content, never a torn file.
bool writeFileAtomic(const std::wstring& path, std::string_view bytes);
bool fileExists(const std::wstring& path);      // a file, not a folder
bool directoryExists(const std::wstring& path); // a folder
// Creates the folder and all missing parents; true when it exists afterwards.
bool createDirectories(const std::wstring& path);
bool removeFile(const std::wstring& path);
// The names of the files (not folders) directly in a folder, in no set order;
// empty when it cannot be read. One look at the folder instead of one per name.
std::vector<std::wstring> fileNames(const std::wstring& folder);

} // namespace kelvo::fileio
