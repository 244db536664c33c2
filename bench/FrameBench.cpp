// What one busy frame costs on the real backend: a full-screen background, thirty sprites, a
// few rotated and scaled ones, half-transparent boxes and six lines of Japanese text with
// edges, then the present (unpaced, so the figure is the drawing work and not the 60 Hz wait).
// The same frame is also drawn on SDL's software renderer into windows sized as full screens
// (640 x 480, 1920 x 1080, 3840 x 2160) in the sharp and the classic look: the sharp look
// composes it at k times 640 x 480 from the pictures' Kx files, as the game does.
// Runs headless: SDL_VIDEODRIVER defaults to offscreen here; set it to x11 or wayland to measure
// a real display's renderer (under Xvfb, give it a screen as large as the largest window).

#include "platform/linux/LinuxPlatform.h"
#include "platform/sdl/FrameScale.h"
#include "platform/sdl/ImageStore.h"
#include "platform/sdl/SdlVideo.h"
#include "platform/sdl/SdlWindow.h"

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
using mirelock::FrameScale;
using mirelock::ImageStore;
using mirelock::LinuxPlatform;
using mirelock::Look;
using mirelock::Mirror;
using mirelock::Redraw;
using mirelock::TextDirection;
using mirelock::Transparency;

// The art a room frame uses, written once into a temporary folder: each picture also at every
// finer scale (DIR/Kx/NAME, K times its size), so a finer frame draws it as the game draws its
// own pictures and not stretched.
class Art {
public:
    Art() {
        char pattern[] = "/tmp/mirelock-bench-XXXXXX";
        if (mkdtemp(pattern)) {
            directory = pattern;
        }
        for (int k = 1; k <= FrameScale::kMax; ++k) {
            std::filesystem::create_directories(
                std::filesystem::path(ImageStore::ScaledPath(Wall(), k)).parent_path());
            WriteBackground(ImageStore::ScaledPath(Wall(), k), k);
            WriteSheet(ImageStore::ScaledPath(Icons(), k), k);
        }
    }
    ~Art() {
        std::error_code ignored;
        std::filesystem::remove_all(directory, ignored);
    }
    Art(const Art &) = delete;
    Art &operator=(const Art &) = delete;

    std::string Wall() const { return directory + "/wall.png"; }
    std::string Icons() const { return directory + "/icon.png"; }

private:
    // A 640 x 480 wall shaded row by row, each game row k pixel rows high.
    static void WriteBackground(const std::string &path, int k) {
        SDL_Surface *s =
            SDL_CreateRGBSurfaceWithFormat(0, 640 * k, 480 * k, 32, SDL_PIXELFORMAT_ARGB8888);
        for (int y = 0; y < 480; ++y) {
            SDL_Rect row{0, y * k, 640 * k, k};
            SDL_FillRect(s, &row, SDL_MapRGB(s->format, 40, 60 + y / 8, 70 + y / 6));
        }
        IMG_SavePNG(s, path.c_str());
        SDL_FreeSurface(s);
    }
    // Eight 48 x 48 frames in a 4 x 2 grid, each a half-transparent square on white.
    static void WriteSheet(const std::string &path, int k) {
        SDL_Surface *s =
            SDL_CreateRGBSurfaceWithFormat(0, 192 * k, 96 * k, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 255, 255, 255, 255)); // keyed out
        for (int i = 0; i < 8; ++i) {
            SDL_Rect body{((i % 4) * 48 + 8) * k, ((i / 4) * 48 + 8) * k, 32 * k, 32 * k};
            SDL_FillRect(s, &body, SDL_MapRGBA(s->format, 30 * i, 200 - 20 * i, 120, 200));
        }
        IMG_SavePNG(s, path.c_str());
        SDL_FreeSurface(s);
    }

    std::string directory;
};

const Art &SharedArt() {
    static const Art art;
    return art;
}

// Where the frame is shown: the window as it opens, or sized as a full screen of that many
// pixels would be, in a look.
struct Screen {
    int width = 0; // 0: the window as it opens
    int height = 0;
    Look look = Look::Sharp;
};

class Scene {
public:
    explicit Scene(bool software, const Screen &screen = {}) {
        if (software) {
            SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
        } else {
            SDL_ResetHint(SDL_HINT_RENDER_DRIVER);
        }
        const Art &art = SharedArt();
        // Xvfb may close a connection made right after the last scene's closed; the game tries
        // again by itself only where no video driver was named, and here one always is.
        for (int tries = 0; tries < 5 && !started; ++tries) {
            SDL_Delay(tries * 100);
            platform = std::make_unique<LinuxPlatform>(FramePacing::Unpaced, Redraw::Everything);
            started = platform->Start() == 0;
        }
        if (!started) {
            return;
        }
        pieces = platform->VideoPieces();
        if (screen.width > 0 && screen.height > 0) {
            SDL_SetWindowSize(pieces.window->Window(), screen.width, screen.height);
        }
        pieces.video->SetLook(screen.look);
        background = platform->LoadImage(art.Wall());
        platform->LoadDividedImage(art.Icons(), 8, 4, 2, 48, 48, sprites);
        textFont = platform->CreateFont("メイリオ", 25, 3, 3, -1, -1, FontStyle::Upright, 0);
        titleFont = platform->CreateFont("メイリオ", 40, 10, 3, -1, -1, FontStyle::Upright, 0);
    }
    ~Scene() { platform.reset(); }
    Scene(const Scene &) = delete;
    Scene &operator=(const Scene &) = delete;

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

    // The window's pixels, as the renderer draws into them.
    void OutputSize(int &width, int &height) const {
        SDL_GetRendererOutputSize(pieces.window->Renderer(), &width, &height);
    }
    // The frame's pixels per game unit, as the last frame was drawn.
    int Scale() const { return pieces.video->Scale(); }

private:
    std::unique_ptr<LinuxPlatform> platform;
    LinuxPlatform::Pieces pieces;
    bool started = false;
    int background = -1;
    int sprites[8] = {-1, -1, -1, -1, -1, -1, -1, -1};
    int textFont = 0;
    int titleFont = 0;
};

// The busy frame, again and again; the label tells the window's pixels and the frame's scale.
void RunBusyFrames(benchmark::State &state, bool software, const Screen &screen) {
    Scene scene(software, screen);
    if (!scene.Ready()) {
        state.SkipWithError("the SDL backend could not start");
        return;
    }
    int frame = 0;
    scene.DrawFrame(frame++); // the window's new size reaches the renderer; pictures are made
    int width = 0;
    int height = 0;
    scene.OutputSize(width, height);
    if (screen.width > 0 && (width != screen.width || height != screen.height)) {
        state.SkipWithError("the window did not take the size asked for");
        return;
    }
    for (auto _ : state) {
        scene.DrawFrame(frame++);
    }
    state.SetItemsProcessed(state.iterations()); // frames per second of wall time
    state.SetLabel(std::to_string(width) + "x" + std::to_string(height) +
                   " k=" + std::to_string(scene.Scale()));
}

// Argument 0: the renderer SDL picks (OpenGL where there is one); 1: SDL's software renderer,
// what a machine without a usable GPU driver gets. The window as it opens.
void BM_BusyFrame(benchmark::State &state) {
    RunBusyFrames(state, state.range(0) != 0, {});
}
// Real time: the GL renderer may rasterise on other threads.
BENCHMARK(BM_BusyFrame)
    ->ArgName("software")
    ->Arg(0)
    ->Arg(1)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// The software renderer on full screens: the window's width and height, and 1 for the sharp
// look (k from the window's pixels), 0 for the classic (k = 1, the frame smoothed to the screen).
void BM_FullScreenFrame(benchmark::State &state) {
    const Screen screen{static_cast<int>(state.range(0)), static_cast<int>(state.range(1)),
                        state.range(2) != 0 ? Look::Sharp : Look::Classic};
    RunBusyFrames(state, true, screen);
}
void FullScreens(benchmark::internal::Benchmark *benchmark) {
    const int screens[][2] = {{640, 480}, {1920, 1080}, {3840, 2160}};
    for (const auto &[width, height] : screens) {
        for (int sharp : {1, 0}) {
            benchmark->Args({width, height, sharp});
        }
    }
}
BENCHMARK(BM_FullScreenFrame)
    ->ArgNames({"width", "height", "sharp"})
    ->Apply(FullScreens)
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
    setenv("ALSOFT_DRIVERS", "null", 0);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
