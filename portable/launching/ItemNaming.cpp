#include "portable/launching/ItemNaming.h"

#include "portable/storage/ItemModel.h"

#include <algorithm>
#include <string_view>

namespace kelvo {
namespace {

// CSIDL values, spelt out so that no Windows header is needed.
constexpr int kFolderDrives = 17;
constexpr int kFolderControlPanel = 3;
constexpr int kFolderRecycleBin = 10;

struct FolderName {
    std::wstring_view name; // a class id in braces, or a "shell:" name
    int folder;
};

constexpr FolderName kFolderNames[] = {
    {L"{20D04FE0-3AEA-1069-A2D8-08002B30309D}", kFolderDrives},
    {L"{21EC2020-3AEA-1069-A2DD-08002B30309D}", kFolderControlPanel},
    {L"{26EE0668-A00A-44D7-9371-BEB064C98683}", kFolderControlPanel}, // the category view
    {L"{645FF040-5081-101B-9F08-00AA002F954E}", kFolderRecycleBin},
    {L"MYCOMPUTERFOLDER", kFolderDrives},
    {L"CONTROLPANELFOLDER", kFolderControlPanel},
    {L"RECYCLEBINFOLDER", kFolderRecycleBin},
};

std::wstring upperAscii(std::wstring_view text) {
    std::wstring upper(text);
    for (wchar_t& c : upper) {
        if (c >= L'a' && c <= L'z')
            c = static_cast<wchar_t>(c - L'a' + L'A');
    }
    return upper;
}

bool isNumber(std::wstring_view text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](wchar_t c) { return c >= L'0' && c <= L'9'; });
}

// The last name of a parsing path; the views of the Control Panel append a
// number ("...\0"), which says nothing about the folder.
std::wstring_view lastName(std::wstring_view path) {
    for (;;) {
        const std::size_t separator = path.find_last_of(L'\\');
        const std::wstring_view name =
            separator == std::wstring_view::npos ? path : path.substr(separator + 1);
        if (separator == std::wstring_view::npos || !isNumber(name))
            return name;
        path = path.substr(0, separator);
    }
}

} // namespace

std::optional<int> specialFolderOfTarget(const std::wstring& exeName) {
    const std::wstring upper = upperAscii(lastName(exeName));
    std::wstring_view key(upper);
    const bool shellName = key.starts_with(L"SHELL:");
    if (shellName)
        key.remove_prefix(6);
    const bool classId = key.starts_with(L"::");
    if (classId)
        key.remove_prefix(2);
    if (!shellName && !classId)
        return std::nullopt; // a file, a folder or an address
    for (const FolderName& entry : kFolderNames) {
        if (key == entry.name)
            return entry.folder;
    }
    return std::nullopt;
}

bool nameIsFixed(const std::wstring& name, const std::wstring& exeName) {
    const std::optional<int> named = specialFolderForItemName(name);
    return named && named == specialFolderOfTarget(exeName);
}

std::optional<std::wstring> renameRefusal(const std::wstring& newName,
                                          const std::wstring& exeName) {
    const std::optional<int> named = specialFolderForItemName(newName);
    if (!named || named == specialFolderOfTarget(exeName))
        return std::nullopt;
    return L"\"" + newName + L"\"は登録名にできません。";
}

} // namespace kelvo
