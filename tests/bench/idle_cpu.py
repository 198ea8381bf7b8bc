#!/usr/bin/env python3
"""Measures the processor time launcher.exe uses while it sits idle under Wine
with five displayed launchers of 200 items each: the price of simply having
the program running. Three resting states, each after the launchers were used
the way a day goes (a list opened by resting the pointer on a button, then
another program clicked to the front):

    shown            the launchers back at home, on the screen
    hidden-by-user   hidden with the tray menu's "すべてのボタンを隠す"
    hidden-by-timer  hidden by themselves a set time after they were shown

--untouched leaves out the use: the launchers rest as the start left them.
One more state, not run by default: pointer-on-launcher, the pointer left
resting on a button, whose list stays open and holds the timed hide off.
Not a test: run by hand, figures go to docs/benchmarks.md.

    python3 tests/bench/idle_cpu.py [--untouched] [seconds] [state ...]   # default 30, the three
"""
import os
import subprocess
import sys
import time
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "e2e"))
from harness import WineCase, item_file_sections, wait_for, write_ini  # noqa: E402

LAUNCHERS = 5
ITEMS_PER_LAUNCHER = 200
STATES = ["shown", "hidden-by-user", "hidden-by-timer"]
EXTRA_STATES = ["pointer-on-launcher"]
AUTO_HIDE_SECONDS = 20  # [AfterShowHide] Second=1
# Start-up, the show and the hide leave work behind (icon loads, the hide's
# animation, Wine settling its windows); measure only after it has passed.
SETTLE_SECONDS = 10
# Where the pointer rests while the program is measured: away from the
# launchers, over the other program.
PARK = (200, 700)
IMG_BUTTON, LIST_BOX = 100, 106


def launcher(n):
    return f"TButtonForm{n}"


def launcher_pid(prefix):
    """The Linux pid of the launcher.exe process that runs in this prefix."""
    for entry in Path("/proc").iterdir():
        if not entry.name.isdigit():
            continue
        try:
            cmdline = (entry / "cmdline").read_bytes().split(b"\0")
            environ = (entry / "environ").read_bytes().split(b"\0")
        except OSError:
            continue
        in_prefix = f"WINEPREFIX={prefix}".encode() in environ
        if in_prefix and cmdline and cmdline[0].lower().endswith(b"launcher.exe"):
            return int(entry.name)
    return None


def thread_times(pid):
    """Per thread of a process: (time on a processor in seconds, time slices),
    from the scheduler's own accounting (/proc/<pid>/task/*/schedstat:
    nanoseconds, wait, slices). The utime and stime of /proc/<pid>/stat are
    sampled at the clock tick and too coarse for a process that wakes for a
    fraction of a millisecond; the slices count the wake-ups, which do not
    depend on how fast the machine is at the moment."""
    threads = {}
    for task in Path(f"/proc/{pid}/task").iterdir():
        try:
            fields = (task / "schedstat").read_text().split()
            threads[int(task.name)] = (int(fields[0]) / 1e9, int(fields[2]))
        except (OSError, ValueError, IndexError):
            continue  # a thread that ended while we looked
    return threads


class IdleCpu(WineCase):
    def runTest(self):
        pass

    def prepare(self, state):
        settings = [("LauncherHyoji", [(n, 1) for n in range(1, LAUNCHERS + 1)])]
        if state in ("hidden-by-timer", "pointer-on-launcher"):
            # Twenty seconds: time enough to open a list before they hide.
            settings.append(("AfterShowHide", [("Value", 1), ("Second", 1)]))
        write_ini(self.data_dir / "Settei0.ini", settings)
        for n in range(1, LAUNCHERS + 1):
            items = [(f"アイテム{n}-{i:03d}", f"C:\\users\\Public\\Documents\\ファイル{i}.txt")
                     for i in range(ITEMS_PER_LAUNCHER)]
            write_ini(self.data_dir / f"Settei{n}.ini", item_file_sections(items))

    def all_hidden(self):
        return not any(self.is_visible(launcher(n)) for n in range(1, LAUNCHERS + 1))

    def point_at_launcher(self):
        """Rests the pointer on launcher 1's button, which opens its list."""
        left, top, width, height = self.child_rect(launcher(1), IMG_BUTTON)
        self.move_pointer(left + width // 2 - 20, top + height // 2)
        self.move_pointer(left + width // 2, top + height // 2)
        wait_for(lambda: self.child_visible(launcher(1), LIST_BOX), what="list 1 to open")

    def use_a_list(self):
        """Opens launcher 1's list by resting the pointer on its button, then
        clicks the other program to the front, which sends the launchers home."""
        self.point_at_launcher()
        self.move_pointer(*PARK)
        self.xdotool("click", "1")
        wait_for(lambda: not self.child_visible(launcher(1), LIST_BOX), timeout=60,
                 what="list 1 to close as the other program comes to the front")

    def hide_from_tray_menu(self):
        tray = wait_for(lambda: self.x_window("Wine System Tray"), what="the tray window")
        subprocess.run(["xdotool", "mousemove", "--window", tray, "8", "8", "click", "3"],
                       env=self.env, check=True)
        wait_for(lambda: self.wintool_run("window-rects", "#32768").returncode == 0,
                 what="the tray menu")
        self.xdotool("key", "a")  # すべてのボタンを隠す(&A); a key, since a click may leave
        # Wine believing the button still held
        wait_for(self.all_hidden, timeout=60, what="the launchers to hide")
        self.move_pointer(*PARK)

    def measure(self, seconds, state, used):
        self.prepare(state)
        self.move_pointer(*PARK)
        self.start("notepad")
        self.wait_window("Notepad")
        self.start()
        self.wait_window("THintForm", timeout=300)  # created last: start-up is done
        for n in range(1, LAUNCHERS + 1):
            wait_for(lambda: self.is_visible(launcher(n)), timeout=120,
                     what=f"launcher {n} to show")
        if state == "pointer-on-launcher":
            self.point_at_launcher()
            # Until the timed hide and the idle list are due, and held off.
            time.sleep(AUTO_HIDE_SECONDS)
            self.assertTrue(self.child_visible(launcher(1), LIST_BOX), "the list stays open")
        elif used:
            self.use_a_list()
        if state == "hidden-by-user":
            self.hide_from_tray_menu()
        elif state == "hidden-by-timer":
            wait_for(self.all_hidden, timeout=120, what="the launchers to hide")
        else:
            self.assertFalse(self.all_hidden(), "the launchers stay on the screen")
        pid = wait_for(lambda: launcher_pid(self.prefix), what="the launcher.exe process")
        time.sleep(SETTLE_SECONDS)
        before, started = thread_times(pid), time.monotonic()
        time.sleep(seconds)
        after = thread_times(pid)
        elapsed = time.monotonic() - started
        self.wintool("kill", "TLauncherMainForm")
        return before, after, pid, elapsed


def report(state, used, before, after, main_tid, elapsed):
    per30 = 30 / elapsed
    cpu = sum(after[t][0] - before[t][0] for t in after if t in before)
    slices = {t: after[t][1] - before[t][1] for t in after if t in before}
    main = slices.get(main_tid, 0)
    others = sum(v for t, v in slices.items() if t != main_tid)
    load = " / ".join(f"{x:.1f}" for x in os.getloadavg())
    print(f"{LAUNCHERS} launchers x {ITEMS_PER_LAUNCHER} items, {state}"
          f"{'' if used else ', untouched'}, idle {elapsed:.1f} s: {1000 * cpu:.0f} ms CPU, "
          f"{1000 * cpu * per30:.0f} ms per 30 s ({100.0 * cpu / elapsed:.2f} % of one core); "
          f"time slices per 30 s: {sum(slices.values()) * per30:.0f} in all, main thread "
          f"{main * per30:.0f}, other threads {others * per30:.0f}; load average {load}",
          flush=True)


def main():
    args = sys.argv[1:]
    used = "--untouched" not in args
    args = [a for a in args if a != "--untouched"]
    seconds = float(args[0]) if args else 30.0
    states = args[1:] or STATES
    for state in states:
        if state not in STATES + EXTRA_STATES:
            sys.exit(f"unknown state {state}; one of {', '.join(STATES + EXTRA_STATES)}")
        case = IdleCpu()
        case.setUp()
        try:
            before, after, pid, elapsed = case.measure(seconds, state, used)
            # Wine runs the program's main thread on the process' first thread.
            report(state, used, before, after, pid, elapsed)
        finally:
            case.doCleanups()


if __name__ == "__main__":
    main()
