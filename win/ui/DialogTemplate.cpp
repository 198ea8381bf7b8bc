/*
 * Serialises a DLGTEMPLATEEX header and its DLGITEMTEMPLATEEX entries into a vector of WORDs,
 * whose data() goes to the dialog manager. The constructor writes the header with a control count
 * of 0. Each add appends one control and raises that count in place.
 */
#include "win/ui/DialogTemplate.h"

namespace kelvo::ui {

DialogTemplate::DialogTemplate(const DialogTemplateArgs& args) {
    put(1);      // dlgVer
    put(0xFFFF); // signature: the extended layout
    putDword(0); // helpID
    putDword(args.exStyle);
    // DS_SETFONT is always added because the header ends with the font fields written below, and
    // the layout includes those fields only when this style is set.
    putDword(args.style | DS_SETFONT);
    countAt_ = words_.size();
    put(0);
    put(static_cast<WORD>(args.x));
    put(static_cast<WORD>(args.y));
    put(static_cast<WORD>(args.cx));
    put(static_cast<WORD>(args.cy));
    put(0); // no menu
    putText(args.className);
    putText(args.title);
    put(args.pointSize);
    put(FW_NORMAL);
    put(MAKEWORD(FALSE, DEFAULT_CHARSET)); // italic, charset
    putText(args.font);
}

void DialogTemplate::putDword(DWORD value) {
    put(LOWORD(value));
    put(HIWORD(value));
}

void DialogTemplate::putText(const std::wstring& text) {
    for (wchar_t c : text)
        put(static_cast<WORD>(c));
    put(0);
}

void DialogTemplate::alignToDword() {
    if (words_.size() % 2 != 0)
        put(0);
}

DialogTemplate& DialogTemplate::add(const DialogControlArgs& control) {
    alignToDword(); // every control starts on a DWORD boundary
    putDword(0);    // helpID
    putDword(control.exStyle);
    putDword(control.style);
    put(static_cast<WORD>(control.x));
    put(static_cast<WORD>(control.y));
    put(static_cast<WORD>(control.cx));
    put(static_cast<WORD>(control.cy));
    putDword(static_cast<DWORD>(control.id));
    putText(control.className);
    putText(control.text);
    put(0); // no creation data
    // The count is raised through its index rather than a pointer, because the index stays valid
    // as the vector grows.
    ++words_[countAt_];
    return *this;
}

} // namespace kelvo::ui
