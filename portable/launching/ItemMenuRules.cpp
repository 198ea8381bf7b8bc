/*
 * Works out the item-menu entries from the selected rows. Running or Shift turns off every entry
 * that moves, removes or renames items. Most per-item toggles apply only to a single row; with
 * several rows, one-click is offered only when all rows agree on it.
 */
#include "portable/launching/ItemMenuRules.h"

#include "portable/launching/DropRegistration.h"

#include <algorithm>

namespace kelvo {

ItemMenuState decideItemMenu(const ItemMenuFacts& facts) {
    ItemMenuState s;
    const bool free = !facts.runningOrShift;
    const std::vector<ItemMenuRow>& rows = facts.selected;
    s.move = free;
    s.remove = free;
    s.removeWithFile =
        free && std::any_of(rows.begin(), rows.end(), [](const auto& r) { return r.exists; });
    // This does not depend on runningOrShift, so a single folder can always be shown.
    s.showInExplorer = rows.size() == 1 && rows.front().isFolder;
    if (rows.size() == 1) {
        const ItemMenuRow& row = rows.front();
        s.rename = free;
        s.comment = free;
        s.resume = true;
        s.resumeChecked = !facts.resumeFile.empty() && facts.resumeFile == row.exeName;
        s.oneClick = true;
        s.oneClickChecked = row.oneClick;
        s.minimizeStart = row.exists && !row.isFolder;
        s.minimizeStartChecked = row.minimizeStart;
        s.startAllFiles = facts.folderWalkAvailable && row.isFolder && !row.running;
        s.attachWindow = (isProgramPath(row.exeName) || row.shortcutToProgram) && !row.exeFileKnown;
    } else if (!rows.empty()) {
        // With several rows, oneClick is enabled only when every row agrees, and it is checked
        // only when that shared value is true.
        const bool same = std::all_of(rows.begin(), rows.end(), [&](const auto& r) {
            return r.oneClick == rows.front().oneClick;
        });
        s.oneClick = same;
        s.oneClickChecked = same && rows.front().oneClick;
    }
    // Index 0 is never set, and the list's own launcher stays off, because moving items there
    // would change nothing.
    for (int n = 1; n <= kLauncherCount; ++n)
        s.toLauncher[static_cast<std::size_t>(n)] = free && n != facts.launcherNo;
    return s;
}

bool isSpecialFolderName(const std::wstring& text) {
    return text == L"コンピューター" || text == L"マイコンピュータ" ||
           text == L"コントロールパネル" || text == L"ゴミ箱";
}

std::wstring moveEntryCaption(const std::wstring& launcherName, int launcherNo) {
    return launcherName + L"へ(&" + std::to_wstring(launcherNo) + L")";
}

} // namespace kelvo
