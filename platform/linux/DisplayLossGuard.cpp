#include "platform/linux/DisplayLossGuard.h"

#include <X11/Xlib.h>

#include <unistd.h>

namespace mirelock {

namespace {

int OnDisplayLost(Display *) {
    // Only async-signal-safe calls: Xlib may be anywhere, holding any lock.
    static const char kLine[] = "MIRELOCK: the connection to the display was lost; the game ends\n";
    ssize_t ignored = write(STDERR_FILENO, kLine, sizeof kLine - 1);
    (void)ignored;
    _exit(DisplayLossGuard::kExitCode);
}

} // namespace

void DisplayLossGuard::Install() {
    XSetIOErrorHandler(OnDisplayLost);
}

} // namespace mirelock
