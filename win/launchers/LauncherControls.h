#pragma once
// What the files of the launcher window share: the design sizes at 96 dpi, the
// ids of its controls and the messages its subclassed controls post to it.
#include <windows.h>

#include <cstdint>

namespace kelvo {

constexpr int kButtonSize = 58;
constexpr int kBubbleWidth = 91;
constexpr int kBubbleHeight = 107;
constexpr int kIconImageSize = 32;
constexpr int kNameFontPixels = 13;
constexpr int kIconNameFontPixels = 24;
constexpr int kDesignItemHeight = 18;
constexpr std::uint32_t kDesignWindowColor = 0xC0C0C0;
constexpr UINT kHoverOpenDelayMs = 500;

enum LauncherControlId : int {
    kImgButtonId = 100,
    kImgBtnNameId,
    kImgAwaId,
    kImgIconId,
    kLabel1Id,
    kLblIconNameId,
    kListBox1Id,
    kEdit1Id,
};

// Messages the subclassed controls post to their launcher window.
enum LauncherControlMessage : UINT {
    kEditEnterMessage = WM_APP + 20,
    kListKeyUpMessage,
    kListRightClickMessage,
    kListEnterMessage,
    kListLeaveMessage,
    kListPressMessage,  // wParam: the pointer's y in the list at the press
    kListClickMessage,  // wParam: the pointer's y at the release
    kListReturnMessage, // Enter in the list
    // Sent, not posted, so the list knows at once whether a row drag takes
    // the pointer: wParam = x, lParam = y in the list; nonzero while a row is
    // dragged.
    kListDragPressMessage,
    kListDragMoveMessage,
    kListDragReleaseMessage,
    kDroppedFilesMessage, // files dropped on the window wait to be registered
};

// A drop that arrives while items are held is looked at again at this pace.
constexpr UINT_PTR kDropRetryTimerId = 1;
constexpr UINT kDropRetryMs = 250;

inline COLORREF colorRef(std::uint32_t color) {
    return static_cast<COLORREF>(color & 0xFFFFFF);
}

inline int rectHeight(const RECT& r) {
    return r.bottom - r.top;
}
inline int rectWidth(const RECT& r) {
    return r.right - r.left;
}

} // namespace kelvo
