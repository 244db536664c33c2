// mirelock-first-frame.exe: starts the game on Windows as the player would (its real window,
// paced) from the folder it is in, draws the first frame and prints when it was presented and
// by which of SDL's renderers, the Windows counterpart of `mirelock-replay --first-frame`:
//
//   first frame presented 412 ms after the process was created (at 1765929600123 ms) by the
//   direct3d renderer
//
// The time in brackets is the Unix time in milliseconds, so that a script can also measure from
// the moment it started Wine.

#include "app/FrameLoop.h"
#include "game/GAME.h"
#include "platform/windows/WindowsPlaces.h"
#include "platform/windows/WindowsPlatform.h"
#include "scenes/SceneTable.h"

#include <SDL_main.h>

#include <windows.h>

#include <cstdio>

namespace {

// 100-nanosecond ticks since 1601, as Windows counts them, in milliseconds.
double Milliseconds(const FILETIME &time) {
    ULARGE_INTEGER ticks;
    ticks.LowPart = time.dwLowDateTime;
    ticks.HighPart = time.dwHighDateTime;
    return static_cast<double>(ticks.QuadPart) / 10000.0;
}

} // namespace

int main(int, char **) {
    mirelock::WindowsPlaces::EnterProgramFolder();
    mirelock::WindowsPlatform platform;
    if (platform.Start() != 0) {
        return 1;
    }
    mirelock::GAME game(platform, "resource/image", "resource/music", "resource/config");
    mirelock::BuildScenes(game);
    mirelock::RunOneFrame(game);
    FILETIME now, created, exited, kernel, user;
    GetSystemTimePreciseAsFileTime(&now);
    GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user);
    // 1601-01-01 to 1970-01-01.
    constexpr double kUnixEpochMs = 11644473600000.0;
    std::printf("first frame presented %.0f ms after the process was created (at %.0f ms) by the "
                "%s renderer\n",
                Milliseconds(now) - Milliseconds(created), Milliseconds(now) - kUnixEpochMs,
                platform.RendererName());
    std::fflush(stdout);
    platform.Shutdown();
    return 0;
}
