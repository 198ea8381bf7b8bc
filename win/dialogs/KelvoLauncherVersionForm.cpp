#include "win/dialogs/KelvoLauncherVersionForm.h"

#include "win/ui/Window.h"

namespace kelvo {

// Until the window has its contents it exists hidden under its class name, so
// the start order and the readiness of the main cycle hold.
TKelvoLauncherVersionForm::TKelvoLauncherVersionForm() = default;

TKelvoLauncherVersionForm::~TKelvoLauncherVersionForm() {
    if (hwnd_)
        DestroyWindow(hwnd_);
}

bool TKelvoLauncherVersionForm::FormCreate(const VersionFormArgs& args) {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    wc.lpfnWndProc = DefWindowProcW;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"TKelvoLauncherVersionForm";
    RegisterClassExW(&wc);
    hwnd_ = CreateWindowExW(WS_EX_TOOLWINDOW, L"TKelvoLauncherVersionForm",
                            L"ケルボランチャーのバージョン情報", WS_POPUP, 0, 0, 0, 0, args.owner,
                            nullptr, GetModuleHandleW(nullptr), nullptr);
    if (args.onCreated)
        args.onCreated();
    return hwnd_ != nullptr;
}

void TKelvoLauncherVersionForm::SetStatus(const std::wstring&) {}

void TKelvoLauncherVersionForm::EndSplash() {
    if (hwnd_)
        ShowWindow(hwnd_, SW_HIDE);
}

void TKelvoLauncherVersionForm::ShowVersion(HWND) {}

void TKelvoLauncherVersionForm::ApplyFontName(const std::wstring&) {}

HWND TKelvoLauncherVersionForm::hwnd() const {
    return hwnd_;
}

} // namespace kelvo
