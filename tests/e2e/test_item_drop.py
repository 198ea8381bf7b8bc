"""Files dragged with the real pointer and dropped on a launcher become its
items, and rows dragged within a list sorted by hand take their new place,
under Wine.

The drag starts in kelvo_dragsource.exe, a window that begins an OLE drag of a
file list when the left button goes down on it, as a folder window does; the
pointer, moved with xdotool, carries the drag to the launcher's button."""
import shutil
import time
import unittest

from harness import BIN_DIR, item_file_sections, read_ini, wait_for, write_ini
from test_launchers import IMG_BUTTON, LIST_BOX, LauncherCase, launcher

MOVED = "移動されたファイル"


class DropCase(LauncherCase):
    def setUp(self):
        super().setUp()
        self.drop_dir = self.prefix / "drive_c/drop"
        self.drop_dir.mkdir()
        self.tool_dir = self.prefix / "drive_c/tools"
        self.tool_dir.mkdir()
        shutil.copy(BIN_DIR / "kelvo_dragsource.exe", self.tool_dir)

    def start_with_items(self, items, sort_mode=2):
        self.prepare(shown=(1,), extra=[("SortMode", [(1, sort_mode)])])
        write_ini(self.data_dir / "Settei1.ini", item_file_sections(items))
        self.start_launcher()
        self.wait_window("THintForm")
        wait_for(lambda: self.is_visible(launcher(1)), what="launcher 1 to show")

    def drop_file(self, name, text="x"):
        (self.drop_dir / name).parent.mkdir(parents=True, exist_ok=True)
        (self.drop_dir / name).write_text(text)
        return "C:\\drop\\" + name.replace("/", "\\")

    def drop_program(self, name):
        (self.drop_dir / name).parent.mkdir(parents=True, exist_ok=True)
        shutil.copy(BIN_DIR / "kelvo_dragsource.exe", self.drop_dir / name)
        return "C:\\drop\\" + name.replace("/", "\\")

    def answer_message(self, expected):
        text = self.wintool("dialog-text", "ケルボランチャー", "60000").rstrip("\n")
        self.assertEqual(text, expected)
        self.wintool("dialog-ok", "ケルボランチャー")

    def moved_path(self, name):
        data = self.windows_path(self.data_dir).rstrip("\\")
        return f"{data}\\{MOVED}\\{name}"

    def opens(self, windows_path, text):
        """Whether the path leads to a file holding `text`."""
        unix = self.unix_path(windows_path)
        return unix.is_file() and unix.read_text() == text

    def drag_to_launcher(self, paths, ctrl=False):
        """Drags `paths` from the drag source onto launcher 1's button."""
        left, top, width, height = self.child_rect(launcher(1), IMG_BUTTON)
        self.drag_from_source(self.tool_dir, paths, (left + width // 2, top + height // 2), ctrl)

    def items(self):
        saved = read_ini(self.data_dir / "Settei1.ini")
        count = int(saved["itemcount"]["value"])
        return [(saved["itemname"].get(str(i)), saved["exename"].get(str(i))) for i in range(count)]


class DropRegistration(DropCase):
    def test_dropped_files_are_registered_in_drop_order_and_a_repeat_is_refused(self):
        self.start_with_items([("メモ帳", "C:\\windows\\notepad.exe")])
        paths = [self.drop_file(n) for n in ("c-報告.txt", "a-予定.txt", "b-メモ.log")]
        self.drag_to_launcher(paths)
        wait_for(lambda: len(self.items()) == 4, what="the three files to be registered")
        self.assertEqual(self.items(), [
            ("メモ帳", "C:\\windows\\notepad.exe"),
            ("c-報告", paths[0]), ("a-予定", paths[1]), ("b-メモ", paths[2]),
        ])
        saved = read_ini(self.data_dir / "Settei1.ini")
        self.assertEqual([saved["junino"][str(p)] for p in range(4)], ["0", "1", "2", "3"])
        self.assertEqual([saved["kidocount"][str(i)] for i in range(1, 4)], ["0"] * 3)
        self.assertEqual([saved["oneclick"][str(i)] for i in range(1, 4)], ["0"] * 3)
        # The list opens on the new rows.
        wait_for(lambda: self.child_visible(launcher(1), LIST_BOX), what="the list to show")
        self.assertEqual(self.rows(1), ["メモ帳", "c-報告", "a-予定", "b-メモ"])

        self.drag_to_launcher([paths[1]])
        text = self.wintool("dialog-text", "ケルボランチャー", "60000").rstrip("\n")
        self.assertEqual(text, paths[1] + "は既に登録されています。")
        self.wintool("dialog-ok", "ケルボランチャー")
        self.assertEqual(len(self.items()), 4)

    def test_a_list_sorted_by_name_is_sorted_after_the_drop(self):
        self.start_with_items([("m-中", "C:\\m.txt")], sort_mode=1)
        paths = [self.drop_file(n) for n in ("z-last.txt", "A-first.txt")]
        self.drag_to_launcher(paths)
        wait_for(lambda: len(self.items()) == 3, what="the files to be registered")
        wait_for(lambda: self.rows(1) == ["A-first", "m-中", "z-last"], what="the sorted rows")
        saved = read_ini(self.data_dir / "Settei1.ini")
        self.assertEqual([saved["junino"][str(p)] for p in range(3)], ["2", "0", "1"])

    def test_a_ctrl_drop_moves_documents_and_makes_shortcuts_of_programs(self):
        self.start_with_items([])
        document = self.drop_file("議事録.txt", "minutes")
        shutil.copy(BIN_DIR / "kelvo_dragsource.exe", self.drop_dir / "tool.exe")
        program = "C:\\drop\\tool.exe"
        self.drag_to_launcher([document, program], ctrl=True)
        wait_for(lambda: (self.data_dir / "Settei1.ini").exists() and len(self.items()) == 2,
                 what="the two files to be registered")
        moved = self.data_dir / MOVED
        data = self.windows_path(self.data_dir).rstrip("\\")
        self.assertEqual(self.items(), [
            ("議事録", f"{data}\\{MOVED}\\議事録.txt"),
            ("tool", f"{data}\\{MOVED}\\tool.exeへのショートカット.lnk"),
        ])
        self.assertEqual((moved / "議事録.txt").read_text(), "minutes")
        self.assertFalse((self.drop_dir / "議事録.txt").exists(), "the document was moved")
        self.assertTrue((self.drop_dir / "tool.exe").exists(), "the program stays")
        link = self.wintool("read-link", f"{data}\\{MOVED}\\tool.exeへのショートカット.lnk")
        self.assertIn("C:\\drop\\tool.exe".lower(), link.lower())

        # The program again: its shortcut is registered already, and the item
        # keeps pointing at the shortcut.
        later = self.drop_file("後で.txt")
        self.drag_to_launcher([program, later], ctrl=True)
        self.answer_message(program + "は既に登録されています。")
        wait_for(lambda: len(self.items()) == 3, what="the file after the program")
        self.assertEqual(self.items()[1], ("tool", f"{data}\\{MOVED}\\tool.exeへのショートカット.lnk"))

    def test_a_ctrl_drop_never_overwrites_a_file_of_the_same_name(self):
        self.start_with_items([])
        name = "新しいテキスト ドキュメント"
        first = [self.drop_file(f"a/{name}.txt", "from a"), self.drop_program("a/tool.exe")]
        second = [self.drop_file(f"b/{name}.txt", "from b"), self.drop_program("b/tool.exe")]
        self.drag_to_launcher(first, ctrl=True)
        wait_for(lambda: (self.data_dir / "Settei1.ini").exists() and len(self.items()) == 2,
                 what="the first two files to be registered")
        self.drag_to_launcher(second, ctrl=True)
        wait_for(lambda: len(self.items()) == 4, what="the second two files to be registered")
        self.assertEqual(self.items(), [
            (name, self.moved_path(f"{name}.txt")),
            ("tool", self.moved_path("tool.exeへのショートカット.lnk")),
            (f"{name} (2)", self.moved_path(f"{name} (2).txt")),
            ("tool", self.moved_path("tool.exeへのショートカット (2).lnk")),
        ])
        moved = self.data_dir / MOVED
        self.assertEqual((moved / f"{name}.txt").read_text(), "from a")
        self.assertEqual((moved / f"{name} (2).txt").read_text(), "from b")
        for n, folder in ((".lnk", "a"), (" (2).lnk", "b")):
            link = self.wintool("read-link", self.moved_path(f"tool.exeへのショートカット{n}"))
            self.assertIn(f"C:\\drop\\{folder}\\tool.exe".lower(), link.lower())

    def test_paths_are_stored_so_that_they_read_back(self):
        self.start_with_items([])
        # Outside code page 932: stored in their short form where Wine has
        # one, refused otherwise; never with question marks. A drive's root
        # is named after the drive.
        odd = {"café.txt": "latin", "보고서.txt": "korean"}
        paths = [self.drop_file(name, text) for name, text in odd.items()]
        self.drag_to_launcher(paths + ["C:\\"])
        refused = []

        def settled():
            # Every refusal shows a message naming the file; the rest is registered.
            r = self.wintool_run("dialog-text", "ケルボランチャー", "0")
            if r.returncode == 0:
                refused.append(r.stdout.decode("utf-8").rstrip("\n"))
                self.wintool("dialog-ok", "ケルボランチャー")
                wait_for(lambda: self.wintool_run("dialog-text", "ケルボランチャー", "0").returncode != 0,
                         what="the message to close")
            saved = self.data_dir / "Settei1.ini"
            return saved.exists() and len(self.items()) + len(refused) == 3
        wait_for(settled, what="every path to be registered or refused")
        items = self.items()
        self.assertEqual(items[-1], ("C:\\", "C:\\"))
        for (name, text), path in zip(odd.items(), paths):
            message = f'"{path}"は登録できません。名前に使えない文字が含まれています。'
            if message in refused:
                continue
            stored = [item for item in items[:-1] if self.opens(item[1], text)]
            self.assertEqual(len(stored), 1, f"{name} is stored so that it opens: {items}")
            self.assertNotIn("?", stored[0][0] + stored[0][1])
        self.assertEqual(self.rows(1), [name for name, _ in items])
        self.screenshot("odd-names")

        # A Ctrl drop moves nothing it could not register afterwards.
        cafe = self.drop_file("ctrl/café.txt", "stays")
        plain = self.drop_file("ctrl/plain.txt")
        self.drag_to_launcher([cafe, plain], ctrl=True)
        self.answer_message(f'"{cafe}"は登録できません。名前に使えない文字が含まれています。')
        wait_for(lambda: len(self.items()) == len(items) + 1, what="the plain file")
        self.assertEqual(self.items()[-1], ("plain", self.moved_path("plain.txt")))
        self.assertEqual((self.drop_dir / "ctrl/café.txt").read_text(), "stays")
        self.assertFalse((self.data_dir / MOVED / "café.txt").exists())

    def test_a_drop_during_a_message_box_is_registered_after_it(self):
        known = self.drop_file("既存.txt")
        self.start_with_items([("既存", known)])
        first = self.drop_file("一番目.txt")
        self.drag_to_launcher([known, first])
        text = self.wintool("dialog-text", "ケルボランチャー", "60000").rstrip("\n")
        self.assertEqual(text, known + "は既に登録されています。")
        # While the message is open, another drop arrives.
        second = self.drop_file("二番目.txt")
        self.drag_to_launcher([second])
        self.wintool("dialog-ok", "ケルボランチャー")
        wait_for(lambda: len(self.items()) == 3, what="both new files to be registered")
        self.assertEqual(self.items(), [("既存", known), ("一番目", first), ("二番目", second)])
        wait_for(lambda: self.rows(1) == ["既存", "一番目", "二番目"], what="the rows of the items")


ROW_HEIGHT = 20
ROWS = [("a", "C:\\nowhere\\a.txt"), ("b", "C:\\nowhere\\b.txt"),
        ("c", "C:\\nowhere\\c.txt"), ("d", "C:\\nowhere\\d.txt")]


class RowDragging(DropCase):
    def drag_row(self, source, target):
        self.open_list(1)
        self.wait_list_unrolled(1)
        left, top, width, _ = self.child_rect(launcher(1), LIST_BOX)
        x = left + 10  # well left of the margin on the right, where no drop is taken
        y = top + source * ROW_HEIGHT + ROW_HEIGHT // 2
        self.move_pointer(x, y)
        self.xdotool("mousedown", "1")
        end = top + target * ROW_HEIGHT + ROW_HEIGHT // 2
        for step in range(1, 16):
            self.move_pointer(x, y + (end - y) * step // 15)
            time.sleep(0.04)  # a hand's pace, so the list sees every motion
        self.screenshot("row-dragged")
        self.xdotool("mouseup", "1")

    def order(self):
        saved = read_ini(self.data_dir / "Settei1.ini")
        return [saved["junino"][str(p)] for p in range(len(ROWS))]

    def test_a_row_dragged_in_a_list_sorted_by_hand_takes_its_new_place(self):
        self.start_with_items(ROWS, sort_mode=2)
        self.drag_row(0, 3)
        wait_for(lambda: self.order() == ["1", "2", "3", "0"], what="the new order written")
        self.assertEqual(self.rows(1), ["b", "c", "d", "a"])
        # The drag launched nothing (the targets do not exist, a launch would complain).
        self.assertNotEqual(self.wintool_run("dialog-text", "ケルボランチャー", "2000").returncode, 0)

    def test_rows_of_a_list_sorted_by_launch_count_stay_put(self):
        self.start_with_items(ROWS, sort_mode=0)
        self.drag_row(0, 3)
        # The idle list closes once the pointer has left it: the release has
        # been handled by then.
        self.move_pointer(200, 700)
        wait_for(lambda: not self.child_visible(launcher(1), LIST_BOX), what="the list to close")
        self.assertEqual(self.rows(1), ["a", "b", "c", "d"])
        self.assertEqual(self.order(), ["0", "1", "2", "3"])


if __name__ == "__main__":
    unittest.main()
