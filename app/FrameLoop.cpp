/*
 * Drives the game frame by frame. Each frame refreshes input, counts itself, updates and draws;
 * the platform pumps messages before the first frame and after every frame.
 */
#include "app/FrameLoop.h"

#include "platform/Platform.h"
#include "system/SYSTEM.h"

namespace mirelock {

void RunOneFrame(SYSTEM &system) {
    system.input->Refresh();
    system.totalFrames += 1;
    system.Update();
    system.Draw();
}

void RunFrameLoop(SYSTEM &system, Platform &platform) {
    if (platform.PumpMessages()) {
        return;
    }
    while (!system.quit) {
        RunOneFrame(system);
        if (platform.PumpMessages()) {
            return;
        }
    }
}

} // namespace mirelock
