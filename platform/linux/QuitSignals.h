#pragma once

// The polite ways of asking a program to end (SIGTERM from a desktop logout or a system
// shutdown, SIGINT from Ctrl+C in a terminal, SIGHUP when the terminal goes away) end the game
// the way closing its window does: the frame loop stops, the window closes, the sound device is
// let go and nothing is left half-written. The handler only takes note (QuitRequest); the game
// asks at the top of each frame (and while the fatal error box waits) and leaves by its usual
// road. Someone who asks twice does not want to wait: a second signal ends the process at once.

namespace mirelock {

class QuitSignals {
public:
    // Takes over SIGTERM, SIGINT and SIGHUP for the rest of the process. Call it first thing
    // in the game's entry, before anything slow (loading may take a moment).
    static void Install();
};

} // namespace mirelock
