/*
 * Builds one schedule page, for either the start or the end side and numbered k, from a dialog
 * template made in code. Control ids come from controlId, so the same offsets work on every page.
 * fill writes a ScheduleTabControls into the controls and read takes one back. Clicks and text
 * changes reach the owner through events_, and applyEnabling greys out the parts the chosen mode
 * does not use. focus moves the keyboard focus to a field through the outermost dialog.
 */
#include "win/dialogs/ScheduleTabPage.h"

#include "win/dialogs/LauncherSetScheduleFormIds.h"

#include <imm.h>
#include <uxtheme.h>

#include <array>

namespace kelvo {
namespace {

// Index 0 is Sunday, matching the order of the weekdays and exceptWeekdays arrays and the weekday
// offsets.
constexpr const wchar_t* kWeekdayNames[7] = {L"日", L"月", L"火", L"水", L"木", L"金", L"土"};
// Index order is the order of the radio offsets from IDO_MODE_FIRST and of modeRows; checkedMode
// returns this index.
constexpr const wchar_t* kModeNames[4] = {L"毎週(&W)", L"毎日(&D)", L"1日だけ(&1)", L"毎月(&M)"};

constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
// SS_NOPREFIX shows '&' as written. kMnemonicLabel lacks it, so the time label's (&T) works as a
// mnemonic.
constexpr DWORD kLabel = kChild | SS_LEFT | SS_NOPREFIX;
constexpr DWORD kMnemonicLabel = kChild | SS_LEFT;
constexpr DWORD kCheck = kChild | WS_TABSTOP | BS_AUTOCHECKBOX;
constexpr DWORD kDigits = kChild | WS_TABSTOP | WS_BORDER | ES_NUMBER | ES_RIGHT | ES_AUTOHSCROLL;
constexpr DWORD kListEdit = kChild | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL;

// Sizes in dialog units.
constexpr short kEditHeight = 12;
constexpr short kCheckHeight = 10;
constexpr short kWeekdayColumn = 22;

// Where the two groups and the rows of the page lie.
constexpr short kModeGroupLeft = 6, kGroupTop = 20, kGroupHeight = 80;
constexpr short kModeGroupWidth = 192;
constexpr short kExceptGroupLeft = 204, kExceptGroupWidth = 104;
constexpr short kDetailLeft = 68;
constexpr short kWeeklyRow = 33, kDailyRow = 58, kOnceRow = 71, kMonthlyRow = 84;
constexpr short kBottomRow = 106;

// Lays the seven boxes out in columns of four. Day 5 (金) lands in column 1 of row 1, at x = left +
// 22 and y = top + 12. With the weekly row at 33, the second row sits at 45, between the weekly
// row and the daily row at 58.
void addWeekdays(ui::DialogTemplate& t, int firstId, short left, short top) {
    for (int day = 0; day < 7; ++day) {
        t.add({.className = L"BUTTON",
               .text = kWeekdayNames[day],
               .id = firstId + day,
               .style = kCheck | (day == 0 ? WS_GROUP : 0),
               .x = static_cast<short>(left + (day % 4) * kWeekdayColumn),
               .y = static_cast<short>(top + (day / 4) * 12),
               .cx = kWeekdayColumn - 2,
               .cy = kCheckHeight});
    }
}

// The controls in their Tab order: the time, the mode and its days, the
// exceptions, then the wake-up or the CPU condition.
ui::DialogTemplate pageTemplate(ScheduleSide side, int k) {
    const auto id = [&](int offset) { return ScheduleTabPage::controlId(side, k, offset); };
    const bool start = side == ScheduleSide::Start;
    // A child control of 306 by 120 dialog units, to be laid inside the tab control.
    ui::DialogTemplate t({.style = WS_CHILD | DS_CONTROL | DS_3DLOOK, .cx = 306, .cy = 120});

    t.add({.className = L"STATIC",
           .text = start ? L"起動時刻(&T):" : L"終了時刻(&T):",
           .id = id(IDO_TIME_LABEL),
           .style = kMnemonicLabel,
           .x = 8,
           .y = 6,
           .cx = 50,
           .cy = 9});
    // Each time field is followed by its unit label, which takes the id one past the field's
    // offset.
    const std::array<std::pair<int, const wchar_t*>, 3> timeFields{
        {{IDO_HOUR, L"時"}, {IDO_MINUTE, L"分"}, {IDO_SECOND, L"秒"}}};
    // Fields start at x = 60, 98 and 136 (38 apart). Each edit is 20 wide, with its label 22 to
    // the right.
    short x = 60;
    for (const auto& [offset, unit] : timeFields) {
        t.add({.className = L"EDIT",
               .id = id(offset),
               .style = kDigits,
               .x = x,
               .y = 4,
               .cx = 20,
               .cy = kEditHeight});
        t.add({.className = L"STATIC",
               .text = unit,
               .id = id(offset + 1),
               .style = kLabel,
               .x = static_cast<short>(x + 22),
               .y = 6,
               .cx = 12,
               .cy = 9});
        x = static_cast<short>(x + 38);
    }

    t.add({.className = L"BUTTON",
           .text = L"予定",
           .id = id(IDO_MODE_GROUP),
           .style = kChild | BS_GROUPBOX,
           .x = kModeGroupLeft,
           .y = kGroupTop,
           .cx = kModeGroupWidth,
           .cy = kGroupHeight});
    const short modeRows[4] = {kWeeklyRow, kDailyRow, kOnceRow, kMonthlyRow};
    // Only the first radio has WS_GROUP and WS_TABSTOP. The four then form one group with a single
    // Tab stop, and the automatic radios uncheck each other.
    for (int mode = 0; mode < 4; ++mode)
        t.add({.className = L"BUTTON",
               .text = kModeNames[mode],
               .id = id(IDO_MODE_FIRST + mode),
               .style = kChild | BS_AUTORADIOBUTTON | (mode == 0 ? WS_GROUP | WS_TABSTOP : 0),
               .x = 12,
               .y = modeRows[mode],
               .cx = 54,
               .cy = kCheckHeight});
    addWeekdays(t, id(IDO_WEEKDAY_FIRST), kDetailLeft, kWeeklyRow);
    // WS_GROUP closes the weekday group, so arrow keys in the weekday boxes do not run on into the
    // date fields.
    t.add({.className = L"EDIT",
           .id = id(IDO_ONCE_MONTH),
           .style = kDigits | WS_GROUP,
           .x = kDetailLeft,
           .y = kOnceRow - 1,
           .cx = 18,
           .cy = kEditHeight});
    t.add({.className = L"STATIC",
           .text = L"月",
           .id = id(IDO_ONCE_MONTH_LABEL),
           .style = kLabel,
           .x = kDetailLeft + 20,
           .y = kOnceRow + 1,
           .cx = 10,
           .cy = 9});
    t.add({.className = L"EDIT",
           .id = id(IDO_ONCE_DAY),
           .style = kDigits,
           .x = kDetailLeft + 32,
           .y = kOnceRow - 1,
           .cx = 18,
           .cy = kEditHeight});
    t.add({.className = L"STATIC",
           .text = L"日",
           .id = id(IDO_ONCE_DAY_LABEL),
           .style = kLabel,
           .x = kDetailLeft + 52,
           .y = kOnceRow + 1,
           .cx = 10,
           .cy = 9});
    t.add({.className = L"EDIT",
           .id = id(IDO_DAY_LIST),
           .style = kListEdit,
           .x = kDetailLeft,
           .y = kMonthlyRow - 1,
           .cx = 46,
           .cy = kEditHeight});
    t.add({.className = L"STATIC",
           .text = L"日",
           .id = id(IDO_DAY_LIST_LABEL),
           .style = kLabel,
           .x = kDetailLeft + 48,
           .y = kMonthlyRow + 1,
           .cx = 10,
           .cy = 9});
    t.add({.className = L"BUTTON",
           .text = L"月末",
           .id = id(IDO_MONTH_END),
           .style = kCheck,
           .x = kDetailLeft + 62,
           .y = kMonthlyRow,
           .cx = 30,
           .cy = kCheckHeight});
    t.add({.className = L"BUTTON",
           .text = L"祭日",
           .id = id(IDO_HOLIDAY),
           .style = kCheck,
           .x = kDetailLeft + 94,
           .y = kMonthlyRow,
           .cx = 30,
           .cy = kCheckHeight});

    // The group's caption is the 除く box itself, laid over its frame.
    t.add({.className = L"BUTTON",
           .id = id(IDO_EXCEPT_GROUP),
           .style = kChild | BS_GROUPBOX,
           .x = kExceptGroupLeft,
           .y = kGroupTop,
           .cx = kExceptGroupWidth,
           .cy = kGroupHeight});
    t.add({.className = L"BUTTON",
           .text = L"除く(&X)",
           .id = id(IDO_EXCEPT),
           .style = kCheck | WS_GROUP,
           .x = kExceptGroupLeft + 6,
           .y = kGroupTop - 1,
           .cx = 40,
           .cy = kCheckHeight});
    addWeekdays(t, id(IDO_EXCEPT_WEEKDAY_FIRST), kExceptGroupLeft + 8, kWeeklyRow);
    t.add({.className = L"EDIT",
           .id = id(IDO_EXCEPT_DAY_LIST),
           .style = kListEdit | WS_GROUP,
           .x = kExceptGroupLeft + 8,
           .y = kDailyRow + 2,
           .cx = 54,
           .cy = kEditHeight});
    t.add({.className = L"STATIC",
           .text = L"日",
           .id = id(IDO_EXCEPT_DAY_LIST_LABEL),
           .style = kLabel,
           .x = kExceptGroupLeft + 64,
           .y = kDailyRow + 4,
           .cx = 10,
           .cy = 9});
    t.add({.className = L"BUTTON",
           .text = L"月末",
           .id = id(IDO_EXCEPT_MONTH_END),
           .style = kCheck,
           .x = kExceptGroupLeft + 8,
           .y = kMonthlyRow,
           .cx = 30,
           .cy = kCheckHeight});
    t.add({.className = L"BUTTON",
           .text = L"祭日",
           .id = id(IDO_EXCEPT_HOLIDAY),
           .style = kCheck,
           .x = kExceptGroupLeft + 42,
           .y = kMonthlyRow,
           .cx = 30,
           .cy = kCheckHeight});

    // Only one side's controls exist on a page, which is why fill, read and onInitDialog branch on
    // side_.
    if (start) {
        t.add({.className = L"BUTTON",
               .text = L"スリープ/スタンバイ/休止状態を解除して実行(&R)",
               .id = id(IDO_REDUME),
               .style = kCheck | WS_GROUP,
               .x = 8,
               .y = kBottomRow,
               .cx = 220,
               .cy = kCheckHeight});
    } else {
        t.add({.className = L"BUTTON",
               .text = L"CPU使用率が(&C)",
               .id = id(IDO_CPU_LIMITED),
               .style = kCheck | WS_GROUP,
               .x = 8,
               .y = kBottomRow,
               .cx = 66,
               .cy = kCheckHeight});
        t.add({.className = L"EDIT",
               .id = id(IDO_CPU_PERCENT),
               .style = kDigits,
               .x = 76,
               .y = kBottomRow - 1,
               .cx = 20,
               .cy = kEditHeight});
        t.add({.className = L"STATIC",
               .text = L"%以下で実行",
               .id = id(IDO_CPU_PERCENT_LABEL),
               .style = kLabel,
               .x = 98,
               .y = kBottomRow + 1,
               .cx = 60,
               .cy = 9});
    }
    return t;
}

// Digits only, and no input method: a composition window would only get in
// the way of typing a number.
void prepareDigitEdit(HWND edit, int maxLength) {
    // A missing control is skipped.
    if (!edit)
        return;
    SendMessageW(edit, EM_SETLIMITTEXT, static_cast<WPARAM>(maxLength), 0);
    // Removing the input context keeps the input method off for this edit.
    ImmAssociateContext(edit, nullptr);
}

} // namespace

int ScheduleTabPage::controlId(ScheduleSide side, int k, int offset) {
    const int base =
        side == ScheduleSide::Start ? IDC_SCHEDULE_PAGE_START_BASE : IDC_SCHEDULE_PAGE_END_BASE;
    // Ids of one page start at the side's base plus k strides. handleMessage recovers the offset
    // by subtracting id(0).
    return base + k * IDC_SCHEDULE_PAGE_STRIDE + offset;
}

ScheduleTabPage::ScheduleTabPage(ScheduleSide side, int k, Events events)
    : Dialog({.built = &template_}), side_(side), k_(k), events_(std::move(events)),
      template_(pageTemplate(side, k)) {}

void ScheduleTabPage::onInitDialog() {
    // The page takes on the face of the tab control beneath it, whatever the
    // theme paints there; its labels and boxes are drawn on that face.
    EnableThemeDialogTexture(hwnd(), ETDT_ENABLETAB);
    // Two digits for time and date parts; the CPU percentage gets three so that 100 fits.
    for (int offset : {IDO_HOUR, IDO_MINUTE, IDO_SECOND, IDO_ONCE_MONTH, IDO_ONCE_DAY})
        prepareDigitEdit(control(offset), 2);
    if (side_ == ScheduleSide::End)
        prepareDigitEdit(control(IDO_CPU_PERCENT), 3);
}

INT_PTR ScheduleTabPage::handleMessage(UINT msg, WPARAM wParam, LPARAM) {
    if (msg != WM_COMMAND)
        return FALSE;
    const int offset = LOWORD(wParam) - id(0);
    const int code = HIWORD(wParam);
    // Every click, weekday boxes included, counts as an edit. For a mode radio or the 除く box,
    // modeOrExceptClicked runs first, so enabling can be updated before edited runs.
    if (code == BN_CLICKED) {
        const bool modeOrExcept =
            (offset >= IDO_MODE_FIRST && offset < IDO_MODE_FIRST + 4) || offset == IDO_EXCEPT;
        if (modeOrExcept && events_.modeOrExceptClicked)
            events_.modeOrExceptClicked();
        if (events_.edited)
            events_.edited();
        return TRUE;
    }
    // For these single-line edits a changed text set by fill also arrives here as EN_CHANGE and is
    // reported as an edit. Setting a check by message sends no BN_CLICKED.
    if (code == EN_CHANGE) {
        if (events_.edited)
            events_.edited();
        return TRUE;
    }
    // Anything else is left to the default dialog handling.
    return FALSE;
}

bool ScheduleTabPage::checked(int offset) const {
    return SendMessageW(control(offset), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void ScheduleTabPage::setChecked(int offset, bool on) {
    SendMessageW(control(offset), BM_SETCHECK, on ? BST_CHECKED : BST_UNCHECKED, 0);
}

std::wstring ScheduleTabPage::text(int offset) const {
    const HWND edit = control(offset);
    // One extra character leaves room for the terminator; the string is then cut to the count
    // GetWindowTextW copied.
    std::wstring value(static_cast<std::size_t>(GetWindowTextLengthW(edit)) + 1, L'\0');
    value.resize(static_cast<std::size_t>(
        GetWindowTextW(edit, value.data(), static_cast<int>(value.size()))));
    return value;
}

void ScheduleTabPage::setText(int offset, const std::wstring& value) {
    // Only a real change, so the caret of a field being typed in stays put.
    if (text(offset) != value)
        SetWindowTextW(control(offset), value.c_str());
}

void ScheduleTabPage::enable(int offset, bool on) {
    EnableWindow(control(offset), on ? TRUE : FALSE);
}

int ScheduleTabPage::checkedMode() const {
    for (int mode = 0; mode < 4; ++mode)
        if (checked(IDO_MODE_FIRST + mode))
            return mode;
    // With no radio checked, the page reads as kModeOnce.
    return kModeOnce;
}

void ScheduleTabPage::fill(const ScheduleTabControls& tab) {
    setText(IDO_HOUR, tab.hour);
    setText(IDO_MINUTE, tab.minute);
    setText(IDO_SECOND, tab.second);
    // Exactly one radio is checked when tab.mode is 0 to 3. Any other value checks none, and read
    // then gives kModeOnce.
    for (int mode = 0; mode < 4; ++mode)
        setChecked(IDO_MODE_FIRST + mode, mode == tab.mode);
    for (int day = 0; day < 7; ++day) {
        setChecked(IDO_WEEKDAY_FIRST + day, tab.weekdays[static_cast<std::size_t>(day)]);
        setChecked(IDO_EXCEPT_WEEKDAY_FIRST + day,
                   tab.exceptWeekdays[static_cast<std::size_t>(day)]);
    }
    setText(IDO_ONCE_MONTH, tab.onceMonth);
    setText(IDO_ONCE_DAY, tab.onceDay);
    setText(IDO_DAY_LIST, tab.dayList);
    setChecked(IDO_MONTH_END, tab.monthEnd);
    setChecked(IDO_HOLIDAY, tab.holiday);
    setChecked(IDO_EXCEPT, tab.except);
    setText(IDO_EXCEPT_DAY_LIST, tab.exceptDayList);
    setChecked(IDO_EXCEPT_MONTH_END, tab.exceptMonthEnd);
    setChecked(IDO_EXCEPT_HOLIDAY, tab.exceptHoliday);
    if (side_ == ScheduleSide::Start) {
        setChecked(IDO_REDUME, tab.redume);
    } else {
        setChecked(IDO_CPU_LIMITED, tab.cpuLimited);
        setText(IDO_CPU_PERCENT, tab.cpuPercent);
    }
}

ScheduleTabControls ScheduleTabPage::read() const {
    ScheduleTabControls tab;
    tab.hour = text(IDO_HOUR);
    tab.minute = text(IDO_MINUTE);
    tab.second = text(IDO_SECOND);
    tab.mode = checkedMode();
    for (int day = 0; day < 7; ++day) {
        tab.weekdays[static_cast<std::size_t>(day)] = checked(IDO_WEEKDAY_FIRST + day);
        tab.exceptWeekdays[static_cast<std::size_t>(day)] = checked(IDO_EXCEPT_WEEKDAY_FIRST + day);
    }
    tab.onceMonth = text(IDO_ONCE_MONTH);
    tab.onceDay = text(IDO_ONCE_DAY);
    tab.dayList = text(IDO_DAY_LIST);
    tab.monthEnd = checked(IDO_MONTH_END);
    tab.holiday = checked(IDO_HOLIDAY);
    tab.except = checked(IDO_EXCEPT);
    tab.exceptDayList = text(IDO_EXCEPT_DAY_LIST);
    tab.exceptMonthEnd = checked(IDO_EXCEPT_MONTH_END);
    tab.exceptHoliday = checked(IDO_EXCEPT_HOLIDAY);
    if (side_ == ScheduleSide::Start) {
        tab.redume = checked(IDO_REDUME);
    } else {
        tab.cpuLimited = checked(IDO_CPU_LIMITED);
        tab.cpuPercent = text(IDO_CPU_PERCENT);
    }
    return tab;
}

void ScheduleTabPage::applyEnabling() {
    // Decided from the radios and the 除く box as they stand now, not from saved values, so it
    // follows the user's clicks at once.
    const ScheduleTabEnabling e = scheduleTabEnabling(checkedMode(), checked(IDO_EXCEPT));
    for (int day = 0; day < 7; ++day) {
        enable(IDO_WEEKDAY_FIRST + day, e.weekdays);
        enable(IDO_EXCEPT_WEEKDAY_FIRST + day, e.exceptWeekdays);
    }
    for (int offset : {IDO_ONCE_MONTH, IDO_ONCE_MONTH_LABEL, IDO_ONCE_DAY, IDO_ONCE_DAY_LABEL})
        enable(offset, e.onceDate);
    for (int offset : {IDO_DAY_LIST, IDO_DAY_LIST_LABEL, IDO_MONTH_END, IDO_HOLIDAY})
        enable(offset, e.days);
    for (int offset :
         {IDO_EXCEPT_DAY_LIST, IDO_EXCEPT_DAY_LIST_LABEL, IDO_EXCEPT_MONTH_END, IDO_EXCEPT_HOLIDAY})
        enable(offset, e.exceptDays);
    enable(IDO_EXCEPT, e.except);
}

void ScheduleTabPage::focus(ScheduleField field) {
    // Hour is the target for any field not listed below.
    int offset = IDO_HOUR;
    switch (field) {
    case ScheduleField::Hour:
        offset = IDO_HOUR;
        break;
    case ScheduleField::OnceMonth:
        offset = IDO_ONCE_MONTH;
        break;
    case ScheduleField::OnceDay:
        offset = IDO_ONCE_DAY;
        break;
    case ScheduleField::DayList:
        offset = IDO_DAY_LIST;
        break;
    case ScheduleField::ExceptDayList:
        offset = IDO_EXCEPT_DAY_LIST;
        break;
    case ScheduleField::Weekdays:
        offset = IDO_WEEKDAY_FIRST;
        break;
    case ScheduleField::CpuPercent:
        offset = IDO_CPU_PERCENT;
        break;
    }
    const HWND target = control(offset);
    // WM_NEXTDLGCTL with lParam TRUE takes the control's handle in wParam. It is sent to the
    // outermost dialog because that dialog keeps the focus and default-button state for the nested
    // pages.
    SendMessageW(GetAncestor(hwnd(), GA_ROOT), WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(target),
                 TRUE);
    // The whole text is selected so typing replaces it. The weekday target is a check box, not an
    // edit, so it is left out.
    if (offset != IDO_WEEKDAY_FIRST)
        SendMessageW(target, EM_SETSEL, 0, -1);
}

} // namespace kelvo
