"""Registering many items at once under Wine: the first start of a new user
gives launcher 1 its first items and opens the settings, and the desktop
cleared at start goes into a folder and into a launcher."""
import os
import subprocess
import unittest

from harness import read_ini, wait_for, write_ini
from test_launchers import LauncherCase, launcher

TITLE = "ケルボランチャー"
SETTINGS_CLASS = "TLauncherSetteiForm"
CSIDL_DESKTOPDIRECTORY = 16
MESSAGE_BOX_CLASS = "#32770"
IDYES = 6


class BulkRegistrationCase(LauncherCase):
    def item_names(self, n):
        path = self.data_dir / f"Settei{n}.ini"
        if not path.exists():
            return []
        return list(read_ini(path).get("itemname", {}).values())

    def item_targets(self, n):
        path = self.data_dir / f"Settei{n}.ini"
        if not path.exists():
            return []
        return list(read_ini(path).get("exename", {}).values())


class FirstStartTest(BulkRegistrationCase):
    def start_first_time(self):
        self.assertFalse((self.data_dir / "Settei0.ini").exists())
        self.start_launcher()
        wait_for(lambda: "ドキュメント" in self.item_names(1), timeout=120,
                 what="the first items of launcher 1")
        wait_for(lambda: self.is_visible(launcher(1)), what="launcher 1 to show")

    def test_first_start_registers_the_special_items_once(self):
        self.start_first_time()
        names = self.item_names(1)
        self.assertIn("コンピューター", names)
        self.assertIn("ドキュメント", names)
        targets = self.item_targets(1)
        documents = self.windows_path(self.documents)
        self.assertIn(documents, targets)
        self.assertIn("::{20d04fe0-3aea-1069-a2d8-08002b30309d}", [t.lower() for t in targets])
        # Wine's browser and mailer are programs; whichever it names, their
        # rows come before the folders.
        programs = [t for t in targets if t.lower().endswith(".exe")]
        self.assertEqual(names[len(programs):], ["コンピューター", "ドキュメント"])
        wait_for(lambda: read_ini(self.data_dir / "Settei0.ini").get("firstrun", {}).get("done") == "1",
                 what="the first start to be marked done")

        # Killed with the dialog open, and the items cleared by hand: the next
        # start is no first start any more.
        subprocess.run(["wineserver", "-k"], env=self.env, stderr=subprocess.DEVNULL)
        subprocess.run(["wineserver", "-w"], env=self.env, stderr=subprocess.DEVNULL, timeout=120)
        write_ini(self.data_dir / "Settei1.ini", [("ItemCount", [("Value", 0)])])
        # The launchers hiding after their time is the main cycle at work, so
        # the start-up work before it is done.
        settings = read_ini(self.data_dir / "Settei0.ini")
        settings["aftershowhide"] = {"value": "1", "second": "0"}
        write_ini(self.data_dir / "Settei0.ini",
                  [(section, list(keys.items())) for section, keys in settings.items()])
        self.start_launcher()
        wait_for(lambda: self.is_visible(launcher(1)), what="launcher 1 to show again")
        self.move_pointer(200, 700)
        wait_for(lambda: not self.is_visible(launcher(1)), timeout=120,
                 what="launcher 1 to hide after its time")
        self.assertEqual(self.item_names(1), [])
        self.assertFalse(self.is_visible(SETTINGS_CLASS))

    def test_first_start_opens_the_settings_dialog(self):
        self.start_first_time()
        wait_for(lambda: self.is_visible(SETTINGS_CLASS), timeout=120,
                 what="the settings dialog")
        self.assertTrue(self.x_window("ケルボランチャーの設定"))


class DesktopClearingTest(BulkRegistrationCase):
    def test_desktop_is_cleared_into_the_folder_and_a_launcher_at_start(self):
        desktop = self.unix_path(self.wintool("folder", str(CSIDL_DESKTOPDIRECTORY)).strip())
        desktop.mkdir(parents=True, exist_ok=True)
        (desktop / "memo.txt").write_text("memo")
        (desktop / "notes.txt").write_text("notes")
        (desktop / "写真").mkdir()
        (desktop / "写真" / "inner.txt").write_text("inner")
        (desktop / "tool.exe").write_bytes(b"MZ")
        (desktop / "desktop.ini").write_text("[.ShellClassInfo]\r\n")
        # Hidden and system, as the shell keeps it: Wine reads a file's DOS
        # attributes from this extended attribute.
        os.setxattr(desktop / "desktop.ini", "user.DOSATTRIB", b"0x6")
        # A file of an earlier clearing keeps its place.
        tidy = self.prefix / "drive_c/片付け"
        tidy.mkdir()
        (tidy / "memo.txt").write_text("earlier")

        self.prepare(shown=(1,), extra=[
            ("MoveDeskTopIcon", [("Value", 1), ("Count", 3), ("ToNo", 2)]),
            ("DeskTopTorokuToFolda", [("Value", "C:\\片付け")]),
        ])
        self.start_launcher()
        question = self.wintool("dialog-text", TITLE, "120000").rstrip("\n")
        self.assertEqual(
            question.replace("\r", "").replace("\n", ""),
            "デスクトップ上のファイル/フォルダが設定数以上になりましたが、移動先へ移動しますか?移動先:C:\\片付け")
        left, top, width, height = self.child_rect(MESSAGE_BOX_CLASS, IDYES)
        self.move_pointer(left + width // 2, top + height // 2)
        self.xdotool("click", "1")

        wait_for(lambda: self.item_names(2) == ["memo (2)", "notes", "写真"], timeout=120,
                 what="the moved entries in launcher 2")
        self.assertEqual(self.item_targets(2), ["C:\\片付け\\memo (2).txt", "C:\\片付け\\notes.txt",
                                                "C:\\片付け\\写真"])
        self.assertEqual((tidy / "memo.txt").read_text(), "earlier")
        self.assertEqual((tidy / "memo (2).txt").read_text(), "memo")
        self.assertEqual((tidy / "写真" / "inner.txt").read_text(), "inner")
        self.assertEqual(sorted(p.name for p in desktop.iterdir()), ["desktop.ini", "tool.exe"])
        wait_for(lambda: self.is_visible(launcher(2)), what="launcher 2 to show")
        self.assertEqual(read_ini(self.data_dir / "Settei0.ini")["launcherhyoji"]["2"], "1")


if __name__ == "__main__":
    unittest.main()
