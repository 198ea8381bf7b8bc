"""The item menu of a launcher's list, opened with a right click on a row and
chosen with its accelerator keys, and what its commands write, under Wine."""
import shutil
import subprocess
import unittest

from harness import BIN_DIR, item_file_sections, read_ini, wait_for, write_ini
from test_schedules import at, read_schedule_file
from test_launchers import EDIT, LIST_BOX, LauncherCase, launcher

ROW_HEIGHT = 20
TITLE = "ケルボランチャー"
IDYES, IDNO = 6, 7
RECYCLE_BIN = "::{645FF040-5081-101B-9F08-00AA002F954E}"
ITEMS = [("メモ", "C:\\docs\\memo.txt"), ("資料", "C:\\docs\\資料"),
         ("表", "C:\\docs\\table.csv"), ("ゴミ箱", RECYCLE_BIN)]
class ItemMenuCase(LauncherCase):
    """Launcher 1 holds a document, a folder, another document and the Recycle
    Bin, each with a favicon file; launcher 3 holds one program. Both lists
    are sorted by hand."""

    registered = ITEMS
    sort_mode, order, counts = 2, None, None  # launcher 1's; counts 0, 1, 2 … by default

    def setUp(self):
        super().setUp()
        docs = self.prefix / "drive_c/docs"
        (docs / "資料").mkdir(parents=True)
        (docs / "資料/中身.txt").write_text("inside")
        (docs / "memo.txt").write_text("memo")
        (docs / "table.csv").write_text("1,2")
        self.docs = docs
        self.prepare(shown=(1, 3), extra=[("SortMode", [(1, self.sort_mode), (3, 2)])])
        counts = self.counts if self.counts is not None else range(len(self.registered))
        write_ini(self.data_dir / "Settei1.ini",
                  item_file_sections(self.registered, order=self.order, counts=counts))
        write_ini(self.data_dir / "Settei3.ini",
                  item_file_sections([("既存", "C:\\windows\\notepad.exe")]))
        (self.data_dir / "Icon").mkdir()
        for i in range(1, len(self.registered)):
            self.favicon_path(1, i).write_bytes(f"icon of {self.registered[i][0]}".encode())
        self.start_launcher()
        self.wait_window("THintForm")
        for n in (1, 3):
            wait_for(lambda: self.is_visible(launcher(n)), what=f"launcher {n} to show")

    def favicon_path(self, n, i):
        return self.data_dir / "Icon" / f"favicon{n}_{i}.bmp"

    def favicon(self, n, i):
        path = self.favicon_path(n, i)
        return path.read_bytes().decode() if path.exists() else None

    def saved(self, n):
        return read_ini(self.data_dir / f"Settei{n}.ini")

    def items(self, n):
        saved = self.saved(n)
        return [(saved["itemname"].get(str(i)), saved["exename"].get(str(i)))
                for i in range(int(saved["itemcount"]["value"]))]

    def row_point(self, row):
        left, top, width, _ = self.child_rect(launcher(1), LIST_BOX)
        return left + width // 2, top + row * ROW_HEIGHT + ROW_HEIGHT // 2

    def menus_shown(self):
        """How many pop-up menus show: 1 for the item menu, 2 with its submenu."""
        return int(self.wintool("count-visible", "#32768"))

    def open_menu(self, row, also=(), shift=False):
        """Right-clicks `row` of launcher 1's list, with the rows `also` selected by
        Ctrl-clicks, and Shift held when asked."""
        self.open_list(1)
        self.wait_list_unrolled(1)
        for other in also:
            self.move_pointer(*self.row_point(other))
            self.xdotool("keydown", "ctrl", "click", "1", "keyup", "ctrl")
        self.move_pointer(*self.row_point(row))
        if shift:
            self.xdotool("keydown", "shift", "click", "3", "keyup", "shift")
        else:
            self.xdotool("click", "3")
        wait_for(lambda: self.menus_shown() == 1, what="the item menu to open")

    def choose(self, *keys):
        for key in keys:
            self.xdotool("key", key)
        wait_for(lambda: self.menus_shown() == 0, what="the menu to close")

    def point_at_box(self):
        wait_for(lambda: self.child_visible(launcher(1), EDIT), what="the edit box")
        # Without a window manager the keys go to the window under the
        # pointer; the list, hidden under the box, is a hole in the launcher.
        left, top, width, height = self.child_rect(launcher(1), EDIT)
        self.move_pointer(left + width // 2, top + height // 2)

    def type_into_box(self, text):
        self.point_at_box()
        self.xdotool("type", text)

    def answer(self, expected_question, button):
        self.assertEqual(self.wintool("dialog-text", TITLE, "60000").rstrip("\n"), expected_question)
        self.wintool("dialog-answer", TITLE, str(button))
        wait_for(lambda: self.wintool_run("dialog-text", TITLE, "0").returncode != 0,
                 what="the question to close")


class MovingItems(ItemMenuCase):
    def test_the_menu_lists_every_entry_and_moves_two_items_to_launcher_3(self):
        # The captions and their states are checked on the screenshots: the
        # menu's entries cannot be read from another process under Wine.
        self.open_menu(1, also=(1, 2))
        self.screenshot("item-menu-two-rows")
        self.xdotool("key", "m")
        wait_for(lambda: self.menus_shown() == 2, what="the submenu to open")
        self.screenshot("item-menu-move-submenu")
        self.choose("3")

        wait_for(lambda: self.saved(3)["itemcount"]["value"] == "3", what="the items to arrive")
        self.assertEqual(self.items(3), [("既存", "C:\\windows\\notepad.exe"),
                                         ("資料", "C:\\docs\\資料"), ("表", "C:\\docs\\table.csv")])
        three = self.saved(3)
        self.assertEqual([three["junino"][str(p)] for p in range(3)], ["0", "1", "2"])
        self.assertEqual([three["kidocount"][str(i)] for i in (1, 2)], ["1", "2"])
        self.assertEqual((self.favicon(3, 1), self.favicon(3, 2)), ("icon of 資料", "icon of 表"))
        wait_for(lambda: self.saved(1)["itemcount"]["value"] == "2", what="the items to leave")
        self.assertEqual(self.items(1), [("メモ", "C:\\docs\\memo.txt"), ("ゴミ箱", RECYCLE_BIN)])
        one = self.saved(1)
        self.assertEqual(one["junino"], {"0": "0", "1": "1"})
        self.assertEqual(one["kidocount"], {"0": "0", "1": "3"})
        self.assertEqual((self.favicon(1, 1), self.favicon(1, 2), self.favicon(1, 3)),
                         ("icon of ゴミ箱", None, None))
        self.assertEqual(self.rows(1), ["メモ", "ゴミ箱"])
        self.assertEqual(self.rows(3), ["既存", "資料", "表"])


class RemovingItems(ItemMenuCase):
    def test_a_declined_removal_changes_nothing_and_an_accepted_one_deletes_the_folder(self):
        before = (self.data_dir / "Settei1.ini").read_bytes()
        # With Shift held the entries that move, remove or rename are not offered.
        self.open_menu(1, shift=True)
        self.screenshot("item-menu-with-shift")
        self.xdotool("key", "d")
        self.choose("Escape")
        self.assertNotEqual(self.wintool_run("dialog-text", TITLE, "2000").returncode, 0,
                            "a removal was offered with Shift held")
        self.assertEqual((self.data_dir / "Settei1.ini").read_bytes(), before)

        self.open_menu(1)
        self.choose("f")
        self.answer("登録されたファイル/フォルダを削除して選択された項目を登録削除しますか？", IDNO)
        wait_for(lambda: not self.child_visible(launcher(1), LIST_BOX), what="the list to close")
        self.assertEqual((self.data_dir / "Settei1.ini").read_bytes(), before)
        self.assertTrue((self.docs / "資料/中身.txt").exists())

        self.open_menu(1)
        self.choose("f")
        self.answer("登録されたファイル/フォルダを削除して選択された項目を登録削除しますか？", IDYES)
        wait_for(lambda: self.saved(1)["itemcount"]["value"] == "3", what="the item to go")
        self.assertFalse((self.docs / "資料").exists(), "the folder is deleted")
        self.assertEqual(self.items(1), [("メモ", "C:\\docs\\memo.txt"),
                                         ("表", "C:\\docs\\table.csv"), ("ゴミ箱", RECYCLE_BIN)])
        self.assertEqual(self.saved(1)["junino"], {"0": "0", "1": "1", "2": "2"})
        self.assertEqual((self.favicon(1, 1), self.favicon(1, 2), self.favicon(1, 3)),
                         ("icon of 表", "icon of ゴミ箱", None))

        # Removing the registration alone leaves the file where it is.
        self.open_menu(0)
        self.choose("d")
        self.answer("選択された項目を登録削除しますか？", IDYES)
        wait_for(lambda: self.saved(1)["itemcount"]["value"] == "2", what="the item to go")
        self.assertTrue((self.docs / "memo.txt").exists())
        self.assertEqual(self.rows(1), ["表", "ゴミ箱"])


class RemovalWhileTheQuestionIsOpen(ItemMenuCase):
    """Each item of launcher 1 has a schedule, so that its records show which
    items went."""

    def setUp(self):
        # Written before the program starts, so the start-up loads them.
        self.schedule_times = [at(f"{i + 1}:00:00") for i in range(len(ITEMS))]
        self.pending_schedules = [(str(i), [("UseSchedule", 1), ("StartTime1", t)])
                                  for i, t in enumerate(self.schedule_times)]
        super().setUp()

    def prepare(self, *args, **kwargs):
        super().prepare(*args, **kwargs)
        write_ini(self.data_dir / "NewSchedule1.ini", self.pending_schedules)

    def open_and_close_tray_menu(self):
        """Right-clicks the tray icon and closes its menu: the click hides and
        deselects every list, and ContextLauncher becomes 0 (the tray)."""
        tray = wait_for(lambda: self.x_window("Wine System Tray"), what="the tray window")
        subprocess.run(["xdotool", "mousemove", "--window", tray, "8", "8", "click", "3"],
                       env=self.env, check=True)
        wait_for(lambda: self.menus_shown() == 1, what="the tray menu to open")
        self.choose("Escape")

    def test_the_items_asked_about_go_whatever_happens_meanwhile(self):
        self.open_menu(1)
        self.choose("d")
        self.assertEqual(self.wintool("dialog-text", TITLE, "60000").rstrip("\n"),
                         "選択された項目を登録削除しますか？")
        self.open_and_close_tray_menu()
        self.wintool("dialog-answer", TITLE, str(IDYES))

        wait_for(lambda: self.saved(1)["itemcount"]["value"] == "3", what="the item to go")
        self.assertEqual(self.items(1), [("メモ", "C:\\docs\\memo.txt"),
                                         ("表", "C:\\docs\\table.csv"), ("ゴミ箱", RECYCLE_BIN)])
        self.assertEqual(self.rows(1), ["メモ", "表", "ゴミ箱"])
        # The schedules of launcher 1 follow its items.
        schedules = read_schedule_file(self.data_dir / "NewSchedule1.ini")
        self.assertEqual({name: keys.get("starttime1") for name, keys in schedules.items()},
                         {"0": self.schedule_times[0], "1": self.schedule_times[2],
                          "2": self.schedule_times[3]})


class ProtectedFolders(ItemMenuCase):
    """Launcher 1 holds the folder above the data folder and the drive C:."""

    def setUp(self):
        self.registered = None  # known once the prefix is there
        super().setUp()

    def prepare(self, *args, **kwargs):
        self.registered = [("ルコポ", self.windows_path(self.data_dir.parent)), ("Cドライブ", "C:\\"),
                           ("メモ", "C:\\docs\\memo.txt")]
        super().prepare(*args, **kwargs)

    def test_a_folder_that_holds_the_data_folder_or_a_drive_root_is_never_deleted(self):
        before = (self.data_dir / "Settei1.ini").read_bytes()
        for row, reason in ((0, "本ソフトのデータフォルダを含むフォルダです。"),
                            (1, "ドライブのルートフォルダです。")):
            self.open_menu(row)
            self.choose("f")
            self.assertEqual(self.wintool("dialog-text", TITLE, "60000").rstrip("\n"),
                             f"\"{self.registered[row][1]}\"は削除できません。\r{reason}")
            self.screenshot(f"deletion-refused-{row}")
            self.wintool("dialog-ok", TITLE)
            # Refused before the question: none follows, nothing is removed.
            self.assertNotEqual(self.wintool_run("dialog-text", TITLE, "3000").returncode, 0,
                                "the removal was asked after all")
            wait_for(lambda: not self.child_visible(launcher(1), LIST_BOX), what="the list to close")
        self.assertEqual((self.data_dir / "Settei1.ini").read_bytes(), before)
        self.assertTrue((self.data_dir / "Settei0.ini").exists())
        self.assertTrue((self.docs / "memo.txt").exists())

        # Among others, one such folder keeps them all.
        self.open_menu(2, also=(1, 2))
        self.choose("f")
        self.assertEqual(self.wintool("dialog-text", TITLE, "60000").rstrip("\n"),
                         "\"C:\\\"は削除できません。\rドライブのルートフォルダです。")
        self.wintool("dialog-ok", TITLE)
        self.assertNotEqual(self.wintool_run("dialog-text", TITLE, "3000").returncode, 0)
        self.assertEqual((self.data_dir / "Settei1.ini").read_bytes(), before)
        self.assertTrue((self.docs / "memo.txt").exists())


class EditingItems(ItemMenuCase):
    def test_rename_comment_and_one_click_write_the_item_file(self):
        self.open_menu(0)
        self.choose("n")
        self.type_into_box("Memo2")
        self.xdotool("key", "Return")
        wait_for(lambda: self.saved(1)["itemname"]["0"] == "Memo2", what="the new name")

        self.open_menu(2)
        self.choose("c")
        self.type_into_box("weekly")
        self.xdotool("key", "Return")
        wait_for(lambda: self.saved(1).get("comment", {}).get("2") == "weekly",
                 what="the comment")

        self.open_menu(2)
        self.choose("i")
        wait_for(lambda: self.saved(1).get("oneclick", {}).get("2") == "1", what="the one-click mark")
        self.open_menu(2)
        self.screenshot("item-menu-one-click-checked")
        self.choose("Escape")

        self.open_menu(0)
        self.choose("r")
        wait_for(lambda: read_ini(self.data_dir / "Settei0.ini").get("redumeapp", {}).get("name")
                 == "C:\\docs\\memo.txt", what="the resume item written")
        self.open_menu(0)
        self.screenshot("item-menu-resume-checked")
        self.choose("r")
        wait_for(lambda: read_ini(self.data_dir / "Settei0.ini")["redumeapp"].get("name", "") == "",
                 what="the resume item cleared")

        self.open_menu(3)
        self.choose("n")
        self.assertEqual(self.wintool("dialog-text", TITLE, "60000").rstrip("\n"),
                         "\"ゴミ箱\"は登録名を変更できません。")
        self.wintool("dialog-ok", TITLE)
        self.assertEqual(self.saved(1)["itemname"]["3"], "ゴミ箱")

    def test_a_special_folders_name_is_kept_for_that_folder(self):
        self.open_menu(0)
        self.choose("n")
        self.point_at_box()
        # Typed by setting the box's text: the keys of Japanese text cannot be sent.
        self.wintool("set-child-text", launcher(1), str(EDIT), "ゴミ箱")
        self.xdotool("key", "Return")
        self.assertEqual(self.wintool("dialog-text", TITLE, "60000").rstrip("\n"),
                         "\"ゴミ箱\"は登録名にできません。")
        self.screenshot("special-name-refused")
        self.wintool("dialog-ok", TITLE)
        self.assertEqual(self.saved(1)["itemname"]["0"], "メモ")
        # The box stays open for another name.
        wait_for(lambda: self.child_visible(launcher(1), EDIT), what="the edit box to stay")
        self.type_into_box("Memo3")
        self.xdotool("key", "Return")
        wait_for(lambda: self.saved(1)["itemname"]["0"] == "Memo3", what="the new name")
        self.assertEqual(self.rows(1)[0], "Memo3")


class AttachingWindows(ItemMenuCase):
    registered = [("アプリ", "C:\\apps\\kelvo_trackedapp.exe")] + ITEMS[1:]

    def test_a_window_in_front_when_ctrl_is_pressed_is_attached_to_the_item(self):
        apps = self.prefix / "drive_c/apps"
        apps.mkdir()
        shutil.copy(BIN_DIR / "kelvo_trackedapp.exe", apps)
        self.open_menu(0)
        self.choose("b")
        self.assertEqual(self.wintool("dialog-text", TITLE, "60000").rstrip("\n"),
                         "このダイアログを閉じてから「アプリ」が起動していなかったら起動させてください。\r"
                         "その後、「アプリ」のウィンドウをアクティブにして最前面にしてから[Ctrl]キーを"
                         "押してください。")
        self.wintool("dialog-ok", TITLE)

        self.move_pointer(200, 700)  # clear of the launchers, which the pointer calls up
        # The idle list closes after ten seconds and takes the foreground with
        # it under Wine; the user's window is brought forward after that.
        wait_for(lambda: not self.child_visible(launcher(1), LIST_BOX), what="the list to close")
        self.start(apps / "kelvo_trackedapp.exe", "--title", "AttachMe")
        wait_for(lambda: self.wintool_run("activate", "AttachMe").returncode == 0 and
                 self.wintool("foreground").strip() == "AttachMe", what="the window in front")
        # Without a window manager the keys go to the window under the pointer.
        left, top, width, height = map(int, self.wintool("window-rect", "KelvoTrackedAppWindow").split())
        self.move_pointer(left + width // 2, top + height // 2)
        self.xdotool("keydown", "ctrl")
        question = self.wintool("dialog-text", TITLE, "60000").rstrip("\n")
        self.xdotool("keyup", "ctrl")
        self.wintool("dialog-answer", TITLE, str(IDYES))
        wait_for(lambda: self.saved(1).get("exefile", {}).get("0"), what="the executable written")
        exe = self.saved(1)["exefile"]["0"]
        self.assertEqual(exe.lower(), "c:\\apps\\kelvo_trackedapp.exe")
        self.assertEqual(question, "本ソフトから操作できるようにしようとしているアプリの実行ファイルは\r"
                                   f"\"{exe}\"で\rウィンドウタイトルは\"AttachMe\"ですか？")
        wait_for(lambda: self.rows(1)[0] == "アプリ-起動中", what="the row marked as running")


class AttachingAfterTheListWasSorted(ItemMenuCase):
    """Sorted by launch count, the program's row rises when the user starts it
    between choosing the command and pressing Ctrl."""
    registered = AttachingWindows.registered
    sort_mode, order, counts = 0, [1, 2, 3, 0], [0, 0, 0, 0]

    def test_the_window_goes_to_the_item_chosen_though_its_row_moved(self):
        apps = self.prefix / "drive_c/apps"
        apps.mkdir()
        shutil.copy(BIN_DIR / "kelvo_trackedapp.exe", apps)
        self.assertEqual(self.rows(1), ["資料", "表", "ゴミ箱", "アプリ"])
        self.open_menu(3)
        self.choose("b")
        self.wintool("dialog-text", TITLE, "60000")
        self.wintool("dialog-ok", TITLE)

        # The user starts the program from its row: counted, it rises to the top.
        self.open_list(1)
        self.wait_list_unrolled(1)
        self.move_pointer(*self.row_point(3))
        self.xdotool("click", "1")
        wait_for(lambda: self.rows(1)[0] == "アプリ-起動中", what="the started row to rise")
        self.move_pointer(200, 700)
        wait_for(lambda: not self.child_visible(launcher(1), LIST_BOX), what="the list to close")
        wait_for(lambda: self.wintool_run("activate", "KelvoTrackedApp").returncode == 0 and
                 self.wintool("foreground").strip() == "KelvoTrackedApp", what="the window in front")
        left, top, width, height = map(int, self.wintool("window-rect", "KelvoTrackedAppWindow").split())
        self.move_pointer(left + width // 2, top + height // 2)
        self.xdotool("keydown", "ctrl")
        self.wintool("dialog-text", TITLE, "60000")
        self.xdotool("keyup", "ctrl")
        self.wintool("dialog-answer", TITLE, str(IDYES))
        wait_for(lambda: self.wintool_run("dialog-text", TITLE, "0").returncode != 0,
                 what="the question to close")
        # The item in the program's old row has nothing attached.
        self.assertEqual(self.rows(1), ["アプリ-起動中", "資料", "表", "ゴミ箱"])
        self.assertNotIn("3", self.saved(1).get("exefile", {}))
        self.assertEqual(self.saved(1)["exefile"]["0"].lower(), "c:\\apps\\kelvo_trackedapp.exe")


if __name__ == "__main__":
    unittest.main()
