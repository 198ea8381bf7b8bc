/*
 * Tests the general settings page in a visible host dialog, with a QuietLauncherHost and a fresh
 * ProgramState. Values that are shown are read back unchanged and are not counted as changes. The
 * application list controls enable by option, mode and list contents, and the button shift is read
 * from full-width digits. The main key capture takes the next key, refuses reserved keys with a
 * message box, and ends either from its button or from outside. The changed and enableOk callbacks
 * record into changes and okStates, so tests can count what the page reported. Keys are posted to
 * the focused control and run through the program's message loop.
 */
#include "portable/base/AppText.h"
#include "portable/input/HotKeyCapture.h"
#include "portable/model/ProgramState.h"
#include "win/dialogs/SetteiConfigPage.h"
#include "win/dialogs/SetteiConfigPageIds.h"
#include "win/launchers/LauncherHost.h"
#include "win/ui/MessageLoop.h"

#include "win/QuietLauncherHost.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kelvo {
namespace {

using QuietHost = QuietLauncherHost;

// A visible dialog to hold the page, as the settings dialog's tab does.
class HostDialog : public ui::Dialog {
  public:
    HostDialog() : Dialog({.built = &template_}) {}

  private:
    ui::DialogTemplate template_{{.title = L"ケルボランチャーの設定",
                                  .style = WS_POPUP | WS_CAPTION | WS_VISIBLE,
                                  .cx = kSetteiPageWidth + 10,
                                  .cy = kSetteiPageHeight + 10}};
};

// Every value off its default and apart from its neighbours, so that two
// controls swapped or an index read without its offset shows.
SetteiValues distinctValues() {
    // The main key code 119 is VK_F8, which matches the name F8. The reserved-key test expects
    // both to survive.
    SetteiValues v;
    v.moveToDir = L"C:\\移動先\\files";
    v.hyojiMousePos = {true, false, true, false};
    v.mainKeyCode = 119;
    v.mainKeyName = L"F8";
    v.positionMode = 4;
    v.zKey = true;
    v.anime = false;
    v.showItemAnime = false;
    v.lbZoomInterval = 250;
    v.afterRunHide = true;
    v.afterShowHide = true;
    v.afterShowHideSecond = 3;
    v.redumeWaitTime = 4;
    v.hideTaskBarBtn = false;
    v.moveDeskTopIcon = true;
    v.moveDeskTopIconCount = 7;
    v.moveDeskTopIconToNo = 5;
    v.showButtonNearMouse = false;
    v.onActiveWindowShow = true;
    v.activeWindowBtnPos = 35;
    v.activeWindowAppMode = 2;
    return v;
}

// The text of the program's message box, which the timer below closes.
std::wstring shownMessage;

// Runs on a thread timer inside the message box's own modal loop. If no box with the program title
// exists yet, it returns and fires again on the next tick. Otherwise it keeps the text of the last
// non-empty Static child and closes the box.
void CALLBACK answerMessageBox(HWND, UINT, UINT_PTR, DWORD) {
    const HWND box = FindWindowW(L"#32770", kAppTitle);
    if (!box)
        return;
    for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        wchar_t cls[16] = {}, buffer[512] = {};
        // The 16-character buffer holds "Static"; a longer class name is cut short and cannot
        // match.
        GetClassNameW(child, cls, 16);
        GetWindowTextW(child, buffer, 512);
        if (_wcsicmp(cls, L"Static") == 0 && buffer[0] != L'\0')
            shownMessage = buffer;
    }
    // Posted rather than sent, so the box handles IDOK in its own loop after this callback
    // returns.
    PostMessageW(box, WM_COMMAND, IDOK, 0);
}

class SetteiConfigPageTest : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(host.createModeless(nullptr));
        ASSERT_TRUE(page.createModeless(host.hwnd()));
        ShowWindow(page.hwnd(), SW_SHOW);
        ui::processPendingMessages();
    }
    // Ends any capture a test left running before the page and host are destroyed.
    void TearDown() override { page.EndMainKeyCapture(); }

    HWND control(int id) const { return page.item(id); }
    std::wstring text(int id) const {
        wchar_t buffer[512] = {};
        GetWindowTextW(control(id), buffer, 512);
        return buffer;
    }
    bool enabled(int id) const { return IsWindowEnabled(control(id)) != FALSE; }
    // BM_CLICK makes the button report a click to the page; the loop is then pumped so any
    // follow-up messages are handled.
    void click(int id) {
        SendMessageW(control(id), BM_CLICK, 0, 0);
        ui::processPendingMessages();
    }
    // A key pressed on the focused control, through the program's loop.
    void press(UINT key) {
        // If nothing has focus, the key goes to the change button instead.
        const HWND focus = GetFocus() ? GetFocus() : control(IDG_MAINKEY_CHANGE);
        // The low word of lParam is the repeat count 1. On key up, bits 30 and 31 are also set,
        // marking the key as previously down and now released. Posting rather than sending makes
        // the keys pass through the program's loop, where a capture can take them.
        PostMessageW(focus, WM_KEYDOWN, key, 0x00010001);
        PostMessageW(focus, WM_KEYUP, key, 0xC0010001);
        ui::processPendingMessages();
    }
    SetteiValues readBack() const {
        SetteiValues v;
        page.read(v);
        return v;
    }

    // state and launcherHost are declared before page, because the page's parts refer to them
    // while it lives.
    ProgramState state;
    QuietHost launcherHost;
    int changes = 0;
    std::vector<bool> okStates;
    HostDialog host;
    SetteiConfigPage page{SetteiPageParts{
        .state = state,
        .host = launcherHost,
        .changed = [this] { ++changes; },
        .enableOk = [this](bool on) { okStates.push_back(on); },
    }};
};

// Shows the values with one listed application. changes staying at 0 means that show does not fire
// the changed callback.
TEST_F(SetteiConfigPageTest, ReadsBackWhatItShowsWithoutCountingItAsAChange) {
    const SetteiValues shown = distinctValues();
    page.show(shown, {L"C:\\Apps\\one.exe"});
    SetteiValues read;
    page.read(read);
    EXPECT_EQ(read, shown);
    EXPECT_EQ(changes, 0);
}

TEST_F(SetteiConfigPageTest, EnablesTheApplicationListControlsByTheOptionModeAndList) {
    struct Case {
        bool option;
        int mode;
        bool listed;
        bool modesEnabled, addEnabled, deleteEnabled;
    };
    // The table gives option, mode, listed and the expected enabled states. With the option off
    // and a row listed, the mode buttons and Add are disabled but Delete stays enabled.
    const std::vector<Case> cases{
        {true, 0, false, true, false, false},
        {true, 1, true, true, true, true},
        {true, 2, false, true, true, false},
        {false, 2, true, false, false, true},
    };
    for (const Case& c : cases) {
        SetteiValues v = distinctValues();
        v.onActiveWindowShow = c.option;
        v.activeWindowAppMode = c.mode;
        page.show(v,
                  c.listed ? std::vector<std::wstring>{L"C:\\a.exe"} : std::vector<std::wstring>{});
        EXPECT_EQ(enabled(IDG_APPMODE_FIRST), c.modesEnabled) << c.mode;
        EXPECT_EQ(enabled(IDG_APP_ADD), c.addEnabled) << c.mode;
        EXPECT_EQ(enabled(IDG_APP_DELETE), c.deleteEnabled) << c.mode;
    }
    // Clicking the first mode button (mode 0) disables Add, and the third (mode 2) enables it
    // again. Each click counts as one change, hence 2.
    SetteiValues v = distinctValues();
    v.activeWindowAppMode = 1;
    page.show(v, {});
    click(IDG_APPMODE_FIRST);
    EXPECT_FALSE(enabled(IDG_APP_ADD));
    click(IDG_APPMODE_FIRST + 2);
    EXPECT_TRUE(enabled(IDG_APP_ADD));
    EXPECT_EQ(changes, 2);
}

TEST_F(SetteiConfigPageTest, ReadsTheButtonShiftTypedFullWidthAndShowsItHalfWidth) {
    struct Case {
        const wchar_t* typed;
        int shift;
        const wchar_t* shownAfter;
    };
    // Full-width "２０" reads as 20 and is rewritten as "20". Empty text and "abc" read as 0, and
    // their text is left as it is. A full-width minus five reads as 0 but is rewritten in half
    // width as "-5".
    const std::vector<Case> cases{
        {L"２０", 20, L"20"}, {L"", 0, L""}, {L"abc", 0, L"abc"}, {L"－５", 0, L"-5"}};
    page.show(distinctValues(), {});
    for (const Case& c : cases) {
        SetWindowTextW(control(IDG_BTNPOS), c.typed);
        // The text is checked after readBack, so it is reading that rewrites the edit in half
        // width.
        EXPECT_EQ(readBack().activeWindowBtnPos, c.shift) << c.shownAfter;
        EXPECT_EQ(text(IDG_BTNPOS), c.shownAfter);
    }
}

TEST_F(SetteiConfigPageTest, CapturesTheNextKeyIncludingEscapeAndTab) {
    page.show(distinctValues(), {});
    click(IDG_MAINKEY_CHANGE);
    ASSERT_TRUE(page.CapturingMainKey());
    EXPECT_EQ(text(IDG_MAINKEY_CHANGE), L"確定");
    EXPECT_FALSE(enabled(IDG_MAINKEY_NAME));
    // Starting the capture reports enableOk(false) exactly once.
    EXPECT_EQ(okStates, std::vector<bool>{false});

    // The code field shows the virtual-key number in decimal: Page Down is 34, Tab 9 and Escape
    // 27. Tab and Escape reach the capture instead of moving focus or closing the dialog.
    press(VK_NEXT); // Page Down
    EXPECT_EQ(text(IDG_MAINKEY_CODE), L"34");
    EXPECT_FALSE(text(IDG_MAINKEY_NAME).empty());
    press(VK_TAB);
    EXPECT_EQ(text(IDG_MAINKEY_CODE), L"9");
    press(VK_ESCAPE);
    EXPECT_EQ(text(IDG_MAINKEY_CODE), L"27");
    EXPECT_TRUE(page.CapturingMainKey());
    EXPECT_TRUE(IsWindowVisible(host.hwnd())); // Escape cancelled nothing
    // A capture asks the host to pause the cycle, and QuietLauncherHost counts each such pause.
    EXPECT_GT(launcherHost.pauses, 0);
    EXPECT_EQ(changes, 0);

    // The second click confirms the capture: OK is enabled again, one change is counted, and the
    // last key, 27, is read back.
    click(IDG_MAINKEY_CHANGE);
    EXPECT_FALSE(page.CapturingMainKey());
    EXPECT_EQ(text(IDG_MAINKEY_CHANGE), L"変更");
    EXPECT_TRUE(enabled(IDG_MAINKEY_NAME));
    EXPECT_EQ(okStates, (std::vector<bool>{false, true}));
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(readBack().mainKeyCode, 27);

    // Once the capture has ended, a key press leaves the code unchanged.
    press(VK_F9); // no longer capturing
    EXPECT_EQ(text(IDG_MAINKEY_CODE), L"27");
}

TEST_F(SetteiConfigPageTest, RefusesReservedKeysWithAMessageAndKeepsTheKey) {
    page.show(distinctValues(), {});
    click(IDG_MAINKEY_CHANGE);
    // The message box runs its own loop; a timer of the thread answers it.
    const UINT_PTR answer = SetTimer(nullptr, 0, 200, &answerMessageBox);
    // '3', numpad 1 and Return are each refused with the same message. The fields keep the 119/F8
    // pair from distinctValues, and the capture stays on.
    for (UINT key : {UINT{'3'}, UINT{VK_NUMPAD1}, UINT{VK_RETURN}}) {
        shownMessage.clear();
        press(key);
        EXPECT_EQ(shownMessage, kReservedMainKeyMessage) << key;
        EXPECT_EQ(text(IDG_MAINKEY_CODE), L"119") << key;
        EXPECT_EQ(text(IDG_MAINKEY_NAME), L"F8") << key;
    }
    // Stops the timer, so later message boxes in this test are not answered.
    KillTimer(nullptr, answer);
    EXPECT_TRUE(page.CapturingMainKey());
}

// Ending the capture from outside re-enables OK and counts no change. The F2 already captured
// stays in the fields and is read back.
TEST_F(SetteiConfigPageTest, EndingTheCaptureFromOutsideKeepsTheFieldsAndCountsNoChange) {
    page.show(distinctValues(), {});
    click(IDG_MAINKEY_CHANGE);
    press(VK_F2);
    page.EndMainKeyCapture();
    EXPECT_FALSE(page.CapturingMainKey());
    EXPECT_EQ(okStates, (std::vector<bool>{false, true}));
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(readBack().mainKeyCode, VK_F2);
    EXPECT_EQ(text(IDG_MAINKEY_CHANGE), L"変更");
}

} // namespace
} // namespace kelvo
