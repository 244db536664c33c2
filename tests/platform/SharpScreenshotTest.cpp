// P saves the same 640 x 480 screenshot in either look: on a frame drawn twice as fine the file
// is that frame averaged down, under the name the game asked for.

#include "platform/linux/LinuxPlatform.h"
#include "platform/sdl/FrameScale.h"
#include "platform/sdl/SdlVideo.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <vector>

namespace mirelock {
namespace {

TEST(SharpScreenshotTest, AFinerFrameIsSavedAveragedDownTo640By480) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    LinuxPlatform platform(FramePacing::Unpaced, Redraw::Everything);
    ASSERT_EQ(platform.Start(), 0);
    SdlVideo &video = *platform.VideoPieces().video;
    video.SetFixedScale(2);
    // A one-unit checker and a slanted edge: averaging a misplaced or unscaled frame shows.
    platform.SetBlendMode(BlendMode::None, 0);
    platform.DrawBox(0, 0, 640, 480, platform.Colour(20, 40, 60), Fill::Solid);
    for (int x = 0; x < 64; x += 2) {
        platform.DrawBox(x, 0, x + 1, 64, platform.Colour(250, 250, 250), Fill::Solid);
    }
    platform.DrawTriangle(100, 100, 300, 120, 150, 400, platform.Colour(200, 30, 30), Fill::Solid);
    platform.Present();
    ASSERT_EQ(video.Scale(), 2);
    std::vector<std::uint32_t> frame;
    ASSERT_TRUE(video.ReadFrame(frame));
    ASSERT_EQ(frame.size(), 1280u * 960u);
    const std::vector<std::uint32_t> expected = FrameScale::AverageDown(frame, 2);

    const std::filesystem::path file = std::filesystem::temp_directory_path() /
                                       ("mirelock-shot-" + std::to_string(getpid()) + ".png");
    ASSERT_EQ(platform.SaveScreenPng(0, 0, 640, 480, file.string(), ExistingFile::Replace), 0);
    SDL_Surface *loaded = IMG_Load(file.c_str());
    ASSERT_NE(loaded, nullptr);
    SDL_Surface *shot = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB888, 0);
    SDL_FreeSurface(loaded);
    std::filesystem::remove(file);
    ASSERT_NE(shot, nullptr);
    ASSERT_EQ(shot->w, 640);
    ASSERT_EQ(shot->h, 480);
    int wrong = 0;
    for (int y = 0; y < 480; ++y) {
        const auto *row = reinterpret_cast<const Uint32 *>(
            static_cast<const Uint8 *>(shot->pixels) + y * shot->pitch);
        for (int x = 0; x < 640; ++x) {
            wrong += (row[x] & 0xFFFFFF) != expected[static_cast<std::size_t>(y) * 640 + x];
        }
    }
    SDL_FreeSurface(shot);
    EXPECT_EQ(wrong, 0);
    // The checker's columns stay whole columns: white, then the background.
    EXPECT_EQ(expected[0], 0xFAFAFAu);
    EXPECT_EQ(expected[1], 0x14283Cu);
    platform.Shutdown();
}

} // namespace
} // namespace mirelock
