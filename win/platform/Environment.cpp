/*
 * Expands %NAME% references and reads single variables, each by the system's two calls: one for
 * the size, one to fill a buffer of that size.
 */
#include "win/platform/Environment.h"

#include <windows.h>

namespace kelvo::win {

std::wstring expandEnvironment(const std::wstring& text) {
    if (text.find(L'%') == std::wstring::npos)
        return text;
    const DWORD needed = ExpandEnvironmentStringsW(text.c_str(), nullptr, 0);
    if (needed == 0)
        return text;
    std::wstring expanded(needed, L'\0');
    const DWORD written = ExpandEnvironmentStringsW(text.c_str(), expanded.data(), needed);
    // A count above the buffer means the expansion grew between the calls, so the text comes back
    // unchanged.
    if (written == 0 || written > needed)
        return text;
    // The count includes the terminator: needed 12 gives 11 characters.
    expanded.resize(written - 1); // cut at the terminator
    return expanded;
}

std::wstring environmentValue(const wchar_t* name) {
    const DWORD size = GetEnvironmentVariableW(name, nullptr, 0);
    if (size == 0)
        return {};
    std::wstring value(size, L'\0');
    const DWORD length = GetEnvironmentVariableW(name, value.data(), size);
    // Success returns the length without the terminator; a value that grew between the calls gives
    // an empty string.
    value.resize(length < size ? length : 0);
    return value;
}

} // namespace kelvo::win
