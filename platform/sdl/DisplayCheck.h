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
    // How often the video is started before the game gives up on a display it was told of, and
    // the pause between two tries. An X server still tearing down a client that was just killed
    // can close a new connection right after accepting it (Xvfb does, when the killed client
    // left replies unread): the display is there, and the next connection gets through.
    static constexpr int kTries = 5;
    static constexpr int kPauseMs = 100;

    // Empty when the game can go on; otherwise the one line that tells the player why it
    // cannot.
    static std::string Problem(const DisplayFacts &facts);
    // Whether a start that met this problem is worth another try: a display was named and no
    // driver was asked for by name.
    static bool WorthAnotherTry(const DisplayFacts &facts);
};

} // namespace mirelock
