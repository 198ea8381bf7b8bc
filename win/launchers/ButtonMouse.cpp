// The mouse on a launcher's button and on the icon over it: resting the
// pointer opens the list, a press that moves drags the launcher, the right
// button opens the tray menu, the middle button (or a click on the icon)
// launches the one-click group.
#include "win/launchers/ButtonForm.h"

#include "portable/layout/ListLayout.h"
#include "win/launchers/LauncherControls.h"
#include "win/launchers/WindowFacts.h"
#include "win/ui/MessageLoop.h"

#include "portable/base/ScopedFlag.h"

namespace kelvo {

// The button and the icon on it share their handling; only resting the pointer
// on them differs.
void TButtonForm::ControlMouse(const ui::ChildControl& control, const ui::MouseEvent& event,
                               void (TButtonForm::*hoverOpen)()) {
    switch (event.action) {
    case ui::MouseAction::Enter:
        if (!(event.keys & MK_LBUTTON))
            (this->*hoverOpen)();
        break;
    case ui::MouseAction::Leave:
        LblIconName.setVisible(false);
        break;
    case ui::MouseAction::Down:
        pressedAt_ = {event.x, event.y};
        pressedOnButton_ = true;
        break;
    case ui::MouseAction::Move:
        DragMove(control, event);
        break;
    case ui::MouseAction::Up:
        pressedOnButton_ = false;
        ButtonMouseUp(event, &control == &ImgIcon);
        break;
    }
}

bool TButtonForm::RestPointer() {
    // Let the pointer rest before the list opens, answering messages meanwhile so
    // a click during the wait is handled first.
    {
        ScopedFlag resting(hovering_);
        ui::waitAnswering(kHoverOpenDelayMs);
    }
    POINT at{};
    GetCursorPos(&at);
    const RECT button = ButtonScreenRect();
    return PtInRect(&button, at) != FALSE;
}

void TButtonForm::HoverOpen() {
    if (hovering_ || Items().ItemCount() == 0)
        return;
    // The window the user worked in: a click on its item's row sends it back.
    if (HWND previous = ForegroundCandidate())
        state_.PreviousForeground = toHandle(previous);
    if (ListBox1.visible() || IsWindowVisible(Edit1) || ImgIcon.visible())
        return;
    if (RestPointer() && !ListBox1.visible())
        OpenList();
}

void TButtonForm::IconHoverOpen() {
    if (hovering_)
        return;
    if (!RestPointer())
        return;
    if (!RowSelected())
        ShowOneClickName();
    if (!ListBox1.visible() && !IsWindowVisible(Edit1) && Items().ItemCount() > 0)
        OpenList();
}

// A press that moves more than a few pixels turns into moving the launcher.
void TButtonForm::DragMove(const ui::ChildControl& control, const ui::MouseEvent& event) {
    if (dragging_ && !(event.keys & MK_LBUTTON)) {
        FinishDrag();
        return;
    }
    // Only a press on the button itself moves the launcher: a button held
    // down elsewhere and carried over it (a file dragged onto the launcher)
    // does not.
    if (!pressedOnButton_ || !(event.keys & MK_LBUTTON) ||
        !movedFarEnoughToDrag(pressedAt_, {event.x, event.y}))
        return;
    pressedOnButton_ = false;
    dragPause_.emplace(host_.PauseCycle());
    HideList();
    ImgIcon.setVisible(false);
    LblIconName.setVisible(false);
    ImgAwa.setVisible(false);
    dragging_ = true;
    ReleaseCapture();
    POINT at{};
    GetCursorPos(&at);
    // The system's own move loop: returns when the user lets go of the button.
    SendMessageW(hwnd(), WM_SYSCOMMAND, SC_MOVE | HTCAPTION, MAKELPARAM(at.x, at.y));
    RestackAfterDrag(control);
    // The move loop ends with the button released; finishing here rather than on
    // a later move over the control keeps the main cycle from staying stopped
    // when the pointer was let go beside the button.
    if (GetAsyncKeyState(VK_LBUTTON) >= 0)
        FinishDrag();
}

void TButtonForm::RestackAfterDrag(const ui::ChildControl& control) {
    const RECT button = ImgButton.bounds();
    const int iconNameHeight = rectHeight(LblIconName.bounds());
    if (button.top <= iconNameHeight + 10)
        return; // already stacked for a closed list
    const RECT iconName = LblIconName.bounds();
    LblIconName.setBounds(iconName.left, 0, rectWidth(iconName), iconNameHeight);
    ImgButton.setBounds(button.left, iconNameHeight, rectWidth(button), rectHeight(button));
    const RECT label = Label1.bounds();
    Label1.setBounds(label.left, iconNameHeight + rectHeight(button), rectWidth(label),
                     rectHeight(label));
    const RECT name = ImgBtnName.bounds();
    ImgBtnName.setBounds(name.left, iconNameHeight + rectHeight(button), rectWidth(name),
                         rectHeight(name));
    POINT at{};
    GetCursorPos(&at);
    POINT inControl = at;
    ScreenToClient(control.hwnd(), &inControl);
    RECT window{};
    GetWindowRect(hwnd(), &window);
    SetWindowPos(hwnd(), nullptr, window.left, at.y - inControl.y - iconNameHeight, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void TButtonForm::FinishDrag() {
    dragging_ = false;
    LauncherModel& model = Model();
    model.ShownAway = false; // where the user puts it, it is at home or displaced
    if (PositionMode() == kFreePlacementMode) {
        model.Displaced = false;
    } else {
        model.Displaced = true;
        POINT at{};
        GetCursorPos(&at);
        model.Monitor = reinterpret_cast<MonitorId>(MonitorFromPoint(at, MONITOR_DEFAULTTONEAREST));
    }
    LayOut();
    ApplyLayering();
    dragPause_.reset();
}

void TButtonForm::ButtonMouseUp(const ui::MouseEvent& event, bool onIcon) {
    if (dragging_ || state_.LaunchBusy)
        return;
    ApplyLayering();
    if (event.button == ui::MouseButton::Right) {
        {
            auto pause = host_.PauseCycle();
            HideList();
        }
        POINT at{};
        GetCursorPos(&at);
        host_.ShowTrayMenu(LauncherNo, at);
        LblIconName.setVisible(false);
        return;
    }
    // The icon on the button stands for the one-click group: clicking it
    // starts the group as the middle button does.
    const bool iconClick =
        onIcon && event.button == ui::MouseButton::Left && !(event.keys & MK_CONTROL);
    if (event.button == ui::MouseButton::Middle || iconClick) {
        if (iconClick)
            HideList();
        LaunchOneClickGroup();
        if (iconClick)
            state_.PreviousForeground = 0;
    }
}

} // namespace kelvo
