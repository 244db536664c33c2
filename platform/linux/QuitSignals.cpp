#include "platform/linux/QuitSignals.h"

#include "platform/QuitRequest.h"

#include <csignal>

namespace mirelock {

namespace {

constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP};

void OnQuitSignal(int number) {
    if (!QuitRequest::Ask()) {
        // Asked again while quitting: end now, as the signal would have without the game.
        std::signal(number, SIG_DFL);
        std::raise(number);
    }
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

} // namespace mirelock
