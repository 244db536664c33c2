#include "platform/sdl/DisplayPacing.h"

#include <SDL.h>

namespace mirelock {

void DisplayPacing::DisplayChanged(SDL_Window *window, SDL_Renderer *renderer,
                                   bool vsyncAvailable) {
    const Uint32 flags = SDL_GetWindowFlags(window);
    const bool visible = !(flags & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN));
    int refresh = 0;
    SDL_DisplayMode mode{};
    const int display = SDL_GetWindowDisplayIndex(window);
    if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0) {
        refresh = mode.refresh_rate;
    }
    if (vsyncAvailable && visible && FramePacer::SuitsVsync(refresh) &&
        SDL_RenderSetVSync(renderer, 1) == 0) {
        pacer.SetMode(FramePacer::Mode::Vsync);
        return;
    }
    // Any other refresh rate would run the game too fast or too slow: pace by the clock.
    SDL_RenderSetVSync(renderer, 0);
    pacer.SetMode(FramePacer::Mode::Timer);
}

void DisplayPacing::WindowHidden(SDL_Renderer *renderer) {
    SDL_RenderSetVSync(renderer, 0);
    pacer.SetMode(FramePacer::Mode::Timer);
}

void DisplayPacing::FrameShown(SDL_Renderer *renderer) {
    if (!pacer.FrameDone()) {
        // Presents stopped waiting for the display: the clock takes over.
        SDL_RenderSetVSync(renderer, 0);
        pacer.SetMode(FramePacer::Mode::Timer);
    }
}

void DisplayPacing::FrameSkipped() {
    if (pacer.GetMode() == FramePacer::Mode::Vsync) {
        idlePacer.FrameDone(); // no present to wait on: the clock holds the pace
    } else {
        pacer.FrameDone();
    }
}

} // namespace mirelock
