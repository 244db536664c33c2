#pragma once

// The real backend of mirelock-replay (--real, --first-frame), from the platform the tool is
// built for: tools/replay/linux/ has the Linux desktop's; tools/replay/windows/ has none yet,
// and the Windows tool replays the logic only.

#include "platform/Look.h"
#include "platform/ModularPlatform.h"

#include <functional>
#include <memory>
#include <string>

namespace mirelock {

// How the real backend draws: the look, a fixed frame scale (0: from the window), the window's
// pixel size (0: as it opens), and whether "shot" saves what the window shows (at the window's
// size, bars included) instead of the game's 640 x 480 screenshot.
struct RealDrawing {
    Look look = Look::Sharp;
    int frameScale = 0;
    int windowWidth = 0;
    int windowHeight = 0;
    bool windowShots = false;
};

struct RealBackend {
    std::unique_ptr<ModularPlatform> platform;
    // Saves what the window shows; empty unless windowShots was asked for.
    std::function<int(const std::string &file)> windowShot;
};

// The SDL backend, headless unless a display is asked for, unpaced, drawing every frame in full
// (so "shot" commands save real screenshots); a null platform, with a line on stderr, when it
// cannot start.
RealBackend StartRealBackend(const RealDrawing &drawing = {});

// Starts the game on the real backend as the player would (paced, headless unless a display is
// given), draws its first frame and prints how long after the process was started that frame
// was presented, and by which of SDL's renderers. The tool's exit code.
int PresentFirstFrame();

} // namespace mirelock
