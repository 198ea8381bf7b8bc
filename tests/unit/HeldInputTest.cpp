#include "portable/input/HeldInput.h"

#include <gtest/gtest.h>

#include <vector>

namespace kelvo {
namespace {

constexpr int kLeftShiftScan = 0x2A, kRightShiftScan = 0x36, kCtrlScan = 0x1D;

HookKey down(int vk, int physical = 0) {
    return {vk, false, physical};
}
HookKey up(int vk, int physical = 0) {
    return {vk, true, physical};
}

// The state follows the hook's messages in their order, whatever the keyboard
// does meanwhile: the decision for a message sees the keys as they stood.
TEST(HeldInput, FollowsTheReportedKeysAndButtons) {
    HeldInput held;
    held.noteKey(down(kVkMuhenkan), 100);
    held.noteKey(down(kVkDigit0 + 2), 150);
    EXPECT_TRUE(held.held(kVkMuhenkan));
    EXPECT_TRUE(held.held(kVkDigit0 + 2));
    held.noteKey(down(kVkMuhenkan), 200); // auto-repeat
    held.noteKey(up(kVkDigit0 + 2), 250);
    EXPECT_TRUE(held.held(kVkMuhenkan));
    EXPECT_FALSE(held.held(kVkDigit0 + 2));
    held.noteKey(up(kVkMuhenkan), 300);
    EXPECT_FALSE(held.anyHeld());

    held.noteMouse(0x0201, 400); // left down
    held.noteMouse(0x0207, 410); // middle down
    held.noteMouse(0x0200, 420); // a move changes nothing
    EXPECT_TRUE(held.held(kVkLeftButton));
    EXPECT_TRUE(held.held(kVkMiddleButton));
    held.noteMouse(0x0202, 430);
    EXPECT_FALSE(held.held(kVkLeftButton));
    EXPECT_TRUE(held.held(kVkMiddleButton));
}

// Left and right Shift (Ctrl, Alt) share a virtual key: releasing one while
// the other is down leaves the key held.
TEST(HeldInput, TwinKeysAreTakenApartByThePhysicalKey) {
    HeldInput held;
    held.noteKey(down(kVkShift, kLeftShiftScan), 100);
    held.noteKey(down(kVkShift, kRightShiftScan), 110);
    held.noteKey(up(kVkShift, kLeftShiftScan), 120);
    EXPECT_TRUE(held.held(kVkShift));
    held.noteKey(up(kVkShift, kRightShiftScan), 130);
    EXPECT_FALSE(held.held(kVkShift));

    held.noteKey(down(kVkCtrl, kCtrlScan), 200);
    held.noteKey(down(kVkCtrl, kCtrlScan | 0x100), 210); // right Ctrl is an extended key
    held.noteKey(up(kVkCtrl, kCtrlScan), 220);
    EXPECT_TRUE(held.held(kVkCtrl));
}

// A release the hook never saw must not hold a key for ever; a key just
// pressed is kept whatever the system says, since the system may lag behind.
TEST(HeldInput, AKeyTheSystemReportsUpForASecondIsLetGo) {
    HeldInput held;
    held.noteKey(down(kVkMuhenkan), 1000);
    held.noteKey(down(kVkZ), 1000);
    const auto systemHolds = [](int vk) { return vk == kVkZ; };
    held.letGoOfStaleKeys(1000 + kStaleHeldKeyMs - 1, systemHolds);
    EXPECT_TRUE(held.held(kVkMuhenkan)) << "too early to doubt the hook";
    held.letGoOfStaleKeys(1000 + kStaleHeldKeyMs, systemHolds);
    EXPECT_FALSE(held.held(kVkMuhenkan));
    EXPECT_TRUE(held.held(kVkZ)) << "still held by the system";
}

TEST(HeldInput, KeyMessagesCarryThePhysicalKey) {
    EXPECT_EQ(decodeHookKey(0x10, 0x002A0001).physicalKey, kLeftShiftScan);
    EXPECT_EQ(decodeHookKey(0x10, 0x00360001).physicalKey, kRightShiftScan);
    EXPECT_EQ(decodeHookKey(0x11, 0x011D0001).physicalKey, kCtrlScan | 0x100);
    EXPECT_TRUE(decodeHookKey(0x11, 0xC11D0001).released);
}

TEST(HeldInput, OnlyButtonReleasesThatEndGesturesGoFurther) {
    const std::vector<std::pair<unsigned, bool>> cases = {
        {0x0200, false}, {0x0201, false}, {0x0202, true}, {0x0204, false},
        {0x0205, false}, {0x0207, false}, {0x0208, true}, {0x020A, false},
    };
    for (const auto& [message, triggers] : cases)
        EXPECT_EQ(mouseMessageTriggers(message), triggers) << std::hex << message;
}

} // namespace
} // namespace kelvo
