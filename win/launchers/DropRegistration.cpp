// Files and folders dropped on a launcher window become its items. A drop
// with Ctrl held clears them off the desktop first: documents and folders
// move into the folder for moved files, programs get a shortcut there.
#include "win/launchers/ButtonForm.h"

#include "portable/base/ScopedFlag.h"
#include "portable/launching/DropRegistration.h"
#include "portable/storage/FileIO.h"
#include "win/launchers/LauncherControls.h"
#include "win/platform/FileDropTarget.h"
#include "win/platform/FileOperations.h"
#include "win/platform/ShellLink.h"
#include "win/ui/MessageLoop.h"

#include <mmsystem.h>

namespace kelvo {
void TButtonForm::AcceptDroppedFiles() {
    // Drags of other programs arrive as OLE drops; the drop only queues the
    // paths, so the dragging program is free again before any message box.
    dropTarget_ = std::make_unique<win::FileDropTarget>(
        hwnd(), [this](std::vector<std::wstring> paths, bool ctrl) {
            pendingDrops_.push_back({std::move(paths), ctrl});
            PostMessageW(hwnd(), kDroppedFilesMessage, 0, 0);
        });
}

void TButtonForm::FilesDropped(HDROP drop) {
    std::vector<std::wstring> paths = win::droppedFiles(drop);
    // Held at the drop itself: the hook's key state belongs to the gestures.
    const bool ctrl = GetAsyncKeyState(VK_CONTROL) < 0;
    DragFinish(drop);
    RegisterDroppedFiles(paths, ctrl);
}

void TButtonForm::RegisterQueuedDrops() {
    while (!pendingDrops_.empty()) {
        const PendingDrop drop = std::move(pendingDrops_.front());
        pendingDrops_.erase(pendingDrops_.begin());
        RegisterDroppedFiles(drop.paths, drop.ctrl);
    }
}

void TButtonForm::RegisterDroppedFiles(const std::vector<std::wstring>& paths, bool ctrl) {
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
