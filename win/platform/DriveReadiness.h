#pragma once
// Whether a drive or network share can be looked at now.
#include <string>

namespace kelvo::win {

// `root` is "C:\" or "\\server\share\". False for a drive letter that names
// nothing, a removable or optical drive without a medium, a network drive or
// share that does not answer. Never asks the user to insert a disc.
bool driveReady(const std::wstring& root);

} // namespace kelvo::win
