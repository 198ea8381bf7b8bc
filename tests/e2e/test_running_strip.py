"""The strip of running applications beside a launcher's button, under Wine
with real input: one icon per started program in launch order, a click on the
icon of the program in front minimises it, and a right click on a running row
opens the small menu of a running item, whose close entry ends the program.
"""
import shutil
import unittest

from harness import BIN_DIR, wait_for
from test_launchers import IMG_BUTTON, LIST_BOX, launcher
from test_launching import AWAY, MARK, LaunchCase

STRIP = "KelvoRunningStrip"
CELL = 65
ICON = 32
GROWN = 50
LBL_ICON_NAME = 105
# (row name, program copy, window title); the programs differ so that each
# item follows its own window.
APPS = [("アプリA", "app_a.exe", "AppA"), ("アプリB", "app_b.exe", "AppB"),
        ("アプリC", "app_c.exe", "AppC")]


class RunningStrip(LaunchCase):
    def setUp(self):
        super().setUp()
        items = []
        for name, exe, title in APPS:
            shutil.copy(BIN_DIR / "kelvo_trackedapp.exe", self.apps_dir / exe)
            link = self.apps_dir / f"{title}.lnk"
            self.wintool("make-link", self.windows_path(link), f"C:\\apps\\{exe}", f"--title {title}")
            items.append((name, f"C:\\apps\\{title}.lnk"))
        # Placement mode 3 (a row along the top): the strip hangs below the button.
        self.start_with_items(items)
        self.button_before = self.child_rect(launcher(1), IMG_BUTTON)
        for name, _, title in APPS:
            self.click_row(name)
            self.wait_app_window(title)
            self.wait_row(name, name + MARK)

    def strip_rects(self):
        r = self.wintool_run("window-rects", STRIP)
        return [tuple(map(int, line.split())) for line in r.stdout.decode().splitlines()] \
            if r.returncode == 0 else []

    def icon_rects(self):
        out = self.wintool("child-rects", STRIP, "1")
        return [tuple(map(int, line.split())) for line in out.splitlines()]

    def wait_strip(self, icons):
        return wait_for(lambda: [s for s in self.strip_rects() if s[3] == icons * CELL],
                        what=f"a strip of {icons} icons")[0]

    def test_three_programs_give_three_stacked_icons_below_the_button(self):
        left, top, width, height = self.wait_strip(3)
        self.assertEqual(width, CELL)
        b_left, b_top, b_width, b_height = self.child_rect(launcher(1), IMG_BUTTON)
        # Icons coming never move the launcher: the strip stands beside it.
        self.assertEqual((b_left, b_top, b_width, b_height), self.button_before)
        self.assertEqual(top, b_top + b_height)
        self.assertEqual(left, b_left + int((b_width - CELL) / 2))
        icons = wait_for(lambda: len(self.icon_rects()) == 3 and self.icon_rects(),
                         what="three icons")
        self.assertEqual([(x - left, y - top, w, h) for x, y, w, h in icons],
                         [(0, k * CELL, ICON, ICON) for k in range(3)])
        self.screenshot("strip-with-three-icons")

    def test_clicking_the_icon_of_the_program_in_front_minimises_it(self):
        left, top, _, _ = self.wait_strip(3)
        wait_for(lambda: self.wintool_run("activate", "AppC").returncode == 0 and
                 self.foreground() == "AppC", what="AppC in front")
        self.move_pointer(left + ICON // 2, top + 2 * CELL + ICON // 2)
        self.xdotool("click", "1")
        wait_for(lambda: self.wintool_run("iconic", "AppC").returncode == 0,
                 what="AppC to be minimised")
        self.assertNotEqual(self.wintool_run("iconic", "AppB").returncode, 0)
        # The strip stays: the program is still followed.
        self.assertTrue(self.wait_strip(3))

    def test_an_icon_under_the_pointer_grows_and_names_its_item(self):
        left, top, _, _ = self.wait_strip(3)
        self.move_pointer(left + ICON // 2, top + CELL + ICON // 2)
        wait_for(lambda: self.icon_rects()[1][2:] == (GROWN, GROWN), what="the icon to grow")
        self.assertTrue(self.child_visible(launcher(1), LBL_ICON_NAME))
        self.assertEqual(self.wintool("child-text", launcher(1), str(LBL_ICON_NAME)).strip(),
                         "アプリB")
        self.assertEqual([r[2:] for r in self.icon_rects()[::2]], [(ICON, ICON)] * 2)
        self.screenshot("grown-icon")
        self.move_pointer(*AWAY)
        wait_for(lambda: self.icon_rects()[1][2:] == (ICON, ICON), what="the icon back at 32")
        wait_for(lambda: not self.child_visible(launcher(1), LBL_ICON_NAME),
                 what="the name to go")

    def test_right_click_on_a_running_row_offers_to_close_its_program(self):
        self.wait_strip(3)
        self.open_list(1)
        self.wait_list_unrolled(1)
        row = [n for n, _ in self.items].index("アプリB")
        l_left, l_top, l_width, _ = self.child_rect(launcher(1), LIST_BOX)
        self.move_pointer(l_left + l_width // 2, l_top + row * 20 + 10)
        self.xdotool("click", "3")
        wait_for(lambda: self.is_visible("#32768"), what="the menu of the running item")
        self.screenshot("icon-menu")
        # "このアプリの終了(&C)": in the item menu C would edit the comment instead.
        self.xdotool("key", "c")
        wait_for(lambda: not self.windows_named("AppB"), what="AppB to close")
        self.wait_row("アプリB", "アプリB")
        self.wait_strip(2)
        self.assertEqual(self.child_rect(launcher(1), IMG_BUTTON), self.button_before)
        self.assertTrue(self.windows_named("AppA") and self.windows_named("AppC"))
        self.assertIsNone(self.launcher_process.poll())
        self.move_pointer(*AWAY)


if __name__ == "__main__":
    unittest.main()
