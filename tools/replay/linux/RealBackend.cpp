// mirelock-replay's real backend on the Linux desktop.

#include "tools/replay/RealBackend.h"

#include "app/FrameLoop.h"
#include "game/GAME.h"
#include "platform/linux/LinuxPlatform.h"
#include "platform/sdl/SdlVideo.h"
#include "platform/sdl/SdlWindow.h"
#include "scenes/SceneTable.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <unistd.h>

namespace mirelock {

namespace {

// Milliseconds since this process was started (the kernel counts its start in clock ticks
// since boot, so this is good to a tick, 10 ms).
double MillisecondsSinceExec() {
    std::ifstream stat("/proc/self/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    std::istringstream fields(text.substr(text.rfind(')') + 2));
    std::string field;
    for (int i = 3; i <= 22 && fields >> field; ++i) {
    }
    const double started = std::stod(field) / sysconf(_SC_CLK_TCK);
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    return (now.tv_sec + now.tv_nsec / 1e9 - started) * 1000.0;
}

} // namespace

int PresentFirstFrame() {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    LinuxPlatform platform;
    if (platform.Start() != 0) {
        std::cerr << "cannot start the SDL backend\n";
        return 1;
    }
    GAME game(platform, "resource/image", "resource/music", "resource/config");
    BuildScenes(game);
    RunOneFrame(game);
    std::printf("first frame presented %.0f ms after exec by the %s renderer\n",
                MillisecondsSinceExec(), platform.VideoPieces().window->RendererName());
    platform.Shutdown();
    return 0;
}

RealBackend StartRealBackend(const RealDrawing &drawing) {
    // Headless unless asked otherwise: no window on screen and no sound out of the speakers.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("ALSOFT_DRIVERS", "null", 0);
    auto sdl = std::make_unique<LinuxPlatform>(FramePacing::Unpaced, Redraw::Everything);
    if (sdl->Start() != 0) {
        std::cerr << "cannot start the SDL backend\n";
        return {};
    }
    const LinuxPlatform::Pieces pieces = sdl->VideoPieces();
    if (drawing.windowWidth > 0 && drawing.windowHeight > 0) {
        // The offscreen window takes any size: as a full screen of that many pixels would.
        SDL_SetWindowSize(pieces.window->Window(), drawing.windowWidth, drawing.windowHeight);
    }
    pieces.video->SetLook(drawing.look);
    pieces.video->SetFixedScale(drawing.frameScale);
    RealBackend backend;
    if (drawing.windowShots) {
        SdlVideo *video = pieces.video;
        backend.windowShot = [video](const std::string &file) {
            return video->SaveWindowPng(file);
        };
    }
    backend.platform = std::move(sdl);
    return backend;
}

} // namespace mirelock
