#include "portable/input/HotKeyCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kelvo {
namespace {

TEST(HotKeyCapture, RefusesTheDigitsOneToFiveOfBothBlocksAndEnter) {
    struct Case {
        int vk;
        bool reserved;
    };
    const std::vector<Case> cases{
        {48, false}, {49, true},   {51, true},
        {53, true},  {54, false}, // 0, 1, 3, 5, 6
        {96, false}, {97, true},   {99, true},
        {101, true}, {102, false}, // keypad 0, 1, 3, 5, 6
        {13, true},  {29, false},  {119, false},
        {18, false}, {27, false}, // Enter, 無変換, F8, Alt, Esc
    };
    for (const Case& c : cases)
        EXPECT_EQ(isReservedMainKey(c.vk), c.reserved) << c.vk;
}

// The extended bit tells the navigation keys from the keypad digits sharing
// their scan codes, and the right-hand modifiers from the left-hand ones.
TEST(HotKeyCapture, AsksTheLayoutWithTheScanCodeAndTheExtendedBit) {
    struct Case {
        int vk;
        unsigned scan;
        std::uint32_t param;
    };
    const std::vector<Case> cases{
        {119, 0x42, 0x00420000},   // F8
        {34, 0x51, 0x01510000},    // Page Down, not the keypad's 3
        {99, 0x51, 0x00510000},    // the keypad's 3
        {32, 0x39, 0x00390000},    // Space, just below the navigation block
        {33, 0x49, 0x01490000},    // Page Up, its first key
        {46, 0x53, 0x01530000},    // Delete, its last key
        {47, 0x00, 0x00000000},    // Help, just after it
        {90, 0x2C, 0x002C0000},    // Z, just before the Windows keys
        {91, 0x5B, 0x015B0000},    // left Windows
        {93, 0x5D, 0x015D0000},    // application key
        {94, 0x00, 0x00000000},    // just after it
        {108, 0x00, 0x01000000},   // keypad separator
        {110, 0x53, 0x00530000},   // keypad decimal point
        {111, 0x35, 0x01350000},   // keypad divide
        {144, 0x45, 0x01450000},   // Num Lock
        {145, 0x46, 0x00460000},   // Scroll Lock
        {162, 0x1D, 0x001D0000},   // left Ctrl
        {163, 0x1D, 0x011D0000},   // right Ctrl
        {164, 0x38, 0x00380000},   // left Alt
        {165, 0x38, 0x01380000},   // right Alt
        {18, 0x38, 0x00380000},    // Alt, as polled
        {29, 0x7B, 0x007B0000},    // 無変換
        {119, 0x1142, 0x00420000}, // only the scan code's low byte counts
    };
    for (const Case& c : cases)
        EXPECT_EQ(keyNameParam(c.vk, c.scan), c.param) << c.vk;
}

TEST(HotKeyCapture, NamesKeysTheLayoutLeavesUnnamed) {
    struct Case {
        int vk;
        const wchar_t* name;
    };
    const std::vector<Case> cases{
        {29, L"無変換"},
        {28, L"変換"},
        {242, L"カタカナ/ひらがな"},
        {243, L"半角/全角"},
        {244, L"半角/全角"},
        {240, L"英数"},
        {18, L"Alt"},
        {17, L"Ctrl"},
        {16, L"Shift"},
        {19, L"Pause"},
        {33, L"Page Up"},
        {34, L"Page Down"},
        {37, L"←"},
        {38, L"↑"},
        {39, L"→"},
        {40, L"↓"},
        {112, L"F1"},
        {119, L"F8"},
        {135, L"F24"},
        {91, L"左Windows"},
        {92, L"右Windows"},
        {'A', L"A"},
        {'Z', L"Z"},
        {'0', L"0"},
        {'9', L"9"},
        {96, L"Num 0"},
        {105, L"Num 9"},
        {7, L""},   // unassigned
        {136, L""}, // after F24
        {255, L""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(fallbackKeyName(c.vk), c.name) << c.vk;
}

TEST(HotKeyCapture, PrefersTheLayoutsNameToTheFallback) {
    EXPECT_EQ(mainKeyName(119, L"F8キー"), L"F8キー");
    EXPECT_EQ(mainKeyName(29, L""), L"無変換");
    EXPECT_EQ(mainKeyName(7, L""), L"");
}

} // namespace
} // namespace kelvo
