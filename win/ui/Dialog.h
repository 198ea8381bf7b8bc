#pragma once
// Base of the program's dialogs. The system's dialog manager creates the
// controls from a template and gives them Tab and arrow-key navigation,
// mnemonics such as "(&N)", the default and cancel buttons, dialog units and
// the dialog font; this class adds the typed routing of the windows and the
// three ways the program shows a dialog:
// - runModal: the system's modal dialog box, made and destroyed each time;
// - createModeless: a dialog that lives on, whose keyboard input the message
//   loops pass through IsDialogMessage;
// - showModal: such a living dialog shown modally, the other windows of the
//   thread disabled until it is ended, as a form kept for the whole run is.
// IDOK and IDCANCEL (Enter and Escape) end the dialog unless the dialog
// routes them itself.
#include "win/ui/DialogTemplate.h"
#include "win/ui/MessageRouter.h"

#include <windows.h>

#include <vector>

namespace kelvo::ui {

// Where a dialog's template comes from: a resource of the program (by name or
// MAKEINTRESOURCE number) or a template built in code, which must outlive the
// dialog's creation.
struct DialogSource {
    const wchar_t* resource = nullptr;
    const DialogTemplate* built = nullptr;
};

class Dialog {
  public:
    explicit Dialog(DialogSource source) : source_(source) {}
    virtual ~Dialog();
    Dialog(const Dialog&) = delete;
    Dialog& operator=(const Dialog&) = delete;

    HWND hwnd() const { return hwnd_; }
    HWND item(int id) const { return GetDlgItem(hwnd_, id); }
    bool visible() const { return hwnd_ && IsWindowVisible(hwnd_); }

    // The system's modal dialog box; the code given to end(), or -1 when the
    // dialog could not be made.
    INT_PTR runModal(HWND owner);
    // Makes the dialog as a living, modeless one (shown when its template says
    // WS_VISIBLE); false when it could not be made.
    bool createModeless(HWND owner);
    // Shows the living dialog modally (making it first if needed) and returns
    // the code given to end(); -1 when it could not be made.
    INT_PTR showModal(HWND owner);
    // Ends whichever run is going on; a living dialog is hidden, not destroyed.
    void end(INT_PTR result);

    // Registers a dialog class under a name of its own, for a template that
    // names it (CLASS in a resource, className in a built template), so that
    // tools find the dialog by that name.
    static bool registerDialogClass(const wchar_t* className, HICON icon = nullptr);

  protected:
    MessageRouter& routes() { return routes_; }
    // After the controls exist, before the dialog is shown.
    virtual void onInitDialog() {}
    // Messages the router did not take: TRUE when handled. The default lets
    // the dialog manager handle everything.
    virtual INT_PTR handleMessage(UINT msg, WPARAM wParam, LPARAM lParam);

  private:
    static INT_PTR CALLBACK dialogProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
    INT_PTR dispatch(UINT msg, WPARAM wParam, LPARAM lParam);
    void endModalLoop();

    DialogSource source_;
    HWND hwnd_ = nullptr;
    bool inDialogBox_ = false;
    bool inModalLoop_ = false;
    INT_PTR modalResult_ = 0;
    std::vector<HWND> disabledForModal_;
    MessageRouter routes_;
};

// A control's rectangle in its parent's client coordinates, and the control
// moved and sized there, as dialogs lay out their controls.
RECT rectInParent(HWND parent, HWND child);
void placeControl(HWND control, int left, int top, int width, int height);

// Centres `window` on the monitor that holds the pointer, its top kept on that
// monitor: dialogs open where the user is looking.
void centreOnPointerMonitor(HWND window);

} // namespace kelvo::ui
