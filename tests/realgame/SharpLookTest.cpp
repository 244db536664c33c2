// In a 1920 x 1440 full screen every game pixel covers a 3 x 3 block of the screen. The classic
// look fills each such block with one colour, as the 640 x 480 frame pixel-tripled; the sharp
// look draws the pictures and the letters at the screen's own pixels, with detail inside the
// blocks: on the title, and in the message the player brings up on floor 1.

#include "realgame/RealGame.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace mirelock::test {
namespace {

constexpr int kScale = 3;

// How many of the 3 x 3 blocks of a part of the screen (in game units) hold more than one
// colour.
int BlocksWithDetail(PrivateDisplay &screen, unsigned long window, int x, int y, int w, int h) {
    const std::vector<unsigned> pixels =
        screen.Pixels(window, {x * kScale, y * kScale, w * kScale, h * kScale});
    if (pixels.size() != static_cast<std::size_t>(w * kScale) * (h * kScale)) {
        return -1;
    }
    int detailed = 0;
    for (int by = 0; by < h; ++by) {
        for (int bx = 0; bx < w; ++bx) {
            std::set<unsigned> colours;
            for (int dy = 0; dy < kScale; ++dy) {
                for (int dx = 0; dx < kScale; ++dx) {
                    colours.insert(pixels[(by * kScale + dy) * w * kScale + bx * kScale + dx]);
                }
            }
            detailed += colours.size() > 1;
        }
    }
    return detailed;
}

// Bright pixels in the band of a message's first line (white letters; nothing on the title is
// white there).
int BrightPixels(PrivateDisplay &screen, unsigned long window) {
    int bright = 0;
    for (unsigned pixel : screen.Pixels(window, {0, 380 * kScale, 640 * kScale, 26 * kScale})) {
        bright += (pixel >> 16 & 0xFF) > 230 && (pixel >> 8 & 0xFF) > 230 && (pixel & 0xFF) > 230;
    }
    return bright;
}

TEST(SharpLook, DetailInsideEveryGamePixelOnlyInTheSharpLook) {
    for (const char *look : {"sharp", "classic"}) {
        SCOPED_TRACE(look);
        PrivateDisplay screen(640 * kScale, 480 * kScale);
        if (!screen.Ready()) {
            GTEST_SKIP() << "no X server could be started";
        }
        GameFolder folder;
        const std::filesystem::path settings =
            std::filesystem::path(folder.Path()) / "config" / "mirelock" / "settings.ini";
        std::filesystem::create_directories(settings.parent_path());
        std::ofstream(settings) << "[window]\nfullscreen = true\nlook = " << look << "\n";
        auto game = StartGame(folder, screen.Name());
        const unsigned long window = screen.WaitForWindow("MIRELOCK", kStartBound);
        ASSERT_NE(window, 0u) << game->Stderr();
        ASSERT_TRUE(WaitForTitle(screen, window, kScale)) << game->Stderr();
        Pause(300); // past the title's fade
        // The title's tiger and its capsule.
        const int title = BlocksWithDetail(screen, window, 440, 180, 160, 200);
        // Floor 1, the glass clicked with the first skill: a message says it is too thick.
        // Clicked again until it comes: however loaded the machine, floor 1 is there by then.
        screen.Click(window, 200 * kScale, 310 * kScale);
        const bool shown = game->WaitUntil(
            [&] {
                screen.Click(window, 320 * kScale, 180 * kScale);
                Pause(1000);
                return BrightPixels(screen, window) > 500;
            },
            std::chrono::milliseconds(kStartBound));
        ASSERT_TRUE(shown) << "no message came up";
        const int message = BlocksWithDetail(screen, window, 0, 370, 640, 110);
        if (std::string(look) == "sharp") {
            EXPECT_GT(title, 2000) << "of 32000 blocks of the title";
            EXPECT_GT(message, 1000) << "of 70400 blocks of the message area";
        } else {
            EXPECT_EQ(title, 0);
            EXPECT_EQ(message, 0);
        }
    }
}

} // namespace
} // namespace mirelock::test
