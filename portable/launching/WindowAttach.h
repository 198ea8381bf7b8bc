#pragma once
// Attaching a window the user brought forward to an item, so the program can
// bring it forward, minimise and close it like an application it started.
// The command waits for Ctrl while the window is in front, asks whether it is
// the right one, and gives up after a minute.
#include "portable/base/CycleClock.h"
#include "portable/storage/ItemModel.h"

#include <cstdint>
#include <string>

namespace kelvo {

inline constexpr std::uint32_t kAttachWaitMs = 60000;
inline constexpr const wchar_t* kAttachRetryMessage =
    L"別のウィンドウが最前面になっているようです。\r目的のウィンドウのタイトルバーかウィンドウ内部"
    L"を"
    L"クリックしてから\rもう一度[Ctrl]キーを押してみてください。";

// What the user is told while the command waits.
std::wstring attachInstructions(const std::wstring& rowText);
// Whether the window in front is the one meant.
std::wstring attachQuestion(const std::wstring& exePath, const std::wstring& title);

// True once the wait started at `start` has run out.
bool attachWaitExpired(TimeStamp now, TimeStamp start);

// The item shown at `row` follows the window from now on: window, process,
// executable and the row's text before the running marker; it joins the
// running list once. Returns the row's new text, or the old one when the row
// is outside the list.
std::wstring attachWindow(LauncherItems& launcher, int row, const std::wstring& rowText,
                          std::uintptr_t window, std::uint32_t processId,
                          const std::wstring& exePath, bool is64);

} // namespace kelvo
