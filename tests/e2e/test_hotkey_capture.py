"""Choosing the key that calls the launchers up by pressing it, on the page
"全般" of the settings dialog, and the new key at work once it is saved,
without a restart, under Wine."""
import unittest

from harness import TIMEOUT, read_ini, wait_for
from test_gestures import GestureCase
from test_launchers import launcher

SETTEI = "TLauncherSetteiForm"
MAIN_TITLE = "ケルボランチャー"
MENU = "#32768"
IDOK = 1
# The controls of the page "全般" that show and change the main key.
MAINKEY_NAME, MAINKEY_CODE, MAINKEY_CHANGE = 1109, 1110, 1111
RESERVED = "[1]～[5]キーと[Enter]キーは設定できません。"
DIALOG_TIMEOUT = 120.0


class HotKeyCapture(GestureCase):
    shown = (1,)

    def open_settings_from_tray(self):
        """The tray menu's "設定画面を表示(&S)", chosen by its mnemonic."""
        tray = wait_for(lambda: self.x_window("Wine System Tray"), what="the tray window")
        # The icon sits at the left end of Wine's tray window.
        self.xdotool("mousemove", "--window", tray, "8", "8", "click", "3")
        wait_for(lambda: self.wintool_run("window-rects", MENU).returncode == 0, what="the tray menu")
        self.xdotool("key", "s")
        wait_for(lambda: self.is_visible(SETTEI), timeout=DIALOG_TIMEOUT, what="the settings dialog")

    def select_general_page(self):
        # The first tab is selected when the dialog opens; a click on it gives
        # the tab strip the focus and the right arrow moves to "全般".
        left, top, _, _ = map(int, self.wintool("class-rect", SETTEI, "SysTabControl32").split())
        self.move_pointer(left + 12, top + 8)
        self.xdotool("click", "1")
        self.xdotool("key", "Right")
        wait_for(lambda: self.child_visible(SETTEI, MAINKEY_CHANGE), what="the page 全般")

    def click_control(self, control_id):
        left, top, width, height = self.child_rect(SETTEI, control_id)
        self.move_pointer(left + width // 2, top + height // 2)
        self.xdotool("click", "1")

    def text(self, control_id):
        return self.wintool("child-text", SETTEI, str(control_id)).rstrip("\n")

    def wait_text(self, control_id, expected):
        wait_for(lambda: self.text(control_id) == expected,
                 what=f"control {control_id} to read {expected!r} (reads {self.text(control_id)!r})")

    def test_a_pressed_key_becomes_the_main_key_and_calls_the_launchers_after_ok(self):
        self.prepare(shown=self.shown, extra=[("AfterShowHide", [("Value", 1), ("Second", 5)])])
        self.start_and_wait_shown(self.shown)
        self.open_settings_from_tray()
        self.select_general_page()
        self.assertEqual(self.text(MAINKEY_CODE), "29")

        self.click_control(MAINKEY_CHANGE)
        self.wait_text(MAINKEY_CHANGE, "確定")
        self.assertNotEqual(self.wintool_run("child-enabled", SETTEI, str(MAINKEY_NAME)).returncode, 0,
                            "the name field is locked while a key is captured")
        self.assertNotEqual(self.wintool_run("child-enabled", SETTEI, str(IDOK)).returncode, 0,
                            "OK waits for the capture to end")

        self.xdotool("key", "F8")
        self.wait_text(MAINKEY_CODE, "119")
        f8_name = self.text(MAINKEY_NAME)
        self.assertNotEqual(f8_name, "")

        # Escape is a key like any other here: it does not close the dialog.
        self.xdotool("key", "Escape")
        self.wait_text(MAINKEY_CODE, "27")
        self.assertTrue(self.is_visible(SETTEI))
        self.xdotool("key", "F8")
        self.wait_text(MAINKEY_CODE, "119")

        self.xdotool("key", "3")
        message = self.wintool("dialog-text", MAIN_TITLE, "60000").replace("\r", "").replace("\n", "")
        self.assertIn(RESERVED, message)
        self.screenshot("reserved-key")
        self.wintool("dialog-ok", MAIN_TITLE)
        wait_for(lambda: self.wintool_run("dialog-text", MAIN_TITLE, "0").returncode != 0,
                 what="the message to close")
        self.assertEqual(self.text(MAINKEY_CODE), "119")
        self.assertEqual(self.text(MAINKEY_NAME), f8_name)

        self.click_control(MAINKEY_CHANGE)
        self.wait_text(MAINKEY_CHANGE, "変更")
        self.screenshot("general-page")
        self.click_control(IDOK)
        wait_for(lambda: not self.is_visible(SETTEI), what="the dialog to close")
        settings = read_ini(self.data_dir / "Settei0.ini")
        self.assertEqual(settings["mainkey"]["code"], "119")
        self.assertEqual(settings["mainkey"]["name"], f8_name)

        # The new key at work in the running program.
        self.start("notepad")
        self.wait_window("Notepad")
        self.cover_screen_with_notepad()
        self.close_all_once_hooks_listen()
        self.xdotool("key", "F8")
        wait_for(lambda: self.is_visible(launcher(1)), timeout=TIMEOUT, what="F8 to call launcher 1")


if __name__ == "__main__":
    unittest.main()
