// Every script in replays/ played on the real backend (SDL's offscreen driver, unpaced) the
// way the game draws: each frame only where it differs from the one on screen, a repeated frame
// not at all. After every frame the picture must equal, pixel for pixel, the same frame drawn
// in full by a second video on the same window, pictures and fonts; on the 640 x 480 frame and
// on a frame twice as fine, where the changed areas worked out in game units are scaled once.
// The renderer is the one the game picks: on a machine without a graphics device SDL's software
// renderer, whose window keeps its pixels and gets only the changed areas copied, so the window
// (made the frame's size) is checked too.

#include "platform/linux/LinuxPlatform.h"
#include "platform/sdl/NoPacing.h"
#include "platform/sdl/SdlVideo.h"
#include "platform/sdl/SdlWindow.h"
#include "replay/TwinVideo.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

namespace mirelock {
namespace {

// Where two pictures of the same size first differ, or empty.
std::string FirstDifference(const std::vector<std::uint32_t> &seen,
                            const std::vector<std::uint32_t> &expected, int width) {
    const auto mismatch = std::mismatch(seen.begin(), seen.end(), expected.begin());
    if (seen.size() != expected.size()) {
        return "of another size";
    }
    if (mismatch.first == seen.end()) {
        return "";
    }
    const long at = mismatch.first - seen.begin();
    std::ostringstream text;
    text << "pixel (" << at % width << ", " << at / width << ") is " << std::hex << *mismatch.first
         << " instead of " << *mismatch.second;
    return text.str();
}

class RedrawCheck : public ::testing::TestWithParam<std::tuple<std::string, int>> {};

TEST_P(RedrawCheck, EveryFrameDrawnWhereItChangedEqualsItDrawnInFull) {
    const auto &[script, scale] = GetParam();
    const std::vector<ReplayCommand> commands = ReplayScriptNamed(script);
    std::filesystem::current_path(MIRELOCK_RESOURCE_ROOT); // the game reads resource/ from here
    LinuxPlatform backend(FramePacing::Unpaced, Redraw::OnlyChanges);
    ASSERT_EQ(backend.Start(), 0);
    const LinuxPlatform::Pieces pieces = backend.VideoPieces();
    SDL_SetWindowSize(pieces.window->Window(), 640 * scale, 480 * scale);
    NoPacing unpaced;
    SdlVideo reference(
        {*pieces.window, *pieces.images, *pieces.shapes, *pieces.texts, unpaced, *pieces.files},
        Redraw::Everything);
    ASSERT_TRUE(reference.Open());
    SdlVideo &game = *pieces.video;
    game.SetFixedScale(scale);
    reference.SetFixedScale(scale);

    int frames = 0, windowFrames = 0, differing = 0;
    std::string first;
    std::vector<std::uint32_t> drawn, expected, onScreen;
    bool windowRead = false;
    const auto differs = [&](const std::string &what) {
        if (!what.empty() && differing++ == 0) {
            first = "frame " + std::to_string(frames) + ": " + what;
        }
    };
    TwinVideo twin(game, reference, true,
                   {.betweenPresents =
                        [&] {
                            int width = 0, height = 0;
                            windowRead = pieces.window->KeepsPixels() &&
                                         game.ReadWindow(onScreen, width, height) &&
                                         width == 640 * scale && height == 480 * scale;
                        },
                    .afterPresents =
                        [&] {
                            ++frames;
                            if (!game.ReadFrame(drawn) || !reference.ReadFrame(expected) ||
                                game.Scale() != scale || reference.Scale() != scale) {
                                differs("the frame could not be read at its scale");
                                return;
                            }
                            const std::string picture =
                                FirstDifference(drawn, expected, 640 * scale);
                            differs(picture.empty() ? "" : "picture " + picture);
                            if (windowRead) {
                                ++windowFrames;
                                const std::string window =
                                    FirstDifference(onScreen, expected, 640 * scale);
                                differs(window.empty() ? "" : "window " + window);
                            }
                        }});
    std::string error;
    EXPECT_TRUE(PlayOn(backend, twin, commands, error)) << error;
    EXPECT_GT(frames, 100);
    if (pieces.window->KeepsPixels()) {
        EXPECT_EQ(windowFrames, frames) << "the window was not compared";
    }
    EXPECT_EQ(differing, 0) << differing << " of " << frames << " frames differ; first: " << first;
}

// The 640 x 480 frame for every play; the finer frame for the play that reaches every room and
// the true ending, so the scaled areas meet every kind of request.
std::vector<std::tuple<std::string, int>> Cases() {
    std::vector<std::tuple<std::string, int>> cases;
    for (const std::string &name : ReplayScriptNames()) {
        cases.emplace_back(name, 1);
    }
    cases.emplace_back("true-end", 2);
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Replays, RedrawCheck, ::testing::ValuesIn(Cases()), [](const auto &info) {
    return ReplayCaseName(std::get<0>(info.param), std::get<1>(info.param));
});

} // namespace
} // namespace mirelock
