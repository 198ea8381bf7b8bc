#pragma once
// Base of the program's windows that are not dialogs: a window whose class is
// registered under its form class name (so tools and tests find it), enrolled
// in the program's form set from its construction on, and reported ready as
// the last step of its creation.
#include "win/ui/FormSet.h"
#include "win/ui/Window.h"

#include <string>

namespace kelvo::ui {

class Form : public Window {
  public:
    explicit Form(FormSet& forms) : forms_(forms), slot_(forms.enroll()) {}

    int width() const;
    int height() const;
    bool visible() const { return hwnd() && IsWindowVisible(hwnd()); }
    bool ready() const { return forms_.readiness().isReady(slot_); }
    FormSet::Slot readySlot() const { return slot_; }

  protected:
    // Registers the form's class under its own name, then creates the window.
    bool createForm(const WindowCreateArgs& args);
    // The last step of every form's creation.
    void markReady() { forms_.markReady(slot_); }
    FormSet& forms() { return forms_; }

  private:
    FormSet& forms_;
    FormSet::Slot slot_;
};

// A window whose contents arrive with later work: it exists with its class and
// its saved size, stays hidden and reports ready, so the start order and the
// readiness gate of the main cycle hold.
class HiddenForm : public Form {
  public:
    struct Args {
        const wchar_t* className = nullptr;
        // Settei0.ini section holding Width/Height; empty when the size is not kept.
        const wchar_t* sizeSection = L"";
        int defaultWidth = 0, defaultHeight = 0;
    };
    HiddenForm(FormSet& forms, const Args& args) : Form(forms), args_(args) {}
    // `dataDir` holds Settei0.ini, where a kept size is read from.
    bool FormCreate(const std::wstring& dataDir);

  private:
    Args args_;
};

} // namespace kelvo::ui
