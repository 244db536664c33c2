#include "platform/sdl/FramePacer.h"

#include <SDL.h>

#include <ctime>

namespace mirelock {

namespace {
constexpr uint64_t kRate = 60;
// A present that returns in less than half a frame did not wait for a 60 Hz display; this many
// in a row means the display is not pacing us at all.
constexpr int kQuickPresentLimit = 30;
// After falling this many slots behind (a stall, a debugger), start a new schedule instead of
// racing through the missed frames.
constexpr uint64_t kMaxLagSlots = 3;
} // namespace

FramePacer::FramePacer() : frequency(SDL_GetPerformanceFrequency()) {
    if (frequency == 0) {
        frequency = 1000;
    }
}

void FramePacer::SetMode(Mode newMode) {
    mode = newMode;
    scheduled = false;
    quickPresents = 0;
    lastPresent = 0;
}

bool FramePacer::FrameDone() {
    const uint64_t now = SDL_GetPerformanceCounter();
    switch (mode) {
    case Mode::Unpaced:
        return true;
    case Mode::Vsync: {
        if (lastPresent != 0 && now - lastPresent < frequency / (2 * kRate)) {
            ++quickPresents;
        } else {
            quickPresents = 0;
        }
        lastPresent = now;
        return quickPresents < kQuickPresentLimit;
    }
    case Mode::Timer:
        break;
    }
    if (!scheduled) {
        scheduled = true;
        epoch = now;
        slots = 0;
        return true;
    }
    ++slots;
    const uint64_t deadline = epoch + slots * frequency / kRate;
    if (now > deadline + kMaxLagSlots * frequency / kRate) {
        epoch = now;
        slots = 0;
        return true;
    }
    SleepUntil(deadline);
    return true;
}

void FramePacer::SleepUntil(uint64_t deadline) const {
    // One plain sleep for the whole wait: Linux wakes a sleeper within some tens of
    // microseconds, and every extra wake-up costs the idle game CPU time.
    for (;;) {
        const uint64_t now = SDL_GetPerformanceCounter();
        if (now >= deadline) {
            return;
        }
        const double remaining = static_cast<double>(deadline - now) / frequency;
        const long nanoseconds = static_cast<long>(remaining * 1.0e9);
        timespec pause{static_cast<time_t>(nanoseconds / 1000000000L), nanoseconds % 1000000000L};
        nanosleep(&pause, nullptr);
    }
}

} // namespace mirelock
