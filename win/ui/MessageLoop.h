#pragma once
// Running and draining the message queue of the user-interface thread. Every
// loop here offers keyboard input to the key filter first, then passes that of
// the living modeless dialogs through IsDialogMessage, so Tab, the arrow keys,
// mnemonics, Enter and Escape work in them wherever the thread happens to be
// waiting.
#include <windows.h>

#include <functional>

namespace kelvo::ui {

// The dialogs the loops know of; Dialog keeps this up to date.
void registerModelessDialog(HWND dialog);
void unregisterModelessDialog(HWND dialog);

// A filter that sees every keyboard message of the thread's loops before the
// dialogs and windows do, as a key being chosen by pressing it must: true when
// it took the message, which then goes nowhere else. One at a time; an empty
// function removes it. It must not throw.
using KeyFilter = std::function<bool(const MSG&)>;
void setKeyFilter(KeyFilter filter);

// Translates and dispatches one message, unless the key filter or a modeless
// dialog took it.
void dispatchMessage(MSG& msg);

// Dispatches every message that is waiting, as long handlers do between steps so
// the windows stay responsive. A quit request seen here is put back for the
// main loop.
void processPendingMessages();
// The program's main loop; returns the quit code.
int runMessageLoop();
// A nested loop that runs while `condition` holds, checked after every
// message; false when a quit request ended it (the request is put back).
bool runLoopWhile(const std::function<bool()>& condition);

// Waits `milliseconds` while answering every message that arrives meanwhile.
void waitAnswering(DWORD milliseconds);
// Waits, answering messages, until `done` holds; checked at least every
// `pollMs` milliseconds. False when a quit request ended the wait.
bool waitAnsweringUntil(const std::function<bool()>& done, DWORD pollMs = 20);

} // namespace kelvo::ui
