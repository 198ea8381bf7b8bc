#pragma once
// Decisions of the exit sequence.

namespace kelvo {

struct TaskbarReturnFacts {
    bool hideTaskbarButtons = false; // the option that takes launched applications off the taskbar
    bool sessionEnding = false;      // Windows is logging off or shutting down
};

// The applications the launchers follow get their taskbar buttons back when
// the program ends, if it took them away; not while the session ends, when
// every window is going anyway and the taskbar may be gone already.
bool givesTaskbarButtonsBack(const TaskbarReturnFacts& facts);

} // namespace kelvo
