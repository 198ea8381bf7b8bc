#pragma once
// The readiness flags of the program's windows. Every window enrolls when the
// program is assembled, before any window is made, and reports ready as the
// last step of its creation; the main cycle does nothing until every enrolled
// window is ready. A window added to the program enrolls like the others, so
// the count follows the windows there are.
#include <vector>

namespace kelvo {

class FormReadiness {
  public:
    using Slot = int;
    static constexpr Slot kNone = -1;

    Slot enroll() {
        ready_.push_back(false);
        return static_cast<Slot>(ready_.size()) - 1;
    }
    void markReady(Slot slot) {
        if (slot >= 0 && slot < count())
            ready_[static_cast<std::size_t>(slot)] = true;
    }
    bool isReady(Slot slot) const {
        return slot >= 0 && slot < count() && ready_[static_cast<std::size_t>(slot)];
    }
    // Every window but `except` (kNone: every window).
    bool allReady(Slot except = kNone) const {
        for (Slot slot = 0; slot < count(); ++slot)
            if (slot != except && !ready_[static_cast<std::size_t>(slot)])
                return false;
        return true;
    }
    int count() const { return static_cast<int>(ready_.size()); }

  private:
    std::vector<bool> ready_;
};

} // namespace kelvo
