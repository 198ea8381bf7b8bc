#pragma once
// What the settings dialog's pages reach beyond their own controls, handed to
// each page by the dialog that holds them.
#include "portable/storage/GlobalSettings.h"

#include <windows.h>

#include <array>
#include <functional>
#include <string>

namespace kelvo {

class LauncherHost;
class TButtonForm;
struct ProgramState;

// Every page's template is this size in dialog units; the dialog sizes its
// tab control to hold it.
inline constexpr short kSetteiPageWidth = 470;
inline constexpr short kSetteiPageHeight = 250;

struct SetteiPageParts {
    ProgramState& state;
    std::array<TButtonForm*, kLauncherCount + 1> launchers{}; // by launcher number
    // Pausing the main cycle, the launchers' topmost state, the main window.
    LauncherHost& host;
    // A user change on the page: the dialog holds unsaved changes.
    std::function<void()> changed{};
    // A page's command runs: the dialog's OK, Cancel and close wait for it.
    std::function<void(bool busy)> setBusy{};
    // The dialog's OK is refused while a key is being captured.
    std::function<void(bool enabled)> enableOk{};
    // The registration page chose a new desktop destination (already saved);
    // the general page shows it.
    std::function<void(const std::wstring& folder)> desktopDestinationChosen{};
    // The font button chose a face: the dialog's controls take it at once.
    std::function<void(const std::wstring& face)> fontFaceChosen{};
    // A registration showed launcher N: its "表示" box is checked without
    // counting as a change of the dialog.
    std::function<void(int launcherNo)> launcherShown{};
    // The program's own link in the user's Startup folder: whether it exists,
    // and making it (false when it could not be made).
    std::function<bool()> programRegisteredAtStartup{};
    std::function<bool()> registerProgramAtStartup{};
};

} // namespace kelvo
