/*
 * Tests moving a folder's content to a new place and rewriting stored paths afterwards.
 * isSameOrInsideFolder and rebasePath are checked against tables. relocateFolderContent runs
 * against FakeFileSystem, an in-memory RelocationFileSystem whose folder rename can be turned off
 * to force entry-by-entry moves and whose locked files refuse to move or be removed. The outcome's
 * moved list is what relocatedPath and relocateInPlace consult. ItemFile::relocatePaths and
 * relocateSettingsPaths then apply such a mapping to code page 932 ini files written into a
 * temporary folder.
 */
#include "portable/storage/MovedFilesRelocation.h"

#include "common/TempFolder.h"
#include "portable/storage/IniFile.h"
#include "portable/storage/ItemFile.h"
#include "portable/storage/TextCodec.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace kelvo {
namespace {

// The expected rule ignores case and trailing separators on either side, and takes a forward slash
// as a separator. A shared prefix that does not end at a separator, as in Data2 or Dat, is
// outside. An empty folder contains nothing.
TEST(MovedFilesRelocation, FolderTestsCompareWholeNamesWithoutCase) {
    const struct {
        const wchar_t* path;
        const wchar_t* folder;
        bool inside;
    } cases[] = {
        {L"C:\\Data", L"C:\\Data", true},
        {L"C:\\Data\\", L"C:\\Data", true},
        {L"C:\\Data", L"C:\\Data\\\\", true},
        {L"c:\\DATA\\x.txt", L"C:\\Data", true},
        {L"C:\\Data\\sub\\deep\\y.txt", L"C:\\Data", true},
        {L"C:\\Data/sub", L"C:\\Data", true},
        {L"C:\\Data2", L"C:\\Data", false},
        {L"C:\\Data2\\x.txt", L"C:\\Data", false},
        {L"C:\\Dat", L"C:\\Data", false},
        {L"C:\\Other\\Data", L"C:\\Data", false},
        {L"C:\\Data", L"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(isSameOrInsideFolder(c.path, c.folder), c.inside) << c.path << " in " << c.folder;
}

TEST(MovedFilesRelocation, RebasingKeepsWhatFollowsTheOldFolder) {
    const struct {
        const wchar_t* path;
        const wchar_t* oldDir;
        const wchar_t* newDir;
        std::optional<std::wstring> rebased;
    } cases[] = {
        {L"C:\\A\\x.txt", L"C:\\A", L"D:\\B", L"D:\\B\\x.txt"},
        {L"c:\\a\\Sub\\Y.txt", L"C:\\A\\", L"D:\\B\\", L"D:\\B\\Sub\\Y.txt"},
        {L"C:\\A", L"C:\\A", L"D:\\B", L"D:\\B"},
        {L"C:\\A\\", L"C:\\A", L"D:\\B", L"D:\\B\\"},
        {L"C:\\A2\\x.txt", L"C:\\A", L"D:\\B", std::nullopt},
        {L"C:\\x.txt", L"C:\\A", L"D:\\B", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(rebasePath(c.path, c.oldDir, c.newDir), c.rebased) << c.path;
}

// Folders and files by full path; a folder's entries are the paths one level
// below it. Operations fail where a test says so.
class FakeFileSystem : public RelocationFileSystem {
  public:
    void folder(const std::wstring& path) { nodes_[path] = {true, ""}; }
    // The content string is what sameContent compares; the default "x" makes two untouched files
    // compare equal.
    void file(const std::wstring& path, const std::string& content = "x") {
        nodes_[path] = {false, content};
    }
    bool has(const std::wstring& path) const { return nodes_.count(path) != 0; }
    std::string content(const std::wstring& path) const { return nodes_.at(path).content; }

    // With renameWorks false, renameFolder always fails, so the code under test must create
    // folders and move files one by one.
    bool renameWorks = true;            // false: as across volumes
    std::set<std::wstring> lockedFiles; // cannot be moved or removed

    // Entries are nodes whose parent is exactly this folder, found by scanning every node; substr
    // drops the folder and its separator to leave the bare name. A missing path or a file gives
    // nullopt.
    std::optional<std::vector<FolderEntry>> list(const std::wstring& folder) override {
        if (!has(folder) || !nodes_[folder].isFolder)
            return std::nullopt;
        std::vector<FolderEntry> entries;
        for (const auto& [path, node] : nodes_) {
            if (parentOf(path) == folder)
                entries.push_back({path.substr(folder.size() + 1), node.isFolder});
        }
        return entries;
    }
    EntryKind kindOf(const std::wstring& path) override {
        if (!has(path))
            return EntryKind::None;
        return nodes_[path].isFolder ? EntryKind::Folder : EntryKind::File;
    }
    // content uses at(), so this throws if either path is absent.
    bool sameContent(const std::wstring& file, const std::wstring& other) override {
        return content(file) == content(other);
    }
    // An existing folder succeeds and an existing file fails. Otherwise parents are created first,
    // recursively, until parentOf returns empty. For example, C:\B\C\D creates C:\B, then C:\B\C,
    // then C:\B\C\D.
    bool createFolder(const std::wstring& path) override {
        if (has(path))
            return nodes_[path].isFolder;
        const std::wstring parent = parentOf(path);
        if (!parent.empty() && !createFolder(parent))
            return false;
        folder(path);
        return true;
    }
    // A move never overwrites, never moves a locked file, and needs the target's parent to exist
    // already.
    bool moveFile(const std::wstring& from, const std::wstring& to) override {
        if (has(to) || lockedFiles.count(from) || !has(parentOf(to)))
            return false;
        nodes_[to] = nodes_[from];
        nodes_.erase(from);
        return true;
    }
    // Every node at or below from is re-keyed to to plus its remaining suffix. Locked files do not
    // block a rename, which is why the locked-file test turns renaming off.
    bool renameFolder(const std::wstring& from, const std::wstring& to) override {
        if (!renameWorks || has(to) || !has(parentOf(to)))
            return false;
        std::map<std::wstring, Node> renamed;
        // The re-keyed nodes go into a separate map while iterating and are merged afterwards, so
        // the loop never meets the keys it has just added.
        for (auto it = nodes_.begin(); it != nodes_.end();) {
            if (isSameOrInsideFolder(it->first, from)) {
                renamed[to + it->first.substr(from.size())] = it->second;
                it = nodes_.erase(it);
            } else {
                ++it;
            }
        }
        nodes_.merge(renamed);
        return true;
    }
    // Returns false for a locked file or a path that is not there.
    bool removeFile(const std::wstring& path) override {
        if (lockedFiles.count(path))
            return false;
        return nodes_.erase(path) != 0;
    }
    // Only an existing folder with no entries is removed; a file or missing path makes list return
    // nullopt.
    bool removeEmptyFolder(const std::wstring& path) override {
        if (!list(path) || !list(path)->empty())
            return false;
        nodes_.erase(path);
        return true;
    }

  private:
    struct Node {
        bool isFolder = false;
        std::string content;
    };
    // The parent is the text before the last backslash; "C:" has none, so it is a root, and
    // forward slashes are not split on.
    static std::wstring parentOf(const std::wstring& path) {
        const auto cut = path.rfind(L'\\');
        return cut == std::wstring::npos ? std::wstring() : path.substr(0, cut);
    }
    // Keys are exact, case-sensitive paths, unlike the case-blind isSameOrInsideFolder that
    // renameFolder uses.
    std::map<std::wstring, Node> nodes_;
};

// The old folder C:\A as the program left it: a file, a file without an
// extension, a folder with a dot in its name, a folder with a file below a
// second level.
class RelocationTest : public ::testing::Test {
  protected:
    // fs is reassigned so tests that call SetUp again in a loop start from the same tree. "C:" is
    // created because moveFile and createFolder need a parent node.
    void SetUp() override {
        fs = FakeFileSystem();
        fs.folder(L"C:");
        fs.folder(L"C:\\A");
        fs.file(L"C:\\A\\x.txt", "x");
        fs.file(L"C:\\A\\README", "readme");
        fs.folder(L"C:\\A\\v1.0");
        fs.folder(L"C:\\A\\sub");
        fs.folder(L"C:\\A\\sub\\deep");
        fs.file(L"C:\\A\\sub\\deep\\y.txt", "y");
    }
    RelocationOutcome relocate(const wchar_t* newDir = L"C:\\B") {
        return relocateFolderContent(fs, L"C:\\A", newDir);
    }
    // README is checked by content to tell it was moved as a file, and C:\A must be gone
    // afterwards.
    void expectAllAtB() const {
        for (const wchar_t* path :
             {L"C:\\B\\x.txt", L"C:\\B\\README", L"C:\\B\\v1.0", L"C:\\B\\sub\\deep\\y.txt"})
            EXPECT_TRUE(fs.has(path)) << path;
        EXPECT_EQ(fs.content(L"C:\\B\\README"), "readme") << "moved as a file";
        EXPECT_FALSE(fs.has(L"C:\\A"));
    }

    FakeFileSystem fs;
};

TEST_F(RelocationTest, EverythingMovesAndTheEmptiedFolderGoes) {
    // Both a working rename and the entry-by-entry fallback must give the same result. SetUp is
    // called explicitly so the second pass starts again from the full tree.
    for (const bool oneVolume : {true, false}) {
        SetUp();
        fs.renameWorks = oneVolume;
        const RelocationOutcome outcome = relocate();
        SCOPED_TRACE(oneVolume ? "one volume" : "across volumes");
        expectAllAtB();
        EXPECT_TRUE(outcome.stayed.empty());
        EXPECT_TRUE(outcome.oldFolderRemoved);
        // The moved list maps both a file deep inside and the old folder itself.
        EXPECT_EQ(relocatedPath(L"C:\\A\\sub\\deep\\y.txt", outcome.moved),
                  L"C:\\B\\sub\\deep\\y.txt");
        EXPECT_EQ(relocatedPath(L"C:\\A", outcome.moved), L"C:\\B");
    }
}

// C:\B already holds sub and sub\deep, so the moved content merges into them and the unrelated
// z.txt stays.
TEST_F(RelocationTest, FoldersMergeIntoFoldersThatAreThere) {
    fs.folder(L"C:\\B");
    fs.folder(L"C:\\B\\sub");
    fs.file(L"C:\\B\\sub\\z.txt", "z");
    fs.folder(L"C:\\B\\sub\\deep");

    const RelocationOutcome outcome = relocate();

    expectAllAtB();
    EXPECT_EQ(fs.content(L"C:\\B\\sub\\z.txt"), "z");
    EXPECT_TRUE(outcome.stayed.empty());
}

// Nothing at the new place is replaced: the entry stays where it was, with
// the old folder, and is reported; the rest moves all the same.
TEST_F(RelocationTest, ClashesStayInTheOldFolder) {
    // A file with the same content at the target is not a clash, so x.txt still counts as moved. A
    // clash deep down reports the top-level entry that contains it, C:\A\sub, not the file itself.
    const struct {
        const char* name;
        std::wstring there; // what is at the new place already
        bool thereIsFolder;
        std::string content;
        std::wstring reported; // empty: nothing stays
    } cases[] = {
        {"a different file", L"C:\\B\\x.txt", false, "other", L"C:\\A\\x.txt"},
        {"the same file", L"C:\\B\\x.txt", false, "x", L""},
        {"a folder where a file goes", L"C:\\B\\README", true, "", L"C:\\A\\README"},
        {"a file where a folder goes", L"C:\\B\\v1.0", false, "other", L"C:\\A\\v1.0"},
        {"a different file deep down", L"C:\\B\\sub\\deep\\y.txt", false, "other", L"C:\\A\\sub"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        // folder() and file() do not make parents, so the clash's parent chain is created first;
        // without it list would never reach the clash.
        fs.createFolder(c.there.substr(0, c.there.rfind(L'\\')));
        if (c.thereIsFolder)
            fs.folder(c.there);
        else
            fs.file(c.there, c.content);

        const RelocationOutcome outcome = relocate();

        if (!c.thereIsFolder) {
            // The entry already at the target keeps its content, so nothing is overwritten.
            EXPECT_EQ(fs.content(c.there), c.content) << "left as it was";
        }
        if (c.reported.empty()) {
            EXPECT_TRUE(outcome.stayed.empty());
            EXPECT_FALSE(fs.has(L"C:\\A"));
            EXPECT_EQ(relocatedPath(L"C:\\A\\x.txt", outcome.moved), L"C:\\B\\x.txt");
            continue;
        }
        EXPECT_EQ(outcome.stayed, std::vector<std::wstring>{c.reported});
        EXPECT_TRUE(fs.has(c.reported));
        EXPECT_FALSE(outcome.oldFolderRemoved);
        EXPECT_TRUE(fs.has(L"C:\\A"));
        EXPECT_EQ(relocatedPath(c.reported, outcome.moved), std::nullopt);
        // The deep file has a relocated path in every case except the one where all of sub stayed.
        EXPECT_EQ(relocatedPath(L"C:\\A\\sub\\deep\\y.txt", outcome.moved).has_value(),
                  c.reported != L"C:\\A\\sub");
        // README moved in every case except the one where it is the clash itself.
        EXPECT_TRUE(fs.has(L"C:\\B\\README") || c.reported == L"C:\\A\\README")
            << "the other entries moved";
    }
}

// With renaming off, the locked file keeps all of C:\A\sub in place, while x.txt still moves.
TEST_F(RelocationTest, AFileThatCannotMoveStaysWithItsFolders) {
    fs.lockedFiles.insert(L"C:\\A\\sub\\deep\\y.txt");
    fs.renameWorks = false;

    const RelocationOutcome outcome = relocate();

    EXPECT_EQ(outcome.stayed, std::vector<std::wstring>{L"C:\\A\\sub"});
    EXPECT_TRUE(fs.has(L"C:\\A\\sub\\deep\\y.txt"));
    EXPECT_TRUE(fs.has(L"C:\\B\\x.txt"));
    EXPECT_FALSE(fs.has(L"C:\\A\\x.txt"));
}

TEST_F(RelocationTest, NewFolderIsMadeWithItsParents) {
    // A trailing backslash and three missing folder levels under C:\B.
    const RelocationOutcome outcome = relocate(L"C:\\B\\C\\D\\");
    EXPECT_TRUE(fs.has(L"C:\\B\\C\\D\\x.txt"));
    EXPECT_TRUE(outcome.oldFolderRemoved);
}

// An empty old folder is removed once C:\B is made. The second call finds no C:\A and must neither
// create C:\E nor report anything.
TEST_F(RelocationTest, EmptyOldFolderGoesAndAMissingOneIsNothingToDo) {
    FakeFileSystem empty;
    empty.folder(L"C:");
    empty.folder(L"C:\\A");
    RelocationOutcome outcome = relocateFolderContent(empty, L"C:\\A", L"C:\\B");
    EXPECT_TRUE(outcome.oldFolderRemoved);
    EXPECT_TRUE(empty.has(L"C:\\B"));

    outcome = relocateFolderContent(empty, L"C:\\A", L"C:\\E");
    EXPECT_TRUE(outcome.stayed.empty());
    EXPECT_TRUE(outcome.moved.empty());
    EXPECT_FALSE(empty.has(L"C:\\E"));
}

TEST_F(RelocationTest, NothingMovesIntoTheOldFolderItself) {
    // A target equal to or inside the old folder, in any case, leaves everything in place and
    // reports C:\A itself. Since nothing moves, the loop needs no SetUp between passes.
    for (const wchar_t* newDir : {L"C:\\A", L"c:\\a\\sub\\new"}) {
        const RelocationOutcome outcome = relocate(newDir);
        EXPECT_EQ(outcome.stayed, std::vector<std::wstring>{L"C:\\A"}) << newDir;
        EXPECT_TRUE(fs.has(L"C:\\A\\x.txt"));
        EXPECT_TRUE(outcome.moved.empty());
    }
}

// The program's files are code page 932: a registered path that moved where
// they cannot name it would be lost, so its entry stays. An entry they could
// never name has nothing registered and moves.
TEST_F(RelocationTest, EntriesStayWhenTheFilesCouldNotNameTheirNewPlace) {
    // A Thai character cannot be encoded in code page 932. The four entries whose names can be
    // encoded stay, and the Thai-named file moves.
    fs.file(L"C:\\A\\\u0e01.txt", "thai");
    const wchar_t* newDir = L"C:\\B\u0e01";
    ASSERT_FALSE(survivesCp932(newDir));

    const RelocationOutcome outcome = relocate(newDir);

    EXPECT_TRUE(fs.has(std::wstring(newDir) + L"\\\u0e01.txt"));
    EXPECT_EQ(outcome.stayed.size(), 4u);
    EXPECT_TRUE(fs.has(L"C:\\A\\x.txt"));
}

TEST(MovedFilesRelocation, OnlyPathsOfMovedEntriesAreRewritten) {
    const std::vector<MovedEntry> moved = {
        {L"C:\\A\\x.txt", L"D:\\B\\x.txt"},
        {L"C:\\A\\sub\\y.txt", L"D:\\B\\sub\\y.txt"}, // sub itself stayed, in part
        {L"C:\\A\\tools", L"D:\\B\\tools"},
        {L"C:\\A\\tools\\bin", L"D:\\B\\tools\\bin"},
        {L"C:\\A\\odd.txt", L"D:\\B\u0e01\\odd.txt"},
    };
    const struct {
        const wchar_t* path;
        std::optional<std::wstring> rewritten;
    } cases[] = {
        {L"C:\\A\\x.txt", L"D:\\B\\x.txt"},
        {L"c:\\a\\X.TXT", L"D:\\B\\x.txt"},
        {L"C:\\A\\sub\\y.txt", L"D:\\B\\sub\\y.txt"},
        {L"C:\\A\\sub\\stayed.txt", std::nullopt},
        {L"C:\\A\\sub", std::nullopt},
        {L"C:\\A\\tools\\bin\\run.exe", L"D:\\B\\tools\\bin\\run.exe"},
        {L"C:\\A\\Tools\\Setup.exe", L"D:\\B\\tools\\Setup.exe"},
        {L"C:\\A2\\x.txt", std::nullopt},
        {L"C:\\A", std::nullopt},
        {L"C:\\A\\odd.txt", std::nullopt},
        {L"", std::nullopt},
        {L"http://example.jp/", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(relocatedPath(c.path, moved), c.rewritten) << c.path;
        std::wstring inPlace = c.path;
        // relocateInPlace returns whether it changed the string and leaves it as given when it did
        // not.
        EXPECT_EQ(relocateInPlace(inPlace, moved), c.rewritten.has_value()) << c.path;
        EXPECT_EQ(inPlace, c.rewritten.value_or(c.path));
    }
}

// x.txt moved on its own, and sub moved whole, so anything below sub follows it.
const std::vector<MovedEntry> kMoved = {
    {L"C:\\A\\x.txt", L"C:\\B\\x.txt"},
    {L"C:\\A\\sub", L"C:\\B\\sub"},
};

// The test expects rewriting only in ExeName and ExeFile, and only for keys 0 to 2 with ItemCount
// 3. Keys that are absent are not created, and ItemName is left as it is. Item file 2 does not
// exist, yet relocatePaths succeeds without creating it.
TEST(MovedFilesRelocation, ItemFilesTakeTheNewPathsOfTheirItems) {
    testsupport::TempFolder folder;
    // toCp932 stores the text in the same encoding the program's ini files use.
    folder.writeBytes(L"Settei1.ini", toCp932(L"[ItemCount]\r\nValue=3\r\n"
                                              L"[ExeName]\r\n0=C:\\A\\x.txt\r\n"
                                              L"1=C:\\A\\sub\\ツール.lnk\r\n2=C:\\A2\\x.txt\r\n"
                                              L"3=C:\\A\\x.txt\r\n"
                                              L"[ExeFile]\r\n1=C:\\A\\sub\\tool.exe\r\n"
                                              L"2=C:\\A\\kept.exe\r\n"
                                              L"[ItemName]\r\n0=C:\\A\\x.txt\r\n"));
    const auto relocate = [](const std::wstring& path) { return relocatedPath(path, kMoved); };

    ASSERT_TRUE(ItemFile(folder.path(), 1).relocatePaths(relocate));
    ASSERT_TRUE(ItemFile(folder.path(), 2).relocatePaths(relocate));

    const IniFile ini(folder.file(L"Settei1.ini"));
    EXPECT_EQ(ini.readString(L"ExeName", L"0", L""), L"C:\\B\\x.txt");
    EXPECT_EQ(ini.readString(L"ExeName", L"1", L""), L"C:\\B\\sub\\ツール.lnk");
    EXPECT_EQ(ini.readString(L"ExeName", L"2", L""), L"C:\\A2\\x.txt");
    EXPECT_EQ(ini.readString(L"ExeName", L"3", L""), L"C:\\A\\x.txt") << "not an item";
    EXPECT_EQ(ini.readString(L"ExeFile", L"1", L""), L"C:\\B\\sub\\tool.exe");
    EXPECT_EQ(ini.readString(L"ExeFile", L"2", L""), L"C:\\A\\kept.exe");
    EXPECT_FALSE(ini.valueExists(L"ExeFile", L"0"));
    EXPECT_EQ(ini.readString(L"ItemName", L"0", L""), L"C:\\A\\x.txt");
    EXPECT_FALSE(folder.exists(L"Settei2.ini"));
}

// The resume shortcut and StartUpRank file names below AppsCount are rewritten, while entries at
// or beyond the count, the intervals and MoveToDir are not. A settings file that does not exist
// still counts as success and is not created.
TEST(MovedFilesRelocation, SettingsTakeTheNewPathsOfResumeAndStartupFiles) {
    testsupport::TempFolder folder;
    folder.writeBytes(L"Settei0.ini",
                      toCp932(L"[RedumeApp]\r\nName=C:\\A\\sub\\起動.lnk\r\n"
                              L"[StartUpRank]\r\nAppsCount=2\r\nFileName0=C:\\A\\x.txt\r\n"
                              L"Interval0=0\r\nFileName1=C:\\A\\y.lnk\r\nInterval1=5\r\n"
                              L"FileName2=C:\\A\\x.txt\r\n"
                              L"[MoveToDir]\r\nValue=C:\\A\\x.txt\r\n"));

    ASSERT_TRUE(relocateSettingsPaths(folder.file(L"Settei0.ini"), kMoved));
    ASSERT_TRUE(relocateSettingsPaths(folder.file(L"Missing.ini"), kMoved));

    const IniFile ini(folder.file(L"Settei0.ini"));
    EXPECT_EQ(ini.readString(L"RedumeApp", L"Name", L""), L"C:\\B\\sub\\起動.lnk");
    EXPECT_EQ(ini.readString(L"StartUpRank", L"FileName0", L""), L"C:\\B\\x.txt");
    EXPECT_EQ(ini.readString(L"StartUpRank", L"FileName1", L""), L"C:\\A\\y.lnk");
    EXPECT_EQ(ini.readString(L"StartUpRank", L"FileName2", L""), L"C:\\A\\x.txt")
        << "beyond the count";
    EXPECT_EQ(ini.readInteger(L"StartUpRank", L"Interval1", 0), 5);
    EXPECT_EQ(ini.readString(L"MoveToDir", L"Value", L""), L"C:\\A\\x.txt");
    EXPECT_FALSE(folder.exists(L"Missing.ini"));
}

} // namespace
} // namespace kelvo
