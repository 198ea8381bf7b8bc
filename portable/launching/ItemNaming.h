#pragma once
// The names a special folder's item keeps. An item named like the Recycle
// Bin, Computer or the Control Panel takes that folder's icon and can no
// longer be renamed; so only the folder's own item may carry such a name.
// An item is the folder when its target is the shell's parsing name the
// folder is registered under ("::{class id}", perhaps below another one).
#include <optional>
#include <string>

namespace kelvo {

// The special folder (CSIDL, as specialFolderForItemName gives it) that a
// registered target is; nothing for files, folders, addresses and other
// shell objects.
std::optional<int> specialFolderOfTarget(const std::wstring& exeName);

// True when `name` is a special folder's name and the item is that folder:
// its name stays as the shell gave it.
bool nameIsFixed(const std::wstring& name, const std::wstring& exeName);

// The message that refuses `newName` for an item with the target `exeName`,
// or nothing when the item may take it: "<name>"は登録名にできません。
std::optional<std::wstring> renameRefusal(const std::wstring& newName, const std::wstring& exeName);

} // namespace kelvo
