#include "portable/input/HotKeyCapture.h"

#include <array>
#include <utility>

namespace kelvo {
namespace {

constexpr int kVkReturn = 13;
constexpr int kVkDigit1 = 0x31, kVkDigit5 = 0x35;
constexpr int kVkNumpad1 = 0x61, kVkNumpad5 = 0x65;
constexpr int kVkF1 = 0x70, kVkF24 = 0x87;
constexpr int kVkNumpad0 = 0x60, kVkNumpad9 = 0x69;
constexpr std::uint32_t kExtendedBit = 0x1000000;

constexpr std::array<std::pair<int, const wchar_t*>, 47> kNames{{
    {0x08, L"Backspace"},
    {0x09, L"Tab"},
    {0x0C, L"Clear"},
    {0x10, L"Shift"},
    {0x11, L"Ctrl"},
    {0x12, L"Alt"},
    {0x13, L"Pause"},
    {0x14, L"Caps Lock"},
    {0x15, L"カナ"},
    {0x19, L"漢字"},
    {0x1B, L"Esc"},
    {0x1C, L"変換"},
    {0x1D, L"無変換"},
    {0x20, L"スペース"},
    {0x21, L"Page Up"},
    {0x22, L"Page Down"},
    {0x23, L"End"},
    {0x24, L"Home"},
    {0x25, L"←"},
    {0x26, L"↑"},
    {0x27, L"→"},
    {0x28, L"↓"},
    {0x2C, L"Print Screen"},
    {0x2D, L"Insert"},
    {0x2E, L"Delete"},
    {0x5B, L"左Windows"},
    {0x5C, L"右Windows"},
    {0x5D, L"アプリケーション"},
    {0x6A, L"Num *"},
    {0x6B, L"Num +"},
    {0x6D, L"Num -"},
    {0x6E, L"Num ."},
    {0x6F, L"Num /"},
    {0x90, L"Num Lock"},
    {0x91, L"Scroll Lock"},
    {0xA0, L"左Shift"},
    {0xA1, L"右Shift"},
    {0xA2, L"左Ctrl"},
    {0xA3, L"右Ctrl"},
    {0xA4, L"左Alt"},
    {0xA5, L"右Alt"},
    {0xF0, L"英数"},
    {0xF1, L"カタカナ"},
    {0xF2, L"カタカナ/ひらがな"},
    {0xF3, L"半角/全角"},
    {0xF4, L"半角/全角"},
    {0xF6, L"Attn"},
}};

} // namespace

bool isReservedMainKey(int virtualKey) {
    return (virtualKey >= kVkDigit1 && virtualKey <= kVkDigit5) ||
           (virtualKey >= kVkNumpad1 && virtualKey <= kVkNumpad5) || virtualKey == kVkReturn;
}

bool isExtendedKey(int virtualKey) {
    switch (virtualKey) {
    case 91: // the Windows keys and the application key
    case 92:
    case 93:
    case 108: // the keypad's separator and divide
    case 111:
    case 144: // Num Lock
    case 163: // the right Ctrl and Alt
    case 165:
        return true;
    default:
        return virtualKey >= 33 && virtualKey <= 46; // navigation and editing keys
    }
}

std::uint32_t keyNameParam(int virtualKey, unsigned scanCode) {
    return ((scanCode & 0xFFu) << 16) | (isExtendedKey(virtualKey) ? kExtendedBit : 0u);
}

std::wstring fallbackKeyName(int virtualKey) {
    if ((virtualKey >= '0' && virtualKey <= '9') || (virtualKey >= 'A' && virtualKey <= 'Z'))
        return std::wstring(1, static_cast<wchar_t>(virtualKey));
    if (virtualKey >= kVkF1 && virtualKey <= kVkF24)
        return L"F" + std::to_wstring(virtualKey - kVkF1 + 1);
    if (virtualKey >= kVkNumpad0 && virtualKey <= kVkNumpad9)
        return L"Num " + std::to_wstring(virtualKey - kVkNumpad0);
    for (const auto& [key, name] : kNames)
        if (key == virtualKey)
            return name;
    return {};
}

std::wstring mainKeyName(int virtualKey, const std::wstring& layoutName) {
    return layoutName.empty() ? fallbackKeyName(virtualKey) : layoutName;
}

} // namespace kelvo
