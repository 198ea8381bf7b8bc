/*
 * Exercises the Win32 dialog wrapper: dialogs built from an in-memory DialogTemplate, command and
 * private-message routes bound to lambdas, keyboard navigation, three ways of showing a dialog,
 * and tab pages. ProbeDialog records what its handlers observe so the tests can check it
 * afterwards. press() posts key messages and then pumps them, so Tab and Escape take the same path
 * through the program's loop as a real key press.
 */
#include "win/ui/Dialog.h"
#include "win/ui/MessageLoop.h"
#include "win/ui/TabPages.h"
#include "win/ui/Window.h"

#include <commctrl.h>
#include <gtest/gtest.h>

namespace kelvo::ui {
namespace {

// Control IDs; each one must be distinct so that item() and the command routes find the right
// control.
enum : int { kFirst = 101, kSecond = 102, kName = 103, kTab = 104, kPageEdit = 201 };

DialogTemplate probeTemplate(DWORD visible) {
    // Visibility is a parameter: the modeless test creates the dialog shown, while the modal tests
    // create it hidden and leave the showing to showModal or runModal.
    DialogTemplate t({.title = L"確認", .style = WS_POPUP | WS_CAPTION | DS_MODALFRAME | visible,
                      .cx = 160, .cy = 80, .className = L"KelvoProbeDialog"});
    t.add({.className = L"BUTTON", .text = L"最初(&F)", .id = kFirst,
           .style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, .x = 5, .y = 5, .cx = 50,
           .cy = 14});
    t.add({.className = L"BUTTON", .text = L"次(&N)", .id = kSecond,
           .style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, .x = 60, .y = 5, .cx = 50,
           .cy = 14});
    t.add({.className = L"EDIT", .id = kName,
           .style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, .x = 5,
           .y = 25, .cx = 100, .cy = 12});
    return t;
}

class ProbeDialog : public Dialog {
  public:
    explicit ProbeDialog(const DialogTemplate& t) : Dialog({.built = &t}) {
        routes().onCommand(kSecond, BN_CLICKED, [this] { ++secondClicks; });
        // Records whether the other top-level window is enabled while this dialog runs modally.
        routes().onMessage(kLookAround, [this](WPARAM, LPARAM) -> LRESULT {
            otherEnabledMeanwhile = IsWindowEnabled(other) != FALSE;
            return 0;
        });
    }
    static constexpr UINT kLookAround = WM_APP + 5;
    HWND other = nullptr;
    // Starts true, so a false result can only come from the handler.
    bool otherEnabledMeanwhile = true;
    int secondClicks = 0;
    bool initialised = false;
    INT_PTR endOnInit = 0;

  protected:
    void onInitDialog() override {
        initialised = true;
        // A nonzero endOnInit ends the dialog during initialisation with that code, before any
        // input is read.
        if (endOnInit != 0)
            end(endOnInit);
    }
};

// Delivers a key to the focused control through the program's own loop, as a
// key press from the user would arrive.
void press(UINT key) {
    const HWND focus = GetFocus();
    PostMessageW(focus, WM_KEYDOWN, key, 1);
    // Bits 30 and 31 of lParam mark a released key that was down before, as the system sends for a
    // key-up; the repeat count is 1.
    PostMessageW(focus, WM_KEYUP, key, 0xC0000001);
    // Pumping lets the loop turn Tab into focus moves before the caller checks GetFocus.
    processPendingMessages();
}

class DialogTest : public ::testing::Test {
  protected:
    // Every test needs this class registered, because the probe template names it as the dialog
    // class.
    void SetUp() override { ASSERT_TRUE(Dialog::registerDialogClass(L"KelvoProbeDialog")); }
};

TEST_F(DialogTest, AModelessDialogHasItsClassNameAndTabMovesTheFocus) {
    const DialogTemplate t = probeTemplate(WS_VISIBLE);
    ProbeDialog dialog(t);
    // createModeless runs onInitDialog before it returns.
    ASSERT_TRUE(dialog.createModeless(nullptr));
    EXPECT_TRUE(dialog.initialised);
    EXPECT_EQ(FindWindowW(L"KelvoProbeDialog", L"確認"), dialog.hwnd());
    SetForegroundWindow(dialog.hwnd());
    SetFocus(dialog.item(kFirst));
    // Tab follows the template order through the three tab stops and wraps from the last back to
    // the first.
    press(VK_TAB);
    EXPECT_EQ(GetFocus(), dialog.item(kSecond));
    press(VK_TAB);
    EXPECT_EQ(GetFocus(), dialog.item(kName));
    press(VK_TAB);
    EXPECT_EQ(GetFocus(), dialog.item(kFirst)) << "the focus goes round";
    // BM_CLICK makes the button send BN_CLICKED to the route bound in the constructor.
    SendMessageW(dialog.item(kSecond), BM_CLICK, 0, 0);
    EXPECT_EQ(dialog.secondClicks, 1);
}

TEST_F(DialogTest, EscapeEndsALivingDialogShownModallyAndTheOtherWindowsComeBack) {
    ASSERT_TRUE(Window::registerClass({.className = L"KelvoModalOwner"}));
    Window other;
    ASSERT_TRUE(other.create({.className = L"KelvoModalOwner", .title = L"other",
                              .style = WS_POPUP | WS_VISIBLE, .width = 50, .height = 50}));
    const DialogTemplate t = probeTemplate(0);
    ProbeDialog dialog(t);
    ASSERT_TRUE(dialog.createModeless(nullptr));
    dialog.other = other.hwnd();
    SetFocus(dialog.item(kName));
    // Both wait in the queue until the modal loop reads them.
    PostMessageW(dialog.hwnd(), ProbeDialog::kLookAround, 0, 0);
    PostMessageW(dialog.item(kName), WM_KEYDOWN, VK_ESCAPE, 1);
    // showModal runs a loop on the dialog created above. While it runs, the other window is
    // disabled; the loop handles the posted probe message, and Escape ends the loop with IDCANCEL.
    // Afterwards the dialog is hidden and the other window is enabled again.
    EXPECT_EQ(dialog.showModal(nullptr), IDCANCEL);
    EXPECT_FALSE(dialog.otherEnabledMeanwhile);
    EXPECT_FALSE(dialog.visible());
    EXPECT_TRUE(IsWindowEnabled(other.hwnd()));
    EXPECT_TRUE(IsWindow(dialog.hwnd())) << "a living dialog is hidden, not destroyed";
}

TEST_F(DialogTest, TheSystemsModalBoxEndsWithTheCodeGivenToEnd) {
    const DialogTemplate t = probeTemplate(0);
    ProbeDialog dialog(t);
    dialog.endOnInit = 42;
    // runModal uses the system's modal box, which returns the code given to end(). The window no
    // longer exists afterwards, so hwnd() is null.
    EXPECT_EQ(dialog.runModal(nullptr), 42);
    EXPECT_TRUE(dialog.initialised);
    EXPECT_EQ(dialog.hwnd(), nullptr);
}

class Page : public Dialog {
  public:
    explicit Page(const DialogTemplate& t) : Dialog({.built = &t}) {}
};

TEST_F(DialogTest, ATabControlShowsOnlyTheSelectedPage) {
    DialogTemplate host({.title = L"ページ", .style = WS_POPUP | WS_CAPTION | WS_VISIBLE,
                         .cx = 200, .cy = 120});
    host.add({.className = WC_TABCONTROLW, .id = kTab,
              .style = WS_CHILD | WS_VISIBLE | WS_TABSTOP, .x = 5, .y = 5, .cx = 190, .cy = 110});
    DialogTemplate pageTemplate({.style = WS_CHILD | DS_CONTROL, .cx = 180, .cy = 80});
    pageTemplate.add({.className = L"EDIT", .id = kPageEdit,
                      .style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER, .x = 5, .y = 5,
                      .cx = 80, .cy = 12});
    class Host : public Dialog {
      public:
        explicit Host(const DialogTemplate& t) : Dialog({.built = &t}) {
            // Sends the tab control's selection change to TabPages, so that picking a tab switches
            // the visible page.
            pages.routeSelectionChange(routes(), kTab);
        }
        TabPages pages;
    };
    // The tab control class must be registered before the template creates a WC_TABCONTROLW
    // control.
    INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_TAB_CLASSES};
    InitCommonControlsEx(&controls);
    Host dialog(host);
    ASSERT_TRUE(dialog.createModeless(nullptr));
    // Attached after creation, because the dialog and tab handles exist only from then on.
    dialog.pages.attach(dialog.hwnd(), dialog.item(kTab));
    Page first(pageTemplate), second(pageTemplate);
    ASSERT_TRUE(dialog.pages.add(L"一般", first));
    ASSERT_TRUE(dialog.pages.add(L"詳細", second));
    // The first page added becomes the selected and visible one.
    EXPECT_EQ(dialog.pages.selected(), 0);
    EXPECT_TRUE(IsWindowVisible(first.hwnd()));
    EXPECT_FALSE(IsWindowVisible(second.hwnd()));
    dialog.pages.select(1);
    EXPECT_FALSE(IsWindowVisible(first.hwnd()));
    EXPECT_TRUE(IsWindowVisible(second.hwnd()));
    // Pages are made children of the dialog, not of the tab control.
    EXPECT_EQ(GetParent(second.hwnd()), dialog.hwnd());
}

} // namespace
} // namespace kelvo::ui
