#pragma once
// The settings dialog's colour boxes: owner-drawn drop-down lists of the
// standard, extended and system colours with a swatch beside each name, and
// "カスタム..." opening the system's colour dialog. A box holds colours as
// the settings file does: 0x00BBGGRR, or 0xFF000000 + index for a system colour.
#include <windows.h>

#include <cstdint>
#include <optional>

namespace kelvo {

void fillColorBox(HWND box);
// Selects `color`, adding it as the box's own colour when the list lacks it.
void showColor(HWND box, std::uint32_t color);
std::uint32_t selectedColor(HWND box);
// The selection is "カスタム...".
bool isCustomChoice(HWND box);
// The colour at list index `index` (the choice before "カスタム...").
std::uint32_t lastColorOf(HWND box, int index);
// The system's colour dialog on `initial`; nothing when cancelled.
std::optional<std::uint32_t> chooseCustomColor(HWND owner, HWND box, std::uint32_t initial);
// One row of a box; the closed box's face on `background` when given.
void drawColorBoxItem(const DRAWITEMSTRUCT& item, std::optional<std::uint32_t> background);

} // namespace kelvo
