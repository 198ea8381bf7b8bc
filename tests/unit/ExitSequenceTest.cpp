/*
 * Checks the exit path's rule for taskbar buttons: they are handed back only when they were hidden
 * and the session is not ending. There is one case for each pair of flags.
 */
#include "portable/startup/ExitSequence.h"

#include <gtest/gtest.h>

namespace kelvo {
namespace {

TEST(ExitSequence, TaskbarButtonsGoBackOnlyWhenTakenAndTheSessionGoesOn) {
    const struct {
        bool hide, ending, givesBack;
    } cases[] = {
        {true, false, true},
        {true, true, false},
        {false, false, false},
        {false, true, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(givesTaskbarButtonsBack({c.hide, c.ending}), c.givesBack)
            << c.hide << " " << c.ending;
}

} // namespace
} // namespace kelvo
