// The title's button labels drawn on the real backend (SDL's offscreen driver, the game's own
// fonts and pictures): a label, grown while its button is hovered, must keep clear of the
// button's frame and of the chevrons on its right.

#include "game/GAME.h"
#include "platform/linux/LinuxPlatform.h"
#include "platform/sdl/SdlVideo.h"
#include "scenes/SceneTable.h"
#include "scenes/TitleScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <vector>

namespace mirelock {
namespace {

TEST(TitleLabel, TheHoveredLabelStaysInsideItsButton) {
    std::filesystem::current_path(MIRELOCK_RESOURCE_ROOT); // the game reads resource/ from here
    LinuxPlatform backend(FramePacing::Unpaced);
    ASSERT_EQ(backend.Start(), 0);
    GAME game(backend, "resource/image", "resource/music", "resource/config", Language::Japanese);
    BuildScenes(game);
    // The 120 x 40 button picture: its frame 1.5 px inside its box, its chevrons from x 87.
    constexpr int kMargin = 5;
    constexpr int kChevronsLeft = 87;
    for (const Sprite *button : {game.SceneAt<TitleScene>(kTitleScene).startButton.get(),
                                 game.SceneAt<TitleScene>(kTitleScene).exitButton.get()}) {
        SCOPED_TRACE(button->y);
        game.input->mouseX = button->x;
        game.input->mouseY = button->y;
        game.SceneAt<TitleScene>(kTitleScene).Draw();
        backend.Present();
        std::vector<std::uint32_t> frame;
        ASSERT_TRUE(backend.VideoPieces().video->ReadFrame(frame));
        // The label's letters are the only pure white in the button (the pictures hold none).
        const int boxLeft = button->x - button->width / 2, boxTop = button->y - button->height / 2;
        int left = 640, right = -1, top = 480, bottom = -1;
        for (int y = boxTop; y < boxTop + button->height; ++y) {
            for (int x = boxLeft; x < boxLeft + button->width; ++x) {
                if ((frame[y * 640 + x] & 0xFFFFFF) == 0xFFFFFF) {
                    left = std::min(left, x), right = std::max(right, x);
                    top = std::min(top, y), bottom = std::max(bottom, y);
                }
            }
        }
        ASSERT_GE(right, 0) << "no label drawn";
        EXPECT_GE(left, boxLeft + 2 + kMargin);
        EXPECT_LE(right, boxLeft + kChevronsLeft - kMargin);
        EXPECT_GE(top, boxTop + 2 + kMargin);
        EXPECT_LE(bottom, boxTop + button->height - 2 - kMargin);
    }
    backend.Shutdown();
}

// The row of language names, in the game's own faces, ends before the copyright line (from about
// x 535 in the title picture): a click left of that line's start finds no name there.
TEST(TitleLabel, TheLanguageNamesEndBeforeTheCopyrightLine) {
    std::filesystem::current_path(MIRELOCK_RESOURCE_ROOT);
    LinuxPlatform backend(FramePacing::Unpaced);
    ASSERT_EQ(backend.Start(), 0);
    GAME game(backend, "resource/image", "resource/music", "resource/config", Language::Japanese);
    BuildScenes(game);
    const auto clickAt = [&game](int x) {
        game.input->mouseX = x;
        game.input->mouseY = 460;
        game.input->mouseLeft = 1;
        game.SceneAt<TitleScene>(kTitleScene).Update();
        return game.language;
    };
    EXPECT_EQ(clickAt(525), Language::Japanese);
    EXPECT_EQ(clickAt(12), Language::English) << "the row is there to click";
    backend.Shutdown();
}

} // namespace
} // namespace mirelock
