#pragma once
// The system calls that end the session, put the machine to sleep and move an
// optical drive's tray, behind one narrow interface. The program takes the
// system's implementation; a run under test names a file in the environment
// variable KELVO_POWER_RECORDER and gets one that writes each call with its
// arguments to that file instead, so a test never ends the session it runs in.
#include <cstdint>
#include <memory>
#include <string>

namespace kelvo::win {

class PowerControl {
  public:
    virtual ~PowerControl() = default;
    // Enables the shutdown privilege in the process token; false when refused.
    virtual bool enableShutdownPrivilege() = 0;
    virtual bool exitWindows(unsigned flags) = 0;
    virtual bool setSystemPowerState(bool suspend, bool force) = 0;
    // Keeps the display or the system awake (ES_* flags); ES_CONTINUOUS
    // alone ends a request made with it.
    virtual void setThreadExecutionState(unsigned flags) = 0;
    // An MCI command string; its result is not looked at.
    virtual void sendMciCommand(const std::wstring& command) = 0;
    virtual std::uint32_t logicalDrives() = 0; // bit 0 = A
    virtual int driveType(const std::wstring& root) = 0;
};

inline constexpr const wchar_t* kPowerRecorderVariable = L"KELVO_POWER_RECORDER";
// With the recorder: drive letters ("DE") that it reports as optical drives
// besides the real ones, so the drive menu can be seen with drives present.
inline constexpr const wchar_t* kRecorderOpticalDrivesVariable = L"KELVO_POWER_RECORDER_CDROMS";

std::unique_ptr<PowerControl> systemPowerControl();
// Appends one UTF-8 line per call to `file`.
std::unique_ptr<PowerControl> recordingPowerControl(const std::wstring& file,
                                                    const std::wstring& extraOpticalDrives);
// The recorder when the environment names its file, else the system's calls.
std::unique_ptr<PowerControl> powerControlForThisRun();
// Appends the line to the recorder's file when the environment names one, and
// does nothing otherwise: for system calls that are still made under test
// but that a test wants to see (arming and cancelling the wake timer).
void recordForTest(const std::wstring& line);

} // namespace kelvo::win
