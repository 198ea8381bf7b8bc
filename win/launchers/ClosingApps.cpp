// Closing an application a launcher follows: asked politely first, then, when
// it does not end within a minute, ended on the user's word. While the
// launcher waits, its name label blinks a note that it is busy closing.
#include "win/launchers/ButtonForm.h"

#include "portable/base/AppText.h"
#include "portable/base/ScopedFlag.h"
#include "win/launchers/WindowFacts.h"
#include "win/platform/Handles.h"
#include "win/platform/TopLevelWindows.h"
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

// Window handles and process ids are given out again once theirs are gone:
// a handle that now names another program's window is not the followed one.
bool windowOwnedBy(HWND window, DWORD processId) {
    return IsWindow(window) && win::windowProcessId(window) == processId;
}

} // namespace

void TButtonForm::CloseTrackedApp(ItemKey item, const std::wstring& name,
                                  const std::function<void()>& finished) {
    {
        auto pause = host_.PauseCycle();
        // Up to two minutes of waiting: drops wait and removals refuse meanwhile.
        ScopedFlag held(state_.ItemsHeld);
        if (CloseApplication(item, name) == AppCloseOutcome::Failed)
            ShowMessage(closeFailedMessage(name));
        LblIconName.setVisible(false);
    }
    if (finished)
        finished();
}

AppCloseOutcome TButtonForm::CloseApplication(ItemKey key, const std::wstring& name) {
    // What the waits need is taken now: the item itself may move or go while
    // they answer messages.
    HWND window = nullptr;
    DWORD processId = 0;
    if (const int index = findItem(Items(), key); index >= 0) {
        const TItemData& item = Items().Items[static_cast<std::size_t>(index)];
        window = toHwnd(item.MainWnd);
        processId = item.ProcessId;
    }
    if (processId == 0 && window)
        processId = win::windowProcessId(window);
    // The handle, held for the whole close, keeps the id from passing to
    // another process meanwhile; the window is matched against the process
    // once it is held, so the close request and the termination reach the
    // application followed and nothing else.
    const win::UniqueHandle process{
        processId ? OpenProcess(PROCESS_TERMINATE | PROCESS_QUERY_LIMITED_INFORMATION | SYNCHRONIZE,
                                FALSE, processId)
                  : nullptr};
    AppCloseFacts facts;
    facts.windowExisted = window && processId && windowOwnedBy(window, processId);
    if (facts.windowExisted && (IsWindowVisible(window) || IsIconic(window))) {
        PostMessageW(window, WM_CLOSE, 0, 0);
        facts.endedOnRequest = WaitForAppToEnd(processId, window);
    }
    if (facts.windowExisted && !facts.endedOnRequest) {
        host_.MakeLaunchersNotTopmost();
        facts.userAgreedToEnd = MessageBoxW(hwnd(), terminationQuestion(name).c_str(), kAppTitle,
                                            MB_YESNO | MB_ICONQUESTION) == IDYES;
        // The question let messages run: the window may have gone or passed
        // to another program since.
        if (facts.userAgreedToEnd && windowOwnedBy(window, processId)) {
            if (process)
                TerminateProcess(process.get(), 0);
            facts.endedAfterTermination = WaitForAppToEnd(processId, window);
        } else if (facts.userAgreedToEnd) {
            facts.endedAfterTermination = true;
        }
    }
    ui::processPendingMessages();
    const AppCloseOutcome outcome = appCloseOutcome(facts);
    switch (outcome) {
    case AppCloseOutcome::Closed:
        // The process may take a moment to go after its window; the tracked
        // entry is checked once it had the time, and forgotten when it ended.
        ui::waitAnswering(kSettleAfterCloseMs);
        RefreshTrackedAppOf(key);
        break;
    case AppCloseOutcome::StopFollowing:
        ForgetTrackedApp(key);
        break;
    case AppCloseOutcome::Failed:
        break;
    }
    return outcome;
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
