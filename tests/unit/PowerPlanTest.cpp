/*
 * Checks three things: how a power code maps to a system call and its arguments, the command
 * strings that open or close an optical drive tray, and the listing of optical drives from a drive
 * bit mask. Each function is checked against a table or a fake type lookup, so no call reaches the
 * system.
 */
#include "portable/menus/PowerPlan.h"

#include <gtest/gtest.h>

#include <map>

namespace kelvo {
namespace {

TEST(PowerPlan, EachCodeMapsToItsSystemCall) {
    // ExitWindowsEx takes the code as its flags: EWX_LOGOFF 0, EWX_SHUTDOWN 1,
    // EWX_REBOOT 2.
    struct Case {
        int code;
        PowerCall call;
        unsigned exitFlags;
        bool suspend, force, stopsCycle;
    } cases[] = {
        {kPowerLogOff, PowerCall::ExitWindows, 0, true, false, true},
        {kPowerShutDown, PowerCall::ExitWindows, 1, true, false, true},
        {kPowerReboot, PowerCall::ExitWindows, 2, true, false, true},
        {kPowerSleep, PowerCall::SetPowerState, 0, true, false, false},
        {kPowerStandby, PowerCall::SetPowerState, 0, true, true, false},
        {kPowerHibernate, PowerCall::SetPowerState, 0, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        // Only the three ExitWindows codes stop the cycle. The sleep-type codes differ only in
        // their suspend and force flags.
        const std::optional<PowerPlan> plan = powerPlan(c.code);
        ASSERT_TRUE(plan);
        EXPECT_EQ(plan->call, c.call);
        EXPECT_EQ(plan->stopsCycle, c.stopsCycle);
        if (c.call == PowerCall::ExitWindows) {
            EXPECT_EQ(plan->exitFlags, c.exitFlags);
        } else {
            EXPECT_EQ(plan->suspend, c.suspend);
            EXPECT_EQ(plan->force, c.force);
        }
    }
    // Codes outside the six known ones, negatives included, give an empty optional.
    for (int unknown : {3, 4, -4, 100})
        EXPECT_FALSE(powerPlan(unknown)) << unknown;
}

TEST(PowerPlan, DriveTrayCommandsNameTheDriveWithoutItsBackslash) {
    // The root's trailing backslash is cut, so "D:\\" becomes "D:" in the open command. true opens
    // the door and false closes it.
    EXPECT_EQ(driveTrayCommands(L"D:\\", true),
              (std::vector<std::wstring>{L"open D: type cdaudio alias cdromdrive",
                                         L"set cdromdrive door open", L"close cdromdrive"}));
    EXPECT_EQ(driveTrayCommands(L"E:\\", false),
              (std::vector<std::wstring>{L"open E: type cdaudio alias cdromdrive",
                                         L"set cdromdrive door Closed", L"close cdromdrive"}));
}

TEST(PowerPlan, OpticalDrivesComeInLetterOrderFromTheMask) {
    const std::map<std::wstring, int> types = {{L"A:\\", 2},           {L"C:\\", 3},
                                               {L"D:\\", kDriveCdrom}, {L"E:\\", kDriveCdrom},
                                               {L"Z:\\", 3},           {L"F:\\", kDriveCdrom}};
    // Roots missing from the map report type 0, which is not the optical type.
    auto typeOf = [&](const std::wstring& root) {
        auto at = types.find(root);
        return at == types.end() ? 0 : at->second;
    };
    // Bit 0 stands for A and bit 25 for Z, so a 32-bit mask holds every letter.
    auto mask = [](std::initializer_list<wchar_t> letters) {
        std::uint32_t m = 0;
        for (wchar_t l : letters)
            m |= std::uint32_t{1} << (l - L'A');
        return m;
    };
    // A, C and Z are not optical, so only D and E remain, listed in letter order.
    EXPECT_EQ(opticalDriveRoots(mask({L'A', L'C', L'D', L'E', L'Z'}), typeOf),
              (std::vector<std::wstring>{L"D:\\", L"E:\\"}));
    // F is optical but not in the mask: the mask decides which drives exist.
    EXPECT_EQ(opticalDriveRoots(mask({L'C', L'Z'}), typeOf), std::vector<std::wstring>{});
}

} // namespace
} // namespace kelvo
