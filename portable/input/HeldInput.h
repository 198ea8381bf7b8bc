#pragma once
// The keys and mouse buttons held down, followed from the hook library's
// messages in the order the input happened. A gesture is decided from this
// state as it stood when its message was sent, not from the keyboard's state
// when the main window gets round to the message: on a busy machine the two
// differ, and "main key + 2" must not depend on how fast the message came.
#include "portable/base/CycleClock.h"
#include "portable/input/TriggerLogic.h"

#include <functional>
#include <vector>

namespace kelvo {

inline constexpr int kVkRightButton = 0x02;
// A key the hook saw go down but never up, and which the system has reported
// up for this long, is let go: its release happened where the hook could not
// see it.
inline constexpr std::uint32_t kStaleHeldKeyMs = 1000;

class HeldInput {
  public:
    void noteKey(const HookKey& key, TimeStamp now);
    // Button downs and ups of the left, right and middle buttons; other
    // messages change nothing.
    void noteMouse(unsigned mouseMessage, TimeStamp now);
    // Keys and buttons by virtual key (VK_LBUTTON, VK_MBUTTON for the buttons).
    bool held(int virtualKey) const;
    // Drops what the hook reported down long ago but the system (`systemHeld`)
    // now reports up.
    void letGoOfStaleKeys(TimeStamp now, const std::function<bool(int)>& systemHeld);
    bool anyHeld() const { return !down_.empty(); }

  private:
    struct Down {
        int virtualKey;
        int physicalKey;
        TimeStamp since;
    };
    void press(int virtualKey, int physicalKey, TimeStamp now);
    void release(int virtualKey, int physicalKey);

    std::vector<Down> down_; // a handful at most
};

} // namespace kelvo
