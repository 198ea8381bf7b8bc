"""The settings dialog opened with a left click on the tray icon, its colour
page changed with the mouse and the keyboard, and what OK, Cancel, its checks
and its close question leave in the running launchers and in Settei0.ini,
under Wine."""
import subprocess
import unittest

from harness import WineCase, item_file_sections, read_ini, wait_for, write_ini
from test_launchers import LABEL1, LIST_BOX, launcher

FORM = "TLauncherSetteiForm"
TITLE = "ケルボランチャー"
OK, CANCEL = 1, 2
IDYES, IDNO = 6, 7
TABS = 1001
# A control of each page after the first: the moved-files folder's label,
# the Start menu group, the list of startup programs not taken over.
MOVE_TO_LABEL, START_MENU_GROUP, UNSET_APPS = 1101, 2000, 3101


def column(n, offset):
    return 100 * n + offset


NAME, SHOWN, OUTLINE, NAME_COLOR, SORT_BY_NAME, ALPHA = 2, 4, 6, 7, 13, 15
ITEMS = [("a-メモ帳", "C:\\windows\\notepad.exe"), ("b-フォルダ", "C:\\windows"),
         ("c-レジストリ", "C:\\windows\\regedit.exe")]
NONE_SHOWN = "最低1個のランチャーは表示するように設定してください。"
SAVE_QUESTION = "設定が変更されていますが、保存しますか？"


class SettingsDialogCase(WineCase):
    def setUp(self):
        super().setUp()
        write_ini(self.data_dir / "Settei0.ini", [
            ("LauncherHyoji", [(1, 1), (2, 0), (3, 0), (4, 0), (5, 0)]),
            ("LauncherName", [(1, "よく使う")]),
            # A plain label, so its text can be read back.
            ("NameFuchidori", [(1, 0)]),
            ("AlphaBlendValue", [(1, 200)]),
            # Both lists in the order of their files, c-a-b; launcher 2's
            # would go by name once sorted.
            ("SortMode", [(1, 2), (2, 1)]),
            ("Position", [("Mode", 3)]),
        ])
        for n in (1, 2):
            write_ini(self.data_dir / f"Settei{n}.ini", item_file_sections(ITEMS, order=[2, 0, 1]))
        self.start_launcher()
        self.wait_window("THintForm")
        wait_for(lambda: self.is_visible(launcher(1)), what="launcher 1 to show")

    def settei0(self):
        return (self.data_dir / "Settei0.ini").read_bytes()

    def setting(self, section, key):
        return read_ini(self.data_dir / "Settei0.ini").get(section.lower(), {}).get(key.lower())

    def open_from_tray(self):
        tray = wait_for(lambda: self.x_window("Wine System Tray"), what="the tray window")
        subprocess.run(["xdotool", "mousemove", "--window", tray, "8", "8", "click", "1"],
                       env=self.env, check=True)
        wait_for(lambda: self.is_visible(FORM), what="the settings dialog")

    def point_at(self, control):
        left, top, width, height = self.child_rect(FORM, control)
        self.move_pointer(left + width // 2, top + height // 2)

    def click(self, control):
        self.point_at(control)
        self.xdotool("click", "1")

    def text(self, control):
        return self.wintool("child-text", FORM, str(control)).rstrip("\n")

    def checked(self, control):
        return self.wintool_run("child-checked", FORM, str(control)).returncode == 0

    def alpha(self, n):
        return int(self.wintool("layered", launcher(n)).split()[1])

    def rows(self, n):
        return self.wintool("list-rows", launcher(n), str(LIST_BOX)).splitlines()

    def label(self, n):
        return self.wintool("child-text", launcher(n), str(LABEL1)).strip()

    def type_name(self, n, text):
        self.click(column(n, NAME))
        self.xdotool("key", "ctrl+a", "BackSpace")
        # Japanese text cannot be typed through xdotool under Wine.
        self.wintool("set-child-text", FORM, str(column(n, NAME)), text)
        wait_for(lambda: self.text(column(n, NAME)) == text, what=f"{text!r} as the name")

    def drag_alpha_left(self, n):
        """Presses Home on the opacity slider: the most transparent end."""
        self.click(column(n, ALPHA))
        self.xdotool("key", "Home")

    def pick_next_color(self, n):
        """Opens the name-colour box and takes the entry below the chosen one."""
        self.click(column(n, NAME_COLOR))
        self.xdotool("key", "Down", "Return")

    def answer(self, expected, button=None):
        self.assertEqual(self.wintool("dialog-text", TITLE, "60000").rstrip("\n"), expected)
        if button is None:
            self.wintool("dialog-ok", TITLE)
        else:
            self.wintool("dialog-answer", TITLE, str(button))
        wait_for(lambda: self.wintool_run("dialog-text", TITLE, "0").returncode != 0,
                 what="the message to close")


class SavingAndCancelling(SettingsDialogCase):
    def test_ok_applies_name_colour_and_opacity_to_the_running_launcher(self):
        self.assertEqual(self.label(1), "(1)よく使う")
        self.open_from_tray()
        self.assertEqual(self.wintool("visible-texts", FORM).rstrip("\n"), "ケルボランチャーの設定")
        self.screenshot("settings-page0")
        self.type_name(1, "仕事")
        before_color = self.setting("NameColor", "1")
        self.pick_next_color(1)
        self.drag_alpha_left(1)
        # The slider shows on the launcher at once.
        wait_for(lambda: self.alpha(1) < 200, what="the opacity preview")
        self.click(OK)

        wait_for(lambda: not self.is_visible(FORM), what="the dialog to close")
        wait_for(lambda: self.label(1) == "(1)仕事", what="the new name on the launcher")
        self.assertLess(self.alpha(1), 200)
        self.assertEqual(self.setting("LauncherName", "1"), "仕事")
        self.assertNotEqual(self.setting("NameColor", "1"), before_color)
        self.assertEqual(int(self.setting("AlphaBlendValue", "1")), self.alpha(1))
        # Nothing else moved: the position mode the launchers loaded with is kept.
        self.assertEqual(self.setting("Position", "Mode"), "3")

    def test_cancel_restores_the_opacity_and_writes_nothing(self):
        before = self.settei0()
        self.open_from_tray()
        self.type_name(1, "別名")
        self.drag_alpha_left(1)
        wait_for(lambda: self.alpha(1) < 200, what="the opacity preview")
        self.click(CANCEL)

        wait_for(lambda: not self.is_visible(FORM), what="the dialog to close")
        wait_for(lambda: self.alpha(1) == 200, what="the stored opacity back")
        self.assertEqual(self.label(1), "(1)よく使う")
        self.assertEqual(self.settei0(), before)


    def test_only_the_launcher_whose_order_was_clicked_is_sorted(self):
        self.assertEqual(self.rows(1), ["c-レジストリ", "a-メモ帳", "b-フォルダ"])
        self.open_from_tray()
        self.click(column(1, SORT_BY_NAME))
        wait_for(lambda: self.checked(column(1, SORT_BY_NAME)), what="名前順 of launcher 1")
        self.click(OK)

        wait_for(lambda: not self.is_visible(FORM), what="the dialog to close")
        wait_for(lambda: self.rows(1) == ["a-メモ帳", "b-フォルダ", "c-レジストリ"],
                 what="launcher 1 in name order")
        self.assertEqual(self.setting("SortMode", "1"), "1")
        # Launcher 2's choice was not clicked: its list is left as it is.
        self.assertEqual(self.rows(2), ["c-レジストリ", "a-メモ帳", "b-フォルダ"])
        self.assertEqual(read_ini(self.data_dir / "Settei2.ini")["junino"],
                         {"0": "2", "1": "0", "2": "1"})


class RefusingAndAsking(SettingsDialogCase):
    def test_no_launcher_shown_is_refused_and_the_close_box_asks(self):
        before = self.settei0()
        self.open_from_tray()
        self.assertTrue(self.checked(column(1, SHOWN)))
        self.click(column(1, SHOWN))
        wait_for(lambda: not self.checked(column(1, SHOWN)), what="launcher 1 unchecked")
        self.click(OK)
        self.answer(NONE_SHOWN)
        self.assertTrue(self.is_visible(FORM), "the dialog stays")
        self.assertEqual(self.settei0(), before)

        # The close box asks; Yes saves, which is refused again.
        self.wintool("close", FORM)
        self.answer(SAVE_QUESTION, IDYES)
        self.answer(NONE_SHOWN)
        self.assertTrue(self.is_visible(FORM), "the dialog stays")
        self.assertEqual(self.settei0(), before)

        # No throws the changes away.
        self.wintool("close", FORM)
        self.answer(SAVE_QUESTION, IDNO)
        wait_for(lambda: not self.is_visible(FORM), what="the dialog to close")
        self.assertEqual(self.settei0(), before)
        self.assertTrue(self.is_visible(launcher(1)))

    def test_every_page_is_shown_on_its_tab(self):
        """The tabs after the first, chosen with the arrow keys as a keyboard
        user does: each shows its own page, which is looked at."""
        self.open_from_tray()
        left, top, _, _ = self.child_rect(FORM, TABS)
        self.move_pointer(left + 16, top + 8)
        self.xdotool("click", "1")
        for page, control in enumerate((MOVE_TO_LABEL, START_MENU_GROUP, UNSET_APPS), start=1):
            self.xdotool("key", "Right")
            wait_for(lambda: self.child_visible(FORM, control), what=f"page {page}")
            self.screenshot(f"settings-page{page}")
        self.click(CANCEL)
        wait_for(lambda: not self.is_visible(FORM), what="the dialog to close")


if __name__ == "__main__":
    unittest.main()
