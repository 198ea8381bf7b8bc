/*
 * Checks layOutAbout, which places the about window's parts from measured text extents and a dpi.
 * typical builds the measures, scaled linearly from 96 dpi; parts names the seven boxes; and
 * expectTidy asserts that each box lies inside the window and that no two overlap. The tests
 * change text widths and the dpi to check that the window grows to fit its texts, that the link
 * and status line stay centred, and that sizes scale with the dpi.
 */
#include "portable/layout/AboutLayout.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace kelvo {
namespace {

// What the texts measure at 96 dpi in a typical Japanese face, scaled to `dpi`.
AboutMeasures typical(int dpi) {
    // Integer scaling truncates: a width of 259 at 120 dpi gives 259 * 120 / 96 = 31080 / 96 =
    // 323.
    const auto at = [dpi](int width, int height) {
        return TextExtent{width * dpi / 96, height * dpi / 96};
    };
    return {dpi, at(248, 32), at(80, 18), at(259, 18), at(190, 18)};
}

// Edges are half-open, so two boxes that only touch, as when a.left + a.width equals b.left, do
// not count as overlapping.
bool overlap(const Box& a, const Box& b) {
    return a.left < b.left + b.width && b.left < a.left + a.width && a.top < b.top + b.height &&
           b.top < a.top + a.height;
}

std::vector<std::pair<std::string, Box>> parts(const AboutLayout& l) {
    return {{"icon", l.icon}, {"name", l.name},     {"version", l.version}, {"banner", l.banner},
            {"link", l.link}, {"status", l.status}, {"close", l.close}};
}

void expectTidy(const AboutLayout& layout, const std::string& what) {
    const auto all = parts(layout);
    for (std::size_t i = 0; i < all.size(); ++i) {
        const auto& [name, box] = all[i];
        EXPECT_GE(box.left, 0) << what << ": " << name;
        EXPECT_GE(box.top, 0) << what << ": " << name;
        EXPECT_LE(box.left + box.width, layout.width) << what << ": " << name;
        EXPECT_LE(box.top + box.height, layout.height) << what << ": " << name;
        // Starting j at i + 1 tests each pair once, and never tests a box against itself.
        for (std::size_t j = i + 1; j < all.size(); ++j)
            EXPECT_FALSE(overlap(box, all[j].second))
                << what << ": " << name << " and " << all[j].first;
    }
}

// A face with wider glyphs, or a longer text, must widen the window rather
// than run a text out of it or under another part.
TEST(AboutLayout, EveryPartFitsInsideTheWindowWithoutOverlapping) {
    for (int dpi : {96, 120, 144, 192}) {
        const AboutMeasures base = typical(dpi);
        AboutMeasures wideName = base;
        wideName.name.width = 900 * dpi / 96;
        wideName.name.height = 60 * dpi / 96;
        AboutMeasures longLink = base;
        longLink.link.width = 700 * dpi / 96;
        AboutMeasures longStatus = base;
        longStatus.status.width = 640 * dpi / 96;
        AboutMeasures tiny = base;
        // Texts of 4 by 4 px check that the fixed parts still fit and stay apart when the texts
        // add almost nothing to the size.
        tiny.name = tiny.version = tiny.link = tiny.status = {4, 4};
        const std::pair<const char*, AboutMeasures> cases[] = {{"typical", base},
                                                               {"wide name", wideName},
                                                               {"long link", longLink},
                                                               {"long status", longStatus},
                                                               {"tiny texts", tiny}};
        for (const auto& [name, measures] : cases)
            expectTidy(layOutAbout(measures), std::string(name) + " at " + std::to_string(dpi));
    }
}

TEST(AboutLayout, TheLinkAndTheStatusLineAreCentredInTheWindow) {
    // 259 is the typical link width and 260 is one more, so the integer halving in the expected
    // centring is tried with both an odd and an even width, and 700 is wider than the typical
    // window.
    for (int linkWidth : {259, 260, 700}) {
        AboutMeasures measures = typical(96);
        measures.link.width = linkWidth;
        const AboutLayout layout = layOutAbout(measures);
        EXPECT_EQ(layout.link.left, (layout.width - layout.link.width) / 2) << linkWidth;
        EXPECT_EQ(layout.status.left, (layout.width - layout.status.width) / 2) << linkWidth;
        EXPECT_GE(layout.status.width, measures.status.width) << "the status line holds its text";
    }
}

TEST(AboutLayout, TheWindowScalesWithTheDpi) {
    const AboutLayout at96 = layOutAbout(typical(96));
    const AboutLayout at192 = layOutAbout(typical(192));
    // Rounding is allowed for: the window may miss exact doubling by 2 px in width and 8 px in
    // height, while the banner and close widths must double exactly.
    EXPECT_NEAR(at192.width, 2 * at96.width, 2);
    EXPECT_NEAR(at192.height, 2 * at96.height, 8);
    EXPECT_EQ(at192.banner.width, 2 * at96.banner.width);
    EXPECT_EQ(at192.close.width, 2 * at96.close.width);
}

} // namespace
} // namespace kelvo
