#include "platform/sdl/QuitSignals.h"

#include <csignal>

namespace mirelock {

namespace {

constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP};

// Set by the handler, read by the frame loop: the one kind of variable a handler may safely write.
volatile std::sig_atomic_t requested = 0;

void OnQuitSignal(int number) {
    if (requested) {
        // Asked again while quitting: end now, as the signal would have without the game.
        std::signal(number, SIG_DFL);
        std::raise(number);
        return;
    }
    requested = 1;
}

} // namespace

void QuitSignals::Install() {
    struct sigaction action {};
    action.sa_handler = OnQuitSignal;
    sigemptyset(&action.sa_mask);
    // Reads and writes in progress carry on; the game notices the request between frames.
    action.sa_flags = SA_RESTART;
    for (int number : kSignals) {
        sigaction(number, &action, nullptr);
    }
}

bool QuitSignals::Requested() {
    return requested != 0;
}

} // namespace mirelock
