#pragma once
// A dialog template built in code, in the extended layout the dialog manager
// reads (DLGTEMPLATEEX and DLGITEMTEMPLATEEX): for dialogs and pages whose
// controls are computed, and for tests. Positions and sizes are dialog units,
// so the dialog scales with the font it names, as a resource template does.
#include <windows.h>

#include <string>
#include <vector>

namespace kelvo::ui {

struct DialogTemplateArgs {
    std::wstring title{};
    DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
    DWORD exStyle = 0;
    short x = 0, y = 0, cx = 200, cy = 100;
    std::wstring className{}; // empty: the system's dialog class
    // The dialog font; the shell's dialog font by default, which the system
    // maps to the user interface font of its language.
    std::wstring font = L"MS Shell Dlg 2";
    WORD pointSize = 9;
};

struct DialogControlArgs {
    std::wstring className{}; // "BUTTON", "STATIC", "EDIT", WC_TABCONTROLW …
    std::wstring text{};
    int id = -1;
    DWORD style = WS_CHILD | WS_VISIBLE;
    DWORD exStyle = 0;
    short x = 0, y = 0, cx = 0, cy = 0;
};

class DialogTemplate {
  public:
    explicit DialogTemplate(const DialogTemplateArgs& args);
    DialogTemplate& add(const DialogControlArgs& control);
    const DLGTEMPLATE* data() const { return reinterpret_cast<const DLGTEMPLATE*>(words_.data()); }

  private:
    void put(WORD word) { words_.push_back(word); }
    void putDword(DWORD value);
    void putText(const std::wstring& text);
    void alignToDword();

    std::vector<WORD> words_;
    std::size_t countAt_ = 0; // where the control count is kept
};

} // namespace kelvo::ui
