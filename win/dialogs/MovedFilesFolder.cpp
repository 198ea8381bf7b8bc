#include "win/dialogs/MovedFilesFolder.h"

namespace kelvo {

bool relocateMovedFiles(const MovedFilesFolderParts& /*parts*/, const std::wstring& /*oldDir*/,
                        const std::wstring& /*newDir*/) {
    return true;
}

} // namespace kelvo
