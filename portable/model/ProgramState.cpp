/*
 * Numbers each launcher slot by its index, and ends a list's unrolling on request.
 */
#include "portable/model/ProgramState.h"

namespace kelvo {

ProgramState::ProgramState() {
    for (int n = 0; n <= kLauncherCount; ++n)
        Launchers[static_cast<std::size_t>(n)].LauncherNo = n;
}

void ProgramState::StopListGrowth(int launcherNo) {
    // A nonzero number stops growth only when it names the unrolling launcher.
    if (launcherNo != 0 && ListGrowLauncher != launcherNo)
        return;
    ListGrowTime = 0;
    ListGrowing = false;
    ListGrowLauncher = 0;
}

} // namespace kelvo
