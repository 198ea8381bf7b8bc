#pragma once
// What a power operation code asks of the system, the command strings that
// open and close an optical drive's tray, and the optical drives among the
// logical drives.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace kelvo {

// The codes the tray menu and the power schedule use.
inline constexpr int kPowerLogOff = 0;
inline constexpr int kPowerShutDown = 1;
inline constexpr int kPowerReboot = 2;
inline constexpr int kPowerSleep = -1;
inline constexpr int kPowerStandby = -2;
inline constexpr int kPowerHibernate = -3;

enum class PowerCall {
    ExitWindows,   // ends the session: log off, shut down, restart
    SetPowerState, // suspends or hibernates the machine
};

struct PowerPlan {
    PowerCall call = PowerCall::ExitWindows;
    unsigned exitFlags = 0;  // ExitWindows: the code itself, no further flags
    bool suspend = true;     // SetPowerState: suspend, or hibernate when false
    bool force = false;      // SetPowerState: without asking the applications
    bool stopsCycle = false; // the main cycle must not run into the ending session
};

// Nothing for a code no entry uses.
std::optional<PowerPlan> powerPlan(int code);

// The drive type the system gives optical drives.
inline constexpr int kDriveCdrom = 5;

// Root paths ("D:\") of the drives of `logicalDriveMask` (bit 0 = A) whose
// type is the optical one, in drive-letter order.
std::vector<std::wstring>
opticalDriveRoots(std::uint32_t logicalDriveMask,
                  const std::function<int(const std::wstring&)>& driveType);

// The three command strings, in order, that open or close the tray of the
// drive at `root`; the last one closes the device and is sent in every case.
std::vector<std::wstring> driveTrayCommands(const std::wstring& root, bool open);

} // namespace kelvo
