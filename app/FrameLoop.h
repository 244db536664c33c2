#pragma once

namespace mirelock {

class Platform;
class SYSTEM;

// One pass of the loop: refresh input, count the frame, Update, Draw.
void RunOneFrame(SYSTEM &system);

// Runs frames on the one game object until the window is closed or the game raises quit.
void RunFrameLoop(SYSTEM &system, Platform &platform);

} // namespace mirelock
