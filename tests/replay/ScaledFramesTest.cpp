// The sharp look draws the same picture as the 640 x 480 frame, only finer: every frame of a
// play drawn at k times 640 x 480 (pictures from their finer files, texts from the faces at k
// times the size), averaged down k x k, stays close to the same frame drawn at 640 x 480. The
// two frames come from two videos on one window with stores of their own, fed the same requests.
//
// The bound: the mean difference over every channel of every pixel, in levels of 255. The two
// differ where an edge falls inside a game pixel (the antialiasing of pictures and glyphs, which
// the coarse frame rounds to whole pixels): 1.1 to 1.5 at worst over the plays. A frame drawn
// wrong in the large (pictures at the wrong size, a layer or the message window missing, a
// wrong scale) gives tens: pictures drawn at their 640 x 480 size on the finer frame give 54.
// A small sprite a unit out of place barely moves the mean; the places are the game's units,
// checked at 640 x 480 by the layout tests and the redraw check.

#include "platform/linux/FontLocator.h"
#include "platform/linux/LinuxPlatform.h"
#include "platform/sdl/FrameScale.h"
#include "platform/sdl/ImageStore.h"
#include "platform/sdl/NoPacing.h"
#include "platform/sdl/SdlVideo.h"
#include "platform/sdl/SdlWindow.h"
#include "platform/sdl/ShapeRenderer.h"
#include "platform/sdl/TextRenderer.h"
#include "replay/TwinVideo.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

namespace mirelock {
namespace {

constexpr double kMaxMeanDifference = 4.0;

// The mean difference of the channels of two 640 x 480 pictures, in levels of 255.
double MeanDifference(const std::vector<std::uint32_t> &a, const std::vector<std::uint32_t> &b) {
    long long sum = 0;
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) {
        for (int shift : {16, 8, 0}) {
            sum += std::abs(static_cast<int>(a[i] >> shift & 0xFF) -
                            static_cast<int>(b[i] >> shift & 0xFF));
        }
    }
    return a.empty() ? 0.0 : static_cast<double>(sum) / (static_cast<double>(a.size()) * 3.0);
}

class ScaledFrames : public ::testing::TestWithParam<std::tuple<std::string, int>> {};

TEST_P(ScaledFrames, EveryFrameAveragedDownIsCloseToTheCoarseFrame) {
    const auto &[script, scale] = GetParam();
    const std::vector<ReplayCommand> commands = ReplayScriptNamed(script);
    std::filesystem::current_path(MIRELOCK_RESOURCE_ROOT);
    LinuxPlatform backend(FramePacing::Unpaced, Redraw::OnlyChanges);
    ASSERT_EQ(backend.Start(), 0);
    const LinuxPlatform::Pieces pieces = backend.VideoPieces();
    SDL_Renderer *renderer = pieces.window->Renderer();
    ImageStore images(renderer);
    ShapeRenderer shapes(renderer);
    FontLocator fonts;
    TextRenderer texts(renderer, fonts);
    NoPacing unpaced;
    SdlVideo fine({*pieces.window, images, shapes, texts, unpaced, *pieces.files},
                  Redraw::OnlyChanges);
    fine.SetFixedScale(scale);
    ASSERT_TRUE(fine.Open());
    SdlVideo &coarse = *pieces.video;
    coarse.SetFixedScale(1);

    int compared = 0;
    double worst = 0.0;
    int worstFrame = 0;
    int frames = 0;
    long drawnBefore = -1;
    std::vector<std::uint32_t> coarsePixels, finePixels;
    TwinVideo twin(coarse, fine, false, {.afterPresents = [&] {
                       ++frames;
                       if (coarse.FramesDrawn() == drawnBefore) {
                           return; // both repeat the frame compared last
                       }
                       drawnBefore = coarse.FramesDrawn();
                       ASSERT_TRUE(coarse.ReadFrame(coarsePixels) && fine.ReadFrame(finePixels));
                       ASSERT_EQ(fine.Scale(), scale);
                       const double difference =
                           MeanDifference(coarsePixels, FrameScale::AverageDown(finePixels, scale));
                       ++compared;
                       if (difference > worst) {
                           worst = difference;
                           worstFrame = frames;
                       }
                   }});
    std::string error;
    EXPECT_TRUE(PlayOn(backend, twin, commands, error)) << error;
    EXPECT_EQ(twin.handleMismatches, 0);
    EXPECT_GT(compared, 100);
    EXPECT_LE(worst, kMaxMeanDifference) << "frame " << worstFrame << " of " << frames;
    RecordProperty("worst_mean_difference", std::to_string(worst));
    std::printf("%s x%d: %d frames compared, the worst mean difference %.3f (frame %d)\n",
                script.c_str(), scale, compared, worst, worstFrame);
}

// Between them the two plays visit every room, close-up and capsule and two endings with the
// credits, so the scales meet the pictures, texts and shapes the game draws; every frame of each
// play is held up.
std::vector<std::tuple<std::string, int>> Cases() {
    return {{"true-end", 2}, {"clear-end", 3}};
}

INSTANTIATE_TEST_SUITE_P(Replays, ScaledFrames, ::testing::ValuesIn(Cases()), [](const auto &info) {
    return ReplayCaseName(std::get<0>(info.param), std::get<1>(info.param));
});

} // namespace
} // namespace mirelock
