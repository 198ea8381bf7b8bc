/*
 * Computes the geometry of a launcher window that stacks an icon name, a button, a label and an
 * item list. Row height and icon size come from the font, and the list width from the row texts.
 * layOutList chooses the side the list opens on from the button's place in its monitor and builds
 * the stack down from the window top. It then clamps the window into the work area and, for a
 * launcher at home, returns the values to store as home. provisionalStacking gives the stack
 * before that first layout, and nextUnrollStep grows a list kUnrollRowsPerStep rows per call up to
 * its target.
 */
#include "portable/layout/ListLayout.h"

#include "portable/layout/Rounding.h"

#include <algorithm>
#include <cstdint>

namespace kelvo {
namespace {

// Extra pixels below the last row of a full list.
constexpr int kListPadding = 5;
// Added, with the icon and scroll bar widths, to the widest row.
constexpr int kListSideMargin = 16;
// Gap between the icon name and the button when the list hangs below the button.
constexpr int kIconNameGap = 10;

// Example: 6 rows of 20 give 125.
int fullListHeight(int itemHeight, int itemCount) {
    return itemHeight * itemCount + kListPadding;
}

// Negative room (a button outside its work area) gives an empty list, not a
// window of negative height.
int fitIntoRoom(int height, int room) {
    return std::max(0, std::min(height, room));
}

// Label top when the list hangs below the button. A displaced launcher, or any mode other than
// arranged or free, puts the label under the button. Arranged mode puts it at 0, and free mode
// keeps the input labelTop.
int upperHalfLabelTop(const ListLayoutInput& in, int buttonBottom) {
    if (in.displaced)
        return buttonBottom;
    if (in.placementMode == kArrangedPlacementMode)
        return 0;
    if (in.placementMode == kFreePlacementMode)
        return in.labelTop;
    return buttonBottom;
}

// The list sits above the button; the label and the icon name share the row under the button,
// whose height is the taller of the two. The window top moves up by the list height, so the button
// keeps its place on screen. Example: a button at screen y 500, a work-area top of 0 and 10 rows
// of 20 give a list of 205 and a window top of 295.
void stackListAboveButton(const ListLayoutInput& in, ListLayout& out) {
    const int buttonScreenTop = in.windowTop + in.buttonTop;
    out.listHeight =
        fitIntoRoom(fullListHeight(in.itemHeight, in.itemCount), buttonScreenTop - in.workArea.top);
    out.windowTop = buttonScreenTop - out.listHeight;
    out.listTop = 0;
    out.buttonTop = out.listHeight;
    out.labelTop = out.buttonTop + in.buttonHeight;
    out.iconNameTop = out.labelTop;
    out.windowHeight =
        out.listHeight + in.buttonHeight + std::max(in.labelHeight, in.iconNameHeight);
}

// Room runs from under the button to the work-area bottom, both measured from the monitor top. The
// list asks for at least the label height. The window starts iconNameHeight + kIconNameGap above
// the button, so the button keeps its screen position.
void stackListBelowButton(const ListLayoutInput& in, int buttonY, ListLayout& out) {
    const int room = (in.workArea.bottom - in.monitorTop) - buttonY - in.buttonHeight;
    const int wanted = std::max(fullListHeight(in.itemHeight, in.itemCount), in.labelHeight);
    out.listHeight = fitIntoRoom(wanted, room);
    out.windowTop = in.monitorTop + buttonY - in.iconNameHeight - kIconNameGap;
    out.iconNameTop = 0;
    out.buttonTop = in.iconNameHeight + kIconNameGap;
    out.listTop = out.buttonTop + in.buttonHeight;
    out.labelTop = upperHalfLabelTop(in, out.buttonTop + in.buttonHeight);
    out.windowHeight = out.listHeight + in.buttonHeight + in.iconNameHeight + kIconNameGap;
}

// Only the position changes; width and height are used but not altered. Example: an area from 0 to
// 1000, a width of 200 and a left of 900 give 800.
void clampIntoWorkArea(const Rect& area, int width, int height, int& left, int& top) {
    // In this order: a window larger than the area ends up against its
    // right and bottom edges.
    left = std::max(left, area.left);
    left = std::min(left, area.right - width);
    top = std::max(top, area.top);
    top = std::min(top, area.bottom - height);
}

} // namespace

int listItemHeight(int fontSize, int dpi) {
    // The arithmetic is done in 64 bits before dividing by 960. Example: 12 points at 120 dpi
    // gives 25920 / 960 = 27.
    return roundHalfEven(std::int64_t{fontSize} * 18 * dpi, std::int64_t{10} * 96);
}

// 1.6 times the font size, truncated: a font size of 11 gives 17.
int listIconSize(int fontSize) {
    return fontSize * 16 / 10;
}

int listWidth(const std::vector<std::wstring>& rows, const ListWidthInput& in,
              const TextWidthFn& textWidth) {
    // With rows, the width is the widest row, at least the button width, plus icon, scroll bar and
    // margin, capped at half the monitor width. Example: a widest row of 150 with an icon of 17
    // and a scroll bar of 17 gives 200.
    if (rows.empty())
        return in.buttonWidth;
    int widest = in.buttonWidth;
    for (const std::wstring& row : rows)
        widest = std::max(widest, textWidth(row));
    const int width = widest + in.iconSize + in.scrollBarWidth + kListSideMargin;
    return std::min(width, in.monitorWidth / 2);
}

LayoutMonitor layoutMonitor(bool displaced, int placementMode) {
    // Being displaced overrides the placement mode.
    if (displaced)
        return LayoutMonitor::Remembered;
    if (placementMode == kFreePlacementMode)
        return LayoutMonitor::NearestToWindow;
    return LayoutMonitor::Primary;
}

ListLayout layOutList(const ListLayoutInput& in) {
    ListLayout out;
    // buttonY is the button's top measured from the monitor top.
    const int buttonY = in.windowTop + in.buttonTop - in.monitorTop;
    // Truncating toward zero, so a button exactly at the middle counts as upper.
    out.lowerHalf = (in.workArea.bottom - in.monitorTop) / 2 < buttonY;
    // Example: a work-area bottom of 1040 with a monitor top of 0 gives 520. A button at 521 opens
    // its list above, and one at 520 opens it below.
    if (out.lowerHalf)
        stackListAboveButton(in, out);
    else
        stackListBelowButton(in, buttonY, out);

    out.windowLeft = in.windowLeft;
    clampIntoWorkArea(in.workArea, in.windowWidth, out.windowHeight, out.windowLeft, out.windowTop);
    // The fitted list height becomes the target that nextUnrollStep stops at.
    out.targetHeight = out.listHeight;
    // A displaced launcher returns home later, so its home stays as it was.
    if (!in.displaced) {
        out.storesHome = true;
        out.homeLeft = out.windowLeft;
        out.homeTop = out.windowTop;
        // True when the button sits above the list, the reverse of lowerHalf.
        out.isButtonTop = !out.lowerHalf;
        out.lbHeight = out.listHeight;
    }
    return out;
}

ProvisionalStacking provisionalStacking(bool isButtonTop, int listHeight, int buttonHeight,
                                        int labelHeight, int iconNameHeight) {
    // Example with the button on top: a list of 100, a button of 40, a label of 20 and an icon
    // name of 16 give a button top of 26 and a height of 166, with no label added since the list
    // is taller.
    if (isButtonTop) {
        int height = listHeight + buttonHeight + iconNameHeight + kIconNameGap;
        // A list shorter than the label would cut the label off.
        if (listHeight < labelHeight)
            height += labelHeight;
        return {iconNameHeight + kIconNameGap, height};
    }
    return {listHeight, buttonHeight + listHeight + std::max(labelHeight, iconNameHeight)};
}

int listTopBesideButton(bool listBelowButton, int buttonTop, int buttonHeight, int listHeight) {
    return listBelowButton ? buttonTop + buttonHeight : buttonTop - listHeight;
}

int unrollStartHeight(int itemHeight) {
    // Example: 60 for an item height of 20.
    return kUnrollRowsPerStep * itemHeight;
}

UnrollStep nextUnrollStep(int listHeight, int targetHeight, int itemHeight, bool listBelowButton,
                          int buttonTop, int buttonHeight) {
    UnrollStep step;
    // Adds three rows per call and snaps to the target once it is reached or passed, so the last
    // step can be shorter. Example: target 125, item 20: 60, 120, then 125 finished.
    step.listHeight = listHeight + kUnrollRowsPerStep * itemHeight;
    if (step.listHeight >= targetHeight) {
        step.listHeight = targetHeight;
        step.finished = true;
    }
    // The top is recomputed at each step: a list above the button moves up as it grows, while one
    // below keeps its top.
    step.listTop = listTopBesideButton(listBelowButton, buttonTop, buttonHeight, step.listHeight);
    return step;
}

} // namespace kelvo
