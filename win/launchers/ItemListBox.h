#pragma once
// The owner-drawn list box of a launcher: its rows, their selection and its
// place in the launcher window. Every row holds its text, so other programs
// and tools read the rows with LB_GETTEXT.
#include <windows.h>

#include <string>
#include <vector>

namespace kelvo {

class ItemListBox {
  public:
    ItemListBox() = default;
    ItemListBox(const ItemListBox&) = delete;
    ItemListBox& operator=(const ItemListBox&) = delete;

    bool create(HWND parent, int id, int width);
    // From now on the list posts its launcher window what the launcher acts
    // on: key releases, Enter, presses and clicks with the pointer's y, the
    // right button, and the pointer entering and leaving.
    void forwardInputTo(HWND launcherWindow);
    HWND hwnd() const { return list_; }

    int rowCount() const;
    std::wstring rowText(int row) const;
    std::vector<std::wstring> rowTexts() const;
    // Changes one row's text, keeping its selection and the scroll position.
    void setRowText(int row, const std::wstring& text);
    // Replaces every row, without drawing in between.
    void fill(const std::vector<const std::wstring*>& rows);

    int selectedCount() const;
    std::vector<int> selectedRows() const;
    bool isSelected(int row) const;
    void select(int row);
    void selectOnly(int row);
    void deselectAll();
    int caret() const;
    void setCaret(int row);
    // The row under a point in the list's client coordinates; -1 for none.
    int rowAt(POINT at) const;
    RECT rowRect(int row) const;

    bool visible() const { return IsWindowVisible(list_) != FALSE; }
    void show() const { ShowWindow(list_, SW_SHOWNA); }
    void hide() const { ShowWindow(list_, SW_HIDE); }
    void focus() const { SetFocus(list_); }
    void redraw() const { InvalidateRect(list_, nullptr, TRUE); }
    // In the launcher window's client coordinates.
    RECT bounds() const;
    void setBounds(int left, int top, int width, int height) const;
    void setFont(HFONT font, int itemHeight) const;

  private:
    static LRESULT CALLBACK listProc(HWND list, UINT msg, WPARAM wParam, LPARAM lParam);
    LRESULT forward(UINT msg, WPARAM wParam, LPARAM lParam);

    HWND list_ = nullptr;
    HWND launcherWindow_ = nullptr;
    WNDPROC original_ = nullptr;
    bool trackingLeave_ = false;
};

} // namespace kelvo
