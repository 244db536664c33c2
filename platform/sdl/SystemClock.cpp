/*
 * Reads SDL's millisecond tick count and the C library's local time, turning the latter into the
 * game's calendar fields.
 */
#include "platform/sdl/SystemClock.h"

#include <SDL.h>

#include <ctime>

namespace mirelock {

int SystemClock::Milliseconds() {
    return static_cast<int>(SDL_GetTicks64());
}

DateTime SystemClock::LocalTime() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // std::tm counts years from 1900 and months from 0, hence the offsets; day, hour, minute and
    // second pass through unchanged.
    return DateTime{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                    local.tm_hour,        local.tm_min,     local.tm_sec};
}

} // namespace mirelock
