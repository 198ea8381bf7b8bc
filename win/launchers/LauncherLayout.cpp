// The launcher window's width, its layout on screen, its home and its first
// show. The arithmetic is the layout logic's; this file measures the window
// and applies the answers.
#include "win/launchers/ButtonForm.h"

#include "portable/layout/ListLayout.h"
#include "portable/storage/DataFolder.h"
#include "portable/storage/IniFile.h"
#include "portable/storage/ItemFile.h"
#include "win/launchers/LauncherControls.h"

#include <algorithm>

namespace kelvo {
namespace {

MONITORINFO monitorInfo(HMONITOR monitor) {
    MONITORINFO info{};
    info.cbSize = sizeof(info);
    GetMonitorInfoW(monitor, &info);
    return info;
}

MONITORINFO monitorOfWindow(HWND window) {
    RECT r{};
    GetWindowRect(window, &r);
    // The monitor is chosen by the window's top-left corner. The nearest-monitor fallback still
    // gives a monitor when that corner lies off every screen.
    return monitorInfo(MonitorFromPoint({r.left, r.top}, MONITOR_DEFAULTTONEAREST));
}

} // namespace

void TButtonForm::SizeListWidth() {
    const RECT list = ListBox1.bounds();
    const RECT button = ImgButton.bounds();
    ListWidthInput in;
    in.buttonWidth = rectWidth(button);
    in.iconSize = iconSize_;
    in.scrollBarWidth = GetSystemMetrics(SM_CXVSCROLL);
    in.monitorWidth = rectWidth(monitorOfWindow(hwnd()).rcMonitor);
    win::WindowDC dc(hwnd());
    // The list font is selected into the window DC, so every row text is measured in the font the
    // list draws with. listFont_ must already be loaded.
    win::ScopedSelectObject select(dc.get(), listFont_.get());
    const int newWidth = listWidth(RowTexts(), in, [&](std::wstring_view text) {
        SIZE size{};
        GetTextExtentPoint32W(dc.get(), text.data(), static_cast<int>(text.size()), &size);
        return static_cast<int>(size.cx);
    });
    // If the width is unchanged, nothing is resized. An empty list can still leave the window
    // wider or narrower than its button and name need, so that case is checked on its own.
    if (newWidth == rectWidth(list)) {
        if (ListBox1.rowCount() == 0)
            FitEmptyWindow();
        return;
    }
    ListBox1.setBounds(list.left, list.top, newWidth, rectHeight(list));
    AlignControlsAndSavePositions();
}

// An empty launcher is just its button and name: the window is as wide as the wider.
void TButtonForm::FitEmptyWindow() {
    RECT window{};
    GetWindowRect(hwnd(), &window);
    const int wanted = std::max(rectWidth(ImgButton.bounds()), rectWidth(Label1.bounds()));
    // AlignControlsAndSavePositions sets the window to the wider of the label and the list (at
    // least button-wide). An empty list therefore resizes the window to the wider of button and
    // name.
    if (wanted != rectWidth(window))
        AlignControlsAndSavePositions();
}

void TButtonForm::AlignControlsAndSavePositions() {
    const RECT list = ListBox1.bounds();
    const RECT button = ImgButton.bounds();
    const RECT label = Label1.bounds();
    // The list is never narrower than the button. The window is as wide as the widest of the list
    // and the name.
    const int listWidthNow = std::max(rectWidth(list), rectWidth(button));
    RECT window{};
    GetWindowRect(hwnd(), &window);
    const int oldWidth = rectWidth(window);
    const int windowWidth = std::max(listWidthNow, rectWidth(label));

    const int mode = PositionMode();
    // In modes above 3 other than 5, everything is left-aligned and the name sits 2 px in from the
    // left edge. For example, a window 200 wide with list 120, button 58 and label 200 gives 40,
    // 71 and 0 in modes up to 3.
    int listLeft = 0, buttonLeft = 0, labelLeft = 2;
    if (mode <= 3) {
        listLeft = (windowWidth - listWidthNow) / 2;
        buttonLeft = (windowWidth - rectWidth(button)) / 2;
        labelLeft = (windowWidth - rectWidth(label)) / 2;
    } else if (mode == 5) {
        // Mode 5 aligns everything to the right, with the name 2 px in from the right edge.
        listLeft = windowWidth - listWidthNow;
        buttonLeft = windowWidth - rectWidth(button);
        labelLeft = windowWidth - rectWidth(label) - 2;
    }
    ListBox1.setBounds(listLeft, list.top, listWidthNow, rectHeight(list));
    ImgButton.setBounds(buttonLeft, button.top, rectWidth(button), rectHeight(button));
    Label1.setBounds(labelLeft, label.top, rectWidth(label), rectHeight(label));
    const RECT name = ImgBtnName.bounds();
    ImgBtnName.setBounds(labelLeft, name.top, rectWidth(name), rectHeight(name));
    const RECT icon = ImgIcon.bounds();
    ImgIcon.setBounds(centredLeft(buttonLeft, rectWidth(button), rectWidth(icon)), icon.top,
                      rectWidth(icon), rectHeight(icon));

    // A launcher that grew or shrank keeps its centre in the free mode; in the
    // arranged modes every launcher is placed again, so names keep their
    // columns and a launcher at the right edge stays on the screen.
    int windowLeft = window.left;
    // Resizing only counts once the launcher has been shown. Before that, the window takes its new
    // width where it stands.
    const bool resized = Model().ShownOnce && windowWidth != oldWidth;
    if (resized && mode == kFreePlacementMode) {
        // The window moves left by half its growth to keep its centre: 100 wide growing to 140
        // moves the left edge 20 px left. The clamp keeps it inside the work area, and max() keeps
        // the range valid when the window is wider than that area.
        windowLeft -= (windowWidth - oldWidth) / 2;
        const MONITORINFO monitor = monitorOfWindow(hwnd());
        windowLeft = std::clamp(windowLeft, static_cast<int>(monitor.rcWork.left),
                                std::max(static_cast<int>(monitor.rcWork.left),
                                         static_cast<int>(monitor.rcWork.right) - windowWidth));
    }
    SetWindowPos(hwnd(), nullptr, windowLeft, window.top, windowWidth, rectHeight(window),
                 SWP_NOZORDER | SWP_NOACTIVATE);
    if (resized && mode != kFreePlacementMode)
        host_.ArrangeLaunchers(mode);

    if (!Model().Displaced)
        host_.SaveLauncherPositions();
}

// A launcher away from home keeps its home in the file: that is where it
// stands once it has gone back.
void TButtonForm::WritePosition() {
    RECT r{};
    GetWindowRect(hwnd(), &r);
    LauncherModel& model = Model();
    const Point position =
        model.AwayFromHome() ? Point{model.HomeLeft, model.HomeTop} : Point{r.left, r.top};
    // From here on the launcher counts as having an item file, even when the write below is
    // skipped. FirstShow reads this flag.
    model.ItemFileFound = true;
    // Every layout of every launcher asks all five to save: most of the time
    // nothing moved, and the item files of long lists are not small.
    if (model.PositionInFile && model.PositionInFile->x == position.x &&
        model.PositionInFile->y == position.y)
        return;
    ItemFile(DataDir(), LauncherNo).writePosition(position.x, position.y);
    // The cached position is updated only after a write, so the next call with the same spot
    // returns early.
    model.PositionInFile = position;
}

RECT TButtonForm::WorkAreaForLayout() const {
    HMONITOR monitor = nullptr;
    // layoutMonitor picks where the work area comes from, based on displacement and placement
    // mode. The remembered monitor is kept in the model as an integer and cast back to a handle.
    switch (layoutMonitor(Model().Displaced, PositionMode())) {
    case LayoutMonitor::Remembered:
        monitor = reinterpret_cast<HMONITOR>(Model().Monitor);
        break;
    case LayoutMonitor::NearestToWindow: {
        RECT window{};
        GetWindowRect(hwnd(), &window);
        monitor = MonitorFromPoint({window.left, window.top}, MONITOR_DEFAULTTONEAREST);
        break;
    }
    case LayoutMonitor::Primary:
        break;
    }
    // The primary case, or a remembered or nearest monitor that came back null, falls back to the
    // primary monitor through the point (0,0).
    if (!monitor)
        monitor = MonitorFromPoint({0, 0}, MONITOR_DEFAULTTOPRIMARY);
    return monitorInfo(monitor).rcWork;
}

void TButtonForm::LayOut() {
    RECT window{};
    GetWindowRect(hwnd(), &window);
    const RECT button = ImgButton.bounds();
    const RECT label = Label1.bounds();
    const RECT work = WorkAreaForLayout();
    const MONITORINFO monitor = monitorInfo(MonitorFromRect(&work, MONITOR_DEFAULTTOPRIMARY));

    ListLayoutInput in;
    in.workArea = {work.left, work.top, work.right, work.bottom};
    in.monitorTop = monitor.rcMonitor.top;
    in.windowLeft = window.left;
    in.windowTop = window.top;
    in.windowWidth = rectWidth(window);
    in.buttonTop = button.top;
    in.buttonHeight = rectHeight(button);
    in.labelTop = label.top;
    in.labelHeight = rectHeight(label);
    in.iconNameHeight = rectHeight(LblIconName.bounds());
    in.itemHeight = itemHeight_;
    in.itemCount = Items().ItemCount();
    in.placementMode = PositionMode();
    in.displaced = Model().Displaced;
    // All placement arithmetic happens in layOutList. This method only gathers the window's
    // measurements and applies the tops, heights and window position it returns.
    const ListLayout out = layOutList(in);

    const RECT list = ListBox1.bounds();
    ListBox1.setBounds(list.left, out.listTop, rectWidth(list), out.listHeight);
    ImgButton.setBounds(button.left, out.buttonTop, rectWidth(button), rectHeight(button));
    Label1.setBounds(label.left, out.labelTop, rectWidth(label), rectHeight(label));
    const RECT name = ImgBtnName.bounds();
    ImgBtnName.setBounds(name.left, out.labelTop, rectWidth(name), rectHeight(name));
    const RECT iconName = LblIconName.bounds();
    LblIconName.setBounds(iconName.left, out.iconNameTop, rectWidth(iconName),
                          rectHeight(iconName));
    const RECT icon = ImgIcon.bounds();
    // The icon is centred on the button both across and down, at the button's new top.
    ImgIcon.setBounds(centredLeft(button.left, rectWidth(button), rectWidth(icon)),
                      out.buttonTop + (rectHeight(button) - rectHeight(icon)) / 2, rectWidth(icon),
                      rectHeight(icon));
    ShowName();
    // The one-click icon is only shown while no row is selected.
    if (!RowSelected())
        ShowOneClickIcon();
    // The window keeps its width. Only its position and height come from the layout.
    SetWindowPos(hwnd(), nullptr, out.windowLeft, out.windowTop, rectWidth(window),
                 out.windowHeight, SWP_NOZORDER | SWP_NOACTIVATE);

    LauncherModel& model = Model();
    model.LBTargetHeight = out.targetHeight;
    // A new home is stored only when the layout says so and the launcher is not shown away. A
    // launcher shown elsewhere keeps its real home for ReturnHome.
    if (out.storesHome && !model.ShownAway) {
        model.HomeLeft = out.homeLeft;
        model.HomeTop = out.homeTop;
        model.IsButtonTop = out.isButtonTop;
        model.LBHeight = out.lbHeight;
    }
    KeepStripCurrent(true);
}

void TButtonForm::FirstShow() {
    LauncherModel& model = Model();
    // The first call sets ShownOnce. Positions are only touched on the first show of a launcher
    // that is set to be displayed.
    const bool first = !model.ShownOnce;
    model.ShownOnce = true;
    if (first && state_.Settings.launcherHyoji[LauncherNo - 1]) {
        RECT window{};
        GetWindowRect(hwnd(), &window);
        if (model.ItemFileFound && PositionMode() == kFreePlacementMode) {
            IniFile ini(DataDir() + kGlobalSettingsFile);
            const int screenWidth = GetSystemMetrics(SM_CXSCREEN);
            const int screenHeight = GetSystemMetrics(SM_CYSCREEN);
            // The saved spot is rescaled from the screen size recorded in the global settings to
            // the current screen. If no size is recorded, the current size is the default, so the
            // spot stays as it is.
            const Point at =
                rescaleSavedPosition({window.left, window.top}, screenWidth, screenHeight,
                                     ini.readInteger(L"Screen", L"Width", screenWidth),
                                     ini.readInteger(L"Screen", L"Height", screenHeight));
            SetWindowPos(hwnd(), nullptr, at.x, at.y, 0, 0,
                         SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
            model.HomeLeft = at.x;
            model.HomeTop = at.y;
        } else if (!model.ItemFileFound) {
            SizeListWidth();
            host_.ArrangeLaunchers(kArrangedPlacementMode);
            // The window rectangle is read again because ArrangeLaunchers has just moved this
            // window.
            GetWindowRect(hwnd(), &window);
            model.HomeLeft = window.left;
            model.HomeTop = window.top;
        }
    }
    const bool outlined = model.NameFuchidori;
    Label1.setVisible(!outlined);
    if (outlined)
        DrawOutlinedName();
    else
        ImgBtnName.setVisible(false);
    if (!RowSelected())
        ShowOneClickIcon();
}

void TButtonForm::ReturnHome() {
    LauncherModel& model = Model();
    HomePlace home;
    home.home = {model.HomeLeft, model.HomeTop};
    home.savedListHeight = model.LBHeight;
    home.buttonOnTop = model.IsButtonTop;
    // restoreHome builds the home frame from the current frame, the home position, the saved list
    // height and the stacking.
    ApplyFrame(restoreHome(CaptureFrame(), home));
    // The flags are cleared before LayOut, so it lays out for home and may store the home again.
    model.Displaced = false;
    model.ShownAway = false;
    LayOut();
}

// At the exit a launcher away from home goes back first, so its home (and the
// list height and stacking of home) is what the file keeps.
void TButtonForm::SavePosition() {
    if (Model().AwayFromHome())
        ReturnHome();
    RECT r{};
    GetWindowRect(hwnd(), &r);
    LauncherWindowState windowState;
    windowState.X = r.left;
    windowState.Y = r.top;
    windowState.IsButtonTop = Model().IsButtonTop;
    windowState.LBHeight = Model().LBHeight;
    ItemFile(DataDir(), LauncherNo).writeQuitState(windowState);
    // Caching the written spot lets a later WritePosition to the same place skip its file write.
    Model().PositionInFile = Point{windowState.X, windowState.Y};
}

} // namespace kelvo
