#pragma once
// The strip of running-application icons beside a launcher's button: a small
// window owned by the launcher window, one 32 x 32 icon per application the
// launcher follows, in launch order. It stands in screen coordinates, so the
// launcher window keeps its size and place whatever the strip does. The strip
// only draws and reports the mouse; the launcher decides what a gesture means.
#include "portable/layout/StripLayout.h"
#include "portable/storage/ItemModel.h"
#include "win/platform/Handles.h"
#include "win/ui/ImageControl.h"

#include <windows.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace kelvo {

class RunningStrip : public ui::Window {
  public:
    // Tools find the strip of launcher N by this class and its title "N".
    static constexpr const wchar_t* kClassName = L"KelvoRunningStrip";
    static constexpr int kIconSize = 32;

    bool create(HWND launcher, int launcherNo);
    void setBackground(std::uint32_t color);

    int iconCount() const { return static_cast<int>(entries_.size()); }
    ItemKey keyAt(int position) const { return entries_[static_cast<std::size_t>(position)].key; }
    // -1 when the item has no icon here.
    int positionOf(ItemKey key) const;
    // Appends an icon for `key`; the strip keeps the icon.
    void append(ItemKey key, win::UniqueIcon icon);
    void removeAt(int position);

    // Stands the strip where the layout says; icons beyond it are out of sight.
    void place(const StripLayout& layout);
    void setShown(bool shown);
    bool shown() const { return IsWindowVisible(hwnd()) != FALSE; }
    RECT screenRect() const;

    // The hover growth: the icon drawn at `size` x `size` from its corner.
    void sizeIcon(int position, int size);
    int iconWidth(int position) const;
    RECT iconScreenRect(int position) const;

    // Every mouse event of an icon, with the item it stands for.
    std::function<void(ItemKey key, const ui::MouseEvent& event)> onIconMouse;

  protected:
    LRESULT handleMessage(UINT msg, WPARAM wParam, LPARAM lParam) override;

  private:
    struct Entry {
        ItemKey key;
        win::UniqueIcon icon;
        std::unique_ptr<ui::ImageControl> control;
    };
    std::vector<Entry> entries_;
    std::vector<Point> iconPlaces_; // from the last layout
    win::UniqueBrush background_;
};

} // namespace kelvo
