#pragma once

// Shows only the parts of the picture that changed, in a window (or a full screen) whose size is
// not a whole multiple of the picture, where the picture is smoothed as it is scaled. The
// software renderer keeps the window's pixels between frames; without this a frame in which a
// few bubbles rose would stretch the whole picture again, and a large full screen would cost
// many times the CPU of the window. The parts are scaled by PictureScaler, which matches the
// whole-picture stretch pixel for pixel, and copied to the window one band at a time through a
// small texture.

#include "platform/sdl/Letterbox.h"

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace mirelock {

class PictureScaler;

class PatchPresenter {
public:
    explicit PatchPresenter(SDL_Renderer *renderer);
    ~PatchPresenter();
    PatchPresenter(const PatchPresenter &) = delete;
    PatchPresenter &operator=(const PatchPresenter &) = delete;

    // Draws to the renderer's current target (the window) the output pixels that the changed
    // areas of the picture reach, the picture being shown at `area`. frame holds the finished
    // picture and must be a render target. False when that could not be done; the caller then
    // draws the whole picture.
    bool Present(SDL_Texture *frame, const ScreenRect &area, const std::vector<SDL_Rect> &changed);

private:
    bool Prepare(const ScreenRect &area, int sourceWidth, int sourceHeight);

    SDL_Renderer *renderer;
    std::unique_ptr<PictureScaler> scaler;
    SDL_Texture *band = nullptr;   // one band of output rows on its way to the window
    std::vector<uint32_t> picture; // the frame read back
    std::vector<uint32_t> pixels;  // one band's worth of output
    int width = 0;                 // the frame's size in pixels
    int height = 0;
};

} // namespace mirelock
