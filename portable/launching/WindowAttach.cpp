/*
 * Builds the two prompts shown while the attach command waits and records the chosen window
 * against a launcher item. attachWindow maps a visible row through JuniNo to an item index, stores
 * the window, process and executable on that item, and saves the row's text without its running
 * marker in SavedName. It adds the index to RunningItems, with its 64-bit flag in RunningIs64,
 * only when the index is not already listed.
 */
#include "portable/launching/WindowAttach.h"

#include <algorithm>

namespace kelvo {

std::wstring attachInstructions(const std::wstring& rowText) {
    return L"このダイアログを閉じてから「" + rowText +
           L"」が起動していなかったら起動させてください。\rその後、「" + rowText +
           L"」のウィンドウをアクティブにして最前面にしてから[Ctrl]キーを押してください。";
}

std::wstring attachQuestion(const std::wstring& exePath, const std::wstring& title) {
    std::wstring question =
        L"本ソフトから操作できるようにしようとしているアプリの実行ファイルは\r\"" + exePath + L"\"";
    // With an empty title the question names only the executable.
    if (!title.empty())
        question += L"で\rウィンドウタイトルは\"" + title + L"\"";
    return question + L"ですか？";
}

bool attachWaitExpired(TimeStamp now, TimeStamp start) {
    // Strictly greater, so exactly 60000 ms elapsed still counts as waiting.
    return elapsedMs(now, start) > kAttachWaitMs;
}

std::wstring attachWindow(LauncherItems& launcher, int row, const std::wstring& rowText,
                          std::uintptr_t window, std::uint32_t processId,
                          const std::wstring& exePath, bool is64) {
    // A bad row or index changes nothing and hands the text back unchanged.
    if (row < 0 || row >= static_cast<int>(launcher.JuniNo.size()))
        return rowText;
    const int index = launcher.JuniNo[static_cast<std::size_t>(row)];
    if (index < 0 || index >= launcher.ItemCount())
        return rowText;
    TItemData& item = launcher.Items[static_cast<std::size_t>(index)];
    item.MainWnd = window;
    item.ProcessId = processId;
    item.ExeFile = exePath;
    // SavedName may be shorter than Items, so it is sized to match before the indexed write.
    launcher.SavedName.resize(launcher.Items.size());
    launcher.SavedName[static_cast<std::size_t>(index)] = withoutRunningMarker(rowText);
    const auto& running = launcher.RunningItems;
    // Both lists grow together, keeping RunningIs64 parallel to RunningItems.
    if (std::find(running.begin(), running.end(), index) == running.end()) {
        launcher.RunningItems.push_back(index);
        launcher.RunningIs64.push_back(is64);
    }
    // The marker is added only once, so attaching the same row again does not double it.
    return hasRunningMarker(rowText) ? rowText : rowText + kRunningMarker;
}

} // namespace kelvo
