#pragma once

// When the connection to the X display goes (the X server ends, the session is logged out, an
// ssh tunnel drops), nothing more can be shown and nothing of the window can be closed cleanly:
// every request on the dead connection fails, and some wait forever for a reply. Xlib's own
// answer is to call exit(), which runs the exit handlers, and tearing down SDL from there waits
// on the dead connection, so the game could stay behind, spinning, long after its screen is
// gone. The guard replaces that answer: one line on stderr and an immediate _exit, with no
// teardown at all. The same holds in the fatal error box's process, which inherits it.

namespace mirelock {

class DisplayLossGuard {
public:
    // The exit code of a game whose display went away.
    static constexpr int kExitCode = 1;

    // Takes over Xlib's handler for a lost connection, for every connection of the process.
    // Harmless where no X display is used.
    static void Install();
};

} // namespace mirelock
