"""The programs the launcher took over from the Startup folders, started after
a logon start through its own startup shortcut: one after another with their
delays and their shortcuts' arguments, while the tray menu keeps answering;
a start without "/S" starts none of them."""
import shutil
import unittest

from harness import BIN_DIR, wait_for
from test_tray_menu import TrayMenuCase

APPS = "C:\\apps"
APP = f"{APPS}\\kelvo_trackedapp.exe"
RECORD = f"{APPS}\\starts.txt"
OWN_LINK = "ケルボランチャー2.lnk"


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


if __name__ == "__main__":
    unittest.main()
