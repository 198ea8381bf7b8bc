#pragma once
// Choosing the main key by pressing it: which keys may not become the main
// key, the key code the keyboard layout names a key by, and the names used
// when the layout has none.
#include <cstdint>
#include <string>

namespace kelvo {

// The digits 1 to 5 of both blocks and Enter call a launcher once the
// launchers are up, so none of them can be the key that calls them up.
bool isReservedMainKey(int virtualKey);

// The shown message when a reserved key is pressed.
inline constexpr const wchar_t* kReservedMainKeyMessage =
    L"[1]～[5]キーと[Enter]キーは設定できません。\r他のキーを設定してください。";

// Keys the layout names only with the extended-key bit: without it Page Down
// would be named after the keypad's 3, the arrows after the keypad's digits.
bool isExtendedKey(int virtualKey);

// The key code whose name the layout is asked for: the scan code in bits
// 16-23, the extended-key bit 24 for the keys above.
std::uint32_t keyNameParam(int virtualKey, unsigned scanCode);

// A name for keys the layout may leave unnamed (the Japanese keyboard's own
// keys, the modifiers, the navigation and function keys, letters, digits);
// empty for the rest.
std::wstring fallbackKeyName(int virtualKey);

// The name shown for the captured key: the layout's, or the fallback.
std::wstring mainKeyName(int virtualKey, const std::wstring& layoutName);

} // namespace kelvo
