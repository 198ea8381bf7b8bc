#include "portable/input/HeldInput.h"

#include <algorithm>

namespace kelvo {
namespace {

constexpr unsigned kLeftDown = 0x0201, kLeftUp = 0x0202;
constexpr unsigned kRightDown = 0x0204, kRightUp = 0x0205;
constexpr unsigned kMiddleDown = 0x0207, kMiddleUp = 0x0208;

} // namespace

void HeldInput::press(int virtualKey, int physicalKey, TimeStamp now) {
    for (const Down& down : down_)
        if (down.virtualKey == virtualKey && down.physicalKey == physicalKey)
            return; // auto-repeat: held since its first down
    down_.push_back({virtualKey, physicalKey, now});
}

void HeldInput::release(int virtualKey, int physicalKey) {
    std::erase_if(down_, [&](const Down& down) {
        return down.virtualKey == virtualKey && down.physicalKey == physicalKey;
    });
}

void HeldInput::noteKey(const HookKey& key, TimeStamp now) {
    if (key.released)
        release(key.virtualKey, key.physicalKey);
    else
        press(key.virtualKey, key.physicalKey, now);
}

void HeldInput::noteMouse(unsigned mouseMessage, TimeStamp now) {
    switch (mouseMessage) {
    case kLeftDown:
        press(kVkLeftButton, 0, now);
        break;
    case kLeftUp:
        release(kVkLeftButton, 0);
        break;
    case kRightDown:
        press(kVkRightButton, 0, now);
        break;
    case kRightUp:
        release(kVkRightButton, 0);
        break;
    case kMiddleDown:
        press(kVkMiddleButton, 0, now);
        break;
    case kMiddleUp:
        release(kVkMiddleButton, 0);
        break;
    }
}

bool HeldInput::held(int virtualKey) const {
    return std::any_of(down_.begin(), down_.end(),
                       [virtualKey](const Down& down) { return down.virtualKey == virtualKey; });
}

void HeldInput::letGoOfStaleKeys(TimeStamp now, const std::function<bool(int)>& systemHeld) {
    std::erase_if(down_, [&](const Down& down) {
        return elapsedMs(now, down.since) >= kStaleHeldKeyMs && !systemHeld(down.virtualKey);
    });
}

} // namespace kelvo
