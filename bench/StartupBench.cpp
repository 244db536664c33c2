// What starting the game and running its busiest frames cost on the real backend (SDL's
// offscreen video driver, OpenAL Soft's null output), measured on the game's generated
// resources in the build directory:
//   - the whole start: window, every picture, every sound, fonts, all scenes, first frame; also
//     in the classic look, and with the window sized as a full screen (the sharp look's first
//     frame then draws its pictures from their finer files);
//   - its parts: the pictures, the sounds, the fonts;
//   - one frame (update, draw, present) in the busiest views, drawn in full every time;
//   - the peak resident memory of the process (maxrss).

#include "app/FrameLoop.h"
#include "game/GAME.h"
#include "platform/linux/LinuxPlatform.h"
#include "platform/sdl/SdlWindow.h"
#include "rooms/Floor3Room.h"
#include "scenes/SceneTable.h"
#include "system/ImageRegistry.h"
#include "system/SoundRegistry.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <sys/resource.h>
#include <unistd.h>

namespace mirelock {
namespace {

double PeakResidentMiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0;
}

// The argument of the start and frame benchmarks: 0 plays in Japanese, 1 in English.
Language LanguageOf(const benchmark::State &state) {
    return state.range(0) == 0 ? Language::Japanese : Language::English;
}

// The window as it opens (640 x 480 here) unless a size is given, as a full screen of that many
// pixels would be.
void StartToFirstFrame(benchmark::State &state, Language language, Look look, int width = 0,
                       int height = 0) {
    for (auto _ : state) {
        LinuxPlatform platform(FramePacing::Unpaced, Redraw::Everything);
        if (platform.Start({.look = look}) != 0) {
            state.SkipWithError("no video");
            return;
        }
        if (width > 0 && height > 0) {
            SDL_SetWindowSize(platform.VideoPieces().window->Window(), width, height);
        }
        {
            GAME game(platform, "resource/image", "resource/music", "resource/config", language);
            BuildScenes(game);
            RunOneFrame(game);
        }
        platform.Shutdown();
    }
    state.counters["peak_MiB"] = PeakResidentMiB();
}

void BM_StartToFirstFrame(benchmark::State &state) {
    StartToFirstFrame(state, LanguageOf(state), Look::Sharp);
}
BENCHMARK(BM_StartToFirstFrame)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(5)
    ->Arg(0)
    ->Arg(1);

// In Japanese: the window's width and height, and 1 for the sharp look, 0 for the classic.
void BM_StartToFirstFrameOnScreen(benchmark::State &state) {
    StartToFirstFrame(state, Language::Japanese, state.range(2) != 0 ? Look::Sharp : Look::Classic,
                      static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
}
BENCHMARK(BM_StartToFirstFrameOnScreen)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(5)
    ->ArgNames({"width", "height", "sharp"})
    ->Args({640, 480, 0})
    ->Args({1920, 1080, 1})
    ->Args({3840, 2160, 1});

// One started backend for the parts below.
LinuxPlatform &Backend() {
    static LinuxPlatform platform(FramePacing::Unpaced, Redraw::Everything);
    static bool started = platform.Start() == 0;
    (void)started;
    return platform;
}

void BM_LoadPictures(benchmark::State &state) {
    for (auto _ : state) {
        ImageRegistry images(Backend(), "resource/image", "resource/config");
        benchmark::DoNotOptimize(images.entries.size());
    }
}
BENCHMARK(BM_LoadPictures)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

void BM_LoadSounds(benchmark::State &state) {
    for (auto _ : state) {
        SoundRegistry sounds(Backend(), "resource/music", "resource/config");
        benchmark::DoNotOptimize(sounds.handles.size());
    }
}
BENCHMARK(BM_LoadSounds)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

void BM_OpenFontsAndFirstText(benchmark::State &state) {
    const char *faces[] = {"メイリオ", "MS 明朝", "consolas"};
    for (auto _ : state) {
        for (const char *face : faces) {
            for (int size : {16, 20, 25, 30, 40, 80}) {
                int font = Backend().CreateFont(face, size, 10, 3, -1, -1, FontStyle::Upright, 0);
                Backend().DrawStringWithFont(0, 0, "フロア１へ", 0xFFFFFF, font, 0,
                                             TextDirection::Horizontal);
            }
        }
        Backend().Present();
    }
}
BENCHMARK(BM_OpenFontsAndFirstText)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

// The game brought to a view, then one frame at a time.
void RoomFrame(benchmark::State &state, SceneId scene, int view) {
    GAME game(Backend(), "resource/image", "resource/music", "resource/config", LanguageOf(state));
    BuildScenes(game);
    game.RequestScene(scene);
    for (int i = 0; i < 70; ++i) {
        RunOneFrame(game);
    }
    game.SceneAt<Floor3Room>(kFloor3Room).view = view;
    game.messageWindow->ShowMessage(game.memoTexts[4], Seconds(30)); // the longest text on screen
    for (auto _ : state) {
        RunOneFrame(game);
    }
}

void BM_FrameFloor1Bubbles(benchmark::State &state) {
    RoomFrame(state, kFloor1Room, 0);
}
void BM_FrameFloor3Desk(benchmark::State &state) {
    RoomFrame(state, kFloor3Room, 1);
}
void BM_FrameFloor3Chandelier(benchmark::State &state) {
    RoomFrame(state, kFloor3Room, 2);
}
void BM_FrameBossQuiz(benchmark::State &state) {
    RoomFrame(state, kBossScene, 0);
}
BENCHMARK(BM_FrameFloor1Bubbles)->Unit(benchmark::kMicrosecond)->Arg(0)->Arg(1);
BENCHMARK(BM_FrameFloor3Desk)->Unit(benchmark::kMicrosecond)->Arg(0)->Arg(1);
BENCHMARK(BM_FrameFloor3Chandelier)->Unit(benchmark::kMicrosecond)->Arg(0)->Arg(1);
BENCHMARK(BM_FrameBossQuiz)->Unit(benchmark::kMicrosecond)->Arg(0)->Arg(1);

} // namespace
} // namespace mirelock

int main(int argc, char **argv) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("ALSOFT_DRIVERS", "null", 0);
    if (chdir(MIRELOCK_RESOURCE_ROOT) != 0) {
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
