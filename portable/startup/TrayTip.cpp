/*
 * Builds the tray tip from the program's title, the main key and, once sampled, the CPU usage,
 * with "\r" between lines. Each tip is cut to the shell's byte limit.
 */
#include "portable/startup/TrayTip.h"

#include "portable/base/AppText.h"
#include "portable/storage/TextCodec.h"

namespace kelvo {
namespace {
constexpr size_t kTipBytes = 127;
}

std::wstring initialTrayTip() {
    return kAppTitle;
}

std::wstring trayTipForMainKey(const std::wstring& mainKeyName) {
    return fitTrayTip(std::wstring(kAppTitle) + L"\r表示するときのキー:[" + mainKeyName + L"]");
}

std::wstring trayTipWithCpuUsage(const std::wstring& mainKeyName, int percent) {
    return fitTrayTip(std::wstring(kAppTitle) + L"\r表示するときのキー:[" + mainKeyName +
                      L"]\rPCのトータルCPU使用率:" + std::to_wstring(percent) + L"%");
}

std::wstring fitTrayTip(const std::wstring& tip) {
    std::wstring fitted;
    size_t bytes = 0;
    for (wchar_t c : tip) {
        // Each character is converted on its own to learn whether it takes one or two bytes. The
        // first character that would pass 127 ends the tip, so 64 two-byte characters keep only 63
        // (126 bytes).
        size_t width = toCp932(std::wstring_view(&c, 1)).size();
        if (bytes + width > kTipBytes)
            break;
        bytes += width;
        fitted += c;
    }
    return fitted;
}

} // namespace kelvo
