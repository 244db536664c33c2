#pragma once

// The desktop's pace of 60 frames per second: the display's vertical sync where it refreshes
// at about 60 Hz and the window is visible, a timer everywhere else (other refresh rates, a
// hidden or minimised window, presents that stopped waiting for the display). A frame skipped
// because it repeated the screen has no present to wait on, so the timer holds its slot.

#include "platform/sdl/FramePacer.h"
#include "platform/sdl/Pacing.h"

namespace mirelock {

class DisplayPacing final : public Pacing {
public:
    bool WantsVsync() const override { return true; }
    void DisplayChanged(SDL_Window *window, SDL_Renderer *renderer, bool vsyncAvailable) override;
    void WindowHidden(SDL_Renderer *renderer) override;
    void FrameShown(SDL_Renderer *renderer) override;
    void FrameSkipped() override;

private:
    FramePacer pacer;
    FramePacer idlePacer; // holds the pace when a frame is skipped under vsync
};

} // namespace mirelock
