#pragma once

// Where two frames differ on screen, from their drawing requests alone: the frame on screen
// and the frame about to be shown go in, and out comes either "the same picture", a few
// rectangles that cover every changed pixel, or "draw it all" (too much changed, something
// came or went, or a text changed, whose size is known only once it is drawn). Plain
// arithmetic: no renderer, no window.

#include "platform/DrawCommand.h"
#include "platform/sdl/Letterbox.h"

#include <functional>
#include <vector>

namespace mirelock {

class FrameDiff {
public:
    static constexpr int kWidth = Letterbox::kWidth;
    static constexpr int kHeight = Letterbox::kHeight;
    // Past this many separate areas, one pass over everything is cheaper than many clipped ones.
    static constexpr std::size_t kMaxAreas = 24;

    // The size of a picture by handle; false when the handle names no picture.
    using PictureSize = std::function<bool(int image, int &width, int &height)>;

    enum class Verdict {
        Same,  // the new frame asks for exactly what is on screen
        Areas, // only the areas returned changed
        Whole, // draw the whole picture again
    };

    static Verdict Compare(const std::vector<DrawCommand> &shown,
                           const std::vector<DrawCommand> &pending, const PictureSize &sizes,
                           std::vector<ScreenRect> &areas);

    // The part of the surface a request may touch (empty for one that draws nothing); false
    // when it cannot be told without drawing it (texts).
    static bool Reach(const DrawCommand &command, const PictureSize &sizes, ScreenRect &area);

    static bool Overlap(const ScreenRect &a, const ScreenRect &b);
};

} // namespace mirelock
