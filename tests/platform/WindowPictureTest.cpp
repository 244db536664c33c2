// The pure pieces behind the window: where it opens, whether there is a display to open it on,
// and the smoothed scaling of parts of the picture for sizes that are not whole multiples.

#include "platform/sdl/DisplayCheck.h"
#include "platform/sdl/PictureScaler.h"
#include "platform/sdl/WindowFit.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

namespace mirelock {
namespace {

TEST(WindowFitTest, OpensAsLargeAsFitsAndNeverLargerThanTheWorkArea) {
    struct Case {
        ScreenRect workArea;
        ScreenRect window;
        int askedScale = 0; // --scale or the remembered scale; 0 for the largest that fits
    };
    const Case cases[] = {
        {{0, 0, 1920, 1080}, {320, 60, 1280, 960}},   // twice the picture
        {{0, 0, 3840, 2160}, {640, 120, 2560, 1920}}, // four times
        {{0, 0, 1024, 768}, {192, 144, 640, 480}},    // once
        {{0, 0, 1920, 1040}, {320, 40, 1280, 960}},   // full HD with a panel
        {{0, 0, 1400, 1000}, {380, 260, 640, 480}},   // 960 rows leave no room for a title bar
        {{0, 0, 1366, 728}, {363, 124, 640, 480}},
        {{0, 0, 3840, 2120}, {640, 100, 2560, 1920}},
        {{0, 0, 400, 300}, {42, 32, 315, 236}},          // smaller than the picture: scaled down
        {{0, 0, 640, 480}, {42, 32, 555, 416}},          // the title bar needs room too
        {{100, 50, 400, 300}, {142, 82, 315, 236}},      // a work area that does not start at 0
        {{0, 0, 20, 20}, {9, 9, 1, 1}},                  // absurd, but still a window on the screen
        {{0, 0, 3840, 2160}, {1280, 600, 1280, 960}, 2}, // a scale asked for that fits
        {{0, 0, 1920, 1080}, {320, 60, 1280, 960}, 16},  // one that does not: the largest that does
        {{0, 0, 400, 300}, {42, 32, 315, 236}, 1},       // never larger than the screen
    };
    for (const Case &c : cases) {
        const ScreenRect w = WindowFit::Opening(c.workArea, c.askedScale);
        EXPECT_EQ(w.x, c.window.x) << c.workArea.w << "x" << c.workArea.h;
        EXPECT_EQ(w.y, c.window.y) << c.workArea.w << "x" << c.workArea.h;
        EXPECT_EQ(w.w, c.window.w) << c.workArea.w << "x" << c.workArea.h;
        EXPECT_EQ(w.h, c.window.h) << c.workArea.w << "x" << c.workArea.h;
        EXPECT_GE(w.x, c.workArea.x);
        EXPECT_GE(w.y, c.workArea.y);
        EXPECT_LE(w.x + w.w, c.workArea.x + c.workArea.w);
        EXPECT_LE(w.y + w.h, c.workArea.y + c.workArea.h);
    }
    int width = 0, height = 0;
    WindowFit::MinimumSize(WindowFit::Opening({0, 0, 1920, 1080}), width, height);
    EXPECT_EQ(width, 320);
    EXPECT_EQ(height, 240);
    // A window that opened smaller than half the picture may still be shrunk no further than that.
    WindowFit::MinimumSize(WindowFit::Opening({0, 0, 300, 250}), width, height);
    EXPECT_EQ(width, 248);
    EXPECT_EQ(height, 186);
}

TEST(DisplayCheckTest, OnlyADriverAskedForByNameMayShowNothing) {
    struct Case {
        DisplayFacts facts;
        const char *said;     // part of the line, or nullptr when the game goes on
        bool worthAnotherTry; // a display was named: it may refuse one connection
    };
    const Case cases[] = {
        {{"", true, "x11", ":0", "", ""}, nullptr, false},
        {{"", true, "wayland", "", "wayland-0", ""}, nullptr, false},
        {{"offscreen", true, "offscreen", "", "", ""}, nullptr, false}, // the tests and tools
        {{"", true, "offscreen", "", "", ""}, "no display is set", false},
        {{"", true, "offscreen", ":57", "", ""}, "\":57\" (DISPLAY) cannot be reached", true},
        {{"", true, "dummy", "", "wayland-9", ""}, "\"wayland-9\" cannot be reached", true},
        {{"", false, "", ":57", "", "No available video device"}, "\":57\" (DISPLAY)", true},
        {{"", false, "", "", "", "No available video device"}, "no display is set", false},
        {{"x11", false, "", ":57", "", "X11 not available"},
         "with the video driver \"x11\": X11 not available",
         false},
    };
    for (const Case &c : cases) {
        const std::string line = DisplayCheck::Problem(c.facts);
        EXPECT_EQ(DisplayCheck::WorthAnotherTry(c.facts), c.worthAnotherTry) << line;
        if (!c.said) {
            EXPECT_EQ(line, "") << c.facts.driverInUse;
            continue;
        }
        EXPECT_NE(line.find(c.said), std::string::npos) << line;
        EXPECT_EQ(line.find('\n'), std::string::npos) << line;
    }
}

// A picture with a different colour in every pixel and byte, so that any wrong tap shows.
std::vector<uint32_t> NoisePicture(unsigned seed) {
    std::mt19937 dice(seed);
    std::vector<uint32_t> pixels(640 * 480);
    for (uint32_t &p : pixels) {
        p = dice();
    }
    return pixels;
}

// The picture stretched whole by SDL's software renderer's own routine.
std::vector<uint32_t> StretchedBySdl(std::vector<uint32_t> &picture, int width, int height) {
    SDL_Surface *from = SDL_CreateRGBSurfaceWithFormatFrom(picture.data(), 640, 480, 32, 640 * 4,
                                                           SDL_PIXELFORMAT_ARGB8888);
    std::vector<uint32_t> out(static_cast<std::size_t>(width) * height);
    SDL_Surface *to = SDL_CreateRGBSurfaceWithFormatFrom(out.data(), width, height, 32, width * 4,
                                                         SDL_PIXELFORMAT_ARGB8888);
    EXPECT_EQ(SDL_SoftStretchLinear(from, nullptr, to, nullptr), 0) << SDL_GetError();
    SDL_FreeSurface(from);
    SDL_FreeSurface(to);
    return out;
}

// Output sizes of real screens and windows: not whole multiples, odd, wider or narrower than
// 4:3, and smaller than the picture.
const int kSizes[][2] = {{2880, 2160}, {1440, 1080}, {1024, 768}, {853, 640},
                         {1001, 751},  {315, 236},   {1919, 1440}};

TEST(PictureScalerTest, PartsMatchTheWholeStretchPixelForPixel) {
    std::vector<uint32_t> picture = NoisePicture(7);
    std::mt19937 dice(11);
    for (const auto &size : kSizes) {
        const int width = size[0], height = size[1];
        const std::vector<uint32_t> whole = StretchedBySdl(picture, width, height);
        const PictureScaler scaler(640, 480, width, height);
        // The whole output, the corners, the edges and random parts.
        std::vector<ScreenRect> parts = {{0, 0, width, height},
                                         {0, 0, 3, 3},
                                         {width - 3, height - 3, 3, 3},
                                         {0, height / 2, width, 1},
                                         {width - 1, 0, 1, height}};
        for (int i = 0; i < 20; ++i) {
            const int x = static_cast<int>(dice() % width), y = static_cast<int>(dice() % height);
            parts.push_back({x, y, 1 + static_cast<int>(dice() % (width - x)),
                             1 + static_cast<int>(dice() % std::min(64, height - y))});
        }
        for (const ScreenRect &part : parts) {
            std::vector<uint32_t> out(static_cast<std::size_t>(part.w) * part.h);
            scaler.Scale(picture.data(), 640, part, out.data(), part.w);
            int wrong = 0;
            for (int y = 0; y < part.h; ++y) {
                for (int x = 0; x < part.w; ++x) {
                    wrong += out[y * part.w + x] != whole[(part.y + y) * width + part.x + x];
                }
            }
            EXPECT_EQ(wrong, 0) << width << "x" << height << " part " << part.x << "," << part.y
                                << " " << part.w << "x" << part.h;
        }
    }
}

TEST(PictureScalerTest, ReachHoldsEveryOutputPixelAChangeCanTouch) {
    std::vector<uint32_t> picture = NoisePicture(3);
    const ScreenRect changes[] = {{0, 0, 1, 1},     {639, 479, 1, 1}, {300, 200, 17, 9},
                                  {0, 100, 640, 1}, {123, 0, 1, 480}, {638, 0, 2, 2}};
    for (const auto &size : kSizes) {
        const int width = size[0], height = size[1];
        const PictureScaler scaler(640, 480, width, height);
        const std::vector<uint32_t> before = StretchedBySdl(picture, width, height);
        for (const ScreenRect &change : changes) {
            std::vector<uint32_t> changed = picture;
            for (int y = change.y; y < change.y + change.h; ++y) {
                for (int x = change.x; x < change.x + change.w; ++x) {
                    changed[y * 640 + x] ^= 0x80808080u;
                }
            }
            const std::vector<uint32_t> after = StretchedBySdl(changed, width, height);
            const ScreenRect reach = scaler.Reach(change);
            int outside = 0, inside = 0;
            for (int y = 0; y < height; ++y) {
                for (int x = 0; x < width; ++x) {
                    if (before[y * width + x] == after[y * width + x]) {
                        continue;
                    }
                    const bool within = x >= reach.x && x < reach.x + reach.w && y >= reach.y &&
                                        y < reach.y + reach.h;
                    (within ? inside : outside) += 1;
                }
            }
            EXPECT_EQ(outside, 0) << width << "x" << height << " change at " << change.x << ","
                                  << change.y;
            EXPECT_GT(inside, 0);
            // Not the whole screen for a small change: a few output pixels per source pixel.
            EXPECT_LE(reach.w, (change.w + 2) * width / 640 + 2);
            EXPECT_LE(reach.h, (change.h + 2) * height / 480 + 2);
        }
    }
    EXPECT_EQ(PictureScaler(640, 480, 2880, 2160).Reach({5, 5, 0, 3}).w, 0);
}

} // namespace
} // namespace mirelock
