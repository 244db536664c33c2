#pragma once

// "The player asked the game to end" from outside its window: a quit signal on Linux, a console
// Ctrl+C or close on Windows. Whoever hears the request (a signal handler, the console's handler
// thread) only takes note here; the input asks at the top of each frame (and the fatal error's
// box while it waits) and the game leaves by its usual road, as if its window had been closed.

namespace mirelock {

class QuitRequest {
public:
    // Takes note of a request. Safe from a signal handler and from any thread. true for the
    // first request, false when one had come before (the asker may then end the process at once).
    static bool Ask();

    // Whether a request has come.
    static bool Asked();
};

} // namespace mirelock
