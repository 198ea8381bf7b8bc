#pragma once
// The settings dialog's page "スタートアッププログラムの起動順設定": the
// shortcuts of the Startup folders beside the ones the launcher starts itself
// after logon, in order and with delays. Every change is saved at once.
#include "win/dialogs/SetteiPageParts.h"
#include "win/ui/Dialog.h"
#include "win/ui/DialogTemplate.h"

namespace kelvo {

class SetteiStartUpPage : public ui::Dialog {
  public:
    explicit SetteiStartUpPage(const SetteiPageParts& parts);

    // The page was selected: both lists are built anew.
    void Activate() {}

  private:
    SetteiPageParts parts_;
    ui::DialogTemplate template_;
};

} // namespace kelvo
