#pragma once

// A console's ways of asking a program to end (Ctrl+C or Ctrl+Break in the console the game was
// started from, its console window closed, the user logging off, the machine shutting down) end
// the game the way closing its window does, as the quit signals do on Linux: the handler only
// takes note (QuitRequest) and the game leaves by its usual road. A second Ctrl+C while it
// quits ends the process at once. Windows ends the process as soon as the handler returns from
// a close, log-off or shutdown, so there the handler holds on (a few seconds at most, less than
// Windows allows) for the game to finish.

namespace mirelock {

class ConsoleQuit {
public:
    // What the handler does with one event of the console.
    enum class Answer {
        NotOurs,     // left to the next handler (Windows' default)
        Quit,        // the game quits by its usual road
        EndNow,      // asked again: Windows' default ends the process at once
        QuitAndWait, // the game quits; the handler waits for it, as Windows ends it on return
    };
    // The answer to the event (CTRL_C_EVENT, ...); takes note of the request (QuitRequest).
    static Answer Respond(unsigned long event);

    // Installs the handler for the rest of the process. Call it first thing in the entry.
    static void Install();

    // How long the handler holds on after a close, log-off or shutdown (Windows waits 5 s).
    static constexpr unsigned long kWaitMs = 4000;
};

} // namespace mirelock
