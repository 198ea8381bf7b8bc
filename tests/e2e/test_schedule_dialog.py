"""The schedule dialog opened from the item menu of a list, filled in with the
keyboard and the mouse, and what its OK, its checks and its close question
leave in the schedule file, under Wine."""
import re
import unittest

from harness import wait_for
from test_item_menu import IDNO, IDYES, TITLE, ItemMenuCase
from test_launchers import LIST_BOX, launcher
from test_schedules import read_schedule_file

FORM = "TLauncherSetScheduleForm"
CAPTION = "起動/終了スケジュールの設定"
OK, CANCEL = 1, 2
ITEM_NAME, START_TABS, END_TABS, USE = 1102, 1103, 1104, 1105
# Offsets of a page's controls from its base.
HOUR, MINUTE, SECOND = 1, 3, 5
WEEKLY, DAILY, ONCE, MONTHLY = 8, 9, 10, 11
SUNDAY = 12
ONCE_MONTH, ONCE_DAY, DAY_LIST = 19, 21, 23
EXCEPT = 28
CPU_LIMITED, CPU_PERCENT = 40, 41

TIME_MESSAGE = "起動時刻は24時間制で半角整数を入力してください。"


def start(k, offset):
    """A control of start tab k (1 .. 3)."""
    return 2000 + 100 * (k - 1) + offset


def end(k, offset):
    return 3000 + 100 * (k - 1) + offset


class ScheduleDialogCase(ItemMenuCase):
    """Launcher 1 holds a program, a document and another document, sorted by hand."""

    registered = [("メモ帳", "C:\\windows\\notepad.exe"), ("メモ", "C:\\docs\\memo.txt"),
                  ("表", "C:\\docs\\table.csv")]

    def open_dialog(self, row, also=()):
        self.open_menu(row, also=also)
        self.choose("o")
        wait_for(lambda: self.is_visible(FORM), what="the schedule dialog")

    def point_at(self, control):
        left, top, width, height = self.child_rect(FORM, control)
        self.move_pointer(left + width // 2, top + height // 2)

    def click(self, control):
        self.point_at(control)
        self.xdotool("click", "1")

    def type_into(self, control, text):
        # Without a window manager the keys go to the window under the pointer.
        self.click(control)
        erase = ["BackSpace"] * len(self.text(control))
        if erase:
            self.xdotool("key", "End", *erase)
        self.xdotool("type", "--delay", "50", text)
        wait_for(lambda: self.text(control) == text, what=f"{text!r} in control {control}")

    def text(self, control):
        return self.wintool("child-text", FORM, str(control)).rstrip("\n")

    def enabled(self, control):
        return self.wintool_run("child-enabled", FORM, str(control)).returncode == 0

    def choose_tab(self, tabs, index):
        """Clicks the tabs of a page control, then walks to the tab by keyboard."""
        left, top, _, _ = self.child_rect(FORM, tabs)
        self.move_pointer(left + 16, top + 8)
        self.xdotool("click", "1")
        self.xdotool("key", "Left", "Left", *["Right"] * index)

    def page_shown(self, side, k):
        return self.child_visible(FORM, side(k, HOUR))

    def schedules(self):
        path = self.data_dir / "NewSchedule1.ini"
        return read_schedule_file(path) if path.exists() else {}

    def answer_message(self, expected, button=None):
        self.assertEqual(self.wintool("dialog-text", TITLE, "60000").rstrip("\n"), expected)
        if button is None:
            self.wintool("dialog-ok", TITLE)
        else:
            self.wintool("dialog-answer", TITLE, str(button))
        wait_for(lambda: self.wintool_run("dialog-text", TITLE, "0").returncode != 0,
                 what="the message to close")


class SettingASchedule(ScheduleDialogCase):
    def test_a_weekly_start_typed_and_clicked_is_saved_with_its_next_time(self):
        self.open_dialog(0)
        self.assertEqual(self.wintool("visible-texts", FORM).rstrip("\n"), CAPTION)
        self.screenshot("schedule-dialog-opened")
        self.assertEqual(self.text(ITEM_NAME), "メモ帳")
        self.assertTrue(self.child_visible(FORM, END_TABS), "a program can be ended")
        # A new item: 1日だけ, its date fields on, the weekdays off.
        self.assertTrue(self.enabled(start(1, ONCE_MONTH)))
        self.assertFalse(self.enabled(start(1, SUNDAY + 1)))
        for side, tabs, name in ((start, START_TABS, "start"), (end, END_TABS, "end")):
            for k in (1, 2, 3):
                self.choose_tab(tabs, k - 1)
                wait_for(lambda: self.page_shown(side, k), what=f"{name} tab {k}")
                self.screenshot(f"schedule-dialog-{name}{k}")
        self.choose_tab(START_TABS, 0)
        wait_for(lambda: self.page_shown(start, 1), what="start tab 1")

        self.type_into(start(1, HOUR), "7")
        self.type_into(start(1, MINUTE), "30")
        self.type_into(start(1, SECOND), "05")
        self.click(start(1, WEEKLY))
        wait_for(lambda: self.enabled(start(1, SUNDAY + 1)), what="the weekdays to take input")
        self.assertFalse(self.enabled(start(1, ONCE_MONTH)))
        self.click(start(1, SUNDAY + 1))  # 月
        self.click(start(1, SUNDAY + 3))  # 水
        self.click(USE)
        self.screenshot("schedule-dialog-filled")
        self.click(OK)

        wait_for(lambda: not self.is_visible(FORM), what="the dialog to close")
        record = wait_for(lambda: self.schedules().get("0"), what="the record to be saved")
        expected = {"useschedule": "1", "starttime1": "1899/12/30 7:30:05",
                    "startschedulemode1": "0", "startdaysofweek1": "1,3"}
        self.assertEqual({key: record.get(key) for key in expected}, expected)
        self.assertRegex(record.get("nextstartdatetime", ""), r"^20\d\d/\d\d?/\d\d? 7:30:05$")
        self.assertNotIn("1", self.schedules(), "only the selected item is written")
        # The list the dialog was opened over goes away a moment later.
        wait_for(lambda: not self.child_visible(launcher(1), LIST_BOX), what="the list to close")

    def test_two_documents_share_one_schedule_without_the_end_panel(self):
        self.open_dialog(1, also=(1, 2))
        self.assertEqual(self.text(ITEM_NAME), "メモ,表")
        self.assertFalse(self.child_visible(FORM, END_TABS), "documents are not ended")
        self.screenshot("schedule-dialog-start-only")
        self.choose_tab(START_TABS, 1)
        wait_for(lambda: self.page_shown(start, 2), what="start tab 2")
        self.type_into(start(2, HOUR), "23")
        self.type_into(start(2, MINUTE), "59")
        self.type_into(start(2, SECOND), "59")
        self.click(start(2, DAILY))
        self.click(USE)
        self.click(OK)
        wait_for(lambda: not self.is_visible(FORM), what="the dialog to close")
        saved = wait_for(lambda: len(self.schedules()) == 2 and self.schedules(),
                         what="both records to be saved")
        for item in ("1", "2"):
            self.assertEqual((saved[item].get("useschedule"), saved[item].get("starttime2"),
                              saved[item].get("startschedulemode2")),
                             ("1", "1899/12/30 23:59:59", "1"))


class RefusedInput(ScheduleDialogCase):
    def test_an_hour_of_24_on_an_end_tab_is_refused_and_nothing_is_saved(self):
        self.open_dialog(0)
        self.click(USE)
        self.choose_tab(END_TABS, 2)
        wait_for(lambda: self.page_shown(end, 3), what="end tab 3")
        self.type_into(end(3, HOUR), "24")
        self.type_into(end(3, MINUTE), "00")
        self.type_into(end(3, SECOND), "00")
        # Another tab in front: the failure brings end tab 3 back.
        self.choose_tab(END_TABS, 0)
        wait_for(lambda: self.page_shown(end, 1), what="end tab 1")
        self.click(OK)
        self.screenshot("schedule-dialog-time-message")
        self.answer_message(TIME_MESSAGE)
        wait_for(lambda: self.page_shown(end, 3), what="end tab 3 in front again")
        self.assertEqual(self.wintool("focus", FORM).strip(), str(end(3, HOUR)))
        self.assertTrue(self.is_visible(FORM), "the dialog stays open")
        self.assertEqual(self.schedules(), {})

        # A time half typed is no unused schedule either.
        # The failure left the hour selected: the pointer over it, a key erases it.
        self.point_at(end(3, HOUR))
        self.xdotool("key", "BackSpace")
        wait_for(lambda: self.text(end(3, HOUR)) == "", what="the hour to be cleared")
        self.click(OK)
        self.answer_message(TIME_MESSAGE)
        self.assertEqual(self.schedules(), {})

        self.click(CANCEL)
        wait_for(lambda: not self.is_visible(FORM), what="the dialog to close")
        self.assertEqual(self.schedules(), {})


class CloseQuestion(ScheduleDialogCase):
    def test_closing_after_an_edit_asks_no_discards_and_yes_saves(self):
        self.open_dialog(0)
        self.type_into(start(1, HOUR), "6")
        self.wintool("close", FORM)
        self.answer_message("設定が変更されていますが保存しますか？", IDNO)
        wait_for(lambda: not self.is_visible(FORM), what="the dialog to close")
        self.assertEqual(self.schedules(), {})

        self.open_dialog(0)
        self.assertEqual(self.text(start(1, HOUR)), "", "the discarded edit is gone")
        self.click(USE)
        self.type_into(start(1, HOUR), "6")
        self.type_into(start(1, MINUTE), "00")
        self.type_into(start(1, SECOND), "00")
        self.type_into(start(1, ONCE_MONTH), "2")
        self.type_into(start(1, ONCE_DAY), "30")
        self.wintool("close", FORM)
        self.answer_message("設定が変更されていますが保存しますか？", IDYES)
        # Yes runs OK, whose check fails: the dialog stays with the day focused.
        self.answer_message("起動日は半角整数で正しく入力してください。")
        self.assertTrue(self.is_visible(FORM))
        self.assertEqual(self.wintool("focus", FORM).strip(), str(start(1, ONCE_DAY)))
        self.assertEqual(self.schedules(), {})

        self.type_into(start(1, ONCE_DAY), "29")
        self.wintool("close", FORM)
        self.answer_message("設定が変更されていますが保存しますか？", IDYES)
        wait_for(lambda: not self.is_visible(FORM), what="the dialog to close")
        record = wait_for(lambda: self.schedules().get("0"), what="the record to be saved")
        self.assertEqual((record.get("oncestartmonth1"), record.get("oncestartday1"),
                          record.get("startschedulemode1")), ("2", "29", "2"))


if __name__ == "__main__":
    unittest.main()
