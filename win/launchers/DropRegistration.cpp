// Files and folders dropped on a launcher window become its items. A drop
// with Ctrl held clears them off the desktop first: documents and folders
// move into the folder for moved files, programs get a shortcut there.
#include "win/launchers/ButtonForm.h"

#include "portable/base/ScopedFlag.h"
#include "portable/launching/DropRegistration.h"
#include "portable/storage/FileIO.h"
#include "win/platform/FileOperations.h"
#include "win/platform/ShellLink.h"
#include "win/ui/MessageLoop.h"

#include <mmsystem.h>

namespace kelvo {
namespace {

// Whatever happens to the paths, the drop's handle goes back to the shell.
class DropHandle {
  public:
    explicit DropHandle(HDROP drop) : drop_(drop) {}
    ~DropHandle() { DragFinish(drop_); }
    DropHandle(const DropHandle&) = delete;
    DropHandle& operator=(const DropHandle&) = delete;

    std::vector<std::wstring> paths() const {
        std::vector<std::wstring> result;
        const UINT count = DragQueryFileW(drop_, 0xFFFFFFFF, nullptr, 0);
        for (UINT i = 0; i < count; ++i) {
            const UINT length = DragQueryFileW(drop_, i, nullptr, 0);
            std::wstring path(length, L'\0');
            DragQueryFileW(drop_, i, path.data(), length + 1);
            result.push_back(std::move(path));
        }
        return result;
    }

  private:
    HDROP drop_;
};

} // namespace

void TButtonForm::FilesDropped(HDROP drop) {
    std::vector<std::wstring> paths;
    bool ctrl = false;
    {
        DropHandle handle(drop);
        paths = handle.paths();
        // Held at the drop itself: the hook's key state belongs to the gestures.
        ctrl = GetAsyncKeyState(VK_CONTROL) < 0;
    }
    // Launches and item menus wait while files are being moved.
    std::optional<ScopedFlag> busy;
    if (ctrl)
        busy.emplace(state_.LaunchBusy);

    const std::wstring& moveToDir = state_.Settings.moveToDir;
    const ItemFile file(DataDir(), LauncherNo);
    LauncherItems& items = Items();
    std::vector<std::wstring> rows = RowTexts();
    bool added = false;
    for (const std::wstring& path : paths) {
        const DropDecision d = decideDrop(items.Items, {path, ctrl, moveToDir});
        if (d.reportDuplicate)
            ShowMessage(alreadyRegisteredMessage(path));
        std::wstring target = path;
        switch (d.action) {
        case DropAction::RegisterAsIs:
            break;
        case DropAction::MakeShortcut:
            fileio::createDirectories(moveToDir);
            if (!win::writeShortcut({d.target, path, L"", folderOf(path)})) {
                ShowMessage(shortcutFailedMessage(fileNameOf(path)));
                continue;
            }
            target = d.target;
            break;
        case DropAction::MoveFile:
            fileio::createDirectories(moveToDir);
            if (CopyFileW(path.c_str(), d.target.c_str(), FALSE)) {
                DeleteFileW(path.c_str());
                target = d.target;
            } else {
                ShowMessage(moveFailedMessage(fileNameOf(path), moveToDir));
            }
            break;
        case DropAction::MoveFolder:
            fileio::createDirectories(moveToDir);
            if (win::moveFolderContents(path, d.target))
                target = d.target;
            else
                ShowMessage(moveFailedMessage(fileNameOf(path), moveToDir));
            break;
        }
        if (d.duplicateIndex >= 0) {
            items.Items[static_cast<std::size_t>(d.duplicateIndex)].ExeName = target;
            file.writeExeName(d.duplicateIndex, target);
            continue;
        }
        const int index = appendItem(items, {.ItemName = d.displayName, .ExeName = target});
        file.appendItem({index, target, d.displayName});
        rows.push_back(d.displayName);
        host_.ItemAppended(LauncherNo);
        added = true;
    }
    if (added) {
        Model().ItemFileFound = true;
        RefillRows(rows);
        ResetItemIcons();
        SortAfterChange(false);
    }
    SizeListWidth();
    LayOut();
    RECT window{};
    GetWindowRect(hwnd(), &window);
    file.writePositionY(window.top);
    Model().PositionInFile.reset();

    if (ListBox1.rowCount() > 0) {
        ui::processPendingMessages();
        if (state_.Settings.showItemAnime) {
            state_.ListGrowing = true;
            StartListGrowth();
        }
        ListBox1.deselectAll();
        ListBox1.show();
        ListBox1.focus();
        LblIconName.setVisible(false);
        state_.ListActivityTime = timeGetTime();
    }
}

} // namespace kelvo
