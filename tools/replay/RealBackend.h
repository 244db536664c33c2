#pragma once

// The real backend of mirelock-replay (--real, --first-frame), from the platform the tool is
// built for: tools/replay/linux/ has the Linux desktop's; tools/replay/windows/ has none yet,
// and the Windows tool replays the logic only.

#include "platform/ModularPlatform.h"

#include <memory>

namespace mirelock {

// The SDL backend, headless unless a display is asked for, unpaced, drawing every frame in full
// (so "shot" commands save real screenshots); null, with a line on stderr, when it cannot start.
std::unique_ptr<ModularPlatform> StartRealBackend();

// Starts the game on the real backend as the player would (paced, headless unless a display is
// given), draws its first frame and prints how long after the process was started that frame
// was presented, and by which of SDL's renderers. The tool's exit code.
int PresentFirstFrame();

} // namespace mirelock
