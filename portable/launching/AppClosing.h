#pragma once
// What closing a followed application comes to. The launcher asks the
// application's window to close and waits; when it does not end, the user is
// asked whether to end it without saving. The answer decides whether the
// program still follows the application afterwards.
namespace kelvo {

struct AppCloseFacts {
    bool windowExisted = false;  // the followed window was there when the close began
    bool endedOnRequest = false; // it ended within the wait after being asked to close
    bool userAgreedToEnd = false;
    bool endedAfterTermination = false;
};

enum class AppCloseOutcome {
    Closed,        // it ended: its tracked entry is brought up to date
    StopFollowing, // it runs on (the user said no) or its window was gone already: unmarked
    Failed,        // it did not end although the user agreed: the user is told
};

AppCloseOutcome appCloseOutcome(const AppCloseFacts& facts);

} // namespace kelvo
