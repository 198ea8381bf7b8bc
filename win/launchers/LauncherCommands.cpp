// What the tray menu asks of one launcher: its name, a new sort, the removal
// of items, and a new display font.
#include "win/launchers/ButtonForm.h"

#include "portable/launching/ItemOrder.h"
#include "portable/layout/NameDisplay.h"
#include "portable/storage/ItemFile.h"
#include "win/launchers/LauncherControls.h"

#include <map>

namespace kelvo {

std::wstring TButtonForm::NameCaption() const {
    return Label1.caption();
}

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
    sortByLaunchCount(items.Items, items.JuniNo, texts);
    for (int row = 0; row < static_cast<int>(texts.size()); ++row)
        SetRowText(row, texts[static_cast<std::size_t>(row)]);
    file.writeOrder(items.JuniNo);
}

std::vector<int> TButtonForm::RemoveItems(const std::vector<int>& itemIndices) {
    LauncherItems& items = Items();
    // The rows keep their texts, running markers included.
    std::map<int, std::wstring> textOfItem;
    const std::vector<std::wstring> rows = RowTexts();
    for (std::size_t row = 0; row < rows.size() && row < items.JuniNo.size(); ++row)
        textOfItem[items.JuniNo[row]] = rows[row];
    const int before = items.ItemCount();
    const std::vector<int> mapping =
        ItemFile(DataDir(), LauncherNo).removeItems(before, itemIndices);
    applyRemoval(items, mapping);
    std::vector<int> oldIndexOf(static_cast<std::size_t>(items.ItemCount()), -1);
    for (int old = 0; old < before; ++old)
        if (mapping[static_cast<std::size_t>(old)] >= 0)
            oldIndexOf[static_cast<std::size_t>(mapping[static_cast<std::size_t>(old)])] = old;
    std::vector<std::wstring> texts;
    for (int index : items.JuniNo)
        texts.push_back(textOfItem[oldIndexOf[static_cast<std::size_t>(index)]]);
    std::vector<const std::wstring*> rowPointers;
    for (const std::wstring& text : texts)
        rowPointers.push_back(&text);
    ResetItemIcons();
    ListBox1.fill(rowPointers);
    SizeListWidth();
    LayOut();
    ShowOneClickIcon();
    RECT window{};
    GetWindowRect(hwnd(), &window);
    ItemFile(DataDir(), LauncherNo).writePositionY(window.top);
    return mapping;
}

void TButtonForm::ApplyFont() {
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
    LoadListFont();
    ResetItemIcons();
    SizeListWidth();
    LayOut();
    ListBox1.redraw();
}

} // namespace kelvo
