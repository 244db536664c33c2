/*
 * Judges from environment strings alone whether Wayland is reachable, and builds SDL's driver hint
 * without Wayland.
 */
#include "platform/linux/WaylandReach.h"

#include <strings.h>

namespace mirelock {

bool WaylandReach::Possible(const char *waylandSocket, const char *waylandDisplay,
                            const char *runtimeFolder) {
    const auto fullPath = [](const char *path) { return path && path[0] == '/'; };
    // Any set WAYLAND_SOCKET counts; the other two count only when they begin with a slash.
    return waylandSocket || fullPath(waylandDisplay) || fullPath(runtimeFolder);
}

std::string WaylandReach::OtherDrivers(const std::vector<std::string> &drivers) {
    std::string others;
    for (const std::string &driver : drivers) {
        if (strcasecmp(driver.c_str(), "wayland") != 0) {
            // Case is ignored; e.g. x11,Wayland,kmsdrm gives x11,kmsdrm.
            others += (others.empty() ? "" : ",") + driver;
        }
    }
    return others;
}

} // namespace mirelock
