/*
 * Scans /dev/dri for the first entry named card* or renderD*; a missing or unreadable folder
 * counts as no device.
 */
#include "platform/linux/GraphicsDeviceProbe.h"

#include <cstring>
#include <dirent.h>

namespace mirelock {

bool GraphicsDeviceProbe::HasDevice() {
    DIR *devices = opendir("/dev/dri");
    if (!devices) {
        return false;
    }
    bool found = false;
    while (dirent *entry = readdir(devices)) {
        if (std::strncmp(entry->d_name, "card", 4) == 0 ||
            std::strncmp(entry->d_name, "renderD", 7) == 0) {
            found = true;
            break;
        }
    }
    // Reached after a match or the end of the listing, so the folder is closed on both.
    closedir(devices);
    return found;
}

} // namespace mirelock
