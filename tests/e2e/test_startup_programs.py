"""The programs the launcher took over from the Startup folders, started after
a logon start through its own startup shortcut: one after another with their
delays and their shortcuts' arguments, while the tray menu keeps answering;
a start without "/S" starts none of them."""
import shutil
import subprocess
import unittest

from harness import BIN_DIR, read_ini, wait_for
from test_tray_menu import TrayMenuCase

APPS = "C:\\apps"
APP = f"{APPS}\\kelvo_trackedapp.exe"
RECORD = f"{APPS}\\starts.txt"
OWN_LINK = "ケルボランチャー2.lnk"
SETTINGS = "TLauncherSetteiForm"
TABS, CANCEL = 1001, 2
UNSET_APPS, SET_APPS, TAKE_OVER = 3101, 3103, 3104


class StartupProgramsCase(TrayMenuCase):
    def setUp(self):
        super().setUp()
        apps = self.prefix / "drive_c/apps"
        apps.mkdir()
        shutil.copy(BIN_DIR / "kelvo_trackedapp.exe", apps)
        self.record = apps / "starts.txt"
        self.moved = self.data_dir / "移動されたファイル"
        self.moved.mkdir(parents=True)
        startup = self.startup_dir()
        startup.mkdir(parents=True, exist_ok=True)
        self.wintool("make-link", self.windows_path(startup / OWN_LINK),
                     self.windows_path(BIN_DIR / "launcher.exe"), "/S")

    def take_over(self, programs):
        """programs: [(shortcut name, its argument, interval)], in starting order;
        the shortcuts lie in the folder for moved files, as the page leaves them."""
        keys = [("AppsCount", len(programs))]
        for i, (name, argument, interval) in enumerate(programs):
            link = self.moved / name
            self.wintool("make-link", self.windows_path(link), APP,
                         f"--title Startup{i} --record {RECORD} {argument}")
            keys += [(f"FileName{i}", self.windows_path(link)), (f"Interval{i}", interval)]
        self.prepare(extra=[("StartUpRank", keys)])

    def started(self):
        """The arguments each started program ended its command line with, in order."""
        if not self.record.exists():
            return []
        return [line.split()[-1] for line in self.record.read_text(encoding="utf-8").splitlines()
                if line.strip()]


class StartupPrograms(StartupProgramsCase):
    def test_the_programs_start_in_order_with_their_arguments(self):
        self.take_over([("一番目.lnk", "first", 0), ("二番目.lnk", "second", 3),
                        ("三番目.lnk", "third", 1)])
        self.start_launcher("/S")
        wait_for(lambda: len(self.started()) == 3, what="the three programs to start")
        self.assertEqual(self.started(), ["first", "second", "third"])

    def test_the_tray_menu_answers_while_the_next_start_waits(self):
        # The second one's delay outlasts any wait of the test: a launcher
        # blocked by it would never open the menu.
        self.take_over([("一番目.lnk", "first", 0), ("二番目.lnk", "second", 3600)])
        self.start_launcher("/S")
        wait_for(lambda: self.started() == ["first"], what="the first program to start")
        # The program records its start before its window comes to the
        # front; a window arriving after the menu opened would take the keys.
        wait_for(lambda: self.wintool("foreground").strip() == "Startup0",
                 what="the first program's window in front")
        self.open_from_tray()
        self.keys("Escape")
        self.wait_menus_closed()
        self.assertEqual(self.started(), ["first"])

    def test_a_program_that_cannot_be_opened_does_not_hold_up_the_next(self):
        self.take_over([("一番目.lnk", "first", 0), ("三番目.lnk", "third", 0)])
        # A missing shortcut between the two. The third's own delay would
        # outlast the test: after a failed start the next one goes at once.
        self.prepare(extra=[("StartUpRank", [
            ("AppsCount", 3),
            ("FileName0", self.windows_path(self.moved / "一番目.lnk")), ("Interval0", 0),
            ("FileName1", self.windows_path(self.moved / "ない.lnk")), ("Interval1", 1),
            ("FileName2", self.windows_path(self.moved / "三番目.lnk")), ("Interval2", 3600),
        ])])
        self.start_launcher("/S")
        wait_for(lambda: self.started() == ["first", "third"], what="both programs to start")

    def test_without_the_logon_argument_none_starts(self):
        self.take_over([("一番目.lnk", "first", 0)])
        self.start_and_wait()
        # Two menus, one after the other: the second is answered only after the
        # start-up work of the first tick, so the programs would have been
        # started by then.
        for _ in range(2):
            self.open_from_tray()
            self.keys("Escape")
            self.wait_menus_closed()
        # A witness writes to the same record: what the launcher would have
        # started comes before it.
        self.start(self.prefix / "drive_c/apps/kelvo_trackedapp.exe", "--title", "Witness",
                   "--record", RECORD, "witness")
        wait_for(lambda: "witness" in self.started(), what="the witness")
        self.assertEqual(self.started(), ["witness"])


class TakenOverOnThePage(StartupProgramsCase):
    """Shortcuts of the Startup folder taken over on the settings dialog's
    startup page with the mouse, then started by the launcher after a logon
    start in the order the page gave them."""

    def open_startup_page(self):
        tray = wait_for(lambda: self.x_window("Wine System Tray"), what="the tray window")
        subprocess.run(["xdotool", "mousemove", "--window", tray, "8", "8", "click", "1"],
                       env=self.env, check=True)
        wait_for(lambda: self.is_visible(SETTINGS), what="the settings dialog")
        left, top, _, _ = self.child_rect(SETTINGS, TABS)
        self.move_pointer(left + 16, top + 8)
        self.xdotool("click", "1")
        self.keys("Right", "Right", "Right")
        wait_for(lambda: self.child_visible(SETTINGS, UNSET_APPS), what="the startup page")

    def rows(self, control):
        return self.wintool("list-rows", SETTINGS, str(control)).splitlines()

    def click_control(self, control, dx=None, dy=None):
        left, top, width, height = self.child_rect(SETTINGS, control)
        self.move_pointer(left + (dx if dx is not None else width // 2),
                          top + (dy if dy is not None else height // 2))
        self.xdotool("click", "1")

    def test_shortcuts_taken_over_start_in_their_order_after_a_logon_start(self):
        startup = self.startup_dir()
        for name, argument in (("朝.lnk", "morning"), ("昼.lnk", "noon")):
            self.wintool("make-link", self.windows_path(startup / name), APP,
                         f"--title {argument} --record {RECORD} {argument}")
        self.prepare()
        self.start_and_wait()
        self.open_startup_page()
        # The launcher's own link is never offered.
        wait_for(lambda: sorted(self.rows(UNSET_APPS)) == ["昼.lnk", "朝.lnk"],
                 what="both shortcuts on the unset side")
        # One at a time: the top row, taken over, twice.
        for taken in (1, 2):
            self.click_control(UNSET_APPS, dx=30, dy=8)
            self.click_control(TAKE_OVER)
            wait_for(lambda: len(self.rows(SET_APPS)) == taken, what=f"{taken} taken over")
        order = [row.split(")")[-1] for row in self.rows(SET_APPS)]
        # Saved at once, before the dialog closes, and the shortcuts moved.
        rank = read_ini(self.data_dir / "Settei0.ini")["startuprank"]
        self.assertEqual(rank["appscount"], "2")
        self.assertEqual([rank["filename0"].split("\\")[-1], rank["filename1"].split("\\")[-1]],
                         order)
        self.assertEqual((rank["interval0"], rank["interval1"]), ("0", "1"))
        self.assertFalse((startup / "朝.lnk").exists() or (startup / "昼.lnk").exists())
        self.assertTrue(all((self.moved / name).exists() for name in order))
        self.click_control(CANCEL)
        wait_for(lambda: not self.is_visible(SETTINGS), what="the dialog to close")

        self.wintool("kill", "TLauncherMainForm")
        self.wait_window_gone("TLauncherMainForm")
        self.start_launcher("/S")
        expected = ["morning" if name == "朝.lnk" else "noon" for name in order]
        wait_for(lambda: self.started() == expected, what="both programs to start in order")


if __name__ == "__main__":
    unittest.main()
