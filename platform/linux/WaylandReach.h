#pragma once

// Whether a Wayland compositor could be reached at all, told from the environment the way the
// Wayland client library tells it before it tries: through an inherited socket (WAYLAND_SOCKET),
// a socket named by its full path (WAYLAND_DISPLAY), or one in the session's runtime folder
// (XDG_RUNTIME_DIR, a full path). Where none of them can be, that library prints "error:
// XDG_RUNTIME_DIR is invalid or not set in the environment." at every try SDL makes of its
// Wayland driver: on a desktop without Wayland when the X display cannot be reached yet (a
// virtual display still starting), or with no display at all. Nothing could be shown through
// Wayland there, so SDL is given its other drivers only, and stderr keeps to the game's lines.

#include <string>
#include <vector>

namespace mirelock {

class WaylandReach {
public:
    // The three variables as the environment holds them (null: unset).
    static bool Possible(const char *waylandSocket, const char *waylandDisplay,
                         const char *runtimeFolder);
    // SDL's video drivers, in SDL's order, without Wayland: a value for SDL_HINT_VIDEODRIVER,
    // which takes them separated by commas.
    static std::string OtherDrivers(const std::vector<std::string> &drivers);
};

} // namespace mirelock
