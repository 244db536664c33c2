// What one busy frame costs on the real backend: a full-screen background, thirty sprites, a
// few rotated and scaled ones, half-transparent boxes and six lines of Japanese text with
// edges, then the present (unpaced, so the figure is the drawing work and not the 60 Hz wait).
// Runs headless: SDL_VIDEODRIVER defaults to offscreen here; set it to x11 or wayland to measure
// a real display's renderer.
//
// Literals are CP932 at run time, like every text the game hands the platform.

#include "platform/linux/LinuxPlatform.h"

#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace {

using mirelock::BlendMode;
using mirelock::Fill;
using mirelock::FontStyle;
using mirelock::FramePacing;
using mirelock::LinuxPlatform;
using mirelock::Mirror;
using mirelock::Redraw;
using mirelock::TextDirection;
using mirelock::Transparency;

// The art a room frame uses, written once into a temporary folder.
class Scene {
public:
    explicit Scene(bool software) {
        if (software) {
            SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
        } else {
            SDL_ResetHint(SDL_HINT_RENDER_DRIVER);
        }
        char pattern[] = "/tmp/mirelock-bench-XXXXXX";
        if (mkdtemp(pattern)) {
            directory = pattern;
        }
        WriteBackground(directory + "/wall.png");
        WriteSheet(directory + "/icon.png");
        platform = std::make_unique<LinuxPlatform>(FramePacing::Unpaced, Redraw::Everything);
        started = platform->Start() == 0;
        if (!started) {
            return;
        }
        background = platform->LoadImage(directory + "/wall.png");
        platform->LoadDividedImage(directory + "/icon.png", 8, 4, 2, 48, 48, sprites);
        textFont = platform->CreateFont("メイリオ", 25, 3, 3, -1, -1, FontStyle::Upright, 0);
        titleFont = platform->CreateFont("メイリオ", 40, 10, 3, -1, -1, FontStyle::Upright, 0);
    }
    ~Scene() {
        platform.reset();
        std::error_code ignored;
        std::filesystem::remove_all(directory, ignored);
    }

    bool Ready() const { return started && background > 0 && sprites[7] > 0 && textFont > 0; }

    void DrawFrame(int frame) {
        LinuxPlatform &p = *platform;
        const int black = p.Colour(0, 0, 0);
        const int white = p.Colour(255, 255, 255);
        p.SetBlendMode(BlendMode::None, 0);
        p.DrawBox(0, 0, 640, 480, black, Fill::Solid);
        p.DrawImage(0, 0, background, Transparency::Transparent);
        for (int i = 0; i < 30; ++i) {
            p.DrawImage((i * 53 + frame) % 600, (i * 37) % 320, sprites[i % 8],
                        Transparency::Transparent);
        }
        for (int i = 0; i < 4; ++i) {
            p.DrawImageRotated(100 + i * 140, 200, 0.5 + i * 0.5, frame * 0.02 * (i + 1),
                               sprites[i], Transparency::Transparent,
                               i % 2 ? Mirror::LeftRight : Mirror::None);
        }
        p.SetBlendMode(BlendMode::Alpha, 120);
        p.DrawBox(0, 360, 640, 480, black, Fill::Solid);
        p.DrawBox(525, 5, 634, 34, black, Fill::Solid);
        p.SetBlendMode(BlendMode::Alpha, frame % 256);
        p.DrawBox(0, 0, 640, 480, black, Fill::Solid); // the fade layer
        p.SetBlendMode(BlendMode::None, 0);
        p.DrawStringWithFont(20, 20, "二階の部屋", white, titleFont, black,
                             TextDirection::Horizontal);
        p.DrawStringWithFont(20, 380, "ガラスにひびが入った。", white, textFont, black,
                             TextDirection::Horizontal);
        p.DrawStringWithFont(20, 410, "もう少し強く叩けば割れそうだ。", white, textFont, black,
                             TextDirection::Horizontal);
        p.DrawStringWithFont(20, 440, "トラちゃんがこちらを見ている。", white, textFont, black,
                             TextDirection::Horizontal);
        p.DrawStringWithFont(560, 380, "鍵 x2", white, textFont, black, TextDirection::Horizontal);
        // A figure that changes once a second, like a quiz countdown.
        p.DrawStringWithFont(560, 20, std::to_string(30 - frame / 60 % 30).c_str(), white,
                             titleFont, black, TextDirection::Horizontal);
        p.Present();
    }

    // A text never drawn before: the cost of rasterising one message line.
    void DrawFreshText(int frame) {
        const std::string line = "メモ" + std::to_string(frame) + "：研究所の記録";
        platform->DrawStringWithFont(20, 380, line, platform->Colour(255, 255, 255), textFont, 0,
                                     TextDirection::Horizontal);
    }

private:
    static void WriteBackground(const std::string &path) {
        SDL_Surface *s = SDL_CreateRGBSurfaceWithFormat(0, 640, 480, 32, SDL_PIXELFORMAT_ARGB8888);
        for (int y = 0; y < 480; ++y) {
            SDL_Rect row{0, y, 640, 1};
            SDL_FillRect(s, &row, SDL_MapRGB(s->format, 40, 60 + y / 8, 70 + y / 6));
        }
        IMG_SavePNG(s, path.c_str());
        SDL_FreeSurface(s);
    }
    static void WriteSheet(const std::string &path) {
        SDL_Surface *s = SDL_CreateRGBSurfaceWithFormat(0, 192, 96, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 255, 255, 255, 255)); // keyed out
        for (int i = 0; i < 8; ++i) {
            SDL_Rect body{(i % 4) * 48 + 8, (i / 4) * 48 + 8, 32, 32};
            SDL_FillRect(s, &body, SDL_MapRGBA(s->format, 30 * i, 200 - 20 * i, 120, 200));
        }
        IMG_SavePNG(s, path.c_str());
        SDL_FreeSurface(s);
    }

    std::string directory;
    std::unique_ptr<LinuxPlatform> platform;
    bool started = false;
    int background = -1;
    int sprites[8] = {-1, -1, -1, -1, -1, -1, -1, -1};
    int textFont = 0;
    int titleFont = 0;
};

// Argument 0: the renderer SDL picks (OpenGL where there is one); 1: SDL's software renderer,
// what a machine without a usable GPU driver gets.
void BM_BusyFrame(benchmark::State &state) {
    Scene scene(state.range(0) != 0);
    if (!scene.Ready()) {
        state.SkipWithError("the SDL backend could not start");
        return;
    }
    int frame = 0;
    for (auto _ : state) {
        scene.DrawFrame(frame++);
    }
    state.SetItemsProcessed(state.iterations()); // frames per second of wall time
}
// Real time: the GL renderer may rasterise on other threads.
BENCHMARK(BM_BusyFrame)
    ->ArgName("software")
    ->Arg(0)
    ->Arg(1)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

void BM_UncachedTextLine(benchmark::State &state) {
    Scene scene(false);
    if (!scene.Ready()) {
        state.SkipWithError("the SDL backend could not start");
        return;
    }
    int frame = 0;
    for (auto _ : state) {
        scene.DrawFreshText(frame++);
    }
}
BENCHMARK(BM_UncachedTextLine)->UseRealTime()->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
