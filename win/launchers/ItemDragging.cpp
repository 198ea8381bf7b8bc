// Rows reordered by hand: in a list sorted by hand a row dragged up or down
// is dropped at the row under the pointer, marked meanwhile by an inverted
// line; the new order goes to the item file at once.
#include "win/launchers/ButtonForm.h"

#include "win/launchers/LauncherControls.h"
#include "win/platform/Handles.h"

namespace kelvo {
namespace {

constexpr int kLineWidth = 3;

} // namespace

bool TButtonForm::SortsByHand() const {
    return state_.Settings.sortMode[static_cast<std::size_t>(LauncherNo - 1)] == kSortByHand;
}

void TButtonForm::ListPressed(int x, int y) {
    EndRowDrag();
    if (!SortsByHand() || state_.LaunchBusy)
        return;
    const int row = ListBox1.rowAt({x, y});
    if (row < 0 || row >= ListBox1.rowCount())
        return;
    rowDragArmed_ = true;
    rowDragFrom_ = row;
    rowDragPressY_ = y;
}

void TButtonForm::ListPointerMoved(int x, int y) {
    if (!rowDragArmed_ || state_.LaunchBusy)
        return;
    if (!rowDragging_) {
        if (!dragStarts(rowDragPressY_, y))
            return;
        rowDragging_ = true;
        rowDragPause_.emplace(host_.PauseCycle());
        rowDragLine_ = {};
        ListBox1.selectOnly(rowDragFrom_);
        ListBox1.setCaret(rowDragFrom_);
        // Painted now, so no later paint wipes a line that is then drawn
        // again when it is meant to be erased.
        UpdateWindow(ListBox1.hwnd());
    }
    RECT client{};
    GetClientRect(ListBox1.hwnd(), &client);
    const InsertionLine line = insertionLineAt(x, rectWidth(client), ListBox1.rowAt({x, y}),
                                               ListBox1.rowCount(), rowDragFrom_);
    if (line.row == rowDragLine_.row && line.atBottom == rowDragLine_.atBottom)
        return;
    DrawInsertionLine(rowDragLine_); // drawn twice, the old line is gone
    rowDragLine_ = line;
    DrawInsertionLine(rowDragLine_);
}

void TButtonForm::ListReleased(int x, int y) {
    if (!rowDragging_) {
        EndRowDrag();
        return;
    }
    RECT client{};
    GetClientRect(ListBox1.hwnd(), &client);
    const int from = rowDragFrom_;
    const InsertionLine line =
        insertionLineAt(x, rectWidth(client), ListBox1.rowAt({x, y}), ListBox1.rowCount(), from);
    EndRowDrag();
    if (line.row < 0 || line.row == from || state_.LaunchBusy)
        return;
    LauncherItems& items = Items();
    std::vector<std::wstring> rows = RowTexts();
    if (!moveRow(items.JuniNo, rows, from, line.row))
        return;
    RefillRows(rows);
    ItemFile(DataDir(), LauncherNo).writeOrder(items.JuniNo);
    ListBox1.deselectAll();
    ListBox1.select(line.row);
    ListBox1.setCaret(line.row);
}

void TButtonForm::DrawInsertionLine(const InsertionLine& line) {
    if (line.row < 0)
        return;
    const RECT row = ListBox1.rowRect(line.row);
    const int y = line.atBottom ? row.bottom - 1 : row.top + 1;
    RECT client{};
    GetClientRect(ListBox1.hwnd(), &client);
    win::WindowDC dc(ListBox1.hwnd());
    win::UniquePen pen(CreatePen(PS_SOLID, kLineWidth, RGB(255, 255, 255)));
    win::ScopedSelectObject select(dc.get(), pen.get());
    const int previous = SetROP2(dc.get(), R2_XORPEN);
    MoveToEx(dc.get(), client.left, y, nullptr);
    LineTo(dc.get(), client.right, y);
    SetROP2(dc.get(), previous);
}

void TButtonForm::EndRowDrag() {
    if (rowDragging_)
        DrawInsertionLine(rowDragLine_);
    rowDragLine_ = {};
    rowDragging_ = false;
    rowDragArmed_ = false;
    rowDragFrom_ = -1;
    rowDragPause_.reset();
}

} // namespace kelvo
