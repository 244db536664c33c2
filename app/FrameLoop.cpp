#include "app/FrameLoop.h"

#include "platform/Platform.h"
#include "system/SYSTEM.h"

namespace mirelock {

void RunOneFrame(SYSTEM &system, Platform &platform) {
    system.input->Refresh();
    // The frame rate is measured over the 60 intervals from phase 0 to phase 60.
    if (system.fpsPhase == 0) {
        system.fpsStartMs = platform.Milliseconds();
    }
    if (system.fpsPhase == 60) {
        system.fpsEndMs = platform.Milliseconds();
        system.fps = 1000.0 / ((system.fpsEndMs - system.fpsStartMs) / 60.0);
    }
    system.fpsPhase = (system.fpsPhase + 1) % 61;
    system.totalFrames += 1;
    system.Update();
    system.Draw();
}

void RunFrameLoop(SYSTEM &system, Platform &platform) {
    if (platform.PumpMessages()) {
        return;
    }
    while (!system.quit) {
        RunOneFrame(system, platform);
        if (platform.PumpMessages()) {
            return;
        }
    }
}

} // namespace mirelock
