"""Item schedules that act, under Wine: the test program starts at its daily
start time and is closed at its end time, also when the schedule was typed
into the schedule dialog; a start the program slept through is
not made up but advanced to the next day; a wake-up for a start keeps the
machine awake until the start is made.

The times are a little ahead of the prefix's local clock, which is the host's.
"""
import os
import signal
import unittest
from datetime import datetime, timedelta
from pathlib import Path

from harness import wait_for, write_ini
from test_launching import APP, APP_TITLE, MARK, LaunchCase
from test_schedule_dialog import DAILY, END_TABS, HOUR, MINUTE, SECOND, USE, OK, FORM
from test_schedule_dialog import ScheduleDialogCase, end as end_tab, start as start_tab
from test_schedules import read_schedule_file

NAME = "テストアプリ"
UNUSED = "1899/12/29"
# Far enough ahead for the launcher to start and load its schedules on a busy machine.
START_AHEAD = timedelta(seconds=60)
RUN_FOR = timedelta(seconds=25)
# The keep-awake calls: the display on, the system held awake, the hold ended.
DISPLAY_REQUIRED, SYSTEM_REQUIRED, RELEASED = 0x2, 0x80000001, 0x80000000


def time_of_day(moment):
    return f"1899/12/30 {moment.hour}:{moment:%M:%S}"


def date_time(moment):
    """A date-time as the launcher writes it."""
    return f"{moment:%Y/%m/%d} {moment.hour}:{moment:%M:%S}"


def daily_schedule(start, end=None):
    """Schedule 1 of item 0: a daily start, and a daily end without a CPU condition."""
    keys = [("UseSchedule", 1),
            ("StartTime1", time_of_day(start)), ("StartScheduleMode1", 1),
            ("StartTime2", UNUSED), ("StartTime3", UNUSED),
            ("EndTime1", time_of_day(end) if end else UNUSED), ("EndTime2", UNUSED),
            ("EndTime3", UNUSED)]
    if end:
        keys += [("EndScheduleMode1", 1), ("LimitCPUPercent1", -1)]
    return [("0", keys)]


class ScheduledActions(LaunchCase):
    def schedule_value(self, key):
        try:
            return read_schedule_file(self.data_dir / "NewSchedule1.ini").get("0", {}).get(key.lower())
        except (OSError, UnicodeDecodeError):  # caught between two writes
            return None

    def start_scheduled(self, start, end=None):
        write_ini(self.data_dir / "NewSchedule1.ini", daily_schedule(start, end))
        self.start_with_items([(NAME, APP)])

    def test_a_daily_schedule_starts_the_program_and_ends_it_at_its_times(self):
        start = datetime.now().replace(microsecond=0) + START_AHEAD
        end = start + RUN_FOR
        self.start_scheduled(start, end)
        self.assertEqual(self.item_value("KidoCount", NAME), "0")

        self.wait_app_window()
        wait_for(lambda: self.item_value("KidoCount", NAME) == "1", what="the scheduled launch counted")
        self.wait_row(NAME, NAME + MARK)
        self.open_list(1)
        self.wait_list_unrolled(1)
        self.screenshot("scheduled-start-row-marked")
        wait_for(lambda: self.schedule_value("NextStartDateTime") == date_time(start + timedelta(days=1)),
                 what=f"the next start, tomorrow, saved (not {self.schedule_value('NextStartDateTime')})")

        wait_for(lambda: not self.windows_titled(APP_TITLE), timeout=RUN_FOR.total_seconds() + 90,
                 what="the program to be closed at its end time")
        self.wait_row(NAME, NAME)
        wait_for(lambda: self.schedule_value("NextEndDateTime") == date_time(end + timedelta(days=1)),
                 what="the next end, tomorrow, saved")
        self.assertEqual(self.item_value("KidoCount", NAME), "1", "started once only")
        self.assertIsNone(self.launcher_process.poll())

    def test_a_start_slept_through_is_not_made_up(self):
        start = datetime.now().replace(microsecond=0) + START_AHEAD
        self.start_scheduled(start)
        # The whole program stands still over the start time and its window,
        # as it does while the machine sleeps.
        pids = self.launcher_pids()
        self.assertTrue(pids, "the launcher's process")
        wait_for(lambda: datetime.now() > start - timedelta(seconds=5), timeout=START_AHEAD.total_seconds() + 30,
                 interval=1, what="the start time to draw near")
        for pid in pids:
            os.kill(pid, signal.SIGSTOP)
        try:
            wait_for(lambda: datetime.now() > start + timedelta(seconds=20), interval=1,
                     what="the start window to pass")
        finally:
            for pid in pids:
                os.kill(pid, signal.SIGCONT)
        wait_for(lambda: self.schedule_value("NextStartDateTime") == date_time(start + timedelta(days=1)),
                 what=f"the missed start advanced to tomorrow and saved (not {self.schedule_value('NextStartDateTime')})")
        self.assertEqual(self.item_value("KidoCount", NAME), "0", "a missed start is not made up")
        self.assertFalse(self.windows_titled(APP_TITLE))

    def test_a_wake_up_for_an_item_keeps_the_machine_awake_until_its_start_is_made(self):
        # The wake timer fires a minute (the lead time) before the start.
        start = datetime.now().replace(microsecond=0) + START_AHEAD + timedelta(seconds=50)
        schedule = daily_schedule(start)
        schedule[0][1].append(("RedumeStart1", 1))
        write_ini(self.data_dir / "NewSchedule1.ini", schedule)
        self.start_with_items([(NAME, APP)])

        wait_for(lambda: self.windows_named(APP_TITLE), timeout=START_AHEAD.total_seconds() + 110,
                 what="the test program to start")
        self.assertEqual(self.keep_awake_calls(), [DISPLAY_REQUIRED, SYSTEM_REQUIRED],
                         "the display on and the machine held awake for the start")
        wait_for(lambda: self.item_value("KidoCount", NAME) == "1", what="the start after the wake-up")
        wait_for(lambda: self.keep_awake_calls() == [DISPLAY_REQUIRED, SYSTEM_REQUIRED, RELEASED],
                 what=f"the keep-awake request to end (calls: {self.keep_awake_calls()})")

    def keep_awake_calls(self):
        if not self.power_calls.exists():
            return []
        return [int(line.split()[1]) for line in self.power_calls.read_text(encoding="utf-8").splitlines()
                if line.startswith("SetThreadExecutionState ")]

    def launcher_pids(self):
        """The Unix processes of launcher.exe in this case's prefix."""
        pids = []
        for entry in Path("/proc").iterdir():
            if not entry.name.isdigit():
                continue
            try:
                command = (entry / "cmdline").read_bytes()
                environment = (entry / "environ").read_bytes()
            except OSError:
                continue
            if b"launcher.exe" in command.lower() and \
                    f"WINEPREFIX={self.prefix}".encode() in environment.split(b"\0"):
                pids.append(int(entry.name))
        return pids


class ScheduleTypedIntoTheDialog(ScheduleDialogCase, LaunchCase):
    """The whole road: a schedule typed and clicked into the dialog starts the
    program at its time and ends it at its end time."""

    registered = [(NAME, APP)]

    def setUp(self):
        super().setUp()
        self.items = self.registered

    def type_time(self, control_of, moment):
        for offset, value in ((HOUR, moment.hour), (MINUTE, moment.minute), (SECOND, moment.second)):
            self.type_into(control_of(1, offset), f"{value:02d}" if offset != HOUR else str(value))

    def schedule_value(self, key):
        return ScheduledActions.schedule_value(self, key)

    def test_a_schedule_set_in_the_dialog_starts_and_ends_the_program(self):
        self.open_dialog(0)
        start = datetime.now().replace(microsecond=0) + START_AHEAD + timedelta(seconds=30)
        end = start + RUN_FOR
        self.type_time(start_tab, start)
        self.click(start_tab(1, DAILY))
        self.choose_tab(END_TABS, 0)
        self.type_time(end_tab, end)
        self.click(end_tab(1, DAILY))
        self.click(USE)
        self.click(OK)
        wait_for(lambda: not self.is_visible(FORM), what="the dialog to close")
        wait_for(lambda: self.schedule_value("NextStartDateTime") == date_time(start),
                 what=f"today's start saved (not {self.schedule_value('NextStartDateTime')})")

        wait_for(lambda: self.windows_named(APP_TITLE), timeout=START_AHEAD.total_seconds() + 120,
                 what="the test program to start at its time")
        wait_for(lambda: self.item_value("KidoCount", NAME) == "1", what="the scheduled launch counted")
        self.wait_row(NAME, NAME + MARK)
        wait_for(lambda: self.schedule_value("NextStartDateTime") == date_time(start + timedelta(days=1)),
                 what="the next start, tomorrow, saved")
        wait_for(lambda: not self.windows_titled(APP_TITLE), timeout=RUN_FOR.total_seconds() + 90,
                 what="the program to be closed at its end time")
        self.wait_row(NAME, NAME)
        self.assertEqual(self.item_value("KidoCount", NAME), "1", "started once only")


if __name__ == "__main__":
    unittest.main()
