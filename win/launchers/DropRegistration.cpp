// Files and folders dropped on a launcher window become its items. A drop
// with Ctrl held clears them off the desktop first: documents and folders
// move into the folder for moved files, programs get a shortcut there.
//
// A drop shows message boxes (a repeated path, a failed move, a path the item
// file cannot keep), and other work runs while one is open. So each path is
// decided with the items as they are when its turn comes, and its row is
// added to the list as it is after any box. The drop holds the items for its
// whole length: removals and item menus refuse, and a drop that arrives
// meanwhile, on any launcher, waits in its queue until the hold ends.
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

#include <algorithm>

namespace kelvo {
namespace {

DropFileQueries systemFileQueries() {
    return {
        .exists =
            [](const std::wstring& path) {
                return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
            },
        .shortPath = [](const std::wstring& path) { return win::shortPathOf(path); },
        .shortcutTarget =
            [](const std::wstring& path) {
                const auto link = win::resolveShortcut(path);
                return link ? link->target : std::wstring{};
            },
    };
}

// Moves the dropped file or folder to the decided place, which nothing
// occupies: nothing there is ever replaced or merged into.
bool moveDropped(const std::wstring& path, const DropDecision& d) {
    if (d.target.empty())
        return false;
    fileio::createDirectories(folderOf(d.target));
    if (d.action == DropAction::MoveFolder)
        return win::moveFolderContents(path, d.target);
    if (!win::copyFileIfAbsent(path, d.target))
        return false;
    DeleteFileW(path.c_str());
    return true;
}

} // namespace

void TButtonForm::AcceptDroppedFiles() {
    // Drags of other programs arrive as OLE drops; the drop only queues the
    // paths, so the dragging program is free again before any message box.
    dropTarget_ = std::make_unique<win::FileDropTarget>(
        hwnd(), [this](std::vector<std::wstring> paths, bool ctrl) {
            pendingDrops_.push_back({std::move(paths), ctrl});
            PostMessageW(hwnd(), kDroppedFilesMessage, 0, 0);
        });
    routes().onTimer(kDropRetryTimerId, [this] {
        KillTimer(hwnd(), kDropRetryTimerId);
        RegisterQueuedDrops();
    });
}

void TButtonForm::FilesDropped(HDROP drop) {
    std::vector<std::wstring> paths = win::droppedFiles(drop);
    // Held at the drop itself: the hook's key state belongs to the gestures.
    const bool ctrl = GetAsyncKeyState(VK_CONTROL) < 0;
    DragFinish(drop);
    pendingDrops_.push_back({std::move(paths), ctrl});
    PostMessageW(hwnd(), kDroppedFilesMessage, 0, 0);
}

void TButtonForm::RegisterQueuedDrops() {
    if (pendingDrops_.empty())
        return;
    // Whoever holds the items (this drop's own message box, a drop on another
    // launcher, the wait for an application to close) lets go of them in its
    // own time; the queue looks again shortly.
    if (state_.ItemsHeld) {
        SetTimer(hwnd(), kDropRetryTimerId, kDropRetryMs, nullptr);
        return;
    }
    ScopedFlag held(state_.ItemsHeld);
    while (!pendingDrops_.empty()) {
        const PendingDrop drop = std::move(pendingDrops_.front());
        pendingDrops_.erase(pendingDrops_.begin());
        RegisterDroppedFiles(drop.paths, drop.ctrl);
    }
}

void TButtonForm::RegisterDroppedFiles(const std::vector<std::wstring>& paths, bool ctrl) {
    // Launches wait while files are being moved.
    std::optional<ScopedFlag> busy;
    if (ctrl)
        busy.emplace(state_.LaunchBusy);

    bool added = false;
    for (const std::wstring& path : paths)
        added = RegisterDroppedPath(path, ctrl) || added;
    if (added)
        SortAfterChange(false);
    RelayoutAfterEdit();
    ShowRegisteredList();
}

// True when an item was added. Everything is read afresh here: a message box
// of the path before may have let the items change.
bool TButtonForm::RegisterDroppedPath(const std::wstring& path, bool ctrl) {
    const std::wstring moveToDir = state_.Settings.moveToDir;
    const DropDecision d = decideDrop(
        Items().Items, {path, ctrl, moveToDir, systemFileQueries(), state_.System.DataDir});
    switch (d.action) {
    case DropAction::None:
        if (d.reportDuplicate)
            ShowMessage(alreadyRegisteredMessage(path));
        return false;
    case DropAction::Refuse:
        ShowMessage(unstorablePathMessage(path));
        return false;
    case DropAction::RegisterAsIs:
        return AppendDroppedItem(d.target, d.displayName);
    case DropAction::MakeShortcut:
        if (!d.target.empty())
            fileio::createDirectories(folderOf(d.target));
        if (d.target.empty() || !win::writeNewShortcut({d.target, path, L"", folderOf(path)})) {
            ShowMessage(shortcutFailedMessage(fileNameOf(path)));
            return false;
        }
        return AppendDroppedItem(d.target, d.displayName);
    case DropAction::MoveFile:
    case DropAction::MoveFolder:
        if (moveDropped(path, d))
            return AppendDroppedItem(d.target, d.displayName);
        ShowMessage(moveFailedMessage(fileNameOf(path), moveToDir));
        // Left where it was, it is registered there.
        return !d.unmovedTarget.empty() && AppendDroppedItem(d.unmovedTarget, d.unmovedName);
    }
    return false;
}

// Appends the item and its row to the list as it is now; a path that got
// registered meanwhile is left as it is.
bool TButtonForm::AppendDroppedItem(const std::wstring& target, const std::wstring& name) {
    LauncherItems& items = Items();
    if (std::any_of(items.Items.begin(), items.Items.end(),
                    [&](const TItemData& item) { return item.ExeName == target; }))
        return false;
    const int index = appendItem(items, {.ItemName = name, .ExeName = target});
    ItemFile(DataDir(), LauncherNo).appendItem({index, target, name});
    std::vector<std::wstring> rows = RowTexts();
    rows.push_back(name);
    RefillRows(rows);
    ResetItemIcons();
    Model().ItemFileFound = true;
    host_.ItemAppended(LauncherNo);
    return true;
}

} // namespace kelvo
