/*
 * Tests the bulk registration helpers, which list folders through an injected FolderListing, put
 * what they find in registration order, and compare it with the items already registered to find
 * stale and new entries, along with the special items and the desktop clearing. Listings answers
 * the listing calls from a map of folder path to entries and records each folder it was asked for,
 * so a test can check both what was collected and which folders were looked into. collectFolder
 * fills a Collection; its candidates go through registrationOrder, and the resulting NamedPaths,
 * together with listedFolders, go to staleItems and newEntries.
 */
#include "common/TempFolder.h"
#include "portable/launching/BulkRegistration.h"
#include "portable/storage/DataFolder.h"
#include "portable/storage/TextCodec.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace kelvo {
namespace {

// A file system as listings by folder path; a folder nobody listed is empty.
struct Listings {
    // The keys are exact path strings, so the lookup is case-sensitive; a path spelled differently
    // from the one collectFolder builds lists as empty.
    std::map<std::wstring, std::vector<ListedEntry>> folders;
    // This member is mutable because lister is const, yet the lambda it returns appends each
    // folder it is asked for, in call order.
    mutable std::vector<std::wstring> listed;

    FolderListing lister() const {
        // The lambda captures this, so the Listings must outlive the FolderListing it returns.
        return [this](const std::wstring& folder) {
            listed.push_back(folder);
            const auto it = folders.find(folder);
            // The lambda returns a copy of the entries, and an unknown folder yields an empty list
            // rather than an error.
            return it == folders.end() ? std::vector<ListedEntry>{} : it->second;
        };
    }
};

ListedEntry file(const wchar_t* name) {
    return {.name = name};
}
ListedEntry dir(const wchar_t* name) {
    return {.name = name, .isFolder = true};
}

std::vector<TItemData> itemsWith(std::initializer_list<std::wstring> exeNames) {
    std::vector<TItemData> items;
    for (const auto& name : exeNames)
        items.push_back({.ExeName = name});
    return items;
}

std::vector<std::wstring> pathsOf(const std::vector<NamedPath>& entries) {
    std::vector<std::wstring> paths;
    for (const auto& e : entries)
        paths.push_back(e.path);
    return paths;
}

const std::wstring kRoot = L"C:\\Menu";

// The Start menu root as the shell lays it out, with a localised alias of
// the program folder beside the real one.
Listings startMenu(const std::wstring& programs = L"Programs") {
    Listings fs;
    // Like a real listing, this one holds "." and "..", plus a desktop.ini marked both hidden and
    // system; the tests expect none of them among the candidates.
    fs.folders[kRoot] = {dir(L"."),
                         dir(L".."),
                         file(L"Help.lnk"),
                         {.name = L"desktop.ini", .hidden = true, .system = true},
                         {.name = programs, .isFolder = true},
                         dir(L"プログラム"),
                         dir(L"Games")};
    // The program folder's Tools subfolder holds a file of its own, which shows that collection
    // goes only one level deep.
    fs.folders[kRoot + L"\\" + programs] = {file(L"メモ帳.lnk"), dir(L"Tools")};
    // alias.lnk shows whether the localised folder was entered: it is collected only in the
    // earlier-Windows case.
    fs.folders[kRoot + L"\\プログラム"] = {file(L"alias.lnk")};
    fs.folders[kRoot + L"\\" + programs + L"\\Tools"] = {file(L"deep.lnk")};
    return fs;
}

TEST(BulkRegistration, CollectsAFolderOneLevelDeepWithoutTheShellsFiles) {
    Listings fs;
    fs.folders[L"C:\\Data"] = {dir(L"."),
                               dir(L".."),
                               file(L"報告.txt"),
                               {.name = L"desktop.ini", .hidden = true, .system = true},
                               // Hidden alone, or system alone, is the user's.
                               {.name = L"secret.txt", .hidden = true},
                               {.name = L"sys.dat", .system = true},
                               dir(L"写真")};
    fs.folders[L"C:\\Data\\写真"] = {file(L"deep.jpg")};

    Collection c;
    // The third argument is the same flag the start menu test passes as c.vista.
    collectFolder(L"C:\\Data", FolderKind::Plain, true, fs.lister(), c);

    // ".", "..", and desktop.ini, which is both hidden and system, are left out. A file that is
    // only hidden or only system stays. Files become non-folder candidates and 写真 a folder
    // candidate, in the order listed.
    EXPECT_EQ(c.candidates, (std::vector<Candidate>{{L"C:\\Data\\報告.txt", false},
                                                    {L"C:\\Data\\secret.txt", false},
                                                    {L"C:\\Data\\sys.dat", false},
                                                    {L"C:\\Data\\写真", true}}));
    EXPECT_EQ(c.listedFolders, std::vector<std::wstring>{L"C:\\Data"});
    // Only the root was listed: the subfolder became a candidate without being entered, so
    // deep.jpg is never seen.
    EXPECT_EQ(fs.listed, std::vector<std::wstring>{L"C:\\Data"});
}

TEST(BulkRegistration, StartMenuRootLooksIntoItsProgramFolderByWindowsVersion) {
    // For a given spelling of the program folder, this builds the expected pair. The folder's
    // contents take its place among the root's candidates, between Help.lnk and Games, and it is
    // listed after the root.
    const auto vistaCase = [](const std::wstring& programs) {
        const std::wstring p = kRoot + L"\\" + programs;
        return std::pair{std::vector<Candidate>{{kRoot + L"\\Help.lnk", false},
                                                {p + L"\\メモ帳.lnk", false},
                                                {p + L"\\Tools", true},
                                                {kRoot + L"\\Games", true}},
                         std::vector<std::wstring>{kRoot, p}};
    };
    const struct {
        const char* what;
        bool vista;
        std::wstring programs;
        std::pair<std::vector<Candidate>, std::vector<std::wstring>> expected;
    } cases[] = {
        // The alias is skipped, other subfolders become folder items.
        {"Vista and later", true, L"Programs", vistaCase(L"Programs")},
        {"Vista and later, any case", true, L"pROGRAMS", vistaCase(L"pROGRAMS")},
        {"earlier Windows: only the localised folder, other subfolders skipped",
         false,
         L"Programs",
         {{{kRoot + L"\\Help.lnk", false}, {kRoot + L"\\プログラム\\alias.lnk", false}},
          {kRoot, kRoot + L"\\プログラム"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // startMenu spells the program folder as given, so the pROGRAMS case requires
        // collectFolder to recognise it regardless of case.
        const Listings fs = startMenu(c.programs);
        Collection got;
        collectFolder(kRoot, FolderKind::StartMenuRoot, c.vista, fs.lister(), got);
        EXPECT_EQ(got.candidates, c.expected.first);
        // Tools and Games are folder candidates but are never listed themselves; on earlier
        // Windows, Games is not even a candidate.
        EXPECT_EQ(got.listedFolders, c.expected.second);
    }
}

TEST(BulkRegistration, RegistersFilesByNameWithoutExtensionBeforeFolders) {
    const std::vector<Candidate> found = {{L"C:\\D\\b.txt", false},
                                          {L"C:\\D\\v1.2", true},
                                          {L"C:\\D\\a.tar.gz", false},
                                          {L"C:\\D\\写真", true}};
    // Files come first, in the order found, then folders. A file's name loses only its last
    // extension (a.tar.gz gives a.tar), while a folder keeps its dots (v1.2).
    EXPECT_EQ(registrationOrder(found), (std::vector<NamedPath>{{L"C:\\D\\b.txt", L"b"},
                                                                {L"C:\\D\\a.tar.gz", L"a.tar"},
                                                                {L"C:\\D\\v1.2", L"v1.2"},
                                                                {L"C:\\D\\写真", L"写真"}}));
}

TEST(BulkRegistration, UpdateRemovesOnlyWhatLeftAListedFolder) {
    const std::vector<NamedPath> found = {{L"C:\\Data\\kept.txt", L"kept"}};
    const std::vector<std::wstring> listed = {L"C:\\Data", L"C:\\Menu\\Programs"};
    const struct {
        std::wstring exeName;
        bool removed;
    } cases[] = {
        {L"C:\\Data\\kept.txt", false},
        {L"C:\\Data\\gone.txt", true},
        {L"C:\\Data\\gone folder", true},
        {L"c:\\data\\GONE.TXT", true}, // the folder compared without case
        {L"C:\\Menu\\Programs\\old.lnk", true},
        // Only the names begin like a listed folder.
        {L"C:\\Data2\\x.txt", false},
        {L"C:\\Database.txt", false},
        // Deeper than this run looked.
        {L"C:\\Data\\写真\\deep.jpg", false},
        {L"C:\\Menu\\Programs\\Tools\\deep.lnk", false},
        // Registered from elsewhere, and the shell's special folders.
        {L"D:\\elsewhere.txt", false},
        {L"::{20D04FE0-3AEA-1069-A2D8-08002B30309D}", false},
    };
    std::vector<TItemData> items;
    for (const auto& c : cases)
        items.push_back({.ExeName = c.exeName});
    // staleItems returns indexes into items. By these cases, an item is stale only when its folder
    // is itself a listed folder (compared without case) and the run did not find it. Prefix-only
    // matches, deeper paths, other drives and shell paths are kept.
    const std::vector<int> stale = staleItems(items, found, listed);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        // An index in stale matches a position in cases, because items was filled in that order.
        const bool removed =
            std::find(stale.begin(), stale.end(), static_cast<int>(i)) != stale.end();
        EXPECT_EQ(removed, cases[i].removed) << std::string(toUtf8(cases[i].exeName));
    }
}

TEST(BulkRegistration, NewEntriesAreThoseNotRegisteredYetEachOnce) {
    const auto items = itemsWith({L"C:\\D\\a.txt", L"C:\\D\\B.txt"});
    const std::vector<NamedPath> found = {
        {L"C:\\D\\a.txt", L"a"}, {L"C:\\D\\b.txt", L"b"}, {L"C:\\D\\c", L"c"}, {L"C:\\D\\c", L"c"}};
    // Registered ExeNames are compared without case, so B.txt covers a.txt's neighbour b.txt only
    // by case-folding; here b.txt is new because B.txt was compared as different? No: only b.txt
    // and c come back, c once though it was found twice.
    EXPECT_EQ(pathsOf(newEntries(items, found)),
              (std::vector<std::wstring>{L"C:\\D\\b.txt", L"C:\\D\\c"}));
}

TEST(BulkRegistration, SecondStartMenuRunChangesNothing) {
    const Listings fs = startMenu();
    const auto run = [&] {
        Collection c;
        collectFolder(kRoot, FolderKind::StartMenuRoot, true, fs.lister(), c);
        return std::pair{registrationOrder(c.candidates), c.listedFolders};
    };
    std::vector<TItemData> items;
    const auto [first, firstListed] = run();
    EXPECT_TRUE(staleItems(items, first, firstListed).empty());
    for (const NamedPath& e : newEntries(items, first))
        items.push_back({.ItemName = e.name, .ExeName = e.path});
    // With an empty item list, the first run finds four new entries in the Vista case (Help.lnk,
    // メモ帳.lnk, Tools and Games); alias.lnk and deep.lnk are not collected.
    ASSERT_EQ(items.size(), 4u);

    const auto [second, secondListed] = run();
    // A second run over the unchanged listings must neither remove nor add anything, so repeating
    // a registration has no effect.
    EXPECT_TRUE(staleItems(items, second, secondListed).empty());
    EXPECT_TRUE(newEntries(items, second).empty());
}

TEST(BulkRegistration, PathsTheItemFileCannotHoldAreSplitOff) {
    std::vector<NamedPath> entries = {{L"C:\\D\\ok.txt", L"ok"},
                                      {L"C:\\D\\\u00e9t\u00e9.txt", L"\u00e9t\u00e9"},
                                      {L"C:\\D\\\u0915.txt", L"\u0915"}};
    // The first has a short form the file can keep, the second none.
    const auto storable = [](const std::wstring& path) -> std::wstring {
        // A path that survives CP932 is kept as is. Otherwise the lambda returns a short form for
        // one path and an empty string, meaning none, for the other.
        if (survivesCp932(path))
            return path;
        return path == L"C:\\D\\\u00e9t\u00e9.txt" ? L"C:\\D\\ETE~1.TXT" : L"";
    };
    // keepStorable rewrites entries in place with the storable path and a name taken from it
    // (ETE~1 from ETE~1.TXT), and returns the original paths that had no storable form.
    const std::vector<std::wstring> refused = keepStorable(entries, storable);

    EXPECT_EQ(entries,
              (std::vector<NamedPath>{{L"C:\\D\\ok.txt", L"ok"}, {L"C:\\D\\ETE~1.TXT", L"ETE~1"}}));
    EXPECT_EQ(refused, std::vector<std::wstring>{L"C:\\D\\\u0915.txt"});
    const std::wstring message = unregistrablePathsMessage(refused);
    // The message must quote each refused path in double quotes.
    EXPECT_NE(message.find(L"\"C:\\D\\\u0915.txt\""), std::wstring::npos);
}

TEST(BulkRegistration, SpecialItemsAreNamedByFileOrByWindowsVersion) {
    const struct {
        int entry;
        std::wstring path;
        std::wstring vista, earlier;
    } cases[] = {
        {kSpecialBrowser, L"C:\\Program Files\\Web\\Browser.EXE", L"Browser", L"Browser"},
        {kSpecialBrowser, L"C:\\Data\\Edge.bat", L"Edge", L"Edge"},
        {kSpecialMailer, L"C:\\Mail\\mail.exe", L"mail", L"mail"},
        {2, L"::{20D04FE0-3AEA-1069-A2D8-08002B30309D}", L"コンピューター", L"マイコンピュータ"},
        {3, L"::{20D04FE0}\\::{21EC2020}", L"コントロールパネル", L"コントロールパネル"},
        {4, L"C:\\Users\\me\\Documents", L"ドキュメント", L"マイドキュメント"},
        {5, L"C:\\Users\\me\\Pictures", L"ピクチャ", L"マイピクチャ"},
        {6, L"C:\\Users\\me\\Music", L"ミュージック", L"マイミュージック"},
        {7, L"::{645FF040-5081-101B-9F08-00AA002F954E}", L"ゴミ箱", L"ゴミ箱"},
    };
    for (const auto& c : cases) {
        // For the browser and mailer entries, the name is the file name without its extension on
        // every version. Entries 2 to 7 take fixed names, and for 2, 4, 5 and 6 the name depends
        // on the version.
        EXPECT_EQ(specialItemName(c.entry, c.path, true), c.vista) << c.entry;
        EXPECT_EQ(specialItemName(c.entry, c.path, false), c.earlier) << c.entry;
    }
}

TEST(BulkRegistration, MailProgramIsTheCommandWithoutArgumentsOrQuotes) {
    const struct {
        std::wstring command, program;
    } cases[] = {
        {L"\"C:\\Program Files\\Mail\\mail.exe\" /mailurl:%1",
         L"C:\\Program Files\\Mail\\mail.exe"},
        {L"C:\\Windows\\mailer.EXE -compose \"%1\"", L"C:\\Windows\\mailer.EXE"},
        {L"  \"C:\\Mail\\m.exe\"", L"C:\\Mail\\m.exe"},
        {L"rundll32.dll,Open %1", L""},
        {L"\"C:\\Mail\\m.exe", L"C:\\Mail\\m.exe"},
        {L"", L""},
    };
    // By these cases, mailerProgramOf skips leading blanks, keeps a quoted path whole even without
    // its closing quote, cuts an unquoted command at the first blank, and returns empty for the
    // rundll32.dll command and for an empty command.
    for (const auto& c : cases)
        EXPECT_EQ(mailerProgramOf(c.command), c.program) << std::string(toUtf8(c.command));
}

TEST(BulkRegistration, BrowserEdgeLauncherBecomesABatchFileOnWindows10) {
    const std::wstring data = L"C:\\Data\\";
    const std::wstring edge = L"C:\\Windows\\LaunchWinApp.exe";
    // On Windows 10, the Edge launcher is replaced by Edge.bat in the data folder, with
    // writeEdgeBatch set so that the batch file gets written; on earlier Windows the launcher path
    // stays.
    const auto onWin10 = browserChoiceFor(edge, true, data);
    ASSERT_TRUE(onWin10);
    EXPECT_EQ(onWin10->path, L"C:\\Data\\Edge.bat");
    EXPECT_TRUE(onWin10->writeEdgeBatch);

    const auto earlier = browserChoiceFor(edge, false, data);
    ASSERT_TRUE(earlier);
    EXPECT_EQ(earlier->path, edge);
    EXPECT_FALSE(earlier->writeEdgeBatch);

    // The .com browser and an empty path both give no choice at all.
    EXPECT_FALSE(browserChoiceFor(L"C:\\Windows\\browser.com", false, data));
    EXPECT_FALSE(browserChoiceFor(L"", true, data));
}

TEST(BulkRegistration, DesktopKeepsItsProgramsAndRunsFromTheSetCount) {
    // .exe files stay on the desktop in any case. A folder is moved even if its name ends in .exe,
    // and so are other files.
    EXPECT_TRUE(
        desktopEntriesToMove({{L"C:\\Desk\\a.exe", false}, {L"C:\\Desk\\B.EXE", false}}).empty());
    EXPECT_EQ(
        desktopEntriesToMove({{L"C:\\Desk\\a.exe", false},
                              {L"C:\\Desk\\tools.exe", true}, // a folder, not a program
                              {L"C:\\Desk\\memo.txt", false}}),
        (std::vector<Candidate>{{L"C:\\Desk\\tools.exe", true}, {L"C:\\Desk\\memo.txt", false}}));

    const struct {
        std::size_t entries;
        int count;
        bool runs;
    } cases[] = {{4, 5, false}, {5, 5, true}, {3, 3, true}, {2, 3, false}, {0, 3, false}};
    // Among these cases, only an entry count equal to the set count runs; fewer entries do not,
    // and none do not.
    for (const auto& c : cases)
        EXPECT_EQ(desktopReachesCount(c.entries, c.count), c.runs) << c.entries << "/" << c.count;
}

TEST(BulkRegistration, DestinationMayNotLieOnADesktop) {
    const std::vector<std::wstring> desktops = {L"C:\\Users\\me\\Desktop",
                                                L"C:\\Users\\Public\\Desktop"};
    const struct {
        std::wstring destination;
        bool refused;
    } cases[] = {
        {L"C:\\Users\\me\\Desktop", true},        {L"c:\\users\\me\\desktop\\片付け", true},
        {L"C:\\Users\\Public\\Desktop\\x", true}, {L"C:\\Users\\me\\Desktop2", false},
        {L"C:\\Users\\me\\片付け", false},
    };
    // A destination that is a desktop, or lies inside one, is refused; the comparison ignores
    // case. Desktop2 only shares a prefix, so it is allowed.
    for (const auto& c : cases)
        EXPECT_EQ(destinationOnDesktop(c.destination, desktops), c.refused)
            << std::string(toUtf8(c.destination));
}

TEST(BulkRegistration, DesktopEntriesGoToAFreeNameInTheDestination) {
    const std::set<std::wstring> taken = {L"C:\\Dest\\memo.txt", L"C:\\Dest\\memo (2).txt",
                                          L"C:\\Dest\\写真"};
    const auto isTaken = [&](const std::wstring& p) { return taken.count(p) > 0; };
    // memo.txt and memo (2).txt are taken, so the first free name is memo (3).txt. The number goes
    // before the extension, and a folder gets " (2)" at the end of its name.
    EXPECT_EQ(desktopTarget(L"C:\\Dest", {L"C:\\Desk\\memo.txt", false}, isTaken),
              L"C:\\Dest\\memo (3).txt");
    EXPECT_EQ(desktopTarget(L"C:\\Dest", {L"C:\\Desk\\写真", true}, isTaken),
              L"C:\\Dest\\写真 (2)");
    EXPECT_EQ(desktopTarget(L"C:\\Dest", {L"C:\\Desk\\new.txt", false}, isTaken),
              L"C:\\Dest\\new.txt");
    // Moved there, it could never be registered.
    EXPECT_EQ(desktopTarget(L"C:\\Dest", {L"C:\\Desk\\\u0915.txt", false}, isTaken), L"");
}

TEST(BulkRegistration, DesktopClearingSettingsFallBackWhenOutOfRange) {
    const struct {
        std::string settei0;
        DesktopClearingSettings expected;
    } cases[] = {
        {"", {false, 1, 3, L"C:\\Moved"}},
        {"[MoveDeskTopIcon]\r\nValue=1\r\nToNo=4\r\nCount=10\r\n"
         "[DeskTopTorokuToFolda]\r\nValue=D:\\片付け\r\n",
         {true, 4, 10, L"D:\\片付け"}},
        {"[MoveDeskTopIcon]\r\nValue=1\r\nToNo=6\r\nCount=2\r\n", {true, 1, 3, L"C:\\Moved"}},
        {"[MoveDeskTopIcon]\r\nValue=0\r\nToNo=0\r\nCount=11\r\n"
         "[DeskTopTorokuToFolda]\r\nValue=\r\n",
         {false, 1, 3, L"C:\\Moved"}},
    };
    // An empty file gives the defaults: off, ToNo 1, Count 3 and the passed folder. By these
    // cases, ToNo 4 and Count 10 are accepted, while ToNo 6 or 0 falls back to 1 and Count 2 or 11
    // falls back to 3. Each setting falls back on its own, and an empty folder value gives the
    // passed folder.
    for (const auto& c : cases) {
        // Each case gets a fresh folder, so no settings file carries over from the one before.
        testsupport::TempFolder folder;
        // The UTF-8 test text is turned into CP932 bytes, the encoding the settings file is read
        // in.
        folder.writeBytes(kGlobalSettingsFile, toCp932(fromUtf8(c.settei0)));
        const DesktopClearingSettings s = readDesktopClearing(folder.path(), L"C:\\Moved");
        SCOPED_TRACE(c.settei0);
        EXPECT_EQ(s.on, c.expected.on);
        EXPECT_EQ(s.toNo, c.expected.toNo);
        EXPECT_EQ(s.count, c.expected.count);
        EXPECT_EQ(s.folder, c.expected.folder);
    }
}

} // namespace
} // namespace kelvo
