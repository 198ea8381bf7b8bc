/*
 * Decides from two flags whether exiting restores the taskbar buttons.
 */
#include "portable/startup/ExitSequence.h"

namespace kelvo {

bool givesTaskbarButtonsBack(const TaskbarReturnFacts& facts) {
    // True only when the option was on and the session isn't ending.
    return facts.hideTaskbarButtons && !facts.sessionEnding;
}

} // namespace kelvo
