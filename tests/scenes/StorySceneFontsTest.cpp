// The fonts the story scenes register for their labels and lines.

#include "support/GameDriver.h"

#include <gtest/gtest.h>

namespace mirelock::test {
namespace {

// Each name's handle from FontOf is looked up in the platform's font table. All four share the
// face, a thickness of 10 and font type 3, and differ only in size.
TEST(StorySceneFonts, AreRegisteredWithTheirSizes) {
    GameDriver d;
    struct FontCase {
        const char *name;
        int size;
    } const cases[] = {{"title2", 20}, {"title3", 26}, {"mainf", 20}, {"end", 30}};
    for (const FontCase &c : cases) {
        SCOPED_TRACE(c.name);
        const auto found = d.Platform().video.fonts.find(d.Game().FontOf(c.name));
        ASSERT_NE(found, d.Platform().video.fonts.end());
        EXPECT_EQ(found->second.face, "メイリオ");
        EXPECT_EQ(found->second.size, c.size);
        EXPECT_EQ(found->second.thickness, 10);
        EXPECT_EQ(found->second.fontType, 3);
    }
}

} // namespace
} // namespace mirelock::test
