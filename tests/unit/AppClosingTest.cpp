/*
 * Checks appCloseOutcome against a table of AppCloseFacts. A window that was already gone, or a
 * user who declines, stops the following; an app that ends on request or after termination counts
 * as closed; and of these cases only the one that survives termination fails.
 */
#include "portable/launching/AppClosing.h"

#include <gtest/gtest.h>

namespace kelvo {
namespace {

TEST(AppClosingTest, TheUsersNoAndAVanishedWindowEndTheFollowingWithoutAFailure) {
    using O = AppCloseOutcome;
    const struct {
        const char* what;
        AppCloseFacts facts;
        AppCloseOutcome outcome;
    } cases[] = {
        {"window gone before the close", {.windowExisted = false}, O::StopFollowing},
        {"ended when asked", {.windowExisted = true, .endedOnRequest = true}, O::Closed},
        {"user said no: it runs on, unfollowed", {.windowExisted = true}, O::StopFollowing},
        {"ended when terminated",
         {.windowExisted = true, .userAgreedToEnd = true, .endedAfterTermination = true},
         O::Closed},
        {"survived termination", {.windowExisted = true, .userAgreedToEnd = true}, O::Failed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(appCloseOutcome(c.facts), c.outcome);
    }
}

} // namespace
} // namespace kelvo
