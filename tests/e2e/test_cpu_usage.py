"""The CPU usage sampled every ten seconds: the tray tip shows it, and a
sampling that fails tells the user once per run of failures. The usage comes
from a file the test writes (KELVO_CPU_PERCENT_FILE), read at every sample."""
import unittest

from harness import WineCase, wait_for

TITLE = "ケルボランチャー"
WINE_TRAY = "__winex11_standalone_tray"
SAMPLE_FAILED = "CPU使用率の取得に失敗しました。"
# Several ten-second ticks, on a machine shared with other runs.
TICKS = 180


def tip_with_cpu(percent):
    return f"{TITLE}\r表示するときのキー:[無変換]\rPCのトータルCPU使用率:{percent}%"


class CpuUsageInTheTray(WineCase):
    def start_and_wait_for_tray(self):
        self.start_launcher()
        wait_for(lambda: self.is_visible(WINE_TRAY), what="the tray icon")

    def message_boxes(self):
        return int(self.wintool("count-visible", "#32770").strip())

    def test_the_tray_tip_shows_the_usage_of_each_sample(self):
        self.set_cpu_percent(37)
        self.start_and_wait_for_tray()
        wait_for(lambda: tip_with_cpu(37) in self.tray_tips(), timeout=TICKS,
                 what="the tip with 37 %")
        self.screenshot("tray-with-cpu-tip")
        self.set_cpu_percent(64)
        wait_for(lambda: tip_with_cpu(64) in self.tray_tips(), timeout=TICKS,
                 what="the tip with 64 %")
        self.assertEqual(self.message_boxes(), 0)

    def test_a_failing_sample_is_told_once_per_run_of_failures(self):
        self.set_cpu_percent(None)  # the variable names a file that is not there
        self.start_and_wait_for_tray()
        text = self.wintool("dialog-text", TITLE, str(TICKS * 1000), timeout=TICKS + 60)
        self.assertEqual(text.rstrip("\n"), SAMPLE_FAILED)
        # The box's own loop serves the next ticks: once one of them has put the
        # last figure (none yet: 0) in the tip, a second failure has passed.
        wait_for(lambda: tip_with_cpu(0) in self.tray_tips(), timeout=TICKS,
                 what="a tick while the box is up")
        self.assertEqual(self.message_boxes(), 1)
        # A good sample ends the run; the next failure is told again.
        self.set_cpu_percent(12)
        wait_for(lambda: tip_with_cpu(12) in self.tray_tips(), timeout=TICKS,
                 what="the tip with 12 %")
        self.assertEqual(self.message_boxes(), 1)
        self.set_cpu_percent(None)
        wait_for(lambda: self.message_boxes() == 2, timeout=TICKS, what="the second box")
        self.screenshot("cpu-sample-failed")


if __name__ == "__main__":
    unittest.main()
