/*
 * Reads facts of the running system: the true version through ntdll's RtlGetVersion, whether the
 * process runs under WOW64, the icon title font, whether a font face exists and how wide a text is
 * in the menu font. Functions looked up by name at run time fall back to a plain answer when they
 * are absent instead of failing to load.
 */
#include "win/platform/SystemInfo.h"

#include "win/platform/Handles.h"

#include <windows.h>

namespace kelvo::win {

std::optional<WindowsVersion> exactWindowsVersion() {
    using RtlGetVersionFn = LONG(WINAPI*)(OSVERSIONINFOW*);
    HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    // RtlGetVersion is looked up by name in the already loaded ntdll; it is not subject to the
    // manifest-dependent version reporting of GetVersionEx.
    auto fn = ntdll ? reinterpret_cast<RtlGetVersionFn>(
                          reinterpret_cast<void*>(GetProcAddress(ntdll, "RtlGetVersion")))
                    : nullptr;
    if (!fn)
        return std::nullopt;
    OSVERSIONINFOW info{};
    info.dwOSVersionInfoSize = sizeof(info);
    // The call returns an NTSTATUS where 0 means success; anything else gives no version.
    if (fn(&info) != 0)
        return std::nullopt;
    return WindowsVersion{info.dwMajorVersion, info.dwMinorVersion, info.dwBuildNumber};
}

bool isWow64(const std::optional<WindowsVersion>& version) {
    using IsWow64ProcessFn = BOOL(WINAPI*)(HANDLE, BOOL*);
    auto fn = reinterpret_cast<IsWow64ProcessFn>(reinterpret_cast<void*>(
        GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "IsWow64Process")));
    if (fn) {
        BOOL wow = FALSE;
        // Both the call and the flag must be true; a failed query counts as not WOW64.
        return fn(GetCurrentProcess(), &wow) && wow;
    }
    // Systems without the query predate WOW64 on the desktop except 5.2 (XP x64).
    return version && (version->major > 5 || (version->major == 5 && version->minor >= 2));
}

std::wstring iconTitleFontName() {
    LOGFONTW font{};
    // When the system will not give the font, a fixed face name is returned instead.
    if (!SystemParametersInfoW(SPI_GETICONTITLELOGFONT, sizeof(font), &font, 0))
        return L"MS UI Gothic";
    return font.lfFaceName;
}

namespace {
int CALLBACK noteFontFound(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found) {
    *reinterpret_cast<bool*>(found) = true;
    // Returning 0 stops the enumeration at the first family found, since one match is enough.
    return 0;
}
} // namespace

bool isFontInstalled(const std::wstring& faceName) {
    // A face name must fit LF_FACESIZE together with its terminating zero, so 32 characters or
    // more can never match; an empty name would enumerate every family.
    if (faceName.empty() || faceName.size() >= LF_FACESIZE)
        return false;
    LOGFONTW query{};
    query.lfCharSet = DEFAULT_CHARSET;
    // copy writes no terminator; the zero-initialised query already holds it.
    faceName.copy(query.lfFaceName, faceName.size());
    bool found = false;
    WindowDC screen(nullptr);
    EnumFontFamiliesExW(screen.get(), &query, &noteFontFound, reinterpret_cast<LPARAM>(&found),
                        0);
    return found;
}

int menuTextWidth(const std::wstring& text) {
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof(metrics);
    // Without the system metrics the width is reported as 0.
    if (!SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0))
        return 0;
    UniqueGdiObject font(CreateFontIndirectW(&metrics.lfMenuFont));
    WindowDC screen(nullptr);
    ScopedSelectObject select(screen.get(), font.get());
    SIZE size{};
    GetTextExtentPoint32W(screen.get(), text.c_str(), static_cast<int>(text.size()), &size);
    return size.cx;
}

} // namespace kelvo::win
