/*
 * Tests deletionRefusal, which takes a path, the system's long form of it and a list of protected
 * folders, and returns a message when the path must not be deleted. It refuses drive and share
 * roots, the listed folders, folders that hold one of them, and paths it cannot place. It compares
 * paths through comparablePath, which brings every spelling to one upper-case absolute form. The
 * message quotes the path as given and adds the reason after a carriage return.
 */
#include "portable/launching/DeletionGuard.h"
#include "portable/storage/TextCodec.h"

#include <gtest/gtest.h>

namespace kelvo {
namespace {

// The folders of an ordinary 64-bit system, as the shell names them.
const std::vector<ProtectedFolder> kFolders = {
    {L"C:\\Users\\taro\\Documents\\ルコポ\\KelvoLaucherData\\", ProtectedKind::DataFolder},
    {L"D:\\Tools\\Kelvo", ProtectedKind::ProgramFolder},
    {L"C:\\Windows", ProtectedKind::SystemFolder},
    {L"C:\\Windows\\system32", ProtectedKind::SystemFolder},
    {L"C:\\Program Files", ProtectedKind::SystemFolder},
    {L"C:\\Program Files (x86)", ProtectedKind::SystemFolder},
    {L"C:\\ProgramData", ProtectedKind::SystemFolder},
    {L"C:\\Users\\taro", ProtectedKind::UserFolder},
    {L"C:\\Users\\taro\\Desktop", ProtectedKind::UserFolder},
    {L"\\\\nas\\home\\taro", ProtectedKind::UserFolder},
    {L"", ProtectedKind::UserFolder}, // a folder the system did not name
};

TEST(DeletionGuard, RefusesRootsProtectedFoldersAndWhatHoldsThem) {
    const struct {
        const wchar_t* path;
        const wchar_t* reason; // nullptr: may be deleted
    } cases[] = {
        // Ordinary folders and files go.
        {L"C:\\docs\\資料", nullptr},
        {L"C:\\Users\\taro\\Documents\\old", nullptr},
        {L"C:\\Windows\\notepad.exe", nullptr},
        {L"C:\\Program Files\\Tool", nullptr},
        {L"C:\\Users\\taro\\Desktop\\memo.txt", nullptr},
        {L"C:\\Windows2", nullptr}, // shares only the beginning of the name
        {L"C:\\Users\\taro\\Documents\\ルコポ\\KelvoLaucherData\\Icon", nullptr},
        {L"\\\\nas\\home\\hanako", nullptr},
        // Roots.
        {L"C:\\", L"ドライブのルートフォルダです。"},
        {L"e:/", L"ドライブのルートフォルダです。"},
        {L"C:\\Windows\\..", L"ドライブのルートフォルダです。"},
        {L"\\\\?\\C:\\", L"ドライブのルートフォルダです。"},
        {L"\\\\nas\\home", L"ネットワーク共有のルートフォルダです。"},
        {L"\\\\nas\\home\\", L"ネットワーク共有のルートフォルダです。"},
        {L"\\\\?\\UNC\\nas\\home", L"ネットワーク共有のルートフォルダです。"},
        {L"\\\\nas", L"ネットワーク共有のルートフォルダです。"},
        // The folders themselves, however they are spelt.
        {L"C:\\Windows", L"Windowsのシステムフォルダです。"},
        {L"c:\\WINDOWS\\", L"Windowsのシステムフォルダです。"},
        {L"C:/Windows/System32", L"Windowsのシステムフォルダです。"},
        {L"C:\\Windows\\.\\Temp\\..\\System32\\\\", L"Windowsのシステムフォルダです。"},
        {L"C:\\Windows.", L"Windowsのシステムフォルダです。"},
        {L"C:\\Windows \\", L"Windowsのシステムフォルダです。"},
        {L"\\\\?\\C:\\Program Files", L"Windowsのシステムフォルダです。"},
        {L"C:\\program files (X86)", L"Windowsのシステムフォルダです。"},
        {L"C:\\ProgramData", L"Windowsのシステムフォルダです。"},
        {L"C:\\Users\\Taro", L"ユーザーの個人用フォルダです。"},
        {L"C:\\Users\\taro\\Desktop", L"ユーザーの個人用フォルダです。"},
        {L"\\\\NAS\\Home\\Taro", L"ユーザーの個人用フォルダです。"},
        {L"C:\\Users\\taro\\Documents\\ルコポ\\KelvoLaucherData",
         L"本ソフトのデータフォルダです。"},
        {L"D:\\Tools\\Kelvo", L"本ソフトのプログラムフォルダです。"},
        // Folders that hold one of them.
        {L"C:\\Users", L"ユーザーの個人用フォルダを含むフォルダです。"},
        {L"C:\\Users\\taro\\Documents", L"本ソフトのデータフォルダを含むフォルダです。"},
        {L"C:\\users\\TARO\\documents\\ルコポ\\", L"本ソフトのデータフォルダを含むフォルダです。"},
        {L"D:\\Tools", L"本ソフトのプログラムフォルダを含むフォルダです。"},
        // Paths whose place depends on a current folder.
        {L"C:", L"どこを指すのか確かめられないパスです。"},
        {L"C:Windows", L"どこを指すのか確かめられないパスです。"},
        {L"Windows", L"どこを指すのか確かめられないパスです。"},
        {L"\\Windows", L"どこを指すのか確かめられないパスです。"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(toUtf8(c.path));
        // An empty long form stands for a path the system did not expand, so only the path itself
        // decides.
        const std::optional<std::wstring> refusal = deletionRefusal({c.path, L"", kFolders});
        if (!c.reason) {
            EXPECT_FALSE(refusal.has_value()) << toUtf8(refusal.value_or(L""));
            continue;
        }
        // The expected message starts with the path in quotes and a fixed sentence, then a lone
        // carriage return and the reason for that case.
        EXPECT_EQ(refusal, L"\"" + std::wstring(c.path) + L"\"は削除できません。\r" + c.reason);
    }
}

// Short names and parts relative to a current folder only the system can
// resolve; its long form decides as well, and the message names the path the
// user registered.
TEST(DeletionGuard, TheSystemsLongFormCountsToo) {
    // Either form can refuse: the short name C:\PROGRA~1 is refused because its long form is a
    // system folder. An unplaceable relative path passes only when a long form places it somewhere
    // free.
    const struct {
        const wchar_t* path;
        const wchar_t* longPath;
        const wchar_t* reason;
    } cases[] = {
        {L"C:\\PROGRA~1", L"C:\\Program Files", L"Windowsのシステムフォルダです。"},
        {L"C:\\Users\\TARO~1.KEL", L"C:\\Users\\taro", L"ユーザーの個人用フォルダです。"},
        {L"..\\..", L"C:\\", L"ドライブのルートフォルダです。"},
        {L"C:", L"C:\\Windows", L"Windowsのシステムフォルダです。"},
        {L"C:\\DOCS~1", L"C:\\docs", nullptr},
        {L"資料", L"C:\\docs\\資料", nullptr},
        {L"資料", L"", L"どこを指すのか確かめられないパスです。"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(toUtf8(c.path));
        const std::optional<std::wstring> refusal = deletionRefusal({c.path, c.longPath, kFolders});
        if (!c.reason)
            EXPECT_FALSE(refusal.has_value()) << toUtf8(refusal.value_or(L""));
        else
            EXPECT_EQ(refusal, L"\"" + std::wstring(c.path) + L"\"は削除できません。\r" + c.reason);
    }
}

// Relative paths and shell namespace strings come back empty. Upper-casing reaches full-width,
// Latin and Cyrillic letters, not only ASCII, and .. may climb back past the server and share
// names.
TEST(DeletionGuard, PathsComparedInOneForm) {
    EXPECT_EQ(comparablePath(L"c:/windows/./system32/../Fonts\\"), L"C:\\WINDOWS\\FONTS");
    EXPECT_EQ(comparablePath(L"\\\\?\\unc\\Nas\\Home\\..\\..\\x"), L"\\\\NAS\\HOME\\X");
    EXPECT_EQ(comparablePath(L"C:\\Ｋｅｌｖｏ\\Ärger\\Дом"), L"C:\\ＫＥＬＶＯ\\ÄRGER\\ДОМ");
    EXPECT_EQ(comparablePath(L"relative\\path"), L"");
    EXPECT_EQ(comparablePath(L"::{645FF040-5081-101B-9F08-00AA002F954E}"), L"");
}

} // namespace
} // namespace kelvo
