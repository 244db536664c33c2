#pragma once

// No pace at all: every frame runs as soon as the one before it is shown (benchmarks, tools,
// the replays of the tests).

#include "platform/sdl/Pacing.h"

namespace mirelock {

class NoPacing final : public Pacing {
public:
    bool WantsVsync() const override { return false; }
    void DisplayChanged(SDL_Window *, SDL_Renderer *, bool) override {}
    void WindowHidden(SDL_Renderer *) override {}
    void FrameShown(SDL_Renderer *) override {}
    void FrameSkipped() override {}
};

} // namespace mirelock
