// What showing a frame costs where the window is not a whole multiple of the picture (most full
// screens): the picture stretched whole, against only the parts a typical room frame changes
// (ten bubbles' worth of small areas) scaled on their own. Pure CPU work on memory; no display.

#include "platform/sdl/PictureScaler.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <vector>

namespace {

using mirelock::PictureScaler;
using mirelock::ScreenRect;

// Output sizes: 3840 x 2160 and 1920 x 1080 full screens, and an odd window.
const int kOutputs[][2] = {{2880, 2160}, {1440, 1080}, {1001, 751}};

std::vector<uint32_t> Picture() {
    std::mt19937 dice(1);
    std::vector<uint32_t> pixels(640 * 480);
    for (uint32_t &p : pixels) {
        p = dice() | 0xFF000000u;
    }
    return pixels;
}

void WholeStretch(benchmark::State &state) {
    const int width = kOutputs[state.range(0)][0], height = kOutputs[state.range(0)][1];
    std::vector<uint32_t> picture = Picture();
    std::vector<uint32_t> out(static_cast<std::size_t>(width) * height);
    SDL_Surface *from = SDL_CreateRGBSurfaceWithFormatFrom(picture.data(), 640, 480, 32, 640 * 4,
                                                           SDL_PIXELFORMAT_ARGB8888);
    SDL_Surface *to = SDL_CreateRGBSurfaceWithFormatFrom(out.data(), width, height, 32, width * 4,
                                                         SDL_PIXELFORMAT_ARGB8888);
    for (auto _ : state) {
        SDL_SoftStretchLinear(from, nullptr, to, nullptr);
        benchmark::DoNotOptimize(out.data());
    }
    SDL_FreeSurface(from);
    SDL_FreeSurface(to);
    state.SetLabel(std::to_string(width) + "x" + std::to_string(height) + " whole");
}

void ChangedParts(benchmark::State &state) {
    const int width = kOutputs[state.range(0)][0], height = kOutputs[state.range(0)][1];
    std::vector<uint32_t> picture = Picture();
    const PictureScaler scaler(640, 480, width, height);
    // Ten bubbles, each moved a little: a 40 x 44 area apiece.
    std::vector<ScreenRect> parts;
    for (int i = 0; i < 10; ++i) {
        parts.push_back(scaler.Reach({30 + i * 58, 60 + (i * 37) % 300, 40, 44}));
    }
    std::vector<uint32_t> out;
    for (const ScreenRect &part : parts) {
        out.resize(std::max(out.size(), static_cast<std::size_t>(part.w) * part.h));
    }
    for (auto _ : state) {
        for (const ScreenRect &part : parts) {
            scaler.Scale(picture.data(), 640, part, out.data(), part.w);
        }
        benchmark::DoNotOptimize(out.data());
    }
    state.SetLabel(std::to_string(width) + "x" + std::to_string(height) + " ten changed parts");
}

BENCHMARK(WholeStretch)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(ChangedParts)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
