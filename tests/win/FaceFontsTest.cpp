#include "win/ui/Fonts.h"

#include <gtest/gtest.h>

namespace kelvo::ui {
namespace {

LOGFONTW fontOf(HWND control) {
    LOGFONTW look{};
    GetObjectW(reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)), sizeof(look),
               &look);
    return look;
}

// Controls keep their own size and weight and take only the face, also when
// the face changes again (the fonts of the first change are then released
// while no control uses them any more).
TEST(FaceFonts, ControlsKeepSizeAndWeightAndTakeTheFace) {
    HWND owner = CreateWindowExW(0, L"STATIC", L"owner", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200,
                                 nullptr, nullptr, nullptr, nullptr);
    HWND page = CreateWindowExW(0, L"STATIC", L"", WS_CHILD, 0, 0, 300, 200, owner, nullptr,
                                nullptr, nullptr);
    HWND bold = CreateWindowExW(0, L"BUTTON", L"b", WS_CHILD, 0, 0, 80, 20, page, nullptr, nullptr,
                                nullptr);
    HWND plain = CreateWindowExW(0, L"EDIT", L"e", WS_CHILD, 0, 30, 80, 20, owner, nullptr, nullptr,
                                 nullptr);
    win::UniqueFont boldFont(
        CreateFontW(-20, 0, 0, 0, FW_BOLD, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, L"Arial"));
    win::UniqueFont plainFont(
        CreateFontW(-12, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, L"Arial"));
    SendMessageW(bold, WM_SETFONT, reinterpret_cast<WPARAM>(boldFont.get()), FALSE);
    SendMessageW(plain, WM_SETFONT, reinterpret_cast<WPARAM>(plainFont.get()), FALSE);

    FaceFonts faces;
    for (const wchar_t* face : {L"Tahoma", L"MS Gothic"}) {
        faces.apply(owner, face);
        const LOGFONTW b = fontOf(bold), p = fontOf(plain);
        EXPECT_STREQ(b.lfFaceName, face);
        EXPECT_STREQ(p.lfFaceName, face);
        EXPECT_EQ(b.lfHeight, -20);
        EXPECT_EQ(b.lfWeight, FW_BOLD);
        EXPECT_EQ(p.lfHeight, -12);
        EXPECT_EQ(p.lfWeight, FW_NORMAL);
    }
    DestroyWindow(owner);
}

} // namespace
} // namespace kelvo::ui
