// The startup program page on its own, in a dialog of the test, against the
// Startup folders of the Wine prefix: taking shortcuts over and giving them
// back never overwrites or loses a file, and every refusal is told.
#include "common/TempFolder.h"
#include "portable/model/ProgramState.h"
#include "portable/storage/FileIO.h"
#include "portable/storage/IniFile.h"
#include "win/dialogs/SetteiStartUpPage.h"
#include "win/launchers/LauncherHost.h"
#include "win/platform/Handles.h"
#include "win/platform/ShellFolders.h"
#include "win/platform/ShellLink.h"
#include "win/ui/MessageLoop.h"

#include "win/QuietLauncherHost.h"

#include <gtest/gtest.h>
#include <shlobj.h>

#include <atomic>
#include <mutex>
#include <thread>

namespace kelvo {
namespace {

class HostDialog : public ui::Dialog {
  public:
    HostDialog() : Dialog({.built = &template_}) {}

  private:
    ui::DialogTemplate template_{{.title = L"設定",
                                  .style = WS_POPUP | WS_CAPTION | WS_VISIBLE,
                                  .cx = kSetteiPageWidth + 10,
                                  .cy = kSetteiPageHeight + 10}};
};

using QuietHost = QuietLauncherHost;

// Answers every message box of the program while it lives, keeping its texts.
class MessageAnswerer {
  public:
    // A background thread looks every 50 ms for a dialog-class window titled with the program's
    // name. It reads the text of control 0xFFFF, where a standard message box holds its message,
    // then closes the box. It keeps running for the whole life of the fixture.
    MessageAnswerer()
        : thread_([this] {
              while (!stop_) {
                  if (HWND box = FindWindowW(L"#32770", L"ケルボランチャー")) {
                      wchar_t text[512]{};
                      GetDlgItemTextW(box, 0xFFFF, text, 512);
                      {
                          std::lock_guard lock(mutex_);
                          texts_.push_back(text);
                      }
                      // This send blocks the helper thread until the box's own thread, the test
                      // thread in its modal loop, handles IDOK. The text is recorded before the
                      // box is closed.
                      SendMessageW(box, WM_COMMAND, IDOK, 0);
                  }
                  Sleep(50);
              }
          }) {}
    // Signals the loop and waits for it to exit, so no box is polled after the fixture is gone.
    ~MessageAnswerer() {
        stop_ = true;
        thread_.join();
    }
    // Returns a copy made under the lock, since the thread may append at any time.
    std::vector<std::wstring> texts() {
        std::lock_guard lock(mutex_);
        return texts_;
    }

  private:
    std::atomic<bool> stop_{false};
    std::mutex mutex_;
    std::vector<std::wstring> texts_;
    // Declared last, so the flag, mutex and vector it uses are constructed before the thread
    // starts.
    std::thread thread_;
};

// Every shortcut the test creates carries this prefix. TearDown and ownRows use it to tell them
// from the real entries of the shared Startup folders.
constexpr const wchar_t* kPrefix = L"kelvo-page-test-";

class StartUpPage : public ::testing::Test {
  protected:
    // Resolves both Startup folders and makes sure they exist. The data folder and the folder for
    // moved files are pointed into a temporary folder, so settings and moved shortcuts stay out of
    // the real ones.
    void SetUp() override {
        userStartup = win::specialFolderPath(CSIDL_STARTUP);
        commonStartup = win::specialFolderPath(CSIDL_COMMON_STARTUP);
        ASSERT_FALSE(userStartup.empty());
        ASSERT_FALSE(commonStartup.empty());
        fileio::createDirectories(userStartup);
        fileio::createDirectories(commonStartup);
        state.System.DataDir = data.path();
        state.Settings.moveToDir = data.path() + L"移動されたファイル";
        ASSERT_TRUE(host.createModeless(nullptr));
        ASSERT_TRUE(page.createModeless(host.hwnd()));
    }
    // Deletes only files whose names start with the prefix (rfind at 0), in both Startup folders.
    void TearDown() override {
        for (const std::wstring& folder : {userStartup, commonStartup})
            for (const std::wstring& name : fileio::fileNames(folder))
                if (name.rfind(kPrefix, 0) == 0)
                    DeleteFileW((folder + L"\\" + name).c_str());
    }

    // Writes a shortcut named prefix + name. It uses EXPECT rather than ASSERT, so the path is
    // still returned after a failure.
    std::wstring link(const std::wstring& folder, const std::wstring& name,
                      const std::wstring& target = L"C:\\windows\\notepad.exe") {
        const std::wstring path = folder + L"\\" + kPrefix + name;
        EXPECT_TRUE(win::writeShortcut(
            {.linkPath = path, .target = target, .arguments = L"", .workingDirectory = L""}));
        return path;
    }
    std::wstring moved(const std::wstring& name) const {
        return state.Settings.moveToDir + L"\\" + kPrefix + name;
    }

    // Reads every row with LB_GETCOUNT and LB_GETTEXT into a MAX_PATH buffer.
    std::vector<std::wstring> rows(int listId) const {
        std::vector<std::wstring> out;
        const HWND list = page.item(listId);
        const auto count = SendMessageW(list, LB_GETCOUNT, 0, 0);
        for (LRESULT i = 0; i < count; ++i) {
            wchar_t text[MAX_PATH]{};
            SendMessageW(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
            out.push_back(text);
        }
        return out;
    }
    // The rows of the test's own shortcuts, without the prefix.
    std::vector<std::wstring> ownRows(int listId) const {
        std::vector<std::wstring> out;
        for (const std::wstring& row : rows(listId)) {
            const auto at = row.find(kPrefix);
            if (at != std::wstring::npos)
                out.push_back(row.substr(0, at) + row.substr(at + std::wcslen(kPrefix)));
        }
        return out;
    }
    // Selects every row containing prefix + name, so two same-named rows are both selected.
    // LB_SETSEL does not notify the parent, so the selection change is then sent to the page by
    // hand.
    void select(int listId, const std::wstring& name) {
        const std::vector<std::wstring> all = rows(listId);
        for (std::size_t i = 0; i < all.size(); ++i)
            if (all[i].find(kPrefix + name) != std::wstring::npos)
                SendMessageW(page.item(listId), LB_SETSEL, TRUE, static_cast<LPARAM>(i));
        SendMessageW(page.hwnd(), WM_COMMAND, MAKEWPARAM(listId, LBN_SELCHANGE),
                     reinterpret_cast<LPARAM>(page.item(listId)));
    }
    // Sends the click notification straight to the page, without going through the button.
    void click(int buttonId) {
        SendMessageW(page.hwnd(), WM_COMMAND, MAKEWPARAM(buttonId, BN_CLICKED),
                     reinterpret_cast<LPARAM>(page.item(buttonId)));
    }
    std::vector<std::wstring> messages() { return answerer.texts(); }

    testsupport::TempFolder data;
    ProgramState state;
    QuietHost host_;
    bool registered = false;
    bool registrationWorks = true;
    // Registering sets registered to registrationWorks and returns it. A test sets
    // registrationWorks to false to make registration fail.
    SetteiPageParts parts{
        .state = state,
        .host = host_,
        .programRegisteredAtStartup = [this] { return registered; },
        .registerProgramAtStartup = [this] { return registered = registrationWorks; },
    };
    // parts is declared before page, which is built from it. answerer comes last, so it starts
    // after the page exists and stops before the page is destroyed.
    HostDialog host;
    SetteiStartUpPage page{parts};
    std::wstring userStartup, commonStartup;
    MessageAnswerer answerer;
};

TEST_F(StartUpPage, SameNamedShortcutsOfBothFoldersAreTakenOverSideBySide) {
    const std::wstring mine = link(userStartup, L"同名.lnk");
    const std::wstring everyones = link(commonStartup, L"同名.lnk");
    link(userStartup, L"大文字.LNK");
    link(commonStartup, L"自分.lnk", win::programFilePath());
    // A different file already bears the name in the folder for moved files.
    fileio::createDirectories(state.Settings.moveToDir);
    // A file that is not a shortcut already takes the first name in the folder for moved files.
    // The two moved shortcuts must therefore take numbered names, and that file must stay as it
    // is.
    ASSERT_TRUE(fileio::writeFileAtomic(moved(L"同名.lnk"), "not a shortcut"));

    page.Activate();
    // Only the two same-named shortcuts are listed: neither the .LNK one nor the link to the
    // program appears.
    EXPECT_EQ(ownRows(kListBoxUnSetAppsId), (std::vector<std::wstring>{L"同名.lnk", L"同名.lnk"}));
    select(kListBoxUnSetAppsId, L"同名.lnk");
    click(kBtnSetStartRankId);

    // They become "(2)" and "(3)". The second shows an interval of 1, matching the intervals {0,
    // 1}.
    EXPECT_EQ(ownRows(kListBoxSetAppsId),
              (std::vector<std::wstring>{L"同名 (2).lnk", L"(1秒後)同名 (3).lnk"}));
    EXPECT_TRUE(ownRows(kListBoxUnSetAppsId).empty());
    EXPECT_FALSE(fileio::fileExists(mine));
    EXPECT_FALSE(fileio::fileExists(everyones));
    EXPECT_EQ(fileio::readFile(moved(L"同名.lnk")), "not a shortcut");
    EXPECT_EQ(state.StartupApps,
              (std::vector<std::wstring>{moved(L"同名 (2).lnk"), moved(L"同名 (3).lnk")}));
    EXPECT_EQ(state.StartupIntervals, (std::vector<int>{0, 1}));
    // The settings are saved to Settei0.ini under StartUpRank with a zero-based index, so
    // FileName1 is the second entry.
    IniFile ini(data.file(L"Settei0.ini"));
    EXPECT_EQ(ini.readInteger(L"StartUpRank", L"AppsCount", 0), 2);
    EXPECT_EQ(ini.readString(L"StartUpRank", L"FileName1", L""), moved(L"同名 (3).lnk"));
    EXPECT_TRUE(registered);
    EXPECT_TRUE(messages().empty());
}

TEST_F(StartUpPage, ShortcutsThatCannotBeTakenOverStayWithTheReason) {
    link(userStartup, L"開いたまま.lnk");
    const std::wstring foreign = link(userStartup, L"한국어.lnk");
    registrationWorks = false;
    page.Activate();
    // The original cannot be deleted while it is held open without sharing
    // its deletion (as a file of all users cannot be without rights).
    win::UniqueHandle held(CreateFileW((userStartup + L"\\" + kPrefix + L"開いたまま.lnk").c_str(),
                                       GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0,
                                       nullptr));
    ASSERT_TRUE(held.get() != INVALID_HANDLE_VALUE);
    select(kListBoxUnSetAppsId, L"開いたまま.lnk");
    select(kListBoxUnSetAppsId, L"한국어.lnk");
    click(kBtnSetStartRankId);
    held.reset();

    // The Korean name brings its own message; the held file brings the general failure message.
    EXPECT_EQ(messages(), (std::vector<std::wstring>{
                              L"\"kelvo-page-test-한국어.lnk\"は設定ファイルに保存できない文字を"
                              L"含むため、設定できませんでした。",
                              L"スタートアップの設定に失敗しました。"}));
    EXPECT_EQ(ownRows(kListBoxUnSetAppsId),
              (std::vector<std::wstring>{L"開いたまま.lnk", L"한국어.lnk"}));
    EXPECT_TRUE(fileio::fileExists(foreign));
    EXPECT_FALSE(fileio::fileExists(moved(L"開いたまま.lnk")));
    EXPECT_TRUE(state.StartupApps.empty());
    // Nothing was taken over, so no settings file is written.
    EXPECT_FALSE(fileio::fileExists(data.file(L"Settei0.ini")));

    // One that is taken over when the program cannot put its own link there.
    link(userStartup, L"登録.lnk");
    page.Activate();
    select(kListBoxUnSetAppsId, L"登録.lnk");
    click(kBtnSetStartRankId);
    EXPECT_EQ(state.StartupApps, std::vector<std::wstring>{moved(L"登録.lnk")});
    EXPECT_EQ(messages().back(), L"「ケルボランチャー」をスタートアップに登録できませんでした。");
}

TEST_F(StartUpPage, AShortcutWhoseNameIsTakenInTheStartupFolderKeepsItsEntry) {
    link(userStartup, L"戻す.lnk");
    link(userStartup, L"残す.lnk");
    page.Activate();
    select(kListBoxUnSetAppsId, L"戻す.lnk");
    select(kListBoxUnSetAppsId, L"残す.lnk");
    click(kBtnSetStartRankId);
    ASSERT_EQ(state.StartupApps.size(), 2u);
    const std::wstring squatter = userStartup + L"\\" + kPrefix + L"残す.lnk";
    // After both are taken over, a different file takes one of the original names in the Startup
    // folder.
    ASSERT_TRUE(fileio::writeFileAtomic(squatter, "someone else's"));

    select(kListBoxSetAppsId, L"戻す.lnk");
    select(kListBoxSetAppsId, L"残す.lnk");
    click(kBtnUndoStartRankId);

    // Only the blocked shortcut is reported. It stays set, and the settings shrink to one entry:
    // AppsCount is 1 and FileName1 is removed.
    EXPECT_EQ(messages(), std::vector<std::wstring>{
                              L"\"kelvo-page-test-残す.lnk\"をスタートアップに戻せませんでした。"});
    EXPECT_EQ(state.StartupApps, std::vector<std::wstring>{moved(L"残す.lnk")});
    EXPECT_EQ(state.StartupIntervals, std::vector<int>{0});
    EXPECT_EQ(ownRows(kListBoxSetAppsId), std::vector<std::wstring>{L"残す.lnk"});
    EXPECT_TRUE(fileio::fileExists(moved(L"残す.lnk")));
    EXPECT_EQ(fileio::readFile(squatter), "someone else's");
    EXPECT_TRUE(fileio::fileExists(userStartup + L"\\" + kPrefix + L"戻す.lnk"));
    EXPECT_FALSE(fileio::fileExists(moved(L"戻す.lnk")));
    IniFile ini(data.file(L"Settei0.ini"));
    EXPECT_EQ(ini.readInteger(L"StartUpRank", L"AppsCount", 0), 1);
    EXPECT_FALSE(ini.valueExists(L"StartUpRank", L"FileName1"));
}

// A settings file that cannot be written is told, once the lists are settled.
TEST_F(StartUpPage, ASaveThatFailsIsTold) {
    // A folder is created where Settei0.ini should be, so the settings file cannot be written.
    link(userStartup, L"保存.lnk");
    ASSERT_TRUE(fileio::createDirectories(data.file(L"Settei0.ini")));
    page.Activate();
    select(kListBoxUnSetAppsId, L"保存.lnk");
    click(kBtnSetStartRankId);
    // Pending messages are run before the check. The list still shows the shortcut as set.
    ui::processPendingMessages();
    ASSERT_FALSE(messages().empty());
    EXPECT_NE(messages().back().find(L"スタートアッププログラムの設定を保存できませんでした。"),
              std::wstring::npos);
    EXPECT_EQ(ownRows(kListBoxSetAppsId), std::vector<std::wstring>{L"保存.lnk"});
}

TEST_F(StartUpPage, AnIntervalIsANonNegativeWholeNumber) {
    link(userStartup, L"a.lnk");
    link(userStartup, L"b.lnk");
    page.Activate();
    select(kListBoxUnSetAppsId, L"a.lnk");
    select(kListBoxUnSetAppsId, L"b.lnk");
    click(kBtnSetStartRankId);
    select(kListBoxSetAppsId, L"b.lnk");
    // Selecting a set row enables the interval edit.
    ASSERT_TRUE(IsWindowEnabled(page.item(kLabeledEditIntervalId)));
    // Empty text, "-3" and "1.5" are each refused with the same message. "12" is then accepted,
    // shown as "(12秒後)" and saved as Interval1.
    for (const wchar_t* refused : {L"", L"-3", L"1.5"}) {
        SetDlgItemTextW(page.hwnd(), kLabeledEditIntervalId, refused);
        click(kBtnIntervalId);
    }
    EXPECT_EQ(messages(),
              std::vector<std::wstring>(3, L"起動間隔は半角整数で0秒以上を入力してください。"));
    SetDlgItemTextW(page.hwnd(), kLabeledEditIntervalId, L"12");
    click(kBtnIntervalId);
    EXPECT_EQ(ownRows(kListBoxSetAppsId), (std::vector<std::wstring>{L"a.lnk", L"(12秒後)b.lnk"}));
    EXPECT_EQ(state.StartupIntervals, (std::vector<int>{0, 12}));
    EXPECT_EQ(IniFile(data.file(L"Settei0.ini")).readInteger(L"StartUpRank", L"Interval1", 0), 12);
}

TEST_F(StartUpPage, DraggingTheFirstRowToTheLastReordersAndSaves) {
    for (const wchar_t* name : {L"a.lnk", L"b.lnk", L"c.lnk"})
        link(userStartup, name);
    page.Activate();
    for (const wchar_t* name : {L"a.lnk", L"b.lnk", L"c.lnk"})
        select(kListBoxUnSetAppsId, name);
    click(kBtnSetStartRankId);
    ASSERT_EQ(state.StartupApps.size(), 3u);

    // The pointer as the system reports it to the list: pressed on the first
    // row, moved onto the last and let go there.
    const HWND list = page.item(kListBoxSetAppsId);
    // Each row's rectangle comes from LB_GETITEMRECT. The pointer is placed 10 pixels in from the
    // left edge, at the row's vertical middle.
    RECT first{}, last{};
    SendMessageW(list, LB_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&first));
    SendMessageW(list, LB_GETITEMRECT, 2, reinterpret_cast<LPARAM>(&last));
    const auto at = [](const RECT& r) { return MAKELPARAM(r.left + 10, (r.top + r.bottom) / 2); };
    SendMessageW(list, WM_LBUTTONDOWN, MK_LBUTTON, at(first));
    SendMessageW(list, WM_MOUSEMOVE, MK_LBUTTON, at(last));
    SendMessageW(list, WM_LBUTTONUP, 0, at(last));

    // The rows read b, c, a, while the intervals {0, 1, 1} stay with their positions. b had 1 in
    // second place and now shows none in first; a had 0 and now shows 1 in last place.
    EXPECT_EQ(ownRows(kListBoxSetAppsId),
              (std::vector<std::wstring>{L"b.lnk", L"(1秒後)c.lnk", L"(1秒後)a.lnk"}));
    EXPECT_EQ(state.StartupApps,
              (std::vector<std::wstring>{moved(L"b.lnk"), moved(L"c.lnk"), moved(L"a.lnk")}));
    IniFile ini(data.file(L"Settei0.ini"));
    EXPECT_EQ(ini.readString(L"StartUpRank", L"FileName2", L""), moved(L"a.lnk"));
    EXPECT_EQ(ini.readInteger(L"StartUpRank", L"Interval0", -1), 0);
    EXPECT_EQ(ini.readInteger(L"StartUpRank", L"Interval2", -1), 1);
    // The undo button is expected to be disabled after the drag.
    EXPECT_FALSE(IsWindowEnabled(page.item(kBtnUndoStartRankId)));
}

} // namespace
} // namespace kelvo
