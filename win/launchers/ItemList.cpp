// The launcher's list of items: opening, unrolling and hiding it, drawing its
// rows with their icons, the row icon and name over the button, and the box
// that edits a row's name or comment.
#include "win/launchers/ButtonForm.h"

#include "portable/launching/ItemNaming.h"
#include "portable/layout/ListLayout.h"
#include "portable/storage/ItemFile.h"
#include "win/launchers/ItemIcons.h"
#include "win/launchers/LauncherControls.h"
#include "win/platform/CycleStamp.h"
#include "win/platform/Foreground.h"

#include <imm.h>
#include <mmsystem.h>

namespace kelvo {
void TButtonForm::OpenList() {
    host_.StepBackOthers(LauncherNo);
    SetWindowPos(hwnd(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    win::bringWindowToFront(hwnd());

    const RECT button = ImgButton.bounds();
    const bool listBelow = ListBelowButton();
    if (state_.Settings.showItemAnime) {
        state_.ListGrowing = true;
        StartListGrowth();
    } else {
        const int full = Model().LBHeight;
        const RECT list = ListBox1.bounds();
        ListBox1.setBounds(list.left,
                           listTopBesideButton(listBelow, button.top, rectHeight(button), full),
                           rectWidth(list), full);
    }
    Strip.setShown(false); // the list takes its place
    ListBox1.show();
    ListBox1.focus();
    state_.ListActivityTime = timeGetTime();

    const RECT bubble = ImgAwa.bounds();
    const RECT icon = ImgIcon.bounds();
    const int bubbleTop =
        listBelow ? button.top + (rectHeight(button) - rectHeight(icon)) / 2 - rectHeight(bubble)
                  : button.top + (rectHeight(button) + rectHeight(icon)) / 2;
    ImgAwa.setBounds(centredLeft(button.left, rectWidth(button), rectWidth(bubble)), bubbleTop,
                     rectWidth(bubble), rectHeight(bubble));
    ImgAwa.setVisible(true);
    state_.BubbleShownTime = timeGetTime();
}

// Another launcher opened its list: this one leaves the top of the z-order,
// closes its list and takes its resting transparency again.
void TButtonForm::StepBack() {
    SetWindowPos(hwnd(), HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    if (ListBox1.visible() || IsWindowVisible(Edit1))
        HideList();
    LblIconName.setVisible(false);
    ApplyLayering();
}

// Where the last layout put the list: below the button in the upper half of
// the screen, above it in the lower. A launcher shown away from home may sit
// in the other half than its home, so the saved stacking does not tell.
bool TButtonForm::ListBelowButton() const {
    return ListBox1.bounds().top > ImgButton.bounds().top;
}

// The unrolling runs on the main cycle's ticks; with the cycle paused there is
// nothing to drive it, and the list opens at once.
void TButtonForm::StartListGrowth() {
    if (!host_.CycleRunning()) {
        state_.ListGrowing = false;
        return;
    }
    state_.ListGrowLauncher = LauncherNo;
    state_.ListGrowTime = win::stampNow();
    const RECT button = ImgButton.bounds();
    const RECT list = ListBox1.bounds();
    const int start = unrollStartHeight(itemHeight_);
    ListBox1.setBounds(
        list.left, listTopBesideButton(ListBelowButton(), button.top, rectHeight(button), start),
        rectWidth(list), start);
}

bool TButtonForm::GrowListStep() {
    ListBox1.show();
    ListBox1.focus();
    if (!state_.ListGrowing)
        return false;
    const RECT button = ImgButton.bounds();
    const RECT list = ListBox1.bounds();
    const UnrollStep step = nextUnrollStep(rectHeight(list), Model().LBTargetHeight, itemHeight_,
                                           ListBelowButton(), button.top, rectHeight(button));
    ListBox1.setBounds(list.left, step.listTop, rectWidth(list), step.listHeight);
    if (step.finished)
        ApplyLayering();
    return step.finished;
}

void TButtonForm::HideList() {
    ListMouseLeave();
    state_.StopListGrowth(LauncherNo);
    ListBox1.deselectAll();
    ListBox1.hide();
    ShowWindow(Edit1, SW_HIDE);
    const int full = Model().LBHeight;
    const RECT button = ImgButton.bounds();
    const RECT list = ListBox1.bounds();
    ListBox1.setBounds(list.left,
                       listTopBesideButton(ListBelowButton(), button.top, rectHeight(button), full),
                       rectWidth(list), full);
}

void TButtonForm::CloseIdleList() {
    HideList();
    ShowOneClickIcon();
    LblIconName.setVisible(false);
    KeepStripCurrent();
}

void TButtonForm::ResetItemIcons() {
    const std::size_t count = Items().Items.size();
    itemIcons_.clear();
    itemIcons_.resize(count);
    itemIconLoaded_.assign(count, false);
}

HICON TButtonForm::ItemIcon(int index) {
    const LauncherItems& items = Items();
    if (index < 0 || index >= items.ItemCount() || index >= static_cast<int>(itemIcons_.size()))
        return nullptr;
    const auto at = static_cast<std::size_t>(index);
    if (!itemIconLoaded_[at]) {
        itemIcons_[at] = loadItemIcon(items.Items[at]);
        itemIconLoaded_[at] = true;
    }
    return itemIcons_[at].get();
}

void TButtonForm::ListDrawItem(const DRAWITEMSTRUCT& item) {
    const LauncherItems& items = Items();
    const int row = static_cast<int>(item.itemID);
    if (items.ItemCount() == 0 || row < 0 || row >= items.ItemCount())
        return;
    const int index = items.JuniNo[static_cast<std::size_t>(row)];
    const std::wstring text = ListBox1.rowText(row);

    RowState rowState;
    rowState.selected = (item.itemState & ODS_SELECTED) != 0;
    rowState.running = Model().isRunning(index);
    rowState.oneClick = items.Items[static_cast<std::size_t>(index)].OneClick;
    const RowPaint paint = rowPaint(ListColor, rowState);

    HDC dc = item.hDC;
    win::UniqueBrush background(CreateSolidBrush(colorRef(paint.background)));
    FillRect(dc, &item.rcItem, background.get());
    if (HICON icon = ItemIcon(index))
        DrawIconEx(dc, item.rcItem.left + 1, item.rcItem.top + 1, icon, iconSize_, iconSize_, 0,
                   nullptr, DI_NORMAL);
    win::ScopedSelectObject font(dc, paint.bold ? listBoldFont_.get() : listFont_.get());
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, colorRef(paint.text));
    TextOutW(dc, item.rcItem.left + iconSize_ + 2, item.rcItem.top + 1, text.c_str(),
             static_cast<int>(text.size()));
}

void TButtonForm::StartInlineEdit(const std::wstring& field) {
    EditField = field;
    EditColor = 0xFFFFFF; // the box always opens white with blue text
    editBrush_.reset(CreateSolidBrush(colorRef(EditColor)));
    const int row = ListBox1.caret();
    const LauncherItems& items = Items();
    if (row < 0 || row >= items.ItemCount())
        return;
    // The box stays open while other work runs (a drop, the cycle): the
    // text typed goes to this item, wherever its row is by then.
    editItem_ = keyAtRow(items, row);
    const RECT list = ListBox1.bounds();
    const int boxHeight = itemHeight_ + 4;
    const int top = list.top == 0 ? rectHeight(list) - boxHeight : list.top;
    SetWindowPos(Edit1, HWND_TOP, list.left, top, rectWidth(list), boxHeight, SWP_NOACTIVATE);
    const std::wstring text =
        field == L"Comment"
            ? items.Items[static_cast<std::size_t>(items.JuniNo[static_cast<std::size_t>(row)])]
                  .Comment
            : ListBox1.rowText(row);
    SetWindowTextW(Edit1, text.c_str());
    ShowWindow(Edit1, SW_SHOW);
    SendMessageW(Edit1, EM_SETSEL, 0, -1);
    SetFocus(Edit1);
    ListBox1.hide();
    ShowRowIcon(row);
}

void TButtonForm::Edit1Enter() {
    LauncherItems& items = Items();
    // The key stays while the box is open: a refused name keeps it open.
    const int row = findRow(items, editItem_);
    const int length = GetWindowTextLengthW(Edit1);
    std::wstring text(static_cast<std::size_t>(std::max(length, 0)), L'\0');
    GetWindowTextW(Edit1, text.data(), length + 1);
    if (row >= 0 && row < items.ItemCount()) {
        const auto index = static_cast<std::size_t>(items.JuniNo[static_cast<std::size_t>(row)]);
        ItemFile file(DataDir(), LauncherNo);
        if (EditField != L"Name") {
            items.Items[index].Comment = text;
            file.writeComment(static_cast<int>(index), text);
        } else if (text != ListBox1.rowText(row)) {
            if (const auto refusal = renameRefusal(text, items.Items[index].ExeName)) {
                RefuseNewName(*refusal);
                return;
            }
            items.Items[index].ItemName = text;
            file.writeItemName(static_cast<int>(index), text);
            SendMessageW(ListBox1.hwnd(), LB_DELETESTRING, row, 0);
            SendMessageW(ListBox1.hwnd(), LB_INSERTSTRING, row,
                         reinterpret_cast<LPARAM>(text.c_str()));
            if (state_.Settings.sortMode[LauncherNo - 1] == kSortByName)
                SortByName(file);
        }
    }
    editItem_ = {};
    ShowWindow(Edit1, SW_HIDE);
    LblIconName.setVisible(false);
    SizeListWidth();
    ListBox1.show();
    state_.ListActivityTime = timeGetTime();
    if (HIMC context = ImmGetContext(Edit1)) {
        ImmSetOpenStatus(context, FALSE);
        ImmReleaseContext(Edit1, context);
    }
}

// The box stays open with the refused name selected, to be typed over or
// cancelled; nothing of the item is held across the message.
void TButtonForm::RefuseNewName(const std::wstring& message) {
    ShowMessage(message);
    if (IsWindowVisible(Edit1)) {
        SetFocus(Edit1);
        SendMessageW(Edit1, EM_SETSEL, 0, -1);
    }
}

// The rows take the name order, and the order goes to the item file.
void TButtonForm::SortByName(const ItemFile& file) {
    LauncherItems& items = Items();
    std::vector<std::wstring> texts = RowTexts();
    sortByName(items.JuniNo, texts);
    for (int row = 0; row < static_cast<int>(texts.size()); ++row)
        SetRowText(row, texts[static_cast<std::size_t>(row)]);
    file.writeOrder(items.JuniNo);
}

void TButtonForm::ListRightClick(POINT at) {
    POINT inList = at;
    ScreenToClient(ListBox1.hwnd(), &inList);
    const int row = ListBox1.rowAt(inList);
    if (row < 0 || row >= Items().ItemCount())
        return; // not on a row
    if (!ListBox1.isSelected(row))
        ListBox1.selectOnly(row);
    ListBox1.setCaret(row);
    const bool shift = GetKeyState(VK_SHIFT) < 0;
    const int index = Items().JuniNo[static_cast<std::size_t>(row)];
    if (!shift && Model().isRunning(index)) {
        // A running row offers what can be done to its application, at the
        // list's outer edge level with the row's bottom.
        RECT window{};
        GetWindowRect(hwnd(), &window);
        const RECT list = ListBox1.bounds();
        const RECT rowRect = ListBox1.rowRect(row);
        POINT menuAt{window.left + list.left, window.top + list.top + rowRect.bottom};
        if (PositionMode() != 5)
            menuAt.x += rectWidth(list);
        OpenIconMenu(Items().Items[static_cast<std::size_t>(index)].Key, menuAt);
        return;
    }
    bool running = shift;
    for (int selected : ListBox1.selectedRows())
        running = running || Model().isRunning(Items().JuniNo[static_cast<std::size_t>(selected)]);
    host_.OpenItemMenu(LauncherNo, running, at);
}

// The unrolling waits while the pointer is in the still-growing list, so the
// rows do not run away under it.
void TButtonForm::ListMouseEnter() {
    if (state_.ListGrowLauncher != LauncherNo || !state_.ListGrowing)
        return;
    if (rectHeight(ListBox1.bounds()) < Model().LBTargetHeight && !unrollPause_)
        unrollPause_.emplace(host_.PauseCycle());
}

void TButtonForm::ListMouseLeave() {
    unrollPause_.reset();
}

void TButtonForm::ListKeyUp(WPARAM key) {
    if (key == VK_UP || key == VK_DOWN || key == VK_LEFT || key == VK_RIGHT)
        ShowRowIcon(ListBox1.caret());
}

void TButtonForm::ShowRowIcon(int row) {
    const LauncherItems& items = Items();
    if (row < 0 || row >= items.ItemCount())
        return;
    const int index = items.JuniNo[static_cast<std::size_t>(row)];
    if (HICON icon = ItemIcon(index))
        ImgIcon.setIcon(icon);
    ImgIcon.setVisible(true);
    ShowIconName(items.Items[static_cast<std::size_t>(index)].ItemName);
}

// The name pop-up over the button, placed by the placement mode.
void TButtonForm::ShowIconName(const std::wstring& name) {
    LblIconName.setCaption(name);
    const int textWidth = TextWidth(LblIconName.font(), name) + 8;
    RECT window{};
    GetWindowRect(hwnd(), &window);
    const RECT button = ImgButton.bounds();
    const RECT current = LblIconName.bounds();
    int left = centredLeft(button.left, rectWidth(button), textWidth);
    const int mode = PositionMode();
    if (mode == 4)
        left = 0;
    else if (mode == 5)
        left = rectWidth(window) - textWidth - 2;
    LblIconName.setBounds(left, current.top, textWidth, rectHeight(current));
    LblIconName.setVisible(true);
}

void TButtonForm::ShowOneClickIcon() {
    ImgIcon.clear();
    const LauncherItems& items = Items();
    for (int p = 0; p < items.ItemCount(); ++p) {
        const int i = items.JuniNo[static_cast<std::size_t>(p)];
        HICON icon = items.Items[static_cast<std::size_t>(i)].OneClick ? ItemIcon(i) : nullptr;
        if (icon) {
            ImgIcon.setIcon(icon);
            ImgIcon.setVisible(true);
            return;
        }
    }
    ImgIcon.setVisible(false);
}

void TButtonForm::ShowOneClickName() {
    const LauncherItems& items = Items();
    for (int p = 0; p < items.ItemCount(); ++p) {
        const TItemData& item =
            items.Items[static_cast<std::size_t>(items.JuniNo[static_cast<std::size_t>(p)])];
        if (item.OneClick) {
            ShowIconName(item.ItemName);
            return;
        }
    }
}

} // namespace kelvo
