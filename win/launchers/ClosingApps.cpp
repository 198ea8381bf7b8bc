// Closing an application a launcher follows: asked politely first, then, when
// it does not end within a minute, ended on the user's word. While the
// launcher waits, its name label blinks a note that it is busy closing.
#include "win/launchers/ButtonForm.h"

#include "portable/base/AppText.h"
#include "win/launchers/WindowFacts.h"
#include "win/platform/Handles.h"
#include "win/ui/MessageLoop.h"

#include <algorithm>

#include <mmsystem.h>

namespace kelvo {
namespace {

constexpr DWORD kEndWaitMs = 60000;
constexpr DWORD kBlinkMs = 1000;
constexpr DWORD kSettleAfterCloseMs = 1000;
constexpr DWORD kStillActive = 259;
constexpr const wchar_t* kClosingNote = L"アプリ終了処理中....";

std::wstring terminationQuestion(const std::wstring& name) {
    return L"「" + name + L"」で変更された内容は保存されませんが、終了しますか？";
}

std::wstring closeFailedMessage(const std::wstring& name) {
    return L"「" + name + L"」" + L"を終了できませんでした。";
}

// A process that cannot be opened has nothing left to wait for.
bool hasEnded(HANDLE process, HWND window) {
    if (!IsWindow(window))
        return true;
    DWORD code = kStillActive;
    return !process || !GetExitCodeProcess(process, &code) || code != kStillActive;
}

} // namespace

void TButtonForm::CloseTrackedApp(int itemIndex, const std::wstring& name,
                                  const std::function<void()>& finished) {
    {
        auto pause = host_.PauseCycle();
        const bool closed = CloseApplication(itemIndex, name);
        if (!closed)
            ShowMessage(closeFailedMessage(name));
        LblIconName.setVisible(false);
    }
    if (finished)
        finished();
}

// True when the application counts as closed: it ended, or the user chose to
// let it run on unfollowed.
bool TButtonForm::CloseApplication(int itemIndex, const std::wstring& name) {
    LauncherItems& items = Items();
    if (itemIndex < 0 || itemIndex >= static_cast<int>(items.Items.size()))
        return false;
    TItemData& item = items.Items[static_cast<std::size_t>(itemIndex)];
    const HWND window = toHwnd(item.MainWnd);
    if (!item.MainWnd || !IsWindow(window))
        return false;
    bool closed = false;
    if (IsWindowVisible(window) || IsIconic(window)) {
        PostMessageW(window, WM_CLOSE, 0, 0);
        closed = WaitForAppToEnd(item.ProcessId, window);
    }
    if (!closed) {
        host_.MakeLaunchersNotTopmost();
        if (MessageBoxW(hwnd(), terminationQuestion(name).c_str(), kAppTitle,
                        MB_YESNO | MB_ICONQUESTION) == IDYES) {
            if (win::UniqueHandle process{OpenProcess(PROCESS_TERMINATE, FALSE, item.ProcessId)})
                TerminateProcess(process.get(), 0);
            closed = WaitForAppToEnd(item.ProcessId, window);
        } else {
            closed = true; // it runs on, no longer followed
        }
    }
    ui::processPendingMessages();
    if (!closed)
        return false;
    item.WindowFixed = false;
    ui::waitAnswering(kSettleAfterCloseMs);
    const auto running = std::find(items.RunningItems.begin(), items.RunningItems.end(), itemIndex);
    if (item.ProcessId != 0 && running != items.RunningItems.end())
        RefreshTrackedApp(static_cast<int>(running - items.RunningItems.begin()));
    return true;
}

// Waits up to a minute for the process to end or its window to go, answering
// messages, with the closing note blinking in the name label.
bool TButtonForm::WaitForAppToEnd(DWORD processId, HWND window) {
    const win::UniqueHandle process{
        OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION | SYNCHRONIZE, FALSE, processId)};
    const bool outlined = ImgBtnName.visible();
    const std::wstring caption = Label1.caption();
    const RECT bounds = Label1.bounds();
    ImgBtnName.setVisible(false);
    RECT client{};
    GetClientRect(hwnd(), &client);
    const int width = std::min<int>(TextWidth(Label1.font(), kClosingNote) + 4, client.right);
    const int centre = (bounds.left + bounds.right) / 2;
    const int left = std::clamp<int>(centre - width / 2, 0, std::max<int>(0, client.right - width));
    Label1.setCaption(kClosingNote);
    Label1.setBounds(left, bounds.top, width, bounds.bottom - bounds.top);
    Label1.setVisible(true);

    const DWORD started = timeGetTime();
    DWORD lastBlink = started;
    ui::waitAnsweringUntil([&] {
        const DWORD now = timeGetTime();
        if (now - lastBlink >= kBlinkMs) {
            lastBlink = now;
            Label1.setVisible(!Label1.visible());
        }
        return hasEnded(process.get(), window) || now - started > kEndWaitMs;
    });

    Label1.setCaption(caption);
    Label1.setBounds(bounds.left, bounds.top, bounds.right - bounds.left,
                     bounds.bottom - bounds.top);
    Label1.setVisible(!outlined);
    ImgBtnName.setVisible(outlined);
    return hasEnded(process.get(), window);
}

} // namespace kelvo
