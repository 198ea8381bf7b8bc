/*
 * Translates power operation codes into the system call and flags to use, finds the optical
 * drives, and builds the command strings for a drive tray. These functions only compute values;
 * the caller makes the system calls.
 */
#include "portable/menus/PowerPlan.h"

namespace kelvo {

std::optional<PowerPlan> powerPlan(int code) {
    PowerPlan plan;
    switch (code) {
    case kPowerLogOff:
    case kPowerShutDown:
    case kPowerReboot:
        plan.call = PowerCall::ExitWindows;
        // The session-ending codes 0, 1 and 2 are passed on unchanged as the flags.
        plan.exitFlags = static_cast<unsigned>(code);
        plan.stopsCycle = true;
        return plan;
    case kPowerSleep:
    case kPowerStandby:
    case kPowerHibernate:
        plan.call = PowerCall::SetPowerState;
        // Sleep suspends without force, standby suspends with force, and hibernate hibernates with
        // force.
        plan.suspend = code != kPowerHibernate;
        plan.force = code != kPowerSleep;
        return plan;
    default:
        return std::nullopt;
    }
}

std::vector<std::wstring>
opticalDriveRoots(std::uint32_t logicalDriveMask,
                  const std::function<int(const std::wstring&)>& driveType) {
    std::vector<std::wstring> roots;
    for (int letter = 0; letter < 26; ++letter) {
        if ((logicalDriveMask & (std::uint32_t{1} << letter)) == 0)
            continue;
        std::wstring root{static_cast<wchar_t>(L'A' + letter), L':', L'\\'};
        if (driveType(root) == kDriveCdrom)
            roots.push_back(std::move(root));
    }
    return roots;
}

std::vector<std::wstring> driveTrayCommands(const std::wstring& root, bool open) {
    std::wstring device = root;
    // The device name drops the trailing backslash, so "D:\" becomes "D:".
    if (!device.empty() && device.back() == L'\\')
        device.pop_back();
    return {
        L"open " + device + L" type cdaudio alias cdromdrive",
        open ? L"set cdromdrive door open" : L"set cdromdrive door Closed",
        L"close cdromdrive",
    };
}

} // namespace kelvo
