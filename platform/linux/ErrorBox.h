#pragma once

// The fatal error's message box. SDL shows it from a process of its own and waits for that
// process, which would leave the game deaf to quit signals for as long as the box is up. While it
// waits, a watcher thread ends the box's process as soon as a quit signal comes, so the game can
// still leave by its usual road.

#include <string>

struct SDL_Window;

namespace mirelock {

enum class BoxOutcome {
    Closed,        // the player read it and closed it
    NotShown,      // no box could be shown (no display, or it failed)
    QuitRequested, // a quit signal came before or while it was up; the box is gone
};

class ErrorBox {
public:
    static BoxOutcome Show(SDL_Window *parent, const std::string &captionUtf8,
                           const std::string &textUtf8);
};

} // namespace mirelock
