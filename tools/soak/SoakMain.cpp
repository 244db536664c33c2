// mirelock-soak: random but reproducible play for a long time on the recording backend, with
// the game's invariants checked after every frame. Runs from a folder that holds resource/.
//
//   mirelock-soak [FRAMES] [SEED]        (defaults: 10,000,000 frames, seed 1)
//
// Prints the frames per scene and the resident memory at the start, the middle and the end,
// so that growth shows; build with -DMIRELOCK_SANITIZE=ON to run it under the sanitizers.

#include "game/GAME.h"
#include "platform/fake/FakePlatform.h"
#include "scenes/SceneTable.h"
#include "tools/soak/Soak.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>

namespace {

long ResidentKiB() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    return resident * 4;
}

} // namespace

int main(int argc, char **argv) {
    long frames = argc > 1 ? std::atol(argv[1]) : 10'000'000;
    unsigned long long seed = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 1;
    mirelock::FakePlatform recorder;
    mirelock::GAME game(recorder, "resource/image", "resource/music", "resource/config");
    mirelock::BuildScenes(game);
    mirelock::Soak soak(game, recorder, seed);

    std::string failure;
    long half = frames / 2;
    bool ok = soak.Run(half, failure);
    long middle = ResidentKiB();
    if (ok) {
        ok = soak.Run(frames - half, failure);
    }
    long end = ResidentKiB();
    std::printf("frames %ld seed %llu\n", soak.FramesRun(), seed);
    for (int scene = 0; scene < 18; ++scene) {
        std::printf("scene %2d: %ld frames\n", scene, soak.sceneFrames[scene]);
    }
    std::printf("resident memory: %ld KiB halfway, %ld KiB at the end\n", middle, end);
    if (!ok) {
        std::fprintf(stderr, "invariant broken at %s\n", failure.c_str());
        return 1;
    }
    return 0;
}
