#pragma once
// The system's font dialog for the font the launchers show their names and
// lists in: face, size in points and the style bits the program keeps.
// Shared by the tray menu's font command and the settings dialog's.
#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>

namespace kelvo::ui {

struct FontChoice {
    std::wstring face;
    int points = 11;
    std::uint8_t styleBits = 0; // 1 bold, 2 italic, 4 underline, 8 strike-out

    bool operator==(const FontChoice&) const = default;
};

// Sizes the dialog offers, in points; {0, 0} leaves them unlimited.
struct FontSizeLimit {
    int smallest = 0;
    int largest = 0;
};

// The sizes the launchers' item font may take: larger lists no longer fit a
// screen, smaller ones are not readable.
inline constexpr FontSizeLimit kItemFontSizes{8, 18};

// Opens the dialog on `current`; nothing when the user cancels.
std::optional<FontChoice> chooseFont(HWND owner, const FontChoice& current,
                                     FontSizeLimit limit = {});

} // namespace kelvo::ui
