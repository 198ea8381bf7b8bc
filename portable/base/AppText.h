/*
 * Wide-string constants for the texts the user sees and for the fixed names and argument shared by
 * several parts of the program.
 */
#pragma once
// Texts the user sees in more than one place.
namespace kelvo {

inline constexpr const wchar_t* kAppTitle = L"ケルボランチャー";
// Adjacent literals are joined at compile time, so splitting them leaves the message whole.
inline constexpr const wchar_t* kAlreadyRunningMessage =
    L"「ケルボランチャー」は既に起動しています。\rタスクトレイのケルボボタンアイコンの右クリックメ"
    L"ニ"
    L"ューから\rランチャーボタンを表示できます。";
inline constexpr const wchar_t* kSingleInstanceMutexName = L"KelvoLauncherMutex";
inline constexpr const wchar_t* kStartupShortcutName = L"ケルボランチャー2";
inline constexpr const wchar_t* kStartupArgument = L"/S";
// In a Windows menu caption the & marks the next letter as its access key; both startup captions
// use U.
inline constexpr const wchar_t* kMenuEndCaption = L"ケルボランチャーの終了(&E)";
inline constexpr const wchar_t* kMenuStartUpAddCaption = L"スタートアップに登録(&U)";
inline constexpr const wchar_t* kMenuStartUpRemoveCaption = L"スタートアップから削除(&U)";

} // namespace kelvo
