"""The tray menu, opened from the tray icon and from a launcher's button, its
entries chosen with the mouse and with their mnemonic keys, under Wine."""
import subprocess
import time
import unittest

from harness import WineCase, item_file_sections, read_ini, wait_for, write_ini
from test_item_drop import DropCase
from test_launching import APP, APP_TITLE, APPS, MARK, LaunchCase
from test_schedules import at, read_schedule_file

MENU = "#32768"
RECYCLE_BIN = "::{645FF040-5081-101B-9F08-00AA002F954E}"
MAIN_TITLE = "ケルボランチャー"
IMG_BUTTON, LIST_BOX = 100, 106
# The system's font dialog and its face, style and size boxes.
FONT_DIALOG, FONT_FACE, FONT_STYLE, FONT_SIZE, IDOK = "#32770", 1136, 1137, 1138, 1

# The tray menu from the top: "-" for a separator.
TRAY_MENU = ["電源操作(&P)", "CD/DVDドライブトレイ(&D)", "-", "スタートアップに登録(&U)", "-",
             "設定画面を表示(&S)", "-", "ケルボボタン表示の設定(&Z)", "ケルボボタンの定位置(&Q)",
             "このボタンに登録されたアイテムの並び順(&K)",
             "起動させたアプリはタスクバーに表示しない(&I)", "-", "ボタンを隠す(&H)",
             "すべてのボタンを隠す(&A)", "ボタンを表示(&C)", "すべてのボタンを表示(&B)", "-",
             "アプリの最小化(&M)", "アプリを閉じる(&Y)", "-", "電源スケジュールの設定(&T)",
             "表示フォントの変更(&W)", "登録ファイルの存在をチェック(&X)", "-", "使い方(&G)",
             "バージョン情報(&V)", "-", "ケルボランチャーの終了(&E)"]
POWER_MENU = ["シャットダウン(&S)", "ログオフ(&L)", "再起動(&R)", "スリープ(&P)", "スタンバイ(&T)",
              "休止状態(&Q)"]
DISPLAY_MENU = ["[Z]キーが押されているときだけすべてのボタンを表示する(&Z)",
                "アイテム起動後はケルボボタンを隠す(&J)",
                "ケルボボタンを表示後設定時間経過したら隠す(&R)",
                "アイテム一覧は伸びながら表示される(&L)",
                "画面上をクリックしたときはケルボボタンが上がって来る(&F)",
                "キーボード操作で1個のケルボボタンを表示するときもマウスポインタの近くに表示する(&N)",
                "アクティブウィンドウの上段に小さなケルボボタンを表示する(&W)"]


def launcher(n):
    return f"TButtonForm{n}"


class TrayMenuCase(WineCase):
    def prepare(self, shown=(1, 2), names=None, extra=()):
        names = names or {}
        write_ini(self.data_dir / "Settei0.ini", [
            ("LauncherHyoji", [(n, 1 if n in shown else 0) for n in range(1, 6)]),
            ("LauncherName", list(names.items())),
            ("Position", [("Mode", 3)]),
            *extra,
        ])

    def start_and_wait(self, shown=(1, 2)):
        self.start_launcher()
        self.wait_window("THintForm")  # the last form: start-up is complete
        for n in shown:
            wait_for(lambda: self.is_visible(launcher(n)), what=f"launcher {n} to show")

    def settings(self):
        return read_ini(self.data_dir / "Settei0.ini")

    def menus(self):
        """Rectangles of the open menu windows, the top-level menu first."""
        r = self.wintool_run("window-rects", MENU)
        if r.returncode != 0:
            return []
        rects = [tuple(map(int, line.split())) for line in r.stdout.decode().splitlines()]
        return list(reversed(rects))

    def wait_menus(self, count):
        return wait_for(lambda: (lambda m: m if len(m) == count else None)(self.menus()),
                        what=f"{count} open menu level(s)")

    def wait_menus_closed(self):
        wait_for(lambda: not self.menus(), what="the menu to close")

    def open_from_tray(self):
        tray = wait_for(lambda: self.x_window("Wine System Tray"), what="the tray window")
        # The icon sits at the left end of Wine's tray window.
        subprocess.run(["xdotool", "mousemove", "--window", tray, "8", "8", "click", "3"],
                       env=self.env, check=True)
        return self.wait_menus(1)[0]

    def open_from_button(self, n):
        left, top, width, height = self.child_rect(launcher(n), IMG_BUTTON)
        self.move_pointer(left + width // 2, top + height // 2)
        self.xdotool("click", "3")
        return self.wait_menus(1)[0]

    def keys(self, *keys):
        for key in keys:
            self.xdotool("key", key)

    def click_entry(self, menu, index, count):
        """Clicks entry `index` of an open menu of `count` entries without separators."""
        left, top, width, height = menu
        self.move_pointer(left + width // 3, top + (height * (2 * index + 1)) // (2 * count))
        self.xdotool("click", "1")

    def answer_message(self, expected):
        text = self.wintool("dialog-text", MAIN_TITLE, "60000").rstrip("\n")
        self.assertEqual(text, expected)
        self.wintool("dialog-ok", MAIN_TITLE)
        wait_for(lambda: self.wintool_run("dialog-text", MAIN_TITLE, "0").returncode != 0,
                 what="the message to close")

    def recorded_calls(self):
        if not self.power_calls.exists():
            return []
        return self.power_calls.read_text(encoding="utf-8").splitlines()

    def rows(self, n):
        return self.wintool("list-rows", launcher(n), str(LIST_BOX)).splitlines()

    def setting(self, section, key="value"):
        return self.settings().get(section.lower(), {}).get(key.lower())


class FromTheTray(TrayMenuCase):
    def test_the_tray_icon_opens_the_menu_and_toggles_land_in_the_settings(self):
        self.prepare(names={1: "よく使う", 2: "仕事"})
        self.start_and_wait()
        self.open_from_tray()
        self.screenshot("tray-menu")

        # Chosen with its mnemonic keys: the display submenu, then "(&J)".
        self.keys("z")
        self.wait_menus(2)
        self.screenshot("tray-menu-display-settings")
        self.keys("j")
        self.wait_menus_closed()
        wait_for(lambda: self.setting("AfterRunHide") == "1", what="[AfterRunHide] Value=1")

        # Chosen with the mouse: the list animation, on by default, goes off.
        self.open_from_tray()
        self.keys("z")
        display = self.wait_menus(2)[1]
        self.click_entry(display, DISPLAY_MENU.index("アイテム一覧は伸びながら表示される(&L)"),
                         len(DISPLAY_MENU))
        self.wait_menus_closed()
        wait_for(lambda: self.setting("ShowItemAnime") == "0", what="[ShowItemAnime] Value=0")

        # Hiding after a set time also writes the seconds choice kept from the file.
        self.open_from_tray()
        self.keys("z", "r")
        self.wait_menus_closed()
        wait_for(lambda: self.setting("AfterShowHide") == "1", what="[AfterShowHide] Value=1")
        self.assertEqual(self.setting("AfterShowHide", "Second"), "0")

        # A top-level toggle; the program's default is on.
        self.open_from_tray()
        self.keys("i")
        self.wait_menus_closed()
        wait_for(lambda: self.setting("HideTaskBarBtn") == "0", what="[HideTaskBarBtn] Value=0")

        # The marks follow: the display submenu now shows "(&J)" and "(&R)"
        # checked and "(&L)" not.
        self.open_from_tray()
        self.keys("z")
        self.wait_menus(2)
        self.screenshot("tray-menu-display-settings-after-toggles")
        self.keys("Escape", "Escape")
        self.wait_menus_closed()
        self.assertEqual(self.setting("ZKey"), None, "an option not chosen is not written")

    def test_the_other_display_toggles_flip_what_the_file_holds(self):
        # Each toggle flips what the file holds. Three are stored against the
        # program's default, so a flip of the default would write the wrong
        # value; the Z key mode stays off, as it would hide the launchers.
        toggles = [("ZKey", "z", "1"), ("Anime", "f", "1"), ("ShowButtonNearMouse", "n", "1"),
                   ("OnActiveWindowShow", "w", "1")]
        stored = {"ZKey": 0, "Anime": 0, "ShowButtonNearMouse": 0, "OnActiveWindowShow": 0}
        self.prepare(extra=[(section, [("Value", value)]) for section, value in stored.items()])
        self.start_and_wait()
        for section, key, flipped in toggles:
            with self.subTest(section):
                self.open_from_tray()
                self.keys("z")
                self.wait_menus(2)
                self.keys(key)
                self.wait_menus_closed()
                wait_for(lambda: self.setting(section) == flipped,
                         what=f"[{section}] Value={flipped}")

    def test_power_entries_reach_the_system_calls_with_their_codes(self):
        self.prepare()
        self.start_and_wait()
        top = self.open_from_tray()
        self.keys("p")
        self.wait_menus(2)
        self.screenshot("tray-menu-power")
        self.keys("Escape", "Escape")
        self.wait_menus_closed()

        # Without an optical drive "d" does nothing: were the drive submenu
        # open, the "p"s would go to it. They open the power submenu and
        # choose "スリープ(&P)" there.
        self.open_from_tray()
        self.keys("d", "p", "p")
        self.wait_menus_closed()
        sleep = ["EnableShutdownPrivilege SeShutdownPrivilege", "SetSystemPowerState suspend=1 force=0"]
        wait_for(lambda: self.recorded_calls() == sleep, what="the sleep call")

        # With the mouse: the power entry opens its submenu, then shut down.
        top = self.open_from_tray()
        left, menu_top, width, _ = top
        self.move_pointer(left + width // 3, menu_top + 10)
        power = self.wait_menus(2)[1]
        self.click_entry(power, POWER_MENU.index("シャットダウン(&S)"), len(POWER_MENU))
        self.wait_menus_closed()
        wait_for(lambda: self.recorded_calls() == sleep + [
            "EnableShutdownPrivilege SeShutdownPrivilege", "ExitWindowsEx 1"],
            what="the shutdown call with code 1")

    def test_the_program_goes_on_when_the_session_does_not_end(self):
        # Hiding the launchers a while after they were shown is the cycle's work:
        # it shows that the cycle ticks again once the end was called off.
        self.prepare(extra=[("AfterShowHide", [("Value", 1), ("Second", 0)])])
        self.start_and_wait()
        self.move_pointer(200, 700)
        wait_for(lambda: not self.is_visible(launcher(1)), timeout=60, what="the launchers to hide")
        self.open_from_tray()
        self.keys("p", "s")
        self.wait_menus_closed()
        wait_for(lambda: self.recorded_calls()[-1:] == ["ExitWindowsEx 1"], what="the shutdown call")
        # An application refused to end: the session goes on.
        self.wintool("end-session-cancelled", "TLauncherMainForm")
        self.open_from_tray()
        self.keys("b")  # すべてのボタンを表示(&B)
        self.wait_menus_closed()
        wait_for(lambda: self.is_visible(launcher(1)), what="the launchers to show")
        self.move_pointer(200, 700)
        wait_for(lambda: not self.is_visible(launcher(1)), timeout=60,
                 what="the launchers to hide again, ten seconds after they were shown")
        self.assertTrue(self.window_exists("TLauncherMainForm"))

    def test_optical_drives_are_listed_under_open_and_close(self):
        self.env["KELVO_POWER_RECORDER_CDROMS"] = "DE"
        self.prepare()
        self.start_and_wait()
        self.open_from_tray()
        self.keys("d", "o")
        drives = self.wait_menus(3)[2]
        self.screenshot("tray-menu-drives")
        self.click_entry(drives, 1, 2)  # E:\ with the mouse
        self.wait_menus_closed()
        wait_for(lambda: self.recorded_calls() == [
            "mciSendString open E: type cdaudio alias cdromdrive",
            "mciSendString set cdromdrive door open", "mciSendString close cdromdrive"],
            what="the tray of E: to open")

    def test_launchers_hide_and_show_one_by_one_and_all_together(self):
        self.prepare(shown=(1, 2), names={1: "よく使う", 2: "仕事"})
        self.start_and_wait()
        self.open_from_tray()
        self.keys("h", "2")
        wait_for(lambda: not self.is_visible(launcher(2)), what="launcher 2 to hide")
        self.assertTrue(self.is_visible(launcher(1)))

        self.open_from_tray()
        self.keys("c")
        show = self.wait_menus(2)[1]
        self.screenshot("tray-menu-show-submenu")
        self.click_entry(show, 1, 5)  # launcher 2, with the mouse
        wait_for(lambda: self.is_visible(launcher(2)), what="launcher 2 to show again")

        self.open_from_tray()
        self.keys("a")
        wait_for(lambda: not self.is_visible(launcher(1)) and not self.is_visible(launcher(2)),
                 what="every launcher to hide")

        self.open_from_tray()
        self.keys("b")
        wait_for(lambda: self.is_visible(launcher(1)) and self.is_visible(launcher(2)),
                 what="every displayed launcher to show")
        self.assertFalse(self.is_visible(launcher(3)), "a launcher not displayed stays hidden")

    def test_a_position_mode_places_the_launchers_and_is_written(self):
        self.prepare(shown=(1, 2))  # along the top edge
        self.start_and_wait()
        self.open_from_tray()
        self.keys("q")
        self.wait_menus(2)
        self.screenshot("tray-menu-positions")
        self.keys("l")  # the left edge
        self.wait_menus_closed()
        wait_for(lambda: self.setting("Position", "Mode") == "4", what="[Position] Mode=4")

        def lefts():
            return [int(self.wintool("window-rect", launcher(n)).split()[0]) for n in (1, 2)]
        wait_for(lambda: lefts() == [0, 0], what="both launchers at the left edge")

    def test_the_display_font_changes_through_the_font_dialog(self):
        self.prepare()
        self.start_and_wait()
        self.open_from_tray()
        self.keys("w")
        # Clicks must wait for the dialog on the screen, not only for the window.
        wait_for(lambda: self.wintool_run("window-rects", FONT_DIALOG).returncode == 0,
                 what="the font dialog on the screen")

        def type_into(control, text):
            left, top, _, _ = self.child_rect(FONT_DIALOG, control)
            self.move_pointer(left + 10, top + 8)
            self.xdotool("click", "1")
            self.xdotool("key", "End", "shift+Home")
            self.xdotool("type", "--delay", "50", text)
        type_into(FONT_FACE, "DejaVu Sans")
        # The second style of the list, italic.
        left, top, _, _ = self.child_rect(FONT_DIALOG, FONT_STYLE)
        self.move_pointer(left + 20, top + 44)
        self.xdotool("click", "1")
        type_into(FONT_SIZE, "16")
        self.screenshot("font-dialog")
        left, top, width, height = self.child_rect(FONT_DIALOG, IDOK)
        self.move_pointer(left + width // 2, top + height // 2)
        self.xdotool("click", "1")
        wait_for(lambda: self.setting("FontSize") == "16", what="[FontSize] Value=16")
        self.assertEqual(self.setting("FontName"), "DejaVu Sans")
        wait_for(lambda: (self.data_dir / "Font.dat").exists(), what="Font.dat")
        self.assertEqual((self.data_dir / "Font.dat").read_bytes(), b"\x02")
        self.screenshot("launchers-in-the-new-font")

    def test_startup_registration_and_help_report_to_the_user(self):
        self.prepare()
        self.start_and_wait()
        link = self.startup_dir() / "ケルボランチャー2.lnk"
        self.assertFalse(link.exists())
        self.open_from_tray()
        self.keys("u")
        self.answer_message("「ケルボランチャー」をスタートアップに登録しました。")
        self.assertTrue(link.exists())
        target = self.wintool("read-link", self.windows_path(link)).splitlines()
        self.assertTrue(target[0].lower().endswith("launcher.exe"), target)

        # The entry now removes the registration.
        self.open_from_tray()
        self.screenshot("tray-menu-registered")
        self.keys("u")
        self.answer_message("「ケルボランチャー」をスタートアップから削除しました。")
        self.assertFalse(link.exists())

        # No help folder beside the program in the test build.
        self.open_from_tray()
        self.keys("g")
        self.answer_message("ヘルプを起動できませんでした。")


SORT_MENU = ["起動回数順(&K)", "名前順(&N)", "任意(&M)"]


class FromAButton(TrayMenuCase):
    def test_a_buttons_menu_concerns_its_launcher_and_sorts_its_list(self):
        self.prepare(shown=(1, 2), names={1: "よく使う", 2: "仕事"}, extra=[("SortMode", [(2, 2)])])
        items = [("a-メモ帳", "C:\\windows\\notepad.exe"), ("b-フォルダ", "C:\\windows"),
                 ("c-レジストリ", "C:\\windows\\regedit.exe")]
        write_ini(self.data_dir / "Settei2.ini", item_file_sections(items, order=[2, 0, 1], counts=[1, 5, 3]))
        self.start_and_wait()
        self.open_from_button(2)
        self.screenshot("button-menu")
        # Launcher 2's hide entry is the default one, drawn bold.
        self.keys("h")
        self.wait_menus(2)
        self.screenshot("button-menu-hide-submenu")
        self.keys("Escape")
        self.wait_menus(1)
        self.keys("k")
        self.wait_menus(2)
        self.screenshot("button-menu-sort-submenu")
        self.keys("n")
        self.wait_menus_closed()
        wait_for(lambda: self.setting("SortMode", "2") == "1", what="[SortMode] 2=1")
        wait_for(lambda: read_ini(self.data_dir / "Settei2.ini")["junino"] ==
                 {"0": "0", "1": "1", "2": "2"}, what="JuniNo in name order")
        self.assertEqual(self.rows(2), ["a-メモ帳", "b-フォルダ", "c-レジストリ"])

        # With the mouse: by launch count, most launched first.
        self.open_from_button(2)
        self.keys("k")
        sort = self.wait_menus(2)[1]
        self.click_entry(sort, SORT_MENU.index("起動回数順(&K)"), len(SORT_MENU))
        self.wait_menus_closed()
        wait_for(lambda: self.setting("SortMode", "2") == "0", what="[SortMode] 2=0")
        wait_for(lambda: read_ini(self.data_dir / "Settei2.ini")["junino"] ==
                 {"0": "1", "1": "2", "2": "0"}, what="JuniNo by launch count")
        self.assertEqual(self.rows(2), ["b-フォルダ", "c-レジストリ", "a-メモ帳"])
        self.assertEqual(self.setting("SortMode", "1"), None, "launcher 1 keeps its mode")

        # The mode already checked sorts nothing: a changed order in the file
        # survives choosing it again (and then the hand order, which never sorts).
        write_ini(self.data_dir / "Settei2.ini", item_file_sections(items, order=[2, 1, 0], counts=[1, 5, 3]))
        self.open_from_button(2)
        self.keys("k", "k")
        self.wait_menus_closed()
        self.open_from_button(2)
        self.keys("k", "m")
        self.wait_menus_closed()
        wait_for(lambda: self.setting("SortMode", "2") == "2", what="[SortMode] 2=2")
        self.assertEqual(read_ini(self.data_dir / "Settei2.ini")["junino"],
                         {"0": "2", "1": "1", "2": "0"})



class MissingFiles(TrayMenuCase):
    def test_registrations_of_missing_files_are_removed_and_reported(self):
        self.prepare(shown=(1, 2))
        links = self.documents / "links"
        links.mkdir(parents=True)
        self.wintool("make-link", self.windows_path(links / "ok.lnk"), "C:\\windows\\notepad.exe")
        self.wintool("make-link", self.windows_path(links / "broken.lnk"), "C:\\gone\\tool.exe")
        # Q: names no drive of the prefix: a stick that is not plugged in.
        self.wintool("make-link", self.windows_path(links / "stick.lnk"), "Q:\\stick\\tool.exe")
        self.wintool("make-link", self.windows_path(links / "bin.lnk"), RECYCLE_BIN)
        launcher1 = [("メモ帳", "C:\\windows\\notepad.exe"), ("古いツール", "C:\\gone\\old.exe"),
                     ("サイト", "http://example.invalid/page"), ("Windows", "C:\\windows"),
                     ("消えた文書", "C:\\gone\\memo.txt"), ("USBのツール", "Q:\\stick\\tool.exe")]
        write_ini(self.data_dir / "Settei1.ini",
                  item_file_sections(launcher1, order=[4, 0, 1, 2, 3, 5]))
        launcher2 = [("リンク", self.windows_path(links / "ok.lnk")),
                     ("壊れたリンク", self.windows_path(links / "broken.lnk")),
                     ("USBへのリンク", self.windows_path(links / "stick.lnk")),
                     ("ゴミ箱へのリンク", self.windows_path(links / "bin.lnk"))]
        write_ini(self.data_dir / "Settei2.ini", item_file_sections(launcher2))
        # The schedules follow the items that stay.
        write_ini(self.data_dir / "NewSchedule2.ini",
                  [(str(i), [("UseSchedule", 1), ("StartTime1", at(f"{i + 1}:00:00"))])
                   for i in range(len(launcher2))])
        self.start_and_wait()
        self.open_from_tray()
        self.keys("x")
        self.answer_message("3個のアイテムを登録削除しました。\r\r"
                            "No1 消えた文書\rNo1 古いツール\rNo2 壊れたリンク\r")
        settei1 = read_ini(self.data_dir / "Settei1.ini")
        self.assertEqual(settei1["itemcount"]["value"], "4")
        self.assertEqual(settei1["exename"], {"0": "C:\\windows\\notepad.exe",
                                              "1": "http://example.invalid/page",
                                              "2": "C:\\windows", "3": "Q:\\stick\\tool.exe"})
        self.assertEqual(settei1["junino"], {"0": "0", "1": "1", "2": "2", "3": "3"})
        self.assertEqual(self.rows(1), ["メモ帳", "サイト", "Windows", "USBのツール"])
        self.assertEqual(self.rows(2), ["リンク", "USBへのリンク", "ゴミ箱へのリンク"])
        schedules2 = read_schedule_file(self.data_dir / "NewSchedule2.ini")
        self.assertEqual({name: keys.get("starttime1") for name, keys in schedules2.items()},
                         {"0": at("1:00:00"), "1": at("3:00:00"), "2": at("4:00:00")})

        # Nothing left to remove.
        self.open_from_tray()
        self.keys("x")
        self.answer_message("存在しないファイルはありませんでした。")


class LaunchedApplications(LaunchCase, DropCase):
    """The menu's entries for the applications the launchers started."""

    def test_a_buttons_menu_minimises_the_applications_its_launcher_started(self):
        self.start_with_items([("テストアプリ", APP)])
        self.click_row("テストアプリ")
        self.wait_app_window()
        self.wait_row("テストアプリ", "テストアプリ" + MARK)

        # From launcher 1's button: "このボタンから起動した全アプリ(&X)".
        left, top, width, height = self.child_rect(launcher(1), IMG_BUTTON)
        self.move_pointer(left + width // 2, top + height // 2)
        self.xdotool("click", "3")
        wait_for(lambda: self.wintool_run("window-rects", MENU).returncode == 0, what="the menu")
        self.xdotool("key", "m")
        wait_for(lambda: len(self.wintool("window-rects", MENU).splitlines()) == 2,
                 what="the minimise submenu")
        self.screenshot("button-menu-minimise-submenu")
        self.xdotool("key", "x")
        wait_for(lambda: self.wintool_run("iconic", APP_TITLE).returncode == 0,
                 what="the application to be minimised")

    def close_all_from_tray(self):
        """"アプリを閉じる(&Y)", then "本ソフトから起動した全アプリ(&N)"."""
        tray = wait_for(lambda: self.x_window("Wine System Tray"), what="the tray window")
        self.xdotool("mousemove", "--window", tray, "8", "8", "click", "3")
        wait_for(lambda: self.wintool_run("window-rects", MENU).returncode == 0, what="the menu")
        self.xdotool("key", "y")
        wait_for(lambda: len(self.wintool("window-rects", MENU).splitlines()) == 2,
                 what="the close submenu")
        self.xdotool("key", "n")

    def test_the_tray_menu_closes_every_application_the_launchers_started(self):
        self.start_with_items([("テストアプリ", APP)])
        self.click_row("テストアプリ")
        self.wait_app_window()
        self.wait_row("テストアプリ", "テストアプリ" + MARK)

        self.close_all_from_tray()
        # The application takes the polite request, and the row loses its marker.
        wait_for(lambda: not self.windows_titled(APP_TITLE), what="the app to close")
        self.wait_row("テストアプリ", "テストアプリ")
        self.assertIsNone(self.launcher_process.poll())

    def test_closing_all_goes_by_item_and_a_no_lets_the_application_run_unfollowed(self):
        witness = self.apps_dir / "証人.lnk"
        self.wintool("make-link", self.windows_path(witness), f"{APPS}\\witness.exe",
                     "--title Witness")
        self.start_with_items([("テストアプリ", APP), ("証人", self.windows_path(witness))])
        for name, title in (("テストアプリ", APP_TITLE), ("証人", "Witness")):
            self.click_row(name)
            self.wait_app_window(title)
            self.wait_row(name, name + MARK)
        # A hidden window is not asked to close: the question comes at once.
        self.post(APP_TITLE, "KelvoTrackedApp_Hide")
        wait_for(lambda: not self.windows_titled(APP_TITLE), what="the app to hide")

        self.close_all_from_tray()
        question = self.wintool("dialog-text", MAIN_TITLE, "60000").rstrip("\n")
        self.assertEqual(question, "「テストアプリ」で変更された内容は保存されませんが、終了しますか？")
        # While the question waits, the other application ends by itself and
        # a file is dropped on the launcher: it waits for the close to finish.
        self.post("Witness", "KelvoTrackedApp_Exit")
        wait_for(lambda: not self.windows_titled("Witness"), what="the witness to end")
        dropped = self.drop_file("届いた.txt")
        self.drag_to_launcher([dropped])
        deadline = time.monotonic() + 3  # absence can only be watched
        while time.monotonic() < deadline:
            self.assertEqual(len(self.rows(1)), 2, "the drop was registered during the wait")
        self.wintool("dialog-answer", MAIN_TITLE, "7")
        wait_for(lambda: len(self.rows(1)) == 3, what="the dropped file to be registered")

        # No: the application runs on, no longer followed; the one that had
        # ended is simply unmarked, with no failure reported.
        self.wait_row("テストアプリ", "テストアプリ")
        self.wait_row("証人", "証人")
        self.assertNotEqual(self.wintool_run("dialog-text", MAIN_TITLE, "0").returncode, 0,
                            "a message box is open")
        self.assertEqual(self.wintool_run("post", APP_TITLE, "KelvoTrackedApp_Exit").returncode, 0,
                         "the application answered no to still runs")
        saved = read_ini(self.data_dir / "Settei1.ini")
        self.assertEqual([saved["exename"][str(i)] for i in range(3)],
                         [APP, self.windows_path(witness), dropped])


if __name__ == "__main__":
    unittest.main()
