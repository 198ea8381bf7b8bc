/*
 * Checks that flipping an option toggle updates the in-memory GlobalSettings and at once writes
 * the new value into the global settings file, under the toggle's section. The last argument of
 * flipToggle says whether a settings dialog with unsaved edits is open. For the four options that
 * dialog edits itself, the flip is then held back and nothing is written. The mode writers are
 * checked to change only their own key and to keep the rest of an existing file.
 */
#include "common/TempFolder.h"
#include "portable/menus/OptionToggles.h"
#include "portable/storage/DataFolder.h"
#include "portable/storage/IniFile.h"

#include <gtest/gtest.h>

namespace kelvo {
namespace {

class OptionTogglesTest : public ::testing::Test {
  protected:
    // A fresh IniFile is built on each call, so every read sees what the last flip wrote to disk.
    IniFile settingsFile() const { return IniFile(folder.file(kGlobalSettingsFile)); }

    testsupport::TempFolder folder;
    GlobalSettings settings;
};

// All eight toggles, so the flip check runs over each one.
constexpr OptionToggle kAllToggles[] = {
    OptionToggle::ZKey,
    OptionToggle::AfterRunHide,
    OptionToggle::AfterShowHide,
    OptionToggle::ShowItemAnime,
    OptionToggle::Anime,
    OptionToggle::ShowButtonNearMouse,
    OptionToggle::OnActiveWindowShow,
    OptionToggle::HideTaskBarBtn,
};

TEST_F(OptionTogglesTest, EachToggleFlipsItsSettingAndWritesItAtOnce) {
    for (OptionToggle toggle : kAllToggles) {
        SCOPED_TRACE(static_cast<int>(toggle));
        const bool before = toggleValue(settings, toggle);
        // flipToggle returns the new value, which is written as 1 for on and 0 for off under the
        // key Value. The default -1 in the read would show a missing key.
        ASSERT_EQ(flipToggle(settings, toggle, folder.path(), false), !before);
        EXPECT_EQ(toggleValue(settings, toggle), !before);
        EXPECT_EQ(settingsFile().readInteger(toggleSection(toggle), L"Value", -1), before ? 0 : 1);
        ASSERT_EQ(flipToggle(settings, toggle, folder.path(), false), before);
        EXPECT_EQ(settingsFile().readInteger(toggleSection(toggle), L"Value", -1), before ? 1 : 0);
    }
}

TEST_F(OptionTogglesTest, UnsavedSettingsDialogHoldsBackOnlyTheOptionsItEditsItself) {
    struct Case {
        OptionToggle toggle;
        bool waits;
    } cases[] = {
        {OptionToggle::ZKey, true},
        {OptionToggle::ShowItemAnime, true},
        {OptionToggle::Anime, true},
        {OptionToggle::ShowButtonNearMouse, true},
        {OptionToggle::AfterRunHide, false},
        {OptionToggle::AfterShowHide, false},
        {OptionToggle::OnActiveWindowShow, false},
        {OptionToggle::HideTaskBarBtn, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(toggleSection(c.toggle));
        const bool before = toggleValue(settings, c.toggle);
        const std::optional<bool> result = flipToggle(settings, c.toggle, folder.path(), true);
        // An empty result means the flip waits: the setting stays as it was and the Value key is
        // never created.
        EXPECT_EQ(!result, c.waits);
        EXPECT_EQ(toggleValue(settings, c.toggle), c.waits ? before : !before);
        EXPECT_EQ(settingsFile().valueExists(toggleSection(c.toggle), L"Value"), !c.waits);
    }
}

TEST_F(OptionTogglesTest, HidingAfterASetTimeKeepsTheSavedSecondsChoice) {
    settings.afterShowHide = false;
    settings.afterShowHideSecond = 2;
    settings.afterShowHideDelaySeconds = 10;
    // Switching on turns the saved seconds choice, 2 here, into a 30-second delay, replacing the
    // 10 that was set.
    ASSERT_EQ(flipToggle(settings, OptionToggle::AfterShowHide, folder.path(), false), true);
    EXPECT_EQ(settings.afterShowHideDelaySeconds, 30);
    EXPECT_EQ(settingsFile().readInteger(L"AfterShowHide", L"Second", -1), 2);
    // Switching it off writes the choice again and leaves the delay alone.
    ASSERT_EQ(flipToggle(settings, OptionToggle::AfterShowHide, folder.path(), false), false);
    EXPECT_EQ(settingsFile().readInteger(L"AfterShowHide", L"Value", -1), 0);
    EXPECT_EQ(settingsFile().readInteger(L"AfterShowHide", L"Second", -1), 2);
}

TEST_F(OptionTogglesTest, ModesGoToTheirSectionsWithoutTouchingOtherKeys) {
    // The file starts with a comment line and has an extra X key under Position, and both must
    // survive the mode write.
    folder.writeBytes(kGlobalSettingsFile, "; mine\r\n[Position]\r\nMode=3\r\nX=5\r\n");
    writePositionMode(folder.path(), 0);
    writeSortMode(folder.path(), 4, 2);
    EXPECT_EQ(settingsFile().readInteger(L"Position", L"Mode", -1), 0);
    EXPECT_EQ(settingsFile().readInteger(L"Position", L"X", -1), 5);
    EXPECT_EQ(settingsFile().readInteger(L"SortMode", L"4", -1), 2);
    // rfind starting at 0 can only match at the very beginning, so this checks the comment is
    // still the first line.
    EXPECT_EQ(folder.readBytes(kGlobalSettingsFile).rfind("; mine\r\n", 0), 0u);
}

} // namespace
} // namespace kelvo
