// In the browser the page's animation frames hold the pace: the web entry runs as many game
// frames per animation frame as the 60 Hz clock says are due, and the browser shows the canvas
// when the callback returns. Nothing here may wait: a wait inside the page would freeze it.

#include "platform/sdl/FramePacer.h"

#include <SDL.h>

namespace mirelock {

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
    return true; // never asks the backend to give up vsync: there is none to give up
}

void FramePacer::SleepUntil(uint64_t) const {}

} // namespace mirelock
