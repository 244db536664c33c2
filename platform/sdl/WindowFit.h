#pragma once

// Where the game's window opens. On a large desktop it is the largest whole multiple of the
// 640 x 480 picture that fits the work area (the screen without its panels and docks) with room
// left for the title bar and frame, so every picture pixel stays a sharp square. On a screen too
// small even for the picture itself it is the picture scaled down, its shape kept, so that no part
// of the window opens off the screen. Either way it is centred in the work area.

#include "platform/sdl/Letterbox.h"

namespace mirelock {

class WindowFit {
public:
    // The opening place and size for a work area (x, y, w, h in screen coordinates). A
    // requested scale (the window as scale x 640 x 480) is honoured where it fits; 0 asks for
    // the largest that fits.
    static ScreenRect Opening(const ScreenRect &workArea, int requestedScale = 0);

    // The smallest size the player may shrink the window to: half the picture, or less where
    // the window opened smaller than that.
    static void MinimumSize(const ScreenRect &opening, int &width, int &height);
};

} // namespace mirelock
