"""The about window under Wine: the splash of the start-up, then the version
window that the tray menu's "バージョン情報(&V)" opens (command 101 of the
main window)."""
import subprocess
import unittest
from collections import Counter

from harness import BIN_DIR, WineCase, wait_for

CLASS = "TKelvoLauncherVersionForm"
TITLE = "ケルボランチャーのバージョン情報"
MAIN_TITLE = "ケルボランチャー"
WM_COMMAND = "0x0111"
MENU_VERSION = "101"
LABEL1, LABEL2, IMAGE1, IMAGE2, LBLURL, LABEL3, IMGCLOSE = range(1001, 1008)
ADDRESS = "https://www.example.jp/kelvolauncher/"
LINK_FAILED = "作者サイトへの接続に失敗しました。"
START_UP_STATUSES = {"アイテム設定中...", "スケジュール設定中...",
                     *(f"ランチャー{n}アイテム設定完了" for n in range(1, 6))}

FUCHSIA, LIME, YELLOW, RED, WHITE = (255, 0, 255), (0, 255, 0), (255, 255, 0), (255, 0, 0), (255, 255, 255)
BACKGROUND = (0x5C, 0x85, 0x75)  # the colour 7701852 (0x0075855C, blue-green-red)


class AboutCase(WineCase):
    def status(self):
        return self.wintool("child-text", CLASS, str(LABEL3)).rstrip("\n")

    def window_rect(self):
        return tuple(map(int, self.wintool("window-rect", CLASS).split()))

    def focused_control(self):
        r = self.wintool_run("focus", CLASS)
        return int(r.stdout) if r.returncode == 0 else None

    def colours(self, rect):
        """How often each colour appears on the screen inside (left, top, width, height)."""
        left, top, width, height = rect
        ppm = subprocess.run(["import", "-window", "root", "-crop", f"{width}x{height}+{left}+{top}",
                              "-depth", "8", "ppm:-"], env=self.env, capture_output=True,
                             check=True).stdout
        # P6, width, height, maxval, then the pixels after one whitespace byte.
        fields, at = [], 0
        while len(fields) < 4:
            while ppm[at:at + 1].isspace():
                at += 1
            end = at
            while not ppm[end:end + 1].isspace():
                end += 1
            fields.append(ppm[at:end])
            at = end
        pixels = ppm[at + 1:]
        return Counter(tuple(pixels[i:i + 3]) for i in range(0, len(pixels) - 2, 3))

    def shows_colour(self, rect, colour, at_least=4):
        return self.colours(rect)[colour] >= at_least

    def assert_centred_on_screen(self):
        left, top, width, height = self.window_rect()
        screen_width, screen_height = self.screen_size()
        self.assertLessEqual(abs(left + width // 2 - screen_width // 2), 1)
        self.assertLessEqual(abs(top + height // 2 - screen_height // 2), 1)


class Splash(AboutCase):
    def test_the_splash_reports_the_start_up_and_is_gone_when_the_launchers_show(self):
        self.start_launcher()
        wait_for(lambda: self.is_visible(CLASS), what="the splash")
        status = wait_for(lambda: self.status() in START_UP_STATUSES and self.status(),
                          what="a start-up status")
        self.assertIn(status, START_UP_STATUSES)
        self.assertTrue(self.child_visible(CLASS, LABEL3))
        self.assertFalse(self.child_visible(CLASS, IMGCLOSE), "no close picture on the splash")
        self.assert_centred_on_screen()
        self.screenshot("splash")
        wait_for(lambda: self.is_visible("TButtonForm1"), what="launcher 1 to show")
        self.assertFalse(self.is_visible(CLASS), "the splash closes before the launchers show")
        self.assertTrue(self.window_exists(CLASS), "the window lives on, hidden")


class VersionWindow(AboutCase):
    def open_version_window(self):
        self.wintool("post", MAIN_TITLE, WM_COMMAND, MENU_VERSION)
        wait_for(lambda: self.is_visible(CLASS), what="the version window")

    def start_and_open(self):
        self.start_launcher()
        self.wait_window("THintForm")
        wait_for(lambda: self.is_visible("TButtonForm1"), what="the end of the start-up")
        self.open_version_window()

    def give_keyboard(self):
        """Keys reach Wine only through the X window under the pointer."""
        left, top, width, height = self.child_rect(CLASS, IMAGE2)
        self.move_pointer(left + width // 2, top + height // 2)
        wait_for(lambda: self.wintool_run("activate", TITLE).returncode == 0 and
                 self.wintool("foreground").rstrip("\n") == TITLE, what="the window in front")

    def press(self, key):
        self.xdotool("key", key)

    def test_name_version_link_and_close_picture_in_their_colours(self):
        self.start_and_open()
        self.assertEqual(self.wintool("find-title", TITLE).split("\t")[-1].rstrip("\n"), TITLE)
        texts = {control: self.wintool("child-text", CLASS, str(control)).rstrip("\n")
                 for control in (LABEL1, LABEL2, LBLURL, LABEL3)}
        self.assertEqual(texts, {LABEL1: "ケルボランチャー", LABEL2: "Ver 3.59", LBLURL: ADDRESS,
                                 LABEL3: ""})
        for control in (LABEL1, LABEL2, IMAGE1, IMAGE2, LBLURL, IMGCLOSE):
            with self.subTest(control=control):
                self.assertTrue(self.child_visible(CLASS, control))
        self.assert_centred_on_screen()
        self.move_pointer(5, 5)  # off the window, so the link keeps its resting colour
        self.screenshot("version-window")
        for control, colour in ((LABEL1, FUCHSIA), (LABEL2, LIME), (LBLURL, YELLOW)):
            with self.subTest(control=control):
                rect = self.child_rect(CLASS, control)
                self.assertTrue(wait_for(lambda: self.shows_colour(rect, colour),
                                         what=f"the colour {colour} in control {control}"))
        self.assertTrue(self.shows_colour(self.window_rect(), BACKGROUND, at_least=1000))

    def test_tab_moves_the_focus_escape_and_the_close_picture_close_the_window(self):
        self.start_and_open()
        self.give_keyboard()
        self.assertEqual(wait_for(self.focused_control, what="a focused control"), LBLURL)
        self.press("Tab")
        wait_for(lambda: self.focused_control() == IMGCLOSE, what="Tab to reach the close picture")
        self.press("Tab")
        wait_for(lambda: self.focused_control() == LBLURL, what="Tab to come round to the link")
        self.press("Escape")
        wait_for(lambda: not self.is_visible(CLASS), what="Escape to close the window")
        self.assertTrue(self.window_exists(CLASS), "hidden, not destroyed")

        # Shown again, the window answers as before; Enter on the close picture closes it.
        self.open_version_window()
        self.assertTrue(self.child_visible(CLASS, IMGCLOSE))
        self.give_keyboard()
        self.press("Tab")
        wait_for(lambda: self.focused_control() == IMGCLOSE, what="Tab to reach the close picture")
        self.screenshot("close-picture-focused")
        self.press("Return")
        wait_for(lambda: not self.is_visible(CLASS), what="Enter on the close picture to close")

    def test_the_close_picture_shows_its_hint_and_closes_on_a_click(self):
        self.start_and_open()
        left, top, width, height = self.child_rect(CLASS, IMGCLOSE)
        polls = []

        def hint_shown():
            texts = self.wintool_run("visible-texts", "tooltips_class32").stdout.decode("utf-8")
            if "閉じる" in texts.splitlines():
                return True
            # A hint goes again after a few seconds; one missed between two
            # looks comes back when the pointer comes back.
            if len(polls) % 10 == 0:
                self.move_pointer(left - 30, top + height // 2)
                self.move_pointer(left + width // 2, top + height // 2)
            polls.append(None)
            return False
        wait_for(hint_shown, what="the hint of the close picture")
        self.screenshot("close-hint")
        self.xdotool("click", "1")
        wait_for(lambda: not self.is_visible(CLASS), what="a click on the close picture to close")

    def use_link_handler(self, command):
        """Makes `command` the program the shell runs for https addresses."""
        subprocess.run(["wine", "reg", "add", r"HKCR\https\shell\open\command", "/ve", "/d", command,
                        "/f"], env=self.env, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL, check=True, timeout=120)

    def test_the_link_turns_red_under_the_pointer_and_opens_the_address(self):
        opened = self.case_dir / "opened.txt"
        self.use_link_handler(f'"{self.windows_path(BIN_DIR / "kelvo_wintool.exe")}" record '
                              f'"{self.windows_path(opened)}" "%1"')
        self.start_and_open()
        link = self.child_rect(CLASS, LBLURL)
        left, top, width, height = link
        self.move_pointer(left + width // 2 - 3, top + height // 2)
        self.move_pointer(left + width // 2, top + height // 2)
        wait_for(lambda: self.shows_colour(link, RED), what="the link to turn red")
        self.assertFalse(self.shows_colour(link, YELLOW, at_least=1))
        self.screenshot("link-under-pointer")
        banner = self.child_rect(CLASS, IMAGE2)
        self.move_pointer(banner[0] + 10, banner[1] + 10)
        wait_for(lambda: self.shows_colour(link, YELLOW) and not self.shows_colour(link, RED, 1),
                 what="the link to turn yellow again")

        self.move_pointer(left + width // 2, top + height // 2)
        self.xdotool("click", "1")
        wait_for(opened.exists, what="the shell to start the link's program")
        self.assertEqual(wait_for(lambda: opened.read_text(encoding="utf-8").strip()),
                         ADDRESS)
        self.assertTrue(self.is_visible(CLASS), "the window stays open")

    def test_a_link_that_cannot_be_opened_is_reported_and_the_window_stays(self):
        subprocess.run(["wine", "reg", "delete", r"HKCR\https", "/f"], env=self.env,
                       stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL, check=True, timeout=120)
        self.start_and_open()
        self.give_keyboard()
        self.assertEqual(wait_for(self.focused_control, what="a focused control"), LBLURL)
        self.press("Return")  # Enter on the link opens it, as a click does
        self.assertEqual(self.wintool("dialog-text", MAIN_TITLE, "60000").rstrip("\n"), LINK_FAILED)
        self.screenshot("link-failed")
        self.wintool("dialog-ok", MAIN_TITLE)
        wait_for(lambda: self.wintool_run("dialog-text", MAIN_TITLE, "0").returncode != 0,
                 what="the message box to close")
        self.assertTrue(self.is_visible(CLASS), "the window stays open")


if __name__ == "__main__":
    unittest.main()
