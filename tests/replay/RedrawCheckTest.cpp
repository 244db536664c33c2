// Every script in replays/ played on the real backend (SDL's offscreen driver, unpaced) the
// way the game draws: each frame only where it differs from the one on screen, a repeated frame
// not at all. After every frame the picture must equal, pixel for pixel, the same frame drawn
// in full by a second video on the same window, pictures and fonts. The renderer is the one the
// game picks: on a machine without a graphics device SDL's software renderer, whose window keeps
// its pixels and gets only the changed areas copied, so the window is checked too.

#include "game/GAME.h"
#include "platform/RewiredPlatform.h"
#include "platform/fake/FixedClock.h"
#include "platform/fake/FixedRandom.h"
#include "platform/fake/ScriptedInput.h"
#include "platform/linux/LinuxPlatform.h"
#include "platform/sdl/NoPacing.h"
#include "platform/sdl/SdlVideo.h"
#include "platform/sdl/SdlWindow.h"
#include "tools/replay/Replay.h"
#include "tools/replay/ReplayScript.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace mirelock {
namespace {

namespace fs = std::filesystem;

// Sends every request to the game's video (redrawing only what changed) and to a reference
// video drawing everything, and compares their pictures after each frame. Pictures and fonts
// live in stores both videos share, so they are loaded through the first one only. Where the
// window keeps its pixels and gets only the changed areas copied, what the window shows right
// after the game's present is compared too.
class CheckedVideo final : public VideoPart {
public:
    CheckedVideo(SdlVideo &game, SdlVideo &reference, SdlWindow &window)
        : game(game), reference(reference), window(window) {}

    int frames = 0;
    int differingFrames = 0;
    std::string firstDifference;

    void Present() override {
        game.Present();
        const bool windowRead = window.KeepsPixels() && ReadWindow(onScreen);
        reference.Present();
        ++frames;
        if (!game.ReadFrame(drawn) || !reference.ReadFrame(expected)) {
            Differs("the frame could not be read");
            return;
        }
        Compare("picture", drawn);
        if (windowRead) {
            ++windowFrames;
            Compare("window", onScreen);
        }
    }
    void ClientSize(int &width, int &height) override { game.ClientSize(width, height); }
    int LoadImage(const std::string &path) override { return game.LoadImage(path); }
    void ImageSize(int image, int &width, int &height) override {
        game.ImageSize(image, width, height);
    }
    int LoadDividedImage(const std::string &path, int count, int columns, int rows, int frameWidth,
                         int frameHeight, int *handles) override {
        return game.LoadDividedImage(path, count, columns, rows, frameWidth, frameHeight, handles);
    }
    void DeleteImage(int image) override { game.DeleteImage(image); }
    int Colour(int red, int green, int blue) override { return game.Colour(red, green, blue); }
    void SetBlendMode(BlendMode mode, int parameter) override {
        game.SetBlendMode(mode, parameter);
        reference.SetBlendMode(mode, parameter);
    }
    int DrawImage(int x, int y, int image, Transparency transparent) override {
        reference.DrawImage(x, y, image, transparent);
        return game.DrawImage(x, y, image, transparent);
    }
    int DrawImageRotated(int x, int y, double scale, double angle, int image,
                         Transparency transparent, Mirror mirror) override {
        reference.DrawImageRotated(x, y, scale, angle, image, transparent, mirror);
        return game.DrawImageRotated(x, y, scale, angle, image, transparent, mirror);
    }
    int DrawBox(int x1, int y1, int x2, int y2, int colour, Fill fill) override {
        reference.DrawBox(x1, y1, x2, y2, colour, fill);
        return game.DrawBox(x1, y1, x2, y2, colour, fill);
    }
    int DrawTriangle(int x1, int y1, int x2, int y2, int x3, int y3, int colour,
                     Fill fill) override {
        reference.DrawTriangle(x1, y1, x2, y2, x3, y3, colour, fill);
        return game.DrawTriangle(x1, y1, x2, y2, x3, y3, colour, fill);
    }
    int DrawLine(int x1, int y1, int x2, int y2, int colour, int thickness) override {
        reference.DrawLine(x1, y1, x2, y2, colour, thickness);
        return game.DrawLine(x1, y1, x2, y2, colour, thickness);
    }
    int DrawCircle(int x, int y, int radius, int colour, Fill fill) override {
        reference.DrawCircle(x, y, radius, colour, fill);
        return game.DrawCircle(x, y, radius, colour, fill);
    }
    int CreateFont(const std::string &face, int size, int thickness, int fontType, int charSet,
                   int edgeSize, FontStyle italic, int handleNumber) override {
        return game.CreateFont(face, size, thickness, fontType, charSet, edgeSize, italic,
                               handleNumber);
    }
    int DrawString(int x, int y, const std::string &text, int colour, int edgeColour) override {
        reference.DrawString(x, y, text, colour, edgeColour);
        return game.DrawString(x, y, text, colour, edgeColour);
    }
    int DrawStringWithFont(int x, int y, const std::string &text, int colour, int font,
                           int edgeColour, TextDirection vertical) override {
        reference.DrawStringWithFont(x, y, text, colour, font, edgeColour, vertical);
        return game.DrawStringWithFont(x, y, text, colour, font, edgeColour, vertical);
    }
    int TextWidth(const std::string &text, int font) override { return game.TextWidth(text, font); }
    // Screenshots of a script are not written: only the pictures are checked.
    int SaveScreenPng(int, int, int, int, const std::string &) override { return 0; }

    int windowFrames = 0; // frames whose window was compared too

private:
    // The window's pixels when it shows the picture at its own size (no scaling, no bars).
    bool ReadWindow(std::vector<std::uint32_t> &pixels) {
        SDL_Renderer *renderer = window.Renderer();
        SDL_SetRenderTarget(renderer, nullptr);
        int width = 0, height = 0;
        if (SDL_GetRendererOutputSize(renderer, &width, &height) != 0 || width != 640 ||
            height != 480) {
            return false;
        }
        pixels.assign(640 * 480, 0);
        return SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGB888, pixels.data(),
                                    640 * 4) == 0;
    }

    void Compare(const char *what, const std::vector<std::uint32_t> &pixels) {
        const auto mismatch = std::mismatch(pixels.begin(), pixels.end(), expected.begin());
        if (mismatch.first != pixels.end()) {
            const long at = mismatch.first - pixels.begin();
            std::ostringstream text;
            text << what << " pixel (" << at % 640 << ", " << at / 640 << ") is " << std::hex
                 << *mismatch.first << " instead of " << *mismatch.second;
            Differs(text.str());
        }
    }

    void Differs(const std::string &what) {
        if (differingFrames++ == 0) {
            firstDifference = "frame " + std::to_string(frames) + ": " + what;
        }
    }

    SdlVideo &game;
    SdlVideo &reference;
    SdlWindow &window;
    std::vector<std::uint32_t> drawn;
    std::vector<std::uint32_t> expected;
    std::vector<std::uint32_t> onScreen;
};

std::vector<std::string> Scripts() {
    std::vector<std::string> names;
    for (const auto &entry : fs::directory_iterator(fs::path(MIRELOCK_SOURCE_ROOT) / "replays")) {
        if (entry.path().extension() == ".txt") {
            names.push_back(entry.path().stem().string());
        }
    }
    std::sort(names.begin(), names.end());
    return names;
}

class RedrawCheck : public ::testing::TestWithParam<std::string> {};

TEST_P(RedrawCheck, EveryFrameDrawnWhereItChangedEqualsItDrawnInFull) {
    const std::string &script = GetParam();
    std::ifstream in(fs::path(MIRELOCK_SOURCE_ROOT) / "replays" / (script + ".txt"));
    std::stringstream text;
    text << in.rdbuf();
    std::vector<ReplayCommand> commands;
    std::string error;
    ASSERT_TRUE(ParseReplayScript(text.str(), commands, error)) << error;

    fs::current_path(MIRELOCK_RESOURCE_ROOT); // the game reads resource/ from where it runs
    LinuxPlatform backend(FramePacing::Unpaced, Redraw::OnlyChanges);
    ASSERT_EQ(backend.Start(), 0);
    const LinuxPlatform::Pieces pieces = backend.VideoPieces();
    NoPacing unpaced;
    SdlVideo reference(
        {*pieces.window, *pieces.images, *pieces.shapes, *pieces.texts, unpaced, *pieces.files},
        Redraw::Everything);
    ASSERT_TRUE(reference.Open());
    CheckedVideo checked(*pieces.video, reference, *pieces.window);

    ScriptedInput input(backend.Parts().input);
    FixedClock clock;
    FixedRandom dice;
    {
        RewiredPlatform platform(
            backend, {.input = &input, .video = &checked, .clock = &clock, .random = &dice});
        GAME game(platform, "resource/image", "resource/music", "resource/config");
        Replay replay(game, input, platform);
        EXPECT_TRUE(replay.Run(commands, error)) << error;
    }
    EXPECT_GT(checked.frames, 100);
    if (pieces.window->KeepsPixels()) {
        EXPECT_EQ(checked.windowFrames, checked.frames) << "the window was not compared";
    }
    EXPECT_EQ(checked.differingFrames, 0) << checked.differingFrames << " of " << checked.frames
                                          << " frames differ; first: " << checked.firstDifference;
}

INSTANTIATE_TEST_SUITE_P(Replays, RedrawCheck, ::testing::ValuesIn(Scripts()),
                         [](const auto &info) {
                             std::string name = info.param;
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

} // namespace
} // namespace mirelock
