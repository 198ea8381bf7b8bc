#include "portable/layout/FontStyle.h"

#include <gtest/gtest.h>

namespace kelvo {
namespace {

// The style bits of Font.dat, alone and together; no bit is added of its own
// accord, so the names and the list are regular unless the user chose bold.
TEST(FontStyle, TheStoredBitsAndNothingElseMakeTheStyle) {
    const struct {
        std::uint8_t bits;
        bool bold, italic, underline, strikeOut;
    } cases[] = {
        {0, false, false, false, false}, {1, true, false, false, false},
        {2, false, true, false, false},  {4, false, false, true, false},
        {8, false, false, false, true},  {15, true, true, true, true},
    };
    for (const auto& c : cases) {
        GlobalSettings settings;
        settings.fontName = L"メイリオ";
        settings.fontStyle = c.bits;
        const FontSpec spec = itemFont(settings, 13);
        SCOPED_TRACE(static_cast<int>(c.bits));
        EXPECT_EQ(spec.face, L"メイリオ");
        EXPECT_EQ(spec.pixelHeight, 13);
        EXPECT_EQ(spec.bold, c.bold);
        EXPECT_EQ(spec.italic, c.italic);
        EXPECT_EQ(spec.underline, c.underline);
        EXPECT_EQ(spec.strikeOut, c.strikeOut);
    }
}

} // namespace
} // namespace kelvo
