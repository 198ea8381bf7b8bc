/*
 * Reads a form's outer size from its window rectangle and registers the form's class, with the
 * program's icon and the button-face background, before creating the window. It also builds a
 * hidden pop-up tool window whose size may come from the global settings file.
 */
#include "win/ui/Form.h"

#include "portable/storage/DataFolder.h"
#include "portable/storage/IniFile.h"

namespace kelvo::ui {

int Form::width() const {
    RECT r{};
    GetWindowRect(hwnd(), &r);
    return r.right - r.left;
}

int Form::height() const {
    RECT r{};
    GetWindowRect(hwnd(), &r);
    return r.bottom - r.top;
}

bool Form::createForm(const WindowCreateArgs& args) {
    WindowClassArgs cls;
    cls.className = args.className;
    cls.icon = LoadIconW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(1));
    // The system colour index plus one is the Win32 way to name a system colour as a class
    // background brush.
    cls.background = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    if (!Window::registerClass(cls))
        return false;
    return create(args);
}

bool HiddenForm::FormCreate(const std::wstring& dataDir) {
    int width = args_.defaultWidth, height = args_.defaultHeight;
    // The default empty section means the size is not kept, so the settings file is not read.
    const bool keepsSize = *args_.sizeSection != L'\0';
    if (keepsSize) {
        IniFile ini(dataDir + kGlobalSettingsFile);
        // The default size is the fallback for each key.
        width = ini.readInteger(args_.sizeSection, L"Width", width);
        height = ini.readInteger(args_.sizeSection, L"Height", height);
    }
    WindowCreateArgs form;
    form.className = args_.className;
    form.style = WS_POPUP;
    form.exStyle = WS_EX_TOOLWINDOW;
    form.width = width;
    form.height = height;
    const bool created = createForm(form);
    // Only a created window with a kept size is listed, so the exit saves its size.
    if (created && keepsSize)
        forms().keepSize(args_.sizeSection, hwnd());
    // Readiness is reported whether or not creation succeeded.
    markReady();
    return created;
}

} // namespace kelvo::ui
