#include "win/dialogs/SetteiConfigPage.h"

namespace kelvo {
namespace {

ui::DialogTemplate pageTemplate() {
    return ui::DialogTemplate({.style = WS_CHILD | DS_CONTROL | DS_3DLOOK,
                               .cx = kSetteiPageWidth,
                               .cy = kSetteiPageHeight});
}

} // namespace

SetteiConfigPage::SetteiConfigPage(const SetteiPageParts& parts)
    : Dialog({.built = &template_}), parts_(parts), template_(pageTemplate()) {}

void SetteiConfigPage::show(const SetteiValues& /*values*/,
                            const std::vector<std::wstring>& /*activeWindowApps*/) {}

void SetteiConfigPage::read(SetteiValues& /*values*/) const {}

} // namespace kelvo
