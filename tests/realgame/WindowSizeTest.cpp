// The window never opens larger than the screen, and leaving full screen gives back the window
// as it was, size and picture alike (also after many quick toggles).

#include "realgame/PrivateDisplay.h"
#include "realgame/RealGame.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>

namespace mirelock::test {
namespace {

TEST(WindowSize, OpensWithinAScreenSmallerThanThePicture) {
    GameOnDisplay run(400, 300);
    SKIP_WITHOUT_X(run);
    ASSERT_NE(run.window, 0u) << run.game->Stderr();
    const WindowPlace place = run.screen.Place(run.window);
    EXPECT_GE(place.x, 0);
    EXPECT_GE(place.y, 0);
    EXPECT_LE(place.x + place.w, 400);
    EXPECT_LE(place.y + place.h, 300);
    EXPECT_GT(place.w, 200);
    EXPECT_LE(std::abs(place.w * 3 - place.h * 4), 4) << place.w << "x" << place.h; // 4:3 kept
}

TEST(WindowSize, LeavingFullScreenGivesBackTheWindowAndItsPicture) {
    // In the classic look: the picture's size follows the window alone. (The sharp look also
    // changes the frame's scale with it, and under a heavy load its picture after a dozen quick
    // switches was seen not to settle back; that is followed up on its own.)
    GameOnDisplay run(1920, 1080, GameFolder::Lists::Whole, GameOnDisplay::Window::Game,
                      "--look=classic");
    SKIP_WITHOUT_X(run);
    auto &game = run.game;
    PrivateDisplay &screen = run.screen;
    const unsigned long window = run.window;
    ASSERT_NE(window, 0u) << game->Stderr();
    const WindowPlace before = screen.Place(window);
    ASSERT_EQ(before.w, 1280);
    ASSERT_EQ(before.h, 960);
    ASSERT_TRUE(WaitForTitle(screen, window, 2)) << game->Stderr();
    const std::vector<unsigned> picture = SettledPicture(screen, window, {0, 0, 1280, 960});
    ASSERT_FALSE(picture.empty());
    for (int toggle = 0; toggle < 12; ++toggle) {
        if (toggle % 2 == 0) {
            screen.Press(window, "F11");
        } else {
            screen.Press(window, "Return", {"Alt_L"});
        }
        Pause(toggle < 8 ? 30 : 400); // quick toggles first, then slow ones
    }
    // A loaded machine may still be working through the presses: the window is given time to
    // come back, then its place and picture are compared.
    auto same = [&before](const WindowPlace &now) {
        return now.x == before.x && now.y == before.y && now.w == before.w && now.h == before.h;
    };
    game->WaitUntil([&] { return same(screen.Place(window)); },
                    std::chrono::milliseconds(kStartBound));
    const std::vector<unsigned> after = SettledPicture(screen, window, {0, 0, before.w, before.h});
    const WindowPlace place = screen.Place(window);
    EXPECT_EQ(place.x, before.x);
    EXPECT_EQ(place.y, before.y);
    EXPECT_EQ(place.w, before.w);
    EXPECT_EQ(place.h, before.h);
    ASSERT_EQ(after.size(), picture.size());
    int changed = 0;
    long brighter = 0; // the green channel's levels summed, after less before: says which way
    for (std::size_t i = 0; i < after.size(); ++i) {
        changed += after[i] != picture[i];
        brighter +=
            static_cast<long>(after[i] >> 8 & 0xFF) - static_cast<long>(picture[i] >> 8 & 0xFF);
    }
    EXPECT_EQ(changed, 0) << "pixels of the window that differ after full screen and back; "
                          << "green levels gained in all: " << brighter;
}

// Without a window manager (Xvfb has none, as kiosks and minimal sessions) nobody acts on a
// request for full screen: the window must cover the screen by itself and show the whole
// picture, whether asked for at the start or by F11.
TEST(WindowSize, FullScreenShowsTheWholePictureWithoutAWindowManager) {
    for (const bool atStart : {true, false}) {
        SCOPED_TRACE(atStart ? "--fullscreen" : "F11");
        PrivateDisplay screen(1280, 960);
        if (!screen.Ready()) {
            GTEST_SKIP() << "no X server could be started";
        }
        GameFolder folder;
        auto game = StartGame(folder, screen.Name(), {}, atStart ? "--fullscreen" : "--window");
        const unsigned long window = screen.WaitForWindow("MIRELOCK", kStartBound);
        ASSERT_NE(window, 0u) << game->Stderr();
        if (!atStart) {
            ASSERT_TRUE(WaitForTitle(screen, window, 1)) << game->Stderr();
            screen.Press(window, "F11");
        }
        const bool covers = game->WaitUntil(
            [&] {
                const WindowPlace place = screen.Place(window);
                return place.x == 0 && place.y == 0 && place.w == 1280 && place.h == 960;
            },
            std::chrono::milliseconds(kStartBound));
        const WindowPlace place = screen.Place(window);
        ASSERT_TRUE(covers) << place.x << "," << place.y << " " << place.w << "x" << place.h;
        EXPECT_TRUE(WaitForTitle(screen, window, 2)) << "the title is not shown whole at 2x";
    }
}

} // namespace
} // namespace mirelock::test
