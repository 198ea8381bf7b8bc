"""The power schedule dialog under Wine, opened from the tray menu and from a
sleep command with Shift held, filled in with the mouse and the keyboard; the
main cycle asks before it runs the operation, which only reaches the power
recorder."""
import shutil
import unittest

from harness import BIN_DIR, wait_for
from test_tray_menu import MAIN_TITLE, TrayMenuCase

FORM = "TLauncherPowerScheduleForm"
# Controls of the dialog and its two pages.
OK, CANCEL, PAGES = 1, 2, 1100
SHUTDOWN = 1201
HOUR, MINIT, SECOND = 1213, 1214, 1215
REDUME_HOUR, REDUME_MINIT = 1313, 1314
USE_APP, APP_NAME, APP_BROWSE = 1320, 1322, 1323
YES, NO = 6, 7

QUESTION = "シャットダウンの予定時刻ですが、実行しますか？"
WITHDRAWN = "以前に設定した電源スケジュールは取り消しました。"
SHUTDOWN_CALLS = ["EnableShutdownPrivilege SeShutdownPrivilege", "ExitWindowsEx 1"]


class PowerScheduleCase(TrayMenuCase):
    def open_power_schedule(self):
        self.open_from_tray()
        self.keys("t")  # 電源スケジュールの設定(&T)
        self.wait_menus_closed()
        wait_for(lambda: self.is_visible(FORM), what="the power schedule dialog")
        self.point_at_dialog()

    def point_at_dialog(self):
        """Without a window manager the keyboard follows the pointer."""
        left, top, width, _ = self.child_rect(FORM, PAGES)
        self.move_pointer(left + width - 8, top + 8)

    def click(self, control_id):
        left, top, width, height = self.child_rect(FORM, control_id)
        self.move_pointer(left + width // 2, top + height // 2)
        self.xdotool("click", "1")

    def type_into(self, control_id, text):
        """Clicks into a field and replaces its text by typing."""
        self.click(control_id)
        self.keys("End", *["BackSpace"] * 6)
        self.xdotool("type", text)
        wait_for(lambda: self.field(control_id) == text, what=f"field {control_id} to read {text}")

    def field(self, control_id):
        return self.wintool("child-text", FORM, str(control_id)).rstrip("\n")

    def focused(self):
        r = self.wintool_run("focus", FORM)
        return int(r.stdout) if r.returncode == 0 and r.stdout.strip() else None

    def message(self):
        """The text of the message box on screen; waits for one."""
        return self.wintool("dialog-text", MAIN_TITLE, "60000").rstrip("\n")

    def answer(self, button):
        self.wintool("dialog-answer", MAIN_TITLE, str(button))
        wait_for(lambda: self.wintool_run("dialog-text", MAIN_TITLE, "0").returncode != 0,
                 what="the message to close")

    def schedule_shutdown_in_five_seconds(self):
        """Shut down, 今から 0:00:05, with confirmation, without a CPU condition."""
        self.open_power_schedule()
        self.click(SHUTDOWN)
        self.type_into(SECOND, "05")
        self.keys("alt+c")  # CPU使用率が(&C): the condition off
        self.keys("Return")
        wait_for(lambda: not self.is_visible(FORM), what="OK to close the dialog")


class PowerSchedule(PowerScheduleCase):
    def test_a_declined_operation_is_not_asked_again_and_runs_nothing(self):
        self.prepare(extra=[("PowerScheduleForm", [("Width", 700), ("Height", 560)])])
        self.start_and_wait()
        program = self.processes[-1]
        self.open_power_schedule()
        self.screenshot("power-page")
        # The kept size, centred on the screen of the pointer.
        left, top, width, height = map(int, self.wintool("window-rect", FORM).split())
        screen_width, screen_height = self.screen_size()
        self.assertEqual((width, height), (700, 560))
        self.assertLessEqual(abs(left + width // 2 - screen_width // 2), 1)
        self.assertLessEqual(abs(top + height // 2 - screen_height // 2), 1)
        self.keys("Escape")
        wait_for(lambda: not self.is_visible(FORM), what="Escape to close the dialog")

        self.schedule_shutdown_in_five_seconds()
        self.assertEqual(self.message(), QUESTION)
        self.screenshot("power-question")
        self.answer(NO)
        # Nothing is pending any more: Cancel closes the dialog without the
        # message that withdraws a schedule (it would hold the dialog open).
        self.open_power_schedule()
        self.click(CANCEL)
        wait_for(lambda: not self.is_visible(FORM), what="Cancel to close the dialog")
        self.assertNotEqual(self.wintool_run("dialog-text", MAIN_TITLE, "0").returncode, 0)
        self.assertEqual(self.recorded_calls(), [])

        self.wintool("close", "TLauncherMainForm")
        wait_for(lambda: program.poll() is not None, what="the program to end")
        self.assertEqual((self.setting("PowerScheduleForm", "Width"),
                          self.setting("PowerScheduleForm", "Height")), ("700", "560"))

    def test_an_accepted_operation_reaches_the_power_call(self):
        self.prepare()
        self.start_and_wait()
        self.schedule_shutdown_in_five_seconds()
        self.assertEqual(self.message(), QUESTION)
        self.answer(YES)
        wait_for(lambda: self.recorded_calls() == SHUTDOWN_CALLS, what="the shutdown call")

    def test_cancel_withdraws_a_pending_schedule_with_its_message(self):
        self.prepare()
        self.start_and_wait()
        self.open_power_schedule()
        self.click(SHUTDOWN)
        self.type_into(HOUR, "01")
        self.click(OK)
        wait_for(lambda: not self.is_visible(FORM), what="OK to close the dialog")

        self.open_power_schedule()
        # The pending operation is shown as it was set.
        self.assertEqual(self.wintool_run("child-checked", FORM, str(SHUTDOWN)).returncode, 0)
        self.keys("Escape")
        self.assertEqual(self.message(), WITHDRAWN)
        self.answer(OK)
        wait_for(lambda: not self.is_visible(FORM), what="the dialog to close")
        self.assertEqual(self.recorded_calls(), [])

    def test_refused_input_keeps_the_dialog_open_on_the_field(self):
        self.prepare()
        self.start_and_wait()
        self.open_power_schedule()
        self.keys("Return")
        self.assertEqual(self.message(), "実行する操作を選んでください。")
        self.answer(OK)
        self.assertTrue(self.is_visible(FORM))

        self.click(SHUTDOWN)
        self.type_into(MINIT, "60")
        self.click(OK)
        self.assertEqual(self.message(), "予定時刻は10000時間未満に設定してください。")
        self.answer(OK)
        wait_for(lambda: self.focused() == HOUR, what="the hours field to take the focus")
        self.assertTrue(self.is_visible(FORM))
        # Closing the edited dialog asks first; "no" cancels, and the refusal
        # set nothing, so there is nothing to withdraw.
        self.wintool("close", FORM)
        self.assertEqual(self.message(), "設定が変更されていますが、保存しますか？")
        self.answer(NO)
        wait_for(lambda: not self.is_visible(FORM), what="the dialog to close")
        self.assertNotEqual(self.wintool_run("dialog-text", MAIN_TITLE, "0").returncode, 0)


class WakeUpPage(PowerScheduleCase):
    def setUp(self):
        super().setUp()
        self.tool_dir = self.prefix / "drive_c/tools"
        self.tool_dir.mkdir()
        shutil.copy(BIN_DIR / "kelvo_dragsource.exe", self.tool_dir)

    def open_wake_page(self):
        self.open_from_tray()
        self.keys("p")
        self.wait_menus(2)
        self.xdotool("keydown", "shift")
        self.addCleanup(self.xdotool, "keyup", "shift")
        self.keys("p")  # スリープ(&P) with Shift held
        wait_for(lambda: self.is_visible(FORM), what="the wake-up page")
        self.xdotool("keyup", "shift")
        self.point_at_dialog()

    def drag_to_dialog(self, what):
        """Drags a file or an address from the drag source onto the dialog."""
        left, top, width, height = self.child_rect(FORM, PAGES)
        self.drag_from_source(self.tool_dir, [what], (left + width // 2, top + height - 20))
        self.point_at_dialog()

    def test_files_and_addresses_dropped_on_the_dialog_name_the_resume_start(self):
        self.prepare()
        self.start_and_wait()
        self.open_wake_page()
        self.click(USE_APP)
        (self.prefix / "drive_c/tools/メモ.txt").write_text("x")
        self.drag_to_dialog("C:\\tools\\メモ.txt")
        wait_for(lambda: self.field(APP_NAME) == "C:\\tools\\メモ.txt", what="the dropped file")
        self.drag_to_dialog("https://www.example.jp/news")
        wait_for(lambda: self.field(APP_NAME) == "https://www.example.jp/news",
                 what="the dropped address")
        self.type_into(REDUME_MINIT, "07")
        self.click(OK)
        wait_for(lambda: not self.is_visible(FORM), what="OK to close the wake-up page")
        self.assertEqual(self.setting("RedumeApp", "Name"), "https://www.example.jp/news")

    def test_sleep_with_shift_sets_the_wake_up_first(self):
        self.prepare()
        self.start_and_wait()
        self.open_wake_page()
        self.assertFalse(self.child_visible(FORM, SHUTDOWN))
        self.assertFalse(self.wintool_run("child-enabled", FORM, str(APP_NAME)).returncode == 0)
        self.click(USE_APP)
        wait_for(lambda: self.wintool_run("child-enabled", FORM, str(APP_BROWSE)).returncode == 0,
                 what="参照 to be enabled with its check box")
        self.screenshot("wake-page")

        # Six minutes is too soon for the machine to be asleep.
        self.type_into(REDUME_MINIT, "06")
        self.click(OK)
        self.assertEqual(self.message(), "復帰時刻は7分後以上10000時間未満に設定してください。")
        self.answer(OK)
        self.assertEqual(self.recorded_calls(), [])

        self.type_into(REDUME_MINIT, "10")
        self.click(OK)
        wait_for(lambda: not self.is_visible(FORM), what="OK to close the wake-up page")
        wait_for(lambda: self.recorded_calls()[-1:] == ["SetSystemPowerState suspend=1 force=0"],
                 what="the sleep call after the dialog")
        self.assertEqual(self.setting("Redume", "Seconds"), "600")
        self.assertEqual(self.setting("Redume", "Type"), "0")


if __name__ == "__main__":
    unittest.main()
