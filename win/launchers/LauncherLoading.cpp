// Loading a launcher while its window is made: the global settings (launcher
// 1), the name, the colours and transparency, the pictures, the items and the
// list font.
#include "win/launchers/ButtonForm.h"

#include "portable/layout/LauncherArt.h"
#include "portable/layout/NameDisplay.h"
#include "portable/storage/DataFolder.h"
#include "portable/storage/FileIO.h"
#include "portable/storage/IniFile.h"
#include "portable/storage/ItemFile.h"
#include "win/launchers/LauncherControls.h"
#include "win/platform/SystemInfo.h"
#include "win/ui/DeviceContexts.h"
#include "win/ui/Fonts.h"
#include "win/ui/MessageLoop.h"
#include "win/ui/PixelBitmap.h"

#include <algorithm>
#include <map>
#include <utility>

namespace kelvo {
namespace {

// There are kLauncherCount + 1 entries so that LauncherNo indexes the table directly. Entry 0 is
// never read.
constexpr std::uint32_t kDesignListColors[kLauncherCount + 1] = {0,        0xD84B92, 0x1CAB14,
                                                                 0x6D3DEF, 0x12C2B0, 0xF0CA15};

} // namespace

// Launcher 1 reads the settings all five share before its window is made.
void TButtonForm::LoadGlobalSettings() {
    GlobalLoadEnvironment env;
    env.dataDir = DataDir();
    env.fallbackFontName = win::iconTitleFontName();
    env.isFontInstalled = &win::isFontInstalled;
    // The settings loader gets the data folder, a fallback font name and a way to check whether a
    // font is installed.
    state_.Settings = loadGlobalSettings(env);
    state_.ListGrowStep = state_.Settings.lbZoomInterval;
    for (int n = 1; n <= kLauncherCount; ++n)
        state_.Launcher(n).NameFuchidori = state_.Settings.nameFuchidori[n - 1];
    host_.GlobalSettingsLoaded();
    ui::processPendingMessages();
}

HFONT TButtonForm::CreateFontFor(int pixelHeight, bool bold) const {
    // The face and other font details come from the settings at the requested pixel height. Bold
    // is used if either the settings or the caller ask for it.
    FontSpec spec = itemFont(state_.Settings, pixelHeight);
    spec.bold = spec.bold || bold;
    // release() ends the wrapper's ownership, so the returned handle belongs to whoever stores it.
    return ui::createFont(spec).release();
}

int TButtonForm::TextWidth(HFONT font, std::wstring_view text) const {
    return ui::textWidth(hwnd(), font, text);
}

std::uint32_t TButtonForm::ResolvedSetting(const wchar_t* section, int def) const {
    IniFile ini(DataDir() + kGlobalSettingsFile);
    // The value is read under the given section with this launcher's number as the key, then
    // passed through resolveColor.
    return ui::resolveColor(ini.readInteger(section, std::to_wstring(LauncherNo), def));
}

void TButtonForm::ApplyLayering() {
    // With LWA_COLORKEY, pixels in WindowColor become see-through. LWA_ALPHA then applies
    // ListAlpha to the rest of the window.
    SetLayeredWindowAttributes(hwnd(), colorRef(WindowColor), static_cast<BYTE>(Model().ListAlpha),
                               LWA_COLORKEY | LWA_ALPHA);
}

void TButtonForm::ApplyTransparency() {
    // The window brush is rebuilt from the current WindowColor. The whole window is invalidated so
    // it repaints with the new colours.
    windowBrush_.reset(CreateSolidBrush(colorRef(WindowColor)));
    ApplyLayering();
    InvalidateRect(hwnd(), nullptr, TRUE);
}

void TButtonForm::SetButtonPicture() {
    const int size = dpi_.px(kButtonSize);
    // The button picture is drawn at the DPI-scaled size. The control keeps its position and takes
    // that size.
    Picture picture = renderLauncherButton(LauncherNo, size);
    ImgButton.setBitmap(ui::bitmapFromPixels(picture.width, picture.height, picture.pixels), 0);
    RECT r = ImgButton.bounds();
    ImgButton.setBounds(r.left, r.top, size, size);
}

void TButtonForm::SetBubblePicture() {
    // The five launchers show the same bubble: drawn once, at the first
    // launcher's size, it serves them all.
    static std::map<std::pair<int, int>, Picture> drawn;
    // Pictures are cached by scaled size, so a launcher at another DPI draws and keeps its own.
    // The static map lasts until the program exits.
    const std::pair size{dpi_.px(kBubbleWidth), dpi_.px(kBubbleHeight)};
    auto at = drawn.find(size);
    if (at == drawn.end())
        at = drawn.emplace(size, renderBubble(size.first, size.second)).first;
    const Picture& picture = at->second;
    ImgAwa.setBitmap(ui::bitmapFromPixels(picture.width, picture.height, picture.pixels), 0);
    ImgAwa.setBounds(0, 0, picture.width, picture.height);
}

void TButtonForm::LoadLauncher() {
    // The button must have its size before LoadNameDisplay places the name under it. LoadItems
    // sets the list height and stacking that ApplyProvisionalStacking uses. SizeListWidth needs
    // both the rows and the list font, and LayOut runs last.
    SetButtonPicture();
    SetBubblePicture();
    ImgIcon.setBounds(0, 0, dpi_.px(kIconImageSize), dpi_.px(kIconImageSize));
    LoadNameDisplay();
    LoadItems();
    LoadListFont();
    ApplyProvisionalStacking();
    SizeListWidth();
    LayOut();
}

void TButtonForm::LoadNameDisplay() {
    const bool haveSettings = fileio::fileExists(DataDir() + kGlobalSettingsFile);
    IniFile ini(DataDir() + kGlobalSettingsFile);
    const std::wstring key = std::to_wstring(LauncherNo);

    // Without a settings file, the caption comes from captionWithoutSettingsFile and the name uses
    // a fixed bold face. Otherwise, the stored launcher name and the settings font are used.
    const std::wstring caption =
        haveSettings ? launcherCaption(LauncherNo, ini.readString(L"LauncherName", key,
                                                                  defaultLauncherName(LauncherNo)))
                     : captionWithoutSettingsFile(LauncherNo);
    Label1.setCaption(caption);
    Label1.setFont(haveSettings ? CreateFontFor(dpi_.px(kNameFontPixels), false)
                                : ui::createFont({.face = L"MS UI Gothic",
                                                  .pixelHeight = dpi_.px(kNameFontPixels),
                                                  .bold = true})
                                      .release());
    ui::LabelStyle style;
    style.textColor = ResolvedSetting(L"NameColor", 0xFFFFFF);
    style.transparentBack = ini.readBool(L"NameBackTransparent", key, true);
    style.backColor = ResolvedSetting(L"NameBackColor", 0);
    ListColor.background =
        ResolvedSetting(L"ItemBackColor", static_cast<int>(kDesignListColors[LauncherNo]));
    ListColor.text = ResolvedSetting(L"ItemTextColor", 0);
    listBrush_.reset(CreateSolidBrush(colorRef(ListColor.background)));
    Strip.setBackground(ListColor.background);

    NameColorsInput colors;
    colors.windowColor = kDesignWindowColor;
    colors.fontColor = style.textColor;
    colors.backTransparent = style.transparentBack;
    colors.backColor = style.backColor;
    colors.editColor = 0xFFFFFF;
    colors.listColor = ListColor.background;
    // WindowColor is the colour key, so the window and edit colours are taken from fixColorClashes
    // rather than from the design values.
    const NameColorsFix fixed = fixColorClashes(colors);
    WindowColor = fixed.windowColor;
    EditColor = fixed.editColor;
    editBrush_.reset(CreateSolidBrush(colorRef(EditColor)));

    Model().ListAlpha =
        std::clamp(ini.readInteger(L"AlphaBlendValue", key, kDefaultListAlpha), 0, 255);
    Model().NameFuchidori = ini.readBool(L"NameFuchidori", key, true);
    ApplyTransparency();

    // The text width decides both the label width and whether it wraps. The height is then
    // measured for that width, and the label is centred directly below the button.
    NameLabelWidth labelWidth = nameLabelWidth(TextWidth(Label1.font(), caption));
    style.wordWrap = labelWidth.wordWrap;
    Label1.setStyle(style);
    const int labelHeight = Label1.textHeightFor(labelWidth.width);
    RECT button = ImgButton.bounds();
    Label1.setBounds(centredLeft(button.left, rectWidth(button), labelWidth.width), button.bottom,
                     labelWidth.width, labelHeight);
    const bool outlined = Model().NameFuchidori;
    // With NameFuchidori set, the plain label stays hidden and the drawn picture takes its place.
    Label1.setVisible(!outlined);
    if (outlined)
        DrawOutlinedName();

    LblIconName.setFont(CreateFontFor(dpi_.px(kIconNameFontPixels), false));
    LblIconName.setStyle({.textColor = 0x000000, .backColor = 0xFFFFFF, .transparentBack = false});
    // The icon-name label is as wide as the button and 6 px taller than its font's pixel height.
    LblIconName.setBounds(0, 0, dpi_.px(kButtonSize), dpi_.px(kIconNameFontPixels) + 6);
}

void TButtonForm::DrawOutlinedName() {
    RECT label = Label1.bounds();
    OutlinedNameInput in;
    in.caption = Label1.caption();
    in.labelWidth = rectWidth(label);
    in.labelHeight = rectHeight(label);
    in.fontColor = Label1.style().textColor;
    in.labelBackColor = Label1.style().backColor;
    HFONT font = Label1.font();
    in.lineHeight = ui::lineHeight(hwnd(), font);
    OutlinedNamePicture plan =
        planOutlinedName(in, [&](std::wstring_view text) { return TextWidth(font, text); });

    win::WindowDC screen(nullptr);
    win::UniqueBitmap bitmap(CreateCompatibleBitmap(screen.get(), plan.width, plan.height));
    {
        ui::MemoryDC memory(screen.get());
        win::ScopedSelectObject selectBitmap(memory.get(), bitmap.get());
        win::ScopedSelectObject selectFont(memory.get(), font);
        win::UniqueBrush back(CreateSolidBrush(colorRef(plan.background)));
        RECT all{0, 0, plan.width, plan.height};
        FillRect(memory.get(), &all, back.get());
        SetBkMode(memory.get(), TRANSPARENT);
        // Each stroke is drawn in its own colour with a transparent text background, so later
        // strokes overlap earlier ones on the filled picture.
        for (const TextStroke& stroke : plan.strokes) {
            SetTextColor(memory.get(), colorRef(stroke.color));
            TextOutW(memory.get(), stroke.x, stroke.y, stroke.text.c_str(),
                     static_cast<int>(stroke.text.size()));
        }
    }
    // release() passes the bitmap handle on. The plan's background colour goes with it.
    ImgBtnName.setBitmap(bitmap.release(), plan.background);
    ImgBtnName.setBounds(label.left, label.top, plan.width, plan.height);
    Label1.setVisible(false);
    ImgBtnName.setVisible(true);
}

void TButtonForm::LoadItems() {
    ItemFile file(DataDir(), LauncherNo);
    LoadedItems loaded = file.load();
    Model().ItemFileFound = loaded.fileFound;
    LauncherItems& items = Items();
    // The rows hold pointers into items.Items. They are collected only after the loaded items have
    // been moved into place, so the pointers refer to the stored strings.
    items = std::move(loaded.launcher);
    ResetItemIcons();
    std::vector<const std::wstring*> rows;
    rows.reserve(items.Items.size());
    for (int p = 0; p < items.ItemCount(); ++p)
        rows.push_back(&items.Items[static_cast<std::size_t>(items.JuniNo[p])].ItemName);
    ListBox1.fill(rows);

    LauncherWindowState windowState = loaded.window;
    if (!loaded.listHeightStored)
        windowState.LBHeight =
            defaultListHeight(kDesignItemHeight, items.ItemCount(), GetSystemMetrics(SM_CYSCREEN));
    // The stored position is only applied when an item file was found. Otherwise the window stays
    // where it was made until FirstShow arranges it.
    if (Model().ItemFileFound)
        SetWindowPos(hwnd(), nullptr, windowState.X, windowState.Y, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    Model().IsButtonTop = windowState.IsButtonTop;
    Model().LBHeight = windowState.LBHeight;
    if (Model().ItemFileFound)
        Model().PositionInFile = Point{windowState.X, windowState.Y};
}

void TButtonForm::LoadListFont() {
    const GlobalSettings& settings = state_.Settings;
    // The font pixel size comes from the settings size at the window's DPI. The plain and bold
    // list fonts share it, and the edit control uses the plain one.
    const int fontPixels = dpi_.fontPixels(settings.fontSize);
    listFont_.reset(CreateFontFor(fontPixels, false));
    listBoldFont_.reset(CreateFontFor(fontPixels, true));
    SendMessageW(Edit1, WM_SETFONT, reinterpret_cast<WPARAM>(listFont_.get()), FALSE);
    // The item height and icon size are derived from the same font size, and the list takes the
    // item height together with its font.
    itemHeight_ = listItemHeight(settings.fontSize, dpi_.dpi());
    iconSize_ = listIconSize(settings.fontSize);
    ListBox1.setFont(listFont_.get(), itemHeight_);
}

void TButtonForm::ApplyProvisionalStacking() {
    RECT button = ImgButton.bounds();
    RECT label = Label1.bounds();
    // This is a first stacking taken from the stored list height and button position. The button
    // gets its top and the window its height, and LayOut later replaces both.
    ProvisionalStacking stack =
        provisionalStacking(Model().IsButtonTop, Model().LBHeight, rectHeight(button),
                            rectHeight(label), rectHeight(LblIconName.bounds()));
    ImgButton.setBounds(button.left, stack.buttonTop, rectWidth(button), rectHeight(button));
    RECT window{};
    GetWindowRect(hwnd(), &window);
    SetWindowPos(hwnd(), nullptr, 0, 0, rectWidth(window), stack.windowHeight,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

} // namespace kelvo
