#pragma once

namespace mirelock {

class Platform;
class SYSTEM;

// Runs frames on the one game object until the window is closed or the game raises quit:
// refresh input, measure the frame rate every 61 frames, Update, Draw.
void RunFrameLoop(SYSTEM &system, Platform &platform);

} // namespace mirelock
