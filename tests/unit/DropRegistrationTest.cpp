/*
 * Tests the drop-registration helpers: name and kind tests on dropped paths, free numbered names,
 * user messages, and decideDrop. decideDrop takes the registered items and one dropped path with
 * its Ctrl state, the folder for moved files and callbacks that query the disk. It returns the
 * action, the path to register, any duplicate item and the row name. A Disk fixture stands in for
 * the file system: a set of existing paths plus short forms and shortcut targets, handed out as
 * DropFileQueries.
 */
#include "portable/launching/DropRegistration.h"

#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <set>
#include <span>

namespace kelvo {

// gtest calls this to print DropAction values in failure output. The name is looked up by the
// enum's underlying value, so the array must follow the enum's order and length.
void PrintTo(DropAction action, std::ostream* out) {
    static const char* const names[] = {"None",     "Refuse",     "RegisterAsIs",
                                        "MoveFile", "MoveFolder", "MakeShortcut"};
    *out << names[static_cast<int>(action)];
}

namespace {

const std::wstring kMoved = L"C:\\Data\\移動されたファイル";

// Only ExeName is set, so duplicate checks can depend on no other field of TItemData.
std::vector<TItemData> itemsWith(std::initializer_list<std::wstring> exeNames) {
    std::vector<TItemData> items;
    for (const auto& name : exeNames)
        items.push_back({.ExeName = name});
    return items;
}

// The files a decision sees: which paths exist, their short forms, and where
// the shortcuts among them lead.
struct Disk {
    std::set<std::wstring> files{};
    std::map<std::wstring, std::wstring> shortPaths{};
    std::map<std::wstring, std::wstring> links{};

    // The lambdas capture this, so the Disk must outlive the queries. In the tests the Disk sits
    // in a case table that lives through the whole decideDrop call.
    DropFileQueries queries() const {
        return {
            .exists = [this](const std::wstring& p) { return files.count(p) > 0; },
            .shortPath = [this](const std::wstring& p) { return valueOr(shortPaths, p); },
            .shortcutTarget = [this](const std::wstring& p) { return valueOr(links, p); },
        };
    }
    // A missing key gives an empty string, which the queries use to mean there is no short form or
    // the file is not a shortcut.
    static std::wstring valueOr(const std::map<std::wstring, std::wstring>& m,
                                const std::wstring& key) {
        const auto it = m.find(key);
        return it == m.end() ? std::wstring{} : it->second;
    }
};

// The display name drops only the last extension, and a dotted folder name counts as a file, since
// only the text is looked at. isProgramPath matches .EXE in any case. A drive root has an empty
// file name and shows the root itself.
TEST(DropRegistration, NamesAndKindsOfDroppedPaths) {
    const struct {
        std::wstring path, fileName, displayName;
        bool program, file, root;
    } cases[] = {
        {L"C:\\Users\\me\\Desktop\\報告.txt", L"報告.txt", L"報告", false, true, false},
        {L"C:\\Windows\\notepad.EXE", L"notepad.EXE", L"notepad", true, true, false},
        {L"C:\\Users\\me\\Desktop\\写真", L"写真", L"写真", false, false, false},
        {L"C:\\a\\archive.tar.gz", L"archive.tar.gz", L"archive.tar", false, true, false},
        // A folder with a dot in its name is taken for a file.
        {L"C:\\a\\v1.2", L"v1.2", L"v1", false, true, false},
        {L"C:\\a\\setup.exe.txt", L"setup.exe.txt", L"setup.exe", false, true, false},
        // A drive's root has no name of its own: the row shows the root.
        {L"D:\\", L"", L"D:\\", false, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(fileNameOf(c.path), c.fileName);
        EXPECT_EQ(dropDisplayName(c.path), c.displayName);
        EXPECT_EQ(isProgramPath(c.path), c.program);
        EXPECT_EQ(looksLikeFile(c.path), c.file);
        EXPECT_EQ(isRootPath(c.path), c.root);
    }
    EXPECT_EQ(shortcutFileNameFor(L"C:\\Windows\\notepad.exe"),
              L"notepad.exeへのショートカット.lnk");
}

// Number 1 leaves the name alone. Files take the number before their last extension, and folders
// after the whole name. A name that begins with its only dot counts as having no extension.
TEST(DropRegistration, FreeNamesAreNumberedBeforeTheExtension) {
    const struct {
        std::wstring name;
        int n;
        bool folder;
        std::wstring numbered;
    } cases[] = {
        {L"新しいテキスト ドキュメント.txt", 1, false, L"新しいテキスト ドキュメント.txt"},
        {L"新しいテキスト ドキュメント.txt", 2, false, L"新しいテキスト ドキュメント (2).txt"},
        {L"archive.tar.gz", 3, false, L"archive.tar (3).gz"},
        {L"notepad.exeへのショートカット.lnk", 2, false, L"notepad.exeへのショートカット (2).lnk"},
        {L"写真", 2, true, L"写真 (2)"},
        {L"v1.2", 2, true, L"v1.2 (2)"},
        {L"README", 10, false, L"README (10)"},
        {L".profile", 2, false, L".profile (2)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.numbered);
        EXPECT_EQ(numberedName(c.name, c.n, c.folder), c.numbered);
    }

    const std::set<std::wstring> taken = {L"C:\\m\\a.txt", L"C:\\m\\a (2).txt"};
    const auto isTaken = [&](const std::wstring& p) { return taken.count(p) > 0; };
    // The numbers are tried in turn: a.txt and a (2).txt are taken, so the result is a (3).txt.
    EXPECT_EQ(freePathIn(L"C:\\m", L"a.txt", false, isTaken), L"C:\\m\\a (3).txt");
    EXPECT_EQ(freePathIn(L"C:\\m", L"b.txt", false, isTaken), L"C:\\m\\b.txt");
    // When every candidate is taken the search gives up and returns an empty path rather than
    // looping for ever.
    EXPECT_EQ(freePathIn(L"C:\\m", L"a.txt", false, [](const std::wstring&) { return true; }), L"");
}

using Paths = std::initializer_list<std::wstring>;
using PathPairs = std::initializer_list<std::pair<const std::wstring, std::wstring>>;

const Disk kEmptyDisk{};
const std::vector<TItemData> kNoItems{};

Disk withFiles(Paths paths) {
    return {.files = paths};
}
// Shortcut files, each with the path it leads to.
Disk withLinks(PathPairs links) {
    // Each shortcut is also added as an existing file, since a shortcut lying on disk is found
    // through exists.
    Disk disk{.links = links};
    for (const auto& [link, target] : links)
        disk.files.insert(link);
    return disk;
}
Disk withShortPaths(PathPairs shortPaths) {
    return {.shortPaths = shortPaths};
}

// duplicate stays -1 when no registered item matches. report says whether decideDrop asks for the
// already-registered message.
struct DecisionCase {
    const char* what;
    std::vector<TItemData> items;
    Disk disk;
    std::wstring path;
    bool ctrl;
    DropAction action;
    std::wstring target;
    int duplicate = -1;
    bool report = false;
};

void expectDecisions(std::span<const DecisionCase> cases, const std::wstring& moveToDir) {
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The moved-files folder is the same for every case in a table, and each case's Disk
        // outlives d.
        const DropDecision d = decideDrop(c.items, {c.path, c.ctrl, moveToDir, c.disk.queries()});
        EXPECT_EQ(d.action, c.action);
        EXPECT_EQ(d.target, c.target);
        EXPECT_EQ(d.duplicateIndex, c.duplicate);
        EXPECT_EQ(d.reportDuplicate, c.report);
    }
}

// Plain drops register the path as given and compare it to items with exact case. Ctrl drops move
// documents and folders into the moved-files folder under the next free name. Paths already in
// that folder, and folders holding it, stay put, with whole-segment, case-insensitive matching.
// Ctrl on a program makes a shortcut unless a shortcut of that name already leads to it. Shortcut
// targets match regardless of case.
TEST(DropRegistration, DecidesDuplicatesAndWhatHappensToTheFile) {
    const std::wstring desktopDoc = L"C:\\Users\\me\\Desktop\\報告.txt";
    const std::wstring movedDoc = kMoved + L"\\報告.txt";
    const std::wstring movedDoc2 = kMoved + L"\\報告 (2).txt";
    const std::wstring folder = L"C:\\Users\\me\\Desktop\\写真";
    const std::wstring notepad = L"C:\\Windows\\notepad.exe";
    const std::wstring otherNotepad = L"C:\\Tools\\notepad.exe";
    const std::wstring link = kMoved + L"\\notepad.exeへのショートカット.lnk";
    const std::wstring link2 = kMoved + L"\\notepad.exeへのショートカット (2).lnk";
    using enum DropAction;
    // A registered item whose file is gone gives its index but no report, so the moved file takes
    // that row. A registered shortcut that is gone still counts as a duplicate of the program.
    const DecisionCase cases[] = {
        {"plain drop, new", itemsWith({L"C:\\x.txt"}), kEmptyDisk, desktopDoc, false, RegisterAsIs,
         desktopDoc},
        {"plain drop, registered twice: the first hit counts",
         itemsWith({L"C:\\x.txt", desktopDoc, desktopDoc}), kEmptyDisk, desktopDoc, false, None,
         desktopDoc, 1, true},
        {"plain drop compares letter case exactly",
         itemsWith({L"C:\\USERS\\ME\\DESKTOP\\報告.TXT"}), kEmptyDisk, desktopDoc, false,
         RegisterAsIs, desktopDoc},
        {"plain drop of a program is the program", itemsWith({link}), kEmptyDisk, notepad, false,
         RegisterAsIs, notepad},
        {"plain drop of a drive's root", kNoItems, kEmptyDisk, L"D:\\", false, RegisterAsIs,
         L"D:\\"},
        {"ctrl, a drive is never moved", kNoItems, kEmptyDisk, L"D:\\", true, RegisterAsIs,
         L"D:\\"},
        {"ctrl, document from the desktop", kNoItems, kEmptyDisk, desktopDoc, true, MoveFile,
         movedDoc},
        {"ctrl, a document of that name lies in the folder: the next free name",
         itemsWith({movedDoc}), withFiles({movedDoc}), desktopDoc, true, MoveFile, movedDoc2},
        {"ctrl, the first two names are taken", kNoItems, withFiles({movedDoc, movedDoc2}),
         desktopDoc, true, MoveFile, kMoved + L"\\報告 (3).txt"},
        {"ctrl, registered before but the file is gone: the item takes the moved file",
         itemsWith({L"a", movedDoc}), kEmptyDisk, desktopDoc, true, MoveFile, movedDoc, 1},
        {"ctrl, document already in the folder", kNoItems, withFiles({movedDoc}), movedDoc, true,
         RegisterAsIs, movedDoc},
        {"ctrl, document already in the folder and registered", itemsWith({movedDoc}),
         withFiles({movedDoc}), movedDoc, true, None, movedDoc, 0},
        {"ctrl, folder", kNoItems, kEmptyDisk, folder, true, MoveFolder, kMoved + L"\\写真"},
        {"ctrl, a folder of that name lies there", kNoItems, withFiles({kMoved + L"\\写真"}),
         folder, true, MoveFolder, kMoved + L"\\写真 (2)"},
        {"ctrl, the folder holding the folder for moved files stays", kNoItems, kEmptyDisk,
         L"C:\\DATA\\", true, RegisterAsIs, L"C:\\DATA\\"},
        {"ctrl, the folder for moved files itself stays", kNoItems, kEmptyDisk, kMoved, true,
         RegisterAsIs, kMoved},
        {"ctrl, a folder whose name only begins alike moves", kNoItems, kEmptyDisk, L"C:\\Dat",
         true, MoveFolder, kMoved + L"\\Dat"},
        {"ctrl, program", itemsWith({notepad}), kEmptyDisk, notepad, true, MakeShortcut, link},
        {"ctrl, program whose shortcut is registered", itemsWith({L"a", link}),
         withLinks({{link, notepad}}), notepad, true, None, link, 1, true},
        {"ctrl, program whose registered shortcut is gone", itemsWith({link}), kEmptyDisk, notepad,
         true, None, link, 0, true},
        {"ctrl, the registered shortcut of that name leads to another program", itemsWith({link}),
         withLinks({{link, otherNotepad}}), notepad, true, MakeShortcut, link2},
        {"ctrl, an unregistered shortcut of that name leads to another program", kNoItems,
         withLinks({{link, otherNotepad}}), notepad, true, MakeShortcut, link2},
        {"ctrl, an unregistered shortcut to the program is taken as it is", kNoItems,
         withLinks({{link, L"c:\\windows\\NOTEPAD.exe"}}), notepad, true, RegisterAsIs, link},
        {"ctrl, the second shortcut is this program's and registered", itemsWith({link, link2}),
         withLinks({{link, otherNotepad}, {link2, notepad}}), notepad, true, None, link2, 1, true},
    };
    expectDecisions(cases, kMoved);
}

// Item files are code page 932. A path is kept as it is when it reads back
// from there, in its short form when that does, and refused otherwise; a
// Ctrl drop is refused before anything is moved or made.
TEST(DropRegistration, KeepsOnlyPathsThatReadBackFromTheItemFile) {
    const std::wstring cafe = L"C:\\drop\\caf\xE9.txt";
    const std::wstring cafeShort = L"C:\\drop\\CAFE~1.TXT";
    const std::wstring korean = L"C:\\drop\\\xBCF4\xACE0\xC11C.txt";
    const std::wstring emoji = L"C:\\drop\\\U0001F600\\memo.txt";
    const std::wstring jose = L"C:\\Users\\Jos\xE9\\memo.txt";
    const std::wstring joseShort = L"C:\\Users\\JOSE~1\\memo.txt";
    const std::wstring movedCafe = kMoved + L"\\caf\xE9.txt";
    const std::wstring movedCafeShort = kMoved + L"\\CAFE~1.TXT";
    // The third short form still holds characters the code page cannot hold, so it cannot rescue
    // its path.
    const Disk shortForms =
        withShortPaths({{cafe, cafeShort}, {jose, joseShort}, {korean, L"C:\\drop\\\xBCF4~1.TXT"}});
    using enum DropAction;
    // A short form stands in for a name the code page cannot hold, and a path with neither is
    // refused. A Ctrl drop is refused when the moved file or the shortcut named after the program
    // would not read back. A source folder outside the code page does not matter, because only the
    // new path is stored.
    const DecisionCase cases[] = {
        {"Japanese is kept as it is", kNoItems, shortForms, L"C:\\drop\\報告①.txt", false,
         RegisterAsIs, L"C:\\drop\\報告①.txt"},
        {"a name outside the code page is kept in its short form", kNoItems, shortForms, cafe,
         false, RegisterAsIs, cafeShort},
        {"a folder outside the code page too", kNoItems, shortForms, jose, false, RegisterAsIs,
         joseShort},
        {"without a short form it is refused", kNoItems, kEmptyDisk, cafe, false, Refuse, L""},
        {"a short form that does not read back either is refused", kNoItems, shortForms, korean,
         false, Refuse, L""},
        {"a character beyond the BMP", kNoItems, kEmptyDisk, emoji, false, Refuse, L""},
        {"registered before in its short form", itemsWith({cafeShort}), shortForms, cafe, false,
         None, cafeShort, 0, true},
        {"ctrl: the moved file could not be registered", kNoItems, shortForms, cafe, true, Refuse,
         L""},
        {"ctrl: nor a shortcut named after the program", kNoItems, shortForms,
         L"C:\\drop\\caf\xE9.exe", true, Refuse, L""},
        {"ctrl, already in the folder: its short form", kNoItems,
         withShortPaths({{movedCafe, movedCafeShort}}), movedCafe, true, RegisterAsIs,
         movedCafeShort},
        {"ctrl, from a folder outside the code page into the moved-files folder", kNoItems,
         kEmptyDisk, L"C:\\Users\\Jos\xE9\\報告.txt", true, MoveFile, kMoved + L"\\報告.txt"},
    };
    expectDecisions(cases, kMoved);

    // A folder for moved files outside the code page is used in its short form.
    const std::wstring josesFolder = L"C:\\Users\\Jos\xE9\\移動されたファイル";
    const std::wstring josesShort = L"C:\\Users\\JOSE~1\\8A2F~1";
    const Disk josesShortForm = withShortPaths({{josesFolder, josesShort}});
    const DecisionCase inTheirShortFolder[] = {
        {"ctrl, document", kNoItems, josesShortForm, L"C:\\drop\\a.txt", true, MoveFile,
         josesShort + L"\\a.txt"},
        {"ctrl, program", kNoItems, josesShortForm, L"C:\\drop\\tool.exe", true, MakeShortcut,
         josesShort + L"\\tool.exeへのショートカット.lnk"},
        {"ctrl, a file lying in it", kNoItems, josesShortForm, josesShort + L"\\a.txt", true,
         RegisterAsIs, josesShort + L"\\a.txt"},
        {"ctrl, without a short form nothing can be moved there", kNoItems, kEmptyDisk,
         L"C:\\drop\\a.txt", true, Refuse, L""},
    };
    expectDecisions(inTheirShortFolder, josesFolder);
}

TEST(DropRegistration, RowNamesReadBackToo) {
    const std::wstring cafe = L"C:\\drop\\caf\xE9.txt";
    // An a.txt already lying in the moved-files folder forces the Ctrl move of a.txt to the name a
    // (2).
    Disk disk = withShortPaths({{cafe, L"C:\\drop\\CAFE~1.TXT"}});
    disk.files.insert(kMoved + L"\\a.txt");
    // unmovedTarget and unmovedName describe the row if the file stays where it is. unmovedTarget
    // is empty when the path cannot be stored as it is, or when the drop is not a move.
    const struct {
        std::wstring path;
        bool ctrl;
        std::wstring name;
        std::wstring unmoved, unmovedName;
    } cases[] = {
        {L"C:\\drop\\報告.txt", false, L"報告", L"", L""},
        {cafe, false, L"CAFE~1", L"", L""},
        // A moved file is named after its new name; left where it was, after its own.
        {L"C:\\drop\\a.txt", true, L"a (2)", L"C:\\drop\\a.txt", L"a"},
        {L"C:\\drop\\Jos\xE9\\報告.txt", true, L"報告", L"", L"報告"},
        {L"C:\\drop\\notepad.exe", true, L"notepad", L"", L""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        // With no items registered, nothing counts as a duplicate, and the naming alone is under
        // test.
        const DropDecision d = decideDrop({}, {c.path, c.ctrl, kMoved, disk.queries()});
        EXPECT_EQ(d.displayName, c.name);
        EXPECT_EQ(d.unmovedTarget, c.unmoved);
        EXPECT_EQ(d.unmovedName, c.unmovedName);
    }
}

TEST(DropRegistration, Messages) {
    // Only the path is quoted in the move and unstorable-path messages, while the other two
    // messages print the name bare.
    EXPECT_EQ(alreadyRegisteredMessage(L"C:\\a.txt"), L"C:\\a.txtは既に登録されています。");
    EXPECT_EQ(moveFailedMessage(L"a.txt", kMoved),
              L"\"a.txt\"をC:\\Data\\移動されたファイルへ移動できませんでした。");
    EXPECT_EQ(shortcutFailedMessage(L"notepad.exe"),
              L"notepad.exeのショートカットを作成できませんでした。");
    EXPECT_EQ(unstorablePathMessage(L"C:\\caf\xE9.txt"),
              L"\"C:\\caf\xE9.txt\"は登録できません。名前に使えない文字が含まれています。");
}

} // namespace
} // namespace kelvo
