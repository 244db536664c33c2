#include "platform/sdl/SystemRandom.h"

#include <SDL.h>

#include <ctime>

namespace mirelock {

namespace {

unsigned SeedOnce() {
    unsigned seed = static_cast<unsigned>(std::time(nullptr)) ^
                    static_cast<unsigned>(SDL_GetPerformanceCounter());
    try {
        std::random_device device;
        seed ^= device();
    } catch (...) {
        // No entropy source: the clock alone still gives a different game every run.
    }
    return seed;
}

} // namespace

SystemRandom::SystemRandom() : dice(SeedOnce()) {}

int SystemRandom::Random(int max) {
    if (max <= 0) {
        return 0;
    }
    return std::uniform_int_distribution<int>(0, max)(dice);
}

} // namespace mirelock
