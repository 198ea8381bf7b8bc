#include "win/dialogs/SetteiStartMenuPage.h"

namespace kelvo {
namespace {

ui::DialogTemplate pageTemplate() {
    return ui::DialogTemplate({.style = WS_CHILD | DS_CONTROL | DS_3DLOOK,
                               .cx = kSetteiPageWidth,
                               .cy = kSetteiPageHeight});
}

} // namespace

SetteiStartMenuPage::SetteiStartMenuPage(const SetteiPageParts& parts)
    : Dialog({.built = &template_}), parts_(parts), template_(pageTemplate()) {}

void SetteiStartMenuPage::show(const SetteiValues& /*values*/) {}

void SetteiStartMenuPage::RunDesktopClearing(int /*toNo*/, const std::wstring& /*folder*/) {}

void SetteiStartMenuPage::RegisterSpecialFolders(int /*launcherNo*/,
                                                 const std::vector<int>& /*entries*/) {}

} // namespace kelvo
