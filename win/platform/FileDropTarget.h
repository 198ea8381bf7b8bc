#pragma once
// A window that takes files dragged onto it with the shell's drag and drop:
// the dragging program's file list (CF_HDROP) is offered a copy, and the
// dropped paths go to a handler, with whether Ctrl was held at the drop.
// Drags that arrive as WM_DROPFILES instead are read with droppedFiles.
#include <windows.h>

#include <shellapi.h>

#include <functional>
#include <string>
#include <vector>

namespace kelvo::win {

// The paths of a WM_DROPFILES drop, in drop order. The drop is not finished.
std::vector<std::wstring> droppedFiles(HDROP drop);

class FileDropTarget {
  public:
    using Handler = std::function<void(std::vector<std::wstring> paths, bool ctrl)>;

    // Registers the window; the handler runs inside the drop, so it should
    // only take the paths and return.
    FileDropTarget(HWND window, Handler handler);
    ~FileDropTarget();
    FileDropTarget(const FileDropTarget&) = delete;
    FileDropTarget& operator=(const FileDropTarget&) = delete;

    bool registered() const { return registered_; }
    // Also takes web addresses dragged from a browser's address bar or a
    // link (the shell's URL formats, or plain text), offered a copy or a link.
    // Files still come first when a drag offers both.
    using AddressHandler = std::function<void(const std::wstring& address)>;
    void acceptAddresses(AddressHandler handler);

  private:
    class Target;
    HWND window_;
    bool oleStarted_ = false;
    bool registered_ = false;
    Target* target_ = nullptr;
};

} // namespace kelvo::win
