#pragma once

// Whether the game has a display to show itself on. SDL tries its video drivers in turn and,
// when no desktop answers, may settle on its offscreen driver: the game would then run where
// nobody can see it, for ever, without a word. The offscreen and dummy drivers are for the tests
// and tools, which ask for them by name (SDL_VIDEODRIVER); a game that lands on one without
// having asked has no display, and says so in one line.

#include <string>

namespace mirelock {

struct DisplayFacts {
    std::string requestedDriver; // SDL_VIDEODRIVER as set before SDL started; empty when unset
    bool videoStarted = false;   // SDL's video subsystem came up
    std::string driverInUse;     // the driver SDL settled on, when it came up
    std::string x11Display;      // DISPLAY
    std::string waylandDisplay;  // WAYLAND_DISPLAY
    std::string error;           // SDL's error text, when it did not come up
};

class DisplayCheck {
public:
    // Empty when the game can go on; otherwise the one line that tells the player why it
    // cannot.
    static std::string Problem(const DisplayFacts &facts);
};

} // namespace mirelock
