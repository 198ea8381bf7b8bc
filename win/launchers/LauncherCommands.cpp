// What the tray menu asks of one launcher: its name, a new sort, the removal
// of items, and a new display font.
#include "win/launchers/ButtonForm.h"

#include "portable/launching/ItemOrder.h"
#include "portable/layout/NameDisplay.h"
#include "portable/storage/ItemFile.h"
#include "win/launchers/LauncherControls.h"

#include <algorithm>

namespace kelvo {

std::wstring TButtonForm::NameCaption() const {
    return Label1.caption();
}

// SortItems reads the sort mode from a per-launcher array indexed from zero, so launcher n uses
// entry n−1. Any mode other than by hand or by name sorts by launch count.
void TButtonForm::SortItems() {
    const int mode = state_.Settings.sortMode[static_cast<std::size_t>(LauncherNo - 1)];
    if (mode == kSortByHand)
        return;
    ItemFile file(DataDir(), LauncherNo);
    if (mode == kSortByName) {
        SortByName(file);
        return;
    }
    LauncherItems& items = Items();
    std::vector<std::wstring> texts = RowTexts();
    // sortByLaunchCount reorders the display order in JuniNo and the row texts together.
    // Afterwards, row n holds the text of the item now shown n-th.
    sortByLaunchCount(items.Items, items.JuniNo, texts);
    // The rows are rewritten in place one by one rather than refilled.
    for (int row = 0; row < static_cast<int>(texts.size()); ++row)
        SetRowText(row, texts[static_cast<std::size_t>(row)]);
    // Only the new display order goes back to the item file. Sorting by hand never reaches this
    // line, because it returns before the file is opened.
    file.writeOrder(items.JuniNo);
}

std::vector<int> TButtonForm::RemoveRows(const std::vector<int>& rows) {
    // The mapping from RemoveItemsAtRows is returned to the caller unchanged, after the window has
    // been laid out again for the shorter list.
    const std::vector<int> mapping = RemoveItemsAtRows(rows);
    RelayoutAfterEdit();
    ShowOneClickIcon();
    return mapping;
}

void TButtonForm::ApplyFont() {
    // Both label fonts are made again at their DPI-scaled sizes. The name label is then sized for
    // its caption in the new font and centred on the button, and it keeps its top.
    Label1.setFont(CreateFontFor(dpi_.px(kNameFontPixels), false));
    LblIconName.setFont(CreateFontFor(dpi_.px(kIconNameFontPixels), false));
    const NameLabelWidth labelWidth = nameLabelWidth(TextWidth(Label1.font(), Label1.caption()));
    ui::LabelStyle style = Label1.style();
    style.wordWrap = labelWidth.wordWrap;
    Label1.setStyle(style);
    const RECT button = ImgButton.bounds();
    const RECT label = Label1.bounds();
    Label1.setBounds(centredLeft(button.left, rectWidth(button), labelWidth.width), label.top,
                     labelWidth.width, Label1.textHeightFor(labelWidth.width));
    if (Model().NameFuchidori)
        DrawOutlinedName();
    // The list font comes before the icons, the width and the layout. SizeListWidth measures rows
    // with listFont_, and LayOut uses the item height that LoadListFont sets.
    LoadListFont();
    ResetItemIcons();
    SizeListWidth();
    LayOut();
    ListBox1.redraw();
}

void TButtonForm::ReloadLook() {
    // The name stays where the launcher's layout put it; only its look changes.
    const RECT before = Label1.bounds();
    // LoadNameDisplay puts the label directly under the button. Restoring the old top undoes that
    // move.
    LoadNameDisplay();
    const RECT now = Label1.bounds();
    Label1.setBounds(now.left, before.top, rectWidth(now), rectHeight(now));
    if (Model().NameFuchidori)
        DrawOutlinedName();
    else
        ImgBtnName.setVisible(false);
    LoadListFont();
    ResetItemIcons();
    SizeListWidth();
    LayOut();
    ListBox1.redraw();
}

void TButtonForm::PreviewAlpha(int alpha) {
    // The value is clamped to 0–255 before the byte cast. Model().ListAlpha is not touched, so the
    // next ApplyLayering call brings back the stored transparency.
    SetLayeredWindowAttributes(hwnd(), colorRef(WindowColor),
                               static_cast<BYTE>(std::clamp(alpha, 0, 255)),
                               LWA_COLORKEY | LWA_ALPHA);
}

} // namespace kelvo
