#pragma once
// The program's windows as the start of the main cycle and the exit see them.
// Every window enrolls when the program is assembled and reports ready as the
// last step of its creation; the main cycle waits for all of them. A window
// whose size is kept between runs names its section of Settei0.ini here, and
// the exit saves every size so named. A new window therefore joins both by
// itself, without a list to extend elsewhere.
#include "portable/cycle/FormReadiness.h"

#include <windows.h>

#include <string>
#include <vector>

namespace kelvo::ui {

class FormSet {
  public:
    using Slot = FormReadiness::Slot;

    Slot enroll() { return readiness_.enroll(); }
    void markReady(Slot slot) { readiness_.markReady(slot); }
    const FormReadiness& readiness() const { return readiness_; }

    struct KeptSize {
        std::wstring section; // in Settei0.ini, with the keys Width and Height
        HWND window = nullptr;
    };
    void keepSize(const std::wstring& section, HWND window) {
        keptSizes_.push_back({section, window});
    }
    const std::vector<KeptSize>& keptSizes() const { return keptSizes_; }

  private:
    FormReadiness readiness_;
    std::vector<KeptSize> keptSizes_;
};

} // namespace kelvo::ui
