#pragma once
// Sets a flag for the length of a scope and puts its earlier value back on
// every way out, a throw included. Two uses: busy flags that keep a second
// run of an operation out while the first is going on, and flags a caller
// sets for the length of one call (a launch started by a schedule or by a
// middle click), which must not outlive that call when it returns early.
#include <utility>

namespace kelvo {

class [[nodiscard]] ScopedFlag {
  public:
    explicit ScopedFlag(bool& flag, bool value = true)
        : flag_(flag), previous_(std::exchange(flag, value)) {}
    ~ScopedFlag() { flag_ = previous_; }
    ScopedFlag(const ScopedFlag&) = delete;
    ScopedFlag& operator=(const ScopedFlag&) = delete;

  private:
    bool& flag_;
    bool previous_;
};

} // namespace kelvo
