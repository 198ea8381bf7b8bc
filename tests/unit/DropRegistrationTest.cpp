#include "portable/launching/DropRegistration.h"

#include <gtest/gtest.h>

namespace kelvo {
namespace {

const std::wstring kMoved = L"C:\\Data\\移動されたファイル";

std::vector<TItemData> itemsWith(std::initializer_list<std::wstring> exeNames) {
    std::vector<TItemData> items;
    for (const auto& name : exeNames)
        items.push_back({.ExeName = name});
    return items;
}

TEST(DropRegistration, NamesAndKindsOfDroppedPaths) {
    const struct {
        std::wstring path, fileName, displayName;
        bool program, file;
    } cases[] = {
        {L"C:\\Users\\me\\Desktop\\報告.txt", L"報告.txt", L"報告", false, true},
        {L"C:\\Windows\\notepad.EXE", L"notepad.EXE", L"notepad", true, true},
        {L"C:\\Users\\me\\Desktop\\写真", L"写真", L"写真", false, false},
        {L"C:\\a\\archive.tar.gz", L"archive.tar.gz", L"archive.tar", false, true},
        // A folder with a dot in its name is taken for a file.
        {L"C:\\a\\v1.2", L"v1.2", L"v1", false, true},
        {L"C:\\a\\setup.exe.txt", L"setup.exe.txt", L"setup.exe", false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(fileNameOf(c.path), c.fileName);
        EXPECT_EQ(dropDisplayName(c.path), c.displayName);
        EXPECT_EQ(isProgramPath(c.path), c.program);
        EXPECT_EQ(looksLikeFile(c.path), c.file);
    }
    EXPECT_EQ(shortcutFileNameFor(L"C:\\Windows\\notepad.exe"),
              L"notepad.exeへのショートカット.lnk");
}

TEST(DropRegistration, DecidesDuplicatesAndWhatHappensToTheFile) {
    const std::wstring desktopDoc = L"C:\\Users\\me\\Desktop\\報告.txt";
    const std::wstring movedDoc = kMoved + L"\\報告.txt";
    const std::wstring notepad = L"C:\\Windows\\notepad.exe";
    const std::wstring notepadLink = kMoved + L"\\notepad.exeへのショートカット.lnk";
    const struct {
        const char* what;
        std::vector<TItemData> items;
        std::wstring path;
        bool ctrl;
        int duplicate;
        bool report;
        DropAction action;
        std::wstring target;
    } cases[] = {
        {"plain drop, new", itemsWith({L"C:\\x.txt"}), desktopDoc, false, -1, false,
         DropAction::RegisterAsIs, desktopDoc},
        {"plain drop, registered twice: the first hit counts",
         itemsWith({L"C:\\x.txt", desktopDoc, desktopDoc}), desktopDoc, false, 1, true,
         DropAction::RegisterAsIs, desktopDoc},
        {"plain drop compares letter case exactly",
         itemsWith({L"C:\\USERS\\ME\\DESKTOP\\報告.TXT"}), desktopDoc, false, -1, false,
         DropAction::RegisterAsIs, desktopDoc},
        {"plain drop of a program is the program", itemsWith({notepadLink}), notepad, false, -1,
         false, DropAction::RegisterAsIs, notepad},
        {"ctrl, document from the desktop", itemsWith({}), desktopDoc, true, -1, false,
         DropAction::MoveFile, movedDoc},
        {"ctrl, document moved before: moved again without a word", itemsWith({movedDoc}),
         desktopDoc, true, 0, false, DropAction::MoveFile, movedDoc},
        {"ctrl, document already in the folder", itemsWith({}), movedDoc, true, -1, false,
         DropAction::RegisterAsIs, movedDoc},
        {"ctrl, document already in the folder and registered", itemsWith({movedDoc}), movedDoc,
         true, 0, false, DropAction::RegisterAsIs, movedDoc},
        {"ctrl, folder", itemsWith({}), L"C:\\Users\\me\\Desktop\\写真", true, -1, false,
         DropAction::MoveFolder, kMoved + L"\\写真"},
        {"ctrl, program", itemsWith({notepad}), notepad, true, -1, false, DropAction::MakeShortcut,
         notepadLink},
        {"ctrl, program whose shortcut is registered", itemsWith({L"a", notepadLink}), notepad,
         true, 1, true, DropAction::RegisterAsIs, notepad},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const DropDecision d = decideDrop(c.items, {c.path, c.ctrl, kMoved});
        EXPECT_EQ(d.duplicateIndex, c.duplicate);
        EXPECT_EQ(d.reportDuplicate, c.report);
        EXPECT_EQ(d.action, c.action);
        EXPECT_EQ(d.target, c.target);
        EXPECT_EQ(d.displayName, dropDisplayName(c.path));
    }
}

TEST(DropRegistration, Messages) {
    EXPECT_EQ(alreadyRegisteredMessage(L"C:\\a.txt"), L"C:\\a.txtは既に登録されています。");
    EXPECT_EQ(moveFailedMessage(L"a.txt", kMoved),
              L"\"a.txt\"をC:\\Data\\移動されたファイルへ移動できませんでした。");
    EXPECT_EQ(shortcutFailedMessage(L"notepad.exe"),
              L"notepad.exeのショートカットを作成できませんでした。");
}

} // namespace
} // namespace kelvo
