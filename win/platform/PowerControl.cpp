/*
 * Two implementations of PowerControl: one makes the system calls, the other appends a line per
 * call to a file and reports success, while answering drive questions from the real system plus
 * letters it is told to treat as optical drives. powerControlForThisRun picks one by whether the
 * recorder variable is set, and recordForTest writes to the same file in that case.
 */
#include "win/platform/PowerControl.h"

#include "win/platform/Environment.h"
#include "win/platform/Handles.h"

#include <windows.h>

#include <mmsystem.h>

#include <cwctype>
#include <fstream>

namespace kelvo::win {
namespace {

class SystemPowerControl final : public PowerControl {
  public:
    bool enableShutdownPrivilege() override {
        HANDLE token = nullptr;
        if (!OpenProcessToken(GetCurrentProcess(), TOKEN_ADJUST_PRIVILEGES | TOKEN_QUERY, &token))
            return false;
        // The token is held from here so each early return below closes it.
        UniqueHandle holder(token);
        TOKEN_PRIVILEGES privileges{};
        privileges.PrivilegeCount = 1;
        privileges.Privileges[0].Attributes = SE_PRIVILEGE_ENABLED;
        if (!LookupPrivilegeValueW(nullptr, SE_SHUTDOWN_NAME, &privileges.Privileges[0].Luid))
            return false;
        if (!AdjustTokenPrivileges(token, FALSE, &privileges, 0, nullptr, nullptr))
            return false;
        // Success with ERROR_NOT_ALL_ASSIGNED means the privilege is not ours.
        return GetLastError() == ERROR_SUCCESS;
    }
    bool exitWindows(unsigned flags) override { return ExitWindowsEx(flags, 0) != FALSE; }
    bool setSystemPowerState(bool suspend, bool force) override {
        return SetSystemPowerState(suspend ? TRUE : FALSE, force ? TRUE : FALSE) != FALSE;
    }
    void setThreadExecutionState(unsigned flags) override {
        SetThreadExecutionState(static_cast<EXECUTION_STATE>(flags));
    }
    void sendMciCommand(const std::wstring& command) override {
        mciSendStringW(command.c_str(), nullptr, 0, nullptr);
    }
    std::uint32_t logicalDrives() override { return GetLogicalDrives(); }
    int driveType(const std::wstring& root) override {
        return static_cast<int>(GetDriveTypeW(root.c_str()));
    }
};

std::string utf8(const std::wstring& text) {
    // The first call, with no buffer, returns the byte count needed and the second fills the
    // string; empty or unconvertible text gives an empty string.
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                         nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<std::size_t>(size > 0 ? size : 0), '\0');
    if (size > 0)
        WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(),
                            size, nullptr, nullptr);
    return out;
}

void appendRecordLine(const std::wstring& file, const std::wstring& line) {
    // The file is opened in append and binary mode on every call, so each line lands at the end,
    // "\n" stays a single byte, and the line is flushed when the stream closes.
    std::ofstream out(file.c_str(), std::ios::binary | std::ios::app);
    out << utf8(line) << "\n";
}

// Answers drive questions from the system (plus the drives it is told to
// pretend), and writes every call that would act down instead of making it.
class RecordingPowerControl final : public PowerControl {
  public:
    RecordingPowerControl(std::wstring file, const std::wstring& extraOpticalDrives)
        : file_(std::move(file)) {
        // Each letter is upper-cased and becomes bit (letter - 'A'), the layout of
        // GetLogicalDrives: "de" sets bits 3 and 4, value 24. Characters outside A-Z are skipped.
        for (wchar_t letter : extraOpticalDrives) {
            const wchar_t upper = static_cast<wchar_t>(std::towupper(letter));
            if (upper >= L'A' && upper <= L'Z')
                extraOptical_ |= std::uint32_t{1} << (upper - L'A');
        }
    }
    bool enableShutdownPrivilege() override {
        record(L"EnableShutdownPrivilege SeShutdownPrivilege");
        return true;
    }
    bool exitWindows(unsigned flags) override {
        record(L"ExitWindowsEx " + std::to_wstring(flags));
        return true;
    }
    bool setSystemPowerState(bool suspend, bool force) override {
        record(L"SetSystemPowerState suspend=" + std::to_wstring(suspend ? 1 : 0) + L" force=" +
               std::to_wstring(force ? 1 : 0));
        return true;
    }
    // Recorded as well as made: keeping the test machine awake harms nothing.
    void setThreadExecutionState(unsigned flags) override {
        record(L"SetThreadExecutionState " + std::to_wstring(flags));
        system_.setThreadExecutionState(flags);
    }
    void sendMciCommand(const std::wstring& command) override {
        record(L"mciSendString " + command);
    }
    // The extra letters are or-ed into the real mask, so a letter that is already present stays
    // present.
    std::uint32_t logicalDrives() override { return system_.logicalDrives() | extraOptical_; }
    int driveType(const std::wstring& root) override {
        // Only an upper-case first letter, as in "D:\\", is matched; any other root gets the
        // system's answer.
        if (root.size() >= 1 && root[0] >= L'A' && root[0] <= L'Z' &&
            (extraOptical_ & (std::uint32_t{1} << (root[0] - L'A'))) != 0)
            return DRIVE_CDROM;
        return system_.driveType(root);
    }

  private:
    void record(const std::wstring& line) { appendRecordLine(file_, line); }

    std::wstring file_;
    std::uint32_t extraOptical_ = 0;
    // The real calls, used for drive questions and the execution state.
    SystemPowerControl system_;
};

} // namespace

std::unique_ptr<PowerControl> systemPowerControl() {
    return std::make_unique<SystemPowerControl>();
}

std::unique_ptr<PowerControl> recordingPowerControl(const std::wstring& file,
                                                    const std::wstring& extraOpticalDrives) {
    return std::make_unique<RecordingPowerControl>(file, extraOpticalDrives);
}

void recordForTest(const std::wstring& line) {
    const std::wstring file = environmentValue(kPowerRecorderVariable);
    if (!file.empty())
        appendRecordLine(file, line);
}

std::unique_ptr<PowerControl> powerControlForThisRun() {
    const std::wstring file = environmentValue(kPowerRecorderVariable);
    // An empty value counts as unset; the optical-drive letters are read only for the recorder.
    if (!file.empty())
        return recordingPowerControl(file, environmentValue(kRecorderOpticalDrivesVariable));
    return systemPowerControl();
}

} // namespace kelvo::win
