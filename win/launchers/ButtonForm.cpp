// The launcher window itself: its creation, its controls and the messages
// they send, and what the main window reads of it.
#include "win/launchers/ButtonForm.h"

#include "win/launchers/LauncherControls.h"

#include <commctrl.h>
#include <shellapi.h>

namespace kelvo {
namespace {

// Enter in the rename box goes to the launcher window; everything else stays with the box.
LRESULT CALLBACK editSubclass(HWND edit, UINT msg, WPARAM wParam, LPARAM lParam, UINT_PTR,
                              DWORD_PTR owner) {
    // Enter comes as both WM_KEYDOWN and WM_CHAR. Both are swallowed, but only the key-down posts
    // kEditEnterMessage, so one press gives one Edit1Enter. Posting lets the edit finish its own
    // message before the launcher reacts.
    if ((msg == WM_KEYDOWN || msg == WM_CHAR) && wParam == VK_RETURN) {
        if (msg == WM_KEYDOWN)
            PostMessageW(reinterpret_cast<HWND>(owner), kEditEnterMessage, 0, 0);
        return 0; // consumed: no beep, no newline
    }
    return DefSubclassProc(edit, msg, wParam, lParam);
}

// Turns RECT edges into left, top, width and height; for example {10, 20, 110, 70} becomes {10,
// 20, 100, 50}.
Box boxOf(const RECT& r) {
    return {r.left, r.top, r.right - r.left, r.bottom - r.top};
}

} // namespace

// Routes are registered in the constructor, before FormCreate makes the window, so every handler
// is in place when the window's first messages arrive.
TButtonForm::TButtonForm(const LauncherWindowArgs& args)
    : ui::Form(*args.forms), LauncherNo(args.launcherNo), state_(*args.state), host_(*args.host) {
    RouteMessages();
}

bool TButtonForm::FormCreate() {
    // Only launcher 1 loads the global settings, so they are read once rather than by each
    // launcher sharing this class.
    if (LauncherNo == 1)
        LoadGlobalSettings();
    // Each launcher registers its own class, for example "TButtonForm3" for launcher 3.
    const std::wstring className = L"TButtonForm" + std::to_wstring(LauncherNo);
    ui::WindowCreateArgs form;
    form.className = className.c_str();
    form.style = WS_POPUP | WS_CLIPCHILDREN;
    // Not topmost: at rest a launcher takes its place in the z-order like any
    // window; the shows make it topmost while it is called up.
    form.exStyle = WS_EX_TOOLWINDOW | WS_EX_LAYERED | WS_EX_ACCEPTFILES;
    // The window starts as a kButtonSize square.
    form.width = kButtonSize;
    form.height = kButtonSize;
    // CreateControls runs only when createForm succeeded.
    const bool created = createForm(form) && CreateControls();
    // The DPI scale is read only after the window exists, because it is taken from hwnd(). The
    // default list alpha is set before ApplyTransparency runs.
    if (created) {
        dpi_ = ui::DpiScale::of(hwnd());
        Model().ListAlpha = kDefaultListAlpha;
        ApplyTransparency();
        CreateStrip();
        LoadLauncher();
        AcceptDroppedFiles();
    }
    // markReady and the progress report happen even when creation failed; only the return value
    // carries the failure.
    markReady();
    host_.ReportProgress(L"ランチャー" + std::to_wstring(LauncherNo) + L"アイテム設定完了");
    return created;
}

bool TButtonForm::CreateControls() {
    HWND self = hwnd();
    // The controls are created in a chain, and the first failure stops the rest. ListBox1 is
    // created only when every picture and label exists.
    const bool ok = ImgButton.create(self, kImgButtonId) &&
                    ImgBtnName.create(self, kImgBtnNameId) && ImgAwa.create(self, kImgAwaId) &&
                    ImgIcon.create(self, kImgIconId) && Label1.create(self, kLabel1Id) &&
                    LblIconName.create(self, kLblIconNameId);
    if (!ok || !ListBox1.create(self, kListBox1Id, kButtonSize))
        return false;
    // The rename box is created without WS_VISIBLE at a placeholder size, so it stays hidden until
    // shown.
    Edit1 = CreateWindowExW(0, L"EDIT", L"", WS_CHILD | WS_BORDER | ES_AUTOHSCROLL, 0, 0, 100, 20,
                            self, reinterpret_cast<HMENU>(static_cast<INT_PTR>(kEdit1Id)),
                            GetModuleHandleW(nullptr), nullptr);
    if (!Edit1)
        return false;
    // The launcher's window handle travels as subclass data; editSubclass reads it back as the
    // target of its posted Enter message.
    SetWindowSubclass(Edit1, &editSubclass, 1, reinterpret_cast<DWORD_PTR>(self));
    ListBox1.forwardInputTo(self);
    ImgButton.setVisible(true);
    // The icon sits on the button; the bubble and the name pop-up above both.
    // The list and the edit box stay above every picture and label: where the
    // name lies under the list's first rows (the column modes), a click there
    // belongs to the row.
    for (HWND above : {ImgIcon.hwnd(), ImgAwa.hwnd(), LblIconName.hwnd(), ListBox1.hwnd(), Edit1})
        SetWindowPos(above, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    // The button and its icon share ControlMouse and differ only in the hover-open method they
    // pass.
    ImgButton.onMouse = [this](const ui::MouseEvent& e) {
        ControlMouse(ImgButton, e, &TButtonForm::HoverOpen);
    };
    ImgIcon.onMouse = [this](const ui::MouseEvent& e) {
        ControlMouse(ImgIcon, e, &TButtonForm::IconHoverOpen);
    };
    return true;
}

void TButtonForm::RouteMessages() {
    // Windows sends WM_DROPFILES because FormCreate gave the window WS_EX_ACCEPTFILES.
    routes().onMessage(WM_DROPFILES, [this](WPARAM drop, LPARAM) -> LRESULT {
        FilesDropped(reinterpret_cast<HDROP>(drop));
        return 0;
    });
    routes().onMessage(kDroppedFilesMessage, [this](WPARAM, LPARAM) -> LRESULT {
        RegisterQueuedDrops();
        return 0;
    });
    // Every row of the owner-drawn list gets itemHeight_, 18 unless changed elsewhere.
    routes().onMeasureItem(kListBox1Id, [this](MEASUREITEMSTRUCT& item) {
        item.itemHeight = static_cast<UINT>(itemHeight_);
    });
    routes().onDrawItem(kListBox1Id, [this](const DRAWITEMSTRUCT& item) { ListDrawItem(item); });
    routes().onMessage(kEditEnterMessage, [this](WPARAM, LPARAM) -> LRESULT {
        Edit1Enter();
        return 0;
    });
    routes().onMessage(kListKeyUpMessage, [this](WPARAM key, LPARAM) -> LRESULT {
        ListKeyUp(key);
        return 0;
    });
    routes().onMessage(kListEnterMessage, [this](WPARAM, LPARAM) -> LRESULT {
        ListMouseEnter();
        return 0;
    });
    routes().onMessage(kListLeaveMessage, [this](WPARAM, LPARAM) -> LRESULT {
        ListMouseLeave();
        return 0;
    });
    // The y coordinate comes in WPARAM. It is cast through short so negative values keep their
    // sign; for example 0xFFFB becomes -5.
    routes().onMessage(kListPressMessage, [this](WPARAM y, LPARAM) -> LRESULT {
        listPressY_ = static_cast<int>(static_cast<short>(y));
        listPressed_ = true;
        return 0;
    });
    // A click counts only after a recorded press. The flag is then cleared, so a second click
    // message without a new press is ignored. ListClick receives both the press y and the release
    // y.
    routes().onMessage(kListClickMessage, [this](WPARAM y, LPARAM) -> LRESULT {
        if (listPressed_) {
            listPressed_ = false;
            ListClick(listPressY_, static_cast<int>(static_cast<short>(y)));
        }
        return 0;
    });
    routes().onMessage(kListDragPressMessage, [this](WPARAM x, LPARAM y) -> LRESULT {
        // x is sign-extended through short, while y is taken from the whole LPARAM.
        ListPressed(static_cast<int>(static_cast<short>(x)), static_cast<int>(y));
        return 0;
    });
    routes().onMessage(kListDragMoveMessage, [this](WPARAM x, LPARAM y) -> LRESULT {
        ListPointerMoved(static_cast<int>(static_cast<short>(x)), static_cast<int>(y));
        // The result tells the sender whether a row drag is in progress: 1 while rowDragging_,
        // otherwise 0.
        return rowDragging_ ? 1 : 0;
    });
    routes().onMessage(kListDragReleaseMessage, [this](WPARAM x, LPARAM y) -> LRESULT {
        ListReleased(static_cast<int>(static_cast<short>(x)), static_cast<int>(y));
        return 0;
    });
    routes().onMessage(kListReturnMessage, [this](WPARAM, LPARAM) -> LRESULT {
        ListReturn();
        return 0;
    });
    routes().onMessage(kListRightClickMessage, [this](WPARAM, LPARAM at) -> LRESULT {
        // LPARAM packs x in its low word and y in its high word, each read as signed.
        ListRightClick({static_cast<short>(LOWORD(at)), static_cast<short>(HIWORD(at))});
        return 0;
    });
}

LRESULT TButtonForm::handleMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    // The client area is filled with windowBrush_; returning 1 tells Windows the background is
    // done.
    case WM_ERASEBKGND: {
        RECT client{};
        GetClientRect(hwnd(), &client);
        FillRect(reinterpret_cast<HDC>(wParam), &client, windowBrush_.get());
        return 1;
    }
    case WM_CTLCOLORSTATIC:
        return reinterpret_cast<LRESULT>(windowBrush_.get());
    case WM_CTLCOLORLISTBOX:
        return reinterpret_cast<LRESULT>(listBrush_.get());
    case WM_CTLCOLOREDIT:
        // Only Edit1 gets blue text on EditColor; other edits fall through to default handling.
        if (reinterpret_cast<HWND>(lParam) == Edit1) {
            SetTextColor(reinterpret_cast<HDC>(wParam), RGB(0, 0, 255));
            SetBkColor(reinterpret_cast<HDC>(wParam), colorRef(EditColor));
            return reinterpret_cast<LRESULT>(editBrush_.get());
        }
        break;
    case WM_DESTROY:
        dropTarget_.reset(); // the registration needs the window
        break;
    case WM_SHOWWINDOW:
        // A nonzero wParam means the window is being shown, so FirstShow runs on every show.
        if (wParam)
            FirstShow();
        break;
    case WM_WINDOWPOSCHANGED: {
        // The strip is a window of its own: it goes and comes with the
        // launcher and follows it wherever it is moved.
        const auto& pos = *reinterpret_cast<const WINDOWPOS*>(lParam);
        // Hiding the launcher hides the strip. A show, a move or a resize makes KeepStripCurrent
        // place it anew, while a z-order-only change leaves it alone.
        if (pos.flags & SWP_HIDEWINDOW)
            Strip.setShown(false);
        else if ((pos.flags & SWP_SHOWWINDOW) || !(pos.flags & SWP_NOMOVE) ||
                 !(pos.flags & SWP_NOSIZE))
            KeepStripCurrent(true);
        break;
    }
    }
    // Every message reaches defaultHandling, including the cases above that break, unless a case
    // returned earlier.
    return defaultHandling(msg, wParam, lParam);
}

// The window's box is in screen coordinates from GetWindowRect; the controls' boxes are whatever
// each control's bounds() reports.
LauncherFrame TButtonForm::CaptureFrame() const {
    LauncherFrame frame;
    RECT window{};
    GetWindowRect(hwnd(), &window);
    frame.window = boxOf(window);
    frame.list = boxOf(ListBox1.bounds());
    frame.button = boxOf(ImgButton.bounds());
    frame.label = boxOf(Label1.bounds());
    frame.nameImage = boxOf(ImgBtnName.bounds());
    frame.iconName = boxOf(LblIconName.bounds());
    frame.icon = boxOf(ImgIcon.bounds());
    frame.bubble = boxOf(ImgAwa.bounds());
    return frame;
}

// The controls are set before the window. SWP_NOZORDER and SWP_NOACTIVATE keep the launcher's
// stacking and focus as they were.
void TButtonForm::ApplyFrame(const LauncherFrame& frame) {
    ListBox1.setBounds(frame.list.left, frame.list.top, frame.list.width, frame.list.height);
    ImgButton.setBounds(frame.button.left, frame.button.top, frame.button.width,
                        frame.button.height);
    Label1.setBounds(frame.label.left, frame.label.top, frame.label.width, frame.label.height);
    ImgBtnName.setBounds(frame.nameImage.left, frame.nameImage.top, frame.nameImage.width,
                         frame.nameImage.height);
    LblIconName.setBounds(frame.iconName.left, frame.iconName.top, frame.iconName.width,
                          frame.iconName.height);
    ImgIcon.setBounds(frame.icon.left, frame.icon.top, frame.icon.width, frame.icon.height);
    ImgAwa.setBounds(frame.bubble.left, frame.bubble.top, frame.bubble.width, frame.bubble.height);
    SetWindowPos(hwnd(), nullptr, frame.window.left, frame.window.top, frame.window.width,
                 frame.window.height, SWP_NOZORDER | SWP_NOACTIVATE);
}

// The cursor is read once, so every pointer test uses the same point. Those tests are false
// whenever the window or the strip is hidden.
LauncherView TButtonForm::View() const {
    LauncherView view;
    view.windowVisible = IsWindowVisible(hwnd()) != FALSE;
    view.buttonVisible = ImgButton.visible();
    view.displaced = Model().Displaced;
    view.listVisible = ListBox1.visible();
    view.renameEditVisible = IsWindowVisible(Edit1) != FALSE;
    view.rowSelected = RowSelected();
    POINT at{};
    GetCursorPos(&at);
    const RECT button = ButtonScreenRect();
    RECT window{};
    GetWindowRect(hwnd(), &window);
    view.pointerOverButton = view.windowVisible && PtInRect(&button, at);
    view.pointerInWindow = view.windowVisible && PtInRect(&window, at);
    view.stripVisible = Strip.shown();
    const RECT strip = Strip.screenRect();
    view.pointerOverStrip = view.stripVisible && PtInRect(&strip, at);
    view.trackedCount = Items().RunCount();
    return view;
}

RECT TButtonForm::ButtonScreenRect() const {
    RECT button{};
    GetWindowRect(ImgButton.hwnd(), &button);
    return button;
}

// NameFuchidori picks exactly one of the plain label or the outlined name image to show.
void TButtonForm::ShowName() {
    const bool outlined = Model().NameFuchidori;
    Label1.setVisible(!outlined);
    ImgBtnName.setVisible(outlined);
}

// The bubble, the list and the icon name are left as they are.
void TButtonForm::HideButtonAndName() {
    ImgButton.setVisible(false);
    ImgIcon.setVisible(false);
    Label1.setVisible(false);
    ImgBtnName.setVisible(false);
}

// The bubble is moved before it is shown, so it never appears at its old place.
void TButtonForm::PlaceBubble(const Box& bubble) {
    ImgAwa.setBounds(bubble.left, bubble.top, bubble.width, bubble.height);
    ImgAwa.setVisible(true);
}

} // namespace kelvo
