#pragma once
// The about window. At start it serves as the splash screen, its status line
// reporting the progress of the start-up until the main cycle's start-up work
// ends that role; afterwards it is shown modally as the version window.
//
// A dialog of the template in KelvoLauncherVersionForm.rc, living from
// FormCreate to the end of the program and hidden, not destroyed, when closed.
// Its texts and pictures are owner-drawn; the link and the close picture are
// buttons, so Tab, Enter and Space reach them.
#include "win/platform/Handles.h"
#include "win/ui/Dialog.h"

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

class TKelvoLauncherVersionForm : private ui::Dialog {
  public:
    TKelvoLauncherVersionForm();
    ~TKelvoLauncherVersionForm() override;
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
    // The item font face, applied to the labels; their sizes and styles stay.
    void ApplyFontName(const std::wstring& face);
    HWND hwnd() const;

  private:
    // What the window does when the user acts on it.
    void FormShow();
    void FormKeyDown(WORD key);
    void FormMouseMove();
    void LblURLClick();
    void LblURLMouseMove();
    void ImgCloseClick();

    void onInitDialog() override;
    INT_PTR handleMessage(UINT msg, WPARAM wParam, LPARAM lParam) override;
    void routeMessages();
    void routeDrawing();
    LRESULT pointerOver(HWND under, WORD hitTest);
    void clickFocusedControl();
    void close();

    void createFonts();
    void layOut();
    void renderPictures();
    void addCloseHint();
    void setLinkHot(bool hot);
    void paintFrame();

    struct LabelFonts {
        win::UniqueFont name;    // Label1
        win::UniqueFont version; // Label2
        win::UniqueFont link;    // LblURL
        win::UniqueFont status;  // Label3
    };

    std::wstring face_;
    LabelFonts fonts_;
    win::UniqueBrush background_;
    win::UniqueIcon icon_;
    win::UniqueBitmap banner_;
    win::UniqueBitmap closePicture_;
    int picturesDpi_ = 0;
    HWND hint_ = nullptr; // the close picture's tooltip; destroyed with the window
    bool splashEnded_ = false;
    bool linkHot_ = false;
    bool keyboardUsed_ = false; // since the window was shown: the focus rectangle shows
};

} // namespace kelvo
