#include "win/dialogs/SetteiStartUpPage.h"

namespace kelvo {
namespace {

ui::DialogTemplate pageTemplate() {
    return ui::DialogTemplate({.style = WS_CHILD | DS_CONTROL | DS_3DLOOK,
                               .cx = kSetteiPageWidth,
                               .cy = kSetteiPageHeight});
}

} // namespace

SetteiStartUpPage::SetteiStartUpPage(const SetteiPageParts& parts)
    : Dialog({.built = &template_}), parts_(parts), template_(pageTemplate()) {}

} // namespace kelvo
