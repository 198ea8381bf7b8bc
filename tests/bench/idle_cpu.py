#!/usr/bin/env python3
"""Measures the processor time launcher.exe uses while it sits idle under Wine
with five displayed launchers of 200 items each: the price of simply having
the program running. Two situations: the launchers
at rest on the screen, and the launchers hidden (they hide a while after
they were shown) with another program in front, which is how the program
spends most of a day. Not a test: run by hand, figures go to
docs/benchmarks.md.

    python3 tests/bench/idle_cpu.py [seconds] [shown|hidden]   # default 30, both
"""
import subprocess
import sys
import time
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "e2e"))
from harness import WineCase, item_file_sections, wait_for, write_ini  # noqa: E402

LAUNCHERS = 5
ITEMS_PER_LAUNCHER = 200
# Start-up, the show and the hide leave work behind (icon loads, the hide's
# animation, Wine settling its windows); measure only after it has passed.
SETTLE_SECONDS = 10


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


def cpu_and_slices(pid):
    """Time on a processor of all threads of a process and the number of time
    slices they ran, from the scheduler's own accounting
    (/proc/<pid>/task/*/schedstat: nanoseconds, wait, slices). The utime and
    stime of /proc/<pid>/stat are sampled at the clock tick and too coarse for
    a process that wakes for a fraction of a millisecond; the slices count the
    wake-ups, which do not depend on how fast the machine is at the moment."""
    seconds, slices = 0.0, 0
    for task in Path(f"/proc/{pid}/task").iterdir():
        try:
            fields = (task / "schedstat").read_text().split()
            seconds += int(fields[0]) / 1e9
            slices += int(fields[2])
        except (OSError, ValueError, IndexError):
            continue  # a thread that ended while we looked
    return seconds, slices


class IdleCpu(WineCase):
    def runTest(self):
        pass

    def prepare(self, hidden):
        settings = [("LauncherHyoji", [(n, 1) for n in range(1, LAUNCHERS + 1)])]
        if hidden:  # hidden ten seconds after they were shown
            settings.append(("AfterShowHide", [("Value", 1), ("Second", 0)]))
        write_ini(self.data_dir / "Settei0.ini", settings)
        for n in range(1, LAUNCHERS + 1):
            items = [(f"アイテム{n}-{i:03d}", f"C:\\users\\Public\\Documents\\ファイル{i}.txt")
                     for i in range(ITEMS_PER_LAUNCHER)]
            write_ini(self.data_dir / f"Settei{n}.ini", item_file_sections(items))

    def measure(self, seconds, hidden):
        self.prepare(hidden)
        subprocess.run(["xdotool", "mousemove", "200", "700"], env=self.env, check=True)
        self.start()
        self.wait_window("THintForm", timeout=300)  # created last: start-up is done
        for n in range(1, LAUNCHERS + 1):
            wait_for(lambda: self.is_visible(f"TButtonForm{n}"), timeout=120,
                     what=f"launcher {n} to show")
        if hidden:
            self.start("notepad")
            self.wait_window("Notepad")
            wait_for(lambda: not any(self.is_visible(f"TButtonForm{n}")
                                     for n in range(1, LAUNCHERS + 1)),
                     timeout=120, what="the launchers to hide")
        pid = wait_for(lambda: launcher_pid(self.prefix), what="the launcher.exe process")
        time.sleep(SETTLE_SECONDS)
        (cpu_before, slices_before), started = cpu_and_slices(pid), time.monotonic()
        time.sleep(seconds)
        cpu_after, slices_after = cpu_and_slices(pid)
        elapsed = time.monotonic() - started
        self.wintool("kill", "TLauncherMainForm")
        return cpu_after - cpu_before, slices_after - slices_before, elapsed


def main():
    seconds = float(sys.argv[1]) if len(sys.argv) > 1 else 30.0
    situations = sys.argv[2:] or ["shown", "hidden"]
    for situation in situations:
        case = IdleCpu()
        case.setUp()
        try:
            used, slices, elapsed = case.measure(seconds, situation == "hidden")
            print(f"{LAUNCHERS} launchers x {ITEMS_PER_LAUNCHER} items, {situation}, idle "
                  f"{elapsed:.1f} s: {1000 * used:.0f} ms CPU, {1000 * used * 30 / elapsed:.0f} ms "
                  f"per 30 s ({100.0 * used / elapsed:.2f} % of one core), "
                  f"{slices * 30 / elapsed:.0f} time slices per 30 s", flush=True)
        finally:
            case.doCleanups()


if __name__ == "__main__":
    main()
