// The strip of running-application icons and the small menu of a running
// item: keeping the strip in step with the running list, laying it out beside
// the button, the hover growth of its icons, and the toggle and close
// gestures. Whatever a gesture needs after a menu or a wait is taken as the
// item's key and looked up again.
#include "win/launchers/ButtonForm.h"

#include "portable/base/ScopedFlag.h"
#include "portable/storage/FileIO.h"
#include "win/launchers/ItemIcons.h"
#include "win/launchers/LauncherControls.h"
#include "win/launchers/WindowFacts.h"
#include "win/ui/MessageLoop.h"

#include <algorithm>

namespace kelvo {
namespace {

enum IconMenuCommand : UINT {
    kIconMenuMinimise = 400,
    kIconMenuToTop,
    kIconMenuClose,
};

Rect rectOf(const RECT& r) {
    return {r.left, r.top, r.right, r.bottom};
}

bool pointerIn(const RECT& r) {
    POINT at{};
    GetCursorPos(&at);
    return PtInRect(&r, at) != FALSE;
}

} // namespace

void TButtonForm::CreateStrip() {
    if (!Strip.create(hwnd(), LauncherNo))
        return;
    Strip.setBackground(ListColor.background);
    Strip.onIconMouse = [this](ItemKey item, const ui::MouseEvent& event) {
        StripIconMouse(item, event);
    };
    PopupMenuIcon = std::make_unique<ui::PopupMenu>(std::vector<ui::MenuEntry>{
        {.id = kIconMenuMinimise,
         .caption = L"最小化(&M)",
         .onClick = [this] { ToggleApp(iconMenuItem_); }},
        {.id = kIconMenuToTop,
         .caption = L"最前面に表示(&T)",
         .onClick = [this] { ToggleApp(iconMenuItem_); }},
        {},
        {.id = kIconMenuClose,
         .caption = L"このアプリの終了(&C)",
         .onClick = [this] { CloseFromIconMenu(); }},
    });
}

bool TButtonForm::AnyIconHover() const {
    for (int n = 1; n <= kLauncherCount; ++n)
        if (state_.Launcher(n).IconHover)
            return true;
    return false;
}

// The strip stands in for the closed list: it shows while the launcher is on
// screen with its button, its list and edit box are closed, and it follows
// applications.
bool TButtonForm::StripBelongsShown() const {
    return Strip.iconCount() > 0 && IsWindowVisible(hwnd()) && ImgButton.visible() &&
           !ListBox1.visible() && !IsWindowVisible(Edit1);
}

void TButtonForm::KeepStripCurrent(bool moved) {
    if (!Strip.hwnd())
        return;
    const LauncherItems& items = Items();
    if (items.RunCount() == 0 && Strip.iconCount() == 0)
        return;
    std::vector<ItemKey> running;
    for (int index : items.RunningItems)
        if (index >= 0 && index < items.ItemCount())
            running.push_back(items.Items[static_cast<std::size_t>(index)].Key);
    bool changed = false;
    // Icons of applications no longer followed go at once.
    for (int p = Strip.iconCount() - 1; p >= 0; --p) {
        const ItemKey key = Strip.keyAt(p);
        if (std::none_of(running.begin(), running.end(),
                         [&](const ItemKey& k) { return k.names(key); })) {
            if (key.names(hoveredStripItem_))
                StripIconLeave(key);
            Strip.removeAt(p);
            changed = true;
        }
    }
    // New ones wait while an icon grows under the pointer or the running list
    // is being refreshed; they keep launch order.
    if (!AnyIconHover() && !Model().RefreshBusy) {
        std::size_t same = 0;
        while (same < running.size() && static_cast<int>(same) < Strip.iconCount() &&
               Strip.keyAt(static_cast<int>(same)).names(running[same]))
            ++same;
        if (same < running.size() || static_cast<int>(same) < Strip.iconCount()) {
            while (Strip.iconCount() > static_cast<int>(same))
                Strip.removeAt(Strip.iconCount() - 1);
            for (std::size_t p = same; p < running.size(); ++p) {
                const int index = findItem(items, running[p]);
                Strip.append(running[p],
                             loadItemIcon(items.Items[static_cast<std::size_t>(index)]));
            }
            changed = true;
        }
    }
    const bool shown = StripBelongsShown();
    if (changed || moved || (shown && !Strip.shown()))
        LayOutStrip();
    Strip.setShown(shown);
}

void TButtonForm::LayOutStrip() {
    const LauncherFrame frame = CaptureFrame();
    const RECT work = WorkAreaForLayout();
    MONITORINFO monitor{};
    monitor.cbSize = sizeof(monitor);
    GetMonitorInfoW(MonitorFromRect(&work, MONITOR_DEFAULTTOPRIMARY), &monitor);
    StripInput in;
    in.iconCount = Strip.iconCount();
    in.shape = stripCaseFor(PositionMode(), Model().Displaced, !ListBelowButton());
    in.window = frame.window;
    in.button = frame.button;
    in.label = frame.label;
    in.monitor = rectOf(monitor.rcMonitor);
    in.workArea = rectOf(work);
    Strip.place(layOutStrip(in));
}

// --- The pointer on a strip icon ------------------------------------------------

void TButtonForm::StripIconMouse(ItemKey item, const ui::MouseEvent& event) {
    switch (event.action) {
    case ui::MouseAction::Enter:
        StripIconEnter(item);
        break;
    case ui::MouseAction::Leave:
        StripIconLeave(item);
        break;
    case ui::MouseAction::Up: {
        const int position = Strip.positionOf(item);
        // A release beside the icon (the button was pressed on it and
        // carried away) is no click.
        if (position < 0 || !pointerIn(Strip.iconScreenRect(position)))
            return;
        if (event.button == ui::MouseButton::Left) {
            ToggleApp(item);
        } else if (event.button == ui::MouseButton::Right) {
            if (host_.ShowMotionRunning() || state_.LaunchBusy)
                return;
            POINT at{};
            GetCursorPos(&at);
            OpenIconMenu(item, at);
        }
        break;
    }
    case ui::MouseAction::Down:
    case ui::MouseAction::Move:
        break;
    }
}

void TButtonForm::StripIconEnter(ItemKey item) {
    LauncherModel& model = Model();
    if (model.IconHover)
        return;
    const int index = findItem(Items(), item);
    if (index < 0)
        return;
    hoveredStripItem_ = item;
    if (HWND previous = ForegroundCandidate())
        state_.PreviousForeground = toHandle(previous);
    model.IconHover = true;
    const LauncherItems& items = Items();
    const auto at = static_cast<std::size_t>(index);
    const std::wstring& saved = at < items.SavedName.size() ? items.SavedName[at] : L"";
    ShowIconName(saved.empty() ? items.Items[at].ItemName : saved);
    // Beside the strip: under the button when the list opens above it,
    // otherwise over it.
    const RECT button = ImgButton.bounds();
    const RECT label = LblIconName.bounds();
    const int top = ListBelowButton() ? std::max<int>(0, button.top - rectHeight(label))
                                      : static_cast<int>(button.bottom);
    LblIconName.setBounds(label.left, top, rectWidth(label), rectHeight(label));
}

void TButtonForm::StripIconLeave(ItemKey item) {
    const int position = Strip.positionOf(item);
    if (position >= 0 && Strip.iconWidth(position) != RunningStrip::kIconSize)
        Strip.sizeIcon(position, RunningStrip::kIconSize);
    // Cleared whatever size the icon reached: a flag left set would keep the
    // cycle brisk and every strip from taking new icons.
    if (item.names(hoveredStripItem_)) {
        Model().IconHover = false;
        hoveredStripItem_ = {};
    }
    LblIconName.setVisible(false);
}

void TButtonForm::HoverTick() {
    LauncherModel& model = Model();
    const int position = Strip.positionOf(hoveredStripItem_);
    HoverInput in;
    in.pointerOverTrackedIcon =
        position >= 0 && Strip.shown() && pointerIn(Strip.iconScreenRect(position));
    in.width = Strip.iconWidth(position);
    in.height = in.width;
    const HoverStep step = advanceHover(in);
    if (!step.showNameLabel) {
        // The pointer left without the icon hearing of it: the growth is over.
        LblIconName.setVisible(false);
        if (position >= 0)
            Strip.sizeIcon(position, RunningStrip::kIconSize);
        model.IconHover = false;
        hoveredStripItem_ = {};
        return;
    }
    LblIconName.setVisible(true);
    if (step.resize)
        Strip.sizeIcon(position, step.width);
    if (step.finished)
        model.IconHover = false;
}

// --- Toggle and the icon menu ---------------------------------------------------

FrontWindow TButtonForm::PreviousForegroundFacts() const {
    const WindowFacts window = describeWindow(toHwnd(state_.PreviousForeground));
    FrontWindow candidate;
    candidate.window = window.handle;
    candidate.ownOrDesktop =
        window.isOwnWindow || window.isDesktop || toHwnd(window.handle) == GetDesktopWindow();
    candidate.processId = window.processId;
    candidate.imagePath = window.imagePath;
    return candidate;
}

void TButtonForm::ToggleApp(ItemKey key) {
    LauncherItems& items = Items();
    const int index = findItem(items, key);
    if (index < 0 || state_.LaunchBusy)
        return;
    TItemData& item = items.Items[static_cast<std::size_t>(index)];
    const FrontWindow foreground = PreviousForegroundFacts();
    const ForegroundMatch match =
        foregroundMatch(foreground, {item.MainWnd, item.ProcessId, item.WindowFixed, item.ExeFile});
    if (match != ForegroundMatch::None) {
        item.MainWnd = foreground.window;
        if (match == ForegroundMatch::SameProgram)
            item.ProcessId = foreground.processId;
        const HWND shown = toHwnd(ownerOrSelf(describeWindow(toHwnd(item.MainWnd))));
        state_.PreviousForeground = 0;
        SendMessageW(shown, WM_SYSCOMMAND, SC_MINIMIZE, 0);
    } else {
        const int row = findRow(items, key);
        const bool folderWithInsert =
            GetAsyncKeyState(VK_INSERT) < 0 && fileio::directoryExists(item.ExeName);
        if (row >= 0 && !folderWithInsert) {
            // The launch brings the running application forward; the row is
            // chosen only for that.
            ListBox1.selectOnly(row);
            LaunchSelection();
            ListBox1.deselectAll();
        }
    }
    if (Model().Displaced)
        host_.ReturnAllHome();
}

void TButtonForm::OpenIconMenu(ItemKey key, POINT at) {
    // While an operation waits holding items, nothing may close or move them.
    if (!PopupMenuIcon || state_.LaunchBusy || state_.ItemsHeld || state_.MenuOpen)
        return;
    LauncherItems& items = Items();
    const int index = findItem(items, key);
    if (index < 0)
        return;
    TItemData& item = items.Items[static_cast<std::size_t>(index)];
    IconMenuFacts facts;
    facts.app = {item.MainWnd, item.ProcessId, item.WindowFixed, item.ExeFile};
    facts.mainWndIsWindow = item.MainWnd != 0 && IsWindow(toHwnd(item.MainWnd));
    facts.mainWndMinimised = facts.mainWndIsWindow && IsIconic(toHwnd(item.MainWnd));
    facts.launcherTracksApps = items.RunCount() > 0;
    facts.foreground = PreviousForegroundFacts();
    const IconMenuState menu = decideIconMenu(facts);
    if (menu.refreshEntry) {
        const auto running = std::find(items.RunningItems.begin(), items.RunningItems.end(), index);
        if (running != items.RunningItems.end())
            RefreshTrackedApp(static_cast<int>(running - items.RunningItems.begin()));
        return;
    }
    if (!facts.mainWndIsWindow)
        return;
    if (menu.adopt != ForegroundMatch::None) {
        item.MainWnd = facts.foreground.window;
        if (menu.adopt == ForegroundMatch::SameProgram)
            item.ProcessId = facts.foreground.processId;
    }
    PopupMenuIcon->setEnabled(kIconMenuMinimise, menu.minimise);
    PopupMenuIcon->setEnabled(kIconMenuToTop, menu.bringToTop);
    iconMenuItem_ = key;
    UINT command = 0;
    {
        auto pause = host_.PauseCycle();
        ScopedFlag menuOpen(state_.MenuOpen);
        command = PopupMenuIcon->track(hwnd(), at, TPM_RIGHTBUTTON);
    }
    PopupMenuIcon->invoke(command);
    iconMenuItem_ = {};
}

void TButtonForm::CloseFromIconMenu() {
    const ItemKey key = iconMenuItem_;
    const int row = findRow(Items(), key);
    if (row < 0)
        return;
    const std::wstring name = withoutRunningMarker(ListBox1.rowText(row));
    HideList();
    CloseTrackedApp(key, name, nullptr);
    if (!RowSelected())
        ShowOneClickIcon();
    KeepStripCurrent();
}

} // namespace kelvo
