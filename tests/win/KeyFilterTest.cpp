#include "win/ui/Dialog.h"
#include "win/ui/MessageLoop.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace kelvo::ui {
namespace {

enum : int { kEdit = 101 };
constexpr UINT_PTR kGiveUpTimer = 7;

DialogTemplate editTemplate() {
    DialogTemplate t(
        {.title = L"キー", .style = WS_POPUP | WS_CAPTION | DS_MODALFRAME, .cx = 120, .cy = 40});
    t.add({.className = L"EDIT",
           .id = kEdit,
           .style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL,
           .x = 5,
           .y = 5,
           .cx = 100,
           .cy = 12});
    return t;
}

// A dialog with one edit, in which Enter means OK and Escape Cancel; it notes
// which of the two reached it.
class KeyDialog : public Dialog {
  public:
    KeyDialog() : Dialog({.built = &template_}) {
        for (int id : {IDOK, IDCANCEL})
            routes().onCommand(id, [this, id] {
                commands.push_back(id);
                end(id);
            });
        // A loop whose ending key was lost must not hang the tests.
        routes().onTimer(kGiveUpTimer, [this] { end(-2); });
    }
    HWND edit() const { return item(kEdit); }
    std::vector<int> commands;

  protected:
    void onInitDialog() override { SetTimer(hwnd(), kGiveUpTimer, 20000, nullptr); }

  private:
    DialogTemplate template_ = editTemplate();
};

void postKey(HWND to, UINT key) {
    PostMessageW(to, WM_KEYDOWN, key, 0x00010001);
    PostMessageW(to, WM_KEYUP, key, 0xC0010001);
}

enum class Loop { Pending, While, Wait, WaitUntil, Main, Modal };

std::string loopName(const testing::TestParamInfo<Loop>& info) {
    switch (info.param) {
    case Loop::Pending:
        return "processPendingMessages";
    case Loop::While:
        return "runLoopWhile";
    case Loop::Wait:
        return "waitAnswering";
    case Loop::WaitUntil:
        return "waitAnsweringUntil";
    case Loop::Main:
        return "runMessageLoop";
    case Loop::Modal:
        return "showModal";
    }
    return "unknown";
}

class KeyFilterTest : public testing::TestWithParam<Loop> {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dialog.createModeless(nullptr));
        if (GetParam() != Loop::Modal)
            ShowWindow(dialog.hwnd(), SW_SHOW);
    }
    void TearDown() override { setKeyFilter({}); }

    // Runs the loop under test until the posted keys are answered.
    void runLoop() {
        switch (GetParam()) {
        case Loop::Pending:
            processPendingMessages();
            break;
        case Loop::While:
            runLoopWhile([this] { return dialog.visible(); });
            break;
        case Loop::Wait:
            waitAnswering(300);
            break;
        case Loop::WaitUntil:
            waitAnsweringUntil([this] { return !dialog.visible(); });
            break;
        case Loop::Main:
            PostQuitMessage(0);
            runMessageLoop();
            break;
        case Loop::Modal:
            modalResult = dialog.showModal(nullptr);
            break;
        }
    }

    KeyDialog dialog;
    INT_PTR modalResult = 0;
};

// The filter takes Escape before the dialog manager could turn it into
// Cancel, and lets Enter go on to the dialog, in every loop of the thread.
TEST_P(KeyFilterTest, SeesKeysBeforeTheDialogAndMaySwallowThem) {
    std::vector<std::pair<UINT, WPARAM>> offered;
    setKeyFilter([&](const MSG& msg) {
        offered.emplace_back(msg.message, msg.wParam);
        return msg.wParam == VK_ESCAPE;
    });
    postKey(dialog.edit(), VK_ESCAPE);
    PostMessageW(dialog.hwnd(), WM_APP, 0, 0); // not a key: not offered
    postKey(dialog.edit(), VK_RETURN);
    runLoop();

    const std::vector<std::pair<UINT, WPARAM>> expected{
        {WM_KEYDOWN, VK_ESCAPE}, {WM_KEYUP, VK_ESCAPE}, {WM_KEYDOWN, VK_RETURN}};
    ASSERT_GE(offered.size(), expected.size());
    EXPECT_EQ(std::vector(offered.begin(), offered.begin() + 3), expected);
    EXPECT_EQ(dialog.commands, std::vector<int>{IDOK});
    if (GetParam() == Loop::Modal) {
        EXPECT_EQ(modalResult, IDOK);
    }
}

// Without a filter the same Escape does reach the dialog: the case above
// shows the filter at work, not a key that never arrived.
TEST_P(KeyFilterTest, WithoutAFilterEscapeCancelsTheDialog) {
    postKey(dialog.edit(), VK_ESCAPE);
    runLoop();
    EXPECT_EQ(dialog.commands, std::vector<int>{IDCANCEL});
}

INSTANTIATE_TEST_SUITE_P(EveryLoop, KeyFilterTest,
                         testing::Values(Loop::Pending, Loop::While, Loop::Wait, Loop::WaitUntil,
                                         Loop::Main, Loop::Modal),
                         loopName);

// A filter that removes itself while it runs (a capture ending on its key)
// leaves the loops with none.
TEST(KeyFilter, MayRemoveItselfWhileItRuns) {
    KeyDialog dialog;
    ASSERT_TRUE(dialog.createModeless(nullptr));
    ShowWindow(dialog.hwnd(), SW_SHOW);
    int calls = 0;
    setKeyFilter([&](const MSG&) {
        ++calls;
        setKeyFilter({});
        return true;
    });
    postKey(dialog.edit(), VK_ESCAPE);
    processPendingMessages();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(dialog.commands, std::vector<int>{}); // the key-down was swallowed
}

} // namespace
} // namespace kelvo::ui
