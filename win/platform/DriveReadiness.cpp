#include "win/platform/DriveReadiness.h"

#include <windows.h>

namespace kelvo::win {
namespace {

// Keeps the system's "no disk in drive" box away while a drive is asked.
class NoCriticalErrorBoxes {
  public:
    NoCriticalErrorBoxes() { SetThreadErrorMode(SEM_FAILCRITICALERRORS, &previous_); }
    ~NoCriticalErrorBoxes() { SetThreadErrorMode(previous_, nullptr); }
    NoCriticalErrorBoxes(const NoCriticalErrorBoxes&) = delete;
    NoCriticalErrorBoxes& operator=(const NoCriticalErrorBoxes&) = delete;

  private:
    DWORD previous_ = 0;
};

} // namespace

bool driveReady(const std::wstring& root) {
    if (root.empty())
        return false;
    const UINT type = GetDriveTypeW(root.c_str());
    if (type == DRIVE_UNKNOWN || type == DRIVE_NO_ROOT_DIR)
        return false;
    const NoCriticalErrorBoxes quiet;
    // A volume that answers with its name holds a medium and is connected.
    return GetVolumeInformationW(root.c_str(), nullptr, 0, nullptr, nullptr, nullptr, nullptr, 0) !=
           FALSE;
}

} // namespace kelvo::win
