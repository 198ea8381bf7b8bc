/*
 * Finds out whether an item index is running by a linear search of the launcher's
 * Items.RunningItems.
 */
#include "portable/model/LauncherModel.h"

#include <algorithm>

namespace kelvo {

bool LauncherModel::isRunning(int itemIndex) const {
    const auto& running = Items.RunningItems;
    return std::find(running.begin(), running.end(), itemIndex) != running.end();
}

} // namespace kelvo
