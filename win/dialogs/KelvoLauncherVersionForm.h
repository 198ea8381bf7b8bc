#pragma once
// The about window. At start it serves as the splash screen, its status line
// reporting the progress of the start-up until the main cycle's start-up work
// ends that role; afterwards it is shown modally as the version window.
#include <windows.h>

#include <functional>
#include <string>

namespace kelvo {

struct VersionFormArgs {
    HWND owner = nullptr;
    std::wstring itemFontName{}; // the face the labels take
    // The last step of the window's creation: reports it ready to the main cycle.
    std::function<void()> onCreated{};
};

class TKelvoLauncherVersionForm {
  public:
    TKelvoLauncherVersionForm();
    ~TKelvoLauncherVersionForm();
    TKelvoLauncherVersionForm(const TKelvoLauncherVersionForm&) = delete;
    TKelvoLauncherVersionForm& operator=(const TKelvoLauncherVersionForm&) = delete;

    // Creates the window and shows it as the splash, status "アイテム設定中...".
    bool FormCreate(const VersionFormArgs& args);
    // The splash's status line, written while the program starts.
    void SetStatus(const std::wstring& text);
    // The start-up work is done: the status is cleared and the window closed;
    // from now on it offers its close picture.
    void EndSplash();
    // The version window, shown modally until Escape or the close picture.
    void ShowVersion(HWND owner);
    // The item font face, applied to the labels.
    void ApplyFontName(const std::wstring& face);
    HWND hwnd() const;

  private:
    HWND hwnd_ = nullptr;
};

} // namespace kelvo
