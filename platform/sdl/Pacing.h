#pragma once

// The piece of the SDL backend that decides when the next frame may begin. The window tells
// it what the display does (shown, hidden, moved, full screen); the video tells it when a frame
// was presented or skipped because it repeated the screen. On the desktop the display's
// refresh or a timer holds 60 frames per second (DisplayPacing); tools and benchmarks run
// unpaced (NoPacing); a browser build hands the pace to the browser's own frame loop.

struct SDL_Window;
struct SDL_Renderer;

namespace mirelock {

class Pacing {
public:
    virtual ~Pacing() = default;

    // Whether the renderer should be made with presents that wait for the display.
    virtual bool WantsVsync() const = 0;
    // The window was shown, restored, moved to another display, or went to or from full screen.
    virtual void DisplayChanged(SDL_Window *window, SDL_Renderer *renderer,
                                bool vsyncAvailable) = 0;
    // The window was minimised or hidden: its presents must not wait for anything.
    virtual void WindowHidden(SDL_Renderer *renderer) = 0;
    // Right after a frame was presented.
    virtual void FrameShown(SDL_Renderer *renderer) = 0;
    // A frame repeated the screen and was not presented at all.
    virtual void FrameSkipped() = 0;
};

} // namespace mirelock
