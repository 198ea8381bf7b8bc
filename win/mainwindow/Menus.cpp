// The item menu of a launcher's list, with the commands it carries. The tray
// menu is in TrayMenu.cpp.
#include "win/mainwindow/LauncherMainForm.h"

#include "portable/base/AppText.h"
#include "portable/base/ScopedFlag.h"
#include "win/dialogs/KelvoLauncherVersionForm.h"
#include "win/dialogs/LauncherSetScheduleForm.h"
#include "win/dialogs/LauncherSetteiForm.h"
#include "win/launchers/ButtonForm.h"
#include "win/mainwindow/MenuCommands.h"

#include <mmsystem.h>

namespace kelvo {
namespace {

// Special folders keep the name the shell gives them.
bool isSpecialFolderName(const std::wstring& text) {
    return text == L"コンピューター" || text == L"マイコンピュータ" ||
           text == L"コントロールパネル" || text == L"ゴミ箱";
}

} // namespace

void TLauncherMainForm::BuildPopupMenus() {
    PopupMenu2 = std::make_unique<ui::PopupMenu>(std::vector<ui::MenuEntry>{
        {.id = kMenuNameChange,
         .caption = L"登録名変更(&N)",
         .onClick = [this] { MenuNameChangeClick(); }},
        {.id = kMenuComment,
         .caption = L"コメントの編集(&C)",
         .onClick = [this] { MenuCommentClick(); }},
    });
}

void TLauncherMainForm::OpenItemMenu(int launcherNo, bool running, POINT at) {
    TButtonForm* form = Launcher(launcherNo);
    if (!form)
        return;
    ContextLauncher = launcherNo;
    UINT command = 0;
    {
        auto pause = Timer1.pause();
        // Closing the menu with a click on a row must not launch that row.
        Model(launcherNo).IgnoreNextClick = true;
        ItemMenuTime = timeGetTime();
        const bool single = form->SelectedCount() == 1 && !running;
        PopupMenu2->setEnabled(kMenuNameChange, single);
        PopupMenu2->setEnabled(kMenuComment, single);
        ScopedFlag menuOpen(state_.MenuOpen);
        command = PopupMenu2->track(form->hwnd(), at, TPM_RIGHTBUTTON);
    }
    PopupMenu2->invoke(command);
}

void TLauncherMainForm::MenuNameChangeClick() {
    TButtonForm* form = ContextLauncher > 0 ? Launcher(ContextLauncher) : nullptr;
    if (!form)
        return;
    const int row = form->CaretRow();
    const std::vector<std::wstring> rows = form->RowTexts();
    if (row < 0 || row >= static_cast<int>(rows.size()))
        return;
    const std::wstring& name = rows[static_cast<std::size_t>(row)];
    if (isSpecialFolderName(name)) {
        MessageBoxW(form->hwnd(), (L"\"" + name + L"\"は登録名を変更できません。").c_str(),
                    kAppTitle, MB_OK);
        return;
    }
    form->StartInlineEdit(L"Name");
}

void TLauncherMainForm::MenuCommentClick() {
    if (ContextLauncher > 0 && Launcher(ContextLauncher))
        Launcher(ContextLauncher)->StartInlineEdit(L"Comment");
}

} // namespace kelvo
