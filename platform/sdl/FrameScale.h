#pragma once

// How finely the frame is composed. The game's rules, coordinates and layout stay in 640 x 480
// units; only the drawing is made k times finer, k chosen from how many pixels the picture gets
// on the screen, so that every screen pixel has detail of its own instead of a stretched game
// pixel. The classic look keeps k = 1: the 640 x 480 frame pixel-doubled or smoothed as ever.

#include "platform/Look.h"
#include "platform/sdl/Letterbox.h"

#include <cstdint>
#include <vector>

namespace mirelock {

class FrameScale {
public:
    // The finest frame: 3200 x 2400, enough for a 3840 x 2160 screen (whose picture is 2880 x
    // 2160); larger screens get it smoothed up, at most a little.
    static constexpr int kMax = 5;

    // The frame's scale for a picture shown at `area` (Letterbox::Fit of the output's pixel
    // size): the smallest whole k whose frame has at least the area's pixels, so the last step
    // only ever scales down (by less than half), within kMax. A frame a few percent short of
    // the area is close enough: its stretch cannot be seen, and it saves a whole step. 1 for
    // the classic look and for an empty area.
    static int Choose(const ScreenRect &area, Look look);

    // An output size no larger than the finest frame can fill: where the picture's area would
    // be wider than kMax x 640, the size shrunk until it is not, its shape kept. More pixels
    // would only hold that frame stretched (the page's canvas is made no larger; the browser
    // stretches it the rest of the way).
    static void CapOutput(int &width, int &height);

    // A frame of k x 640 by k x 480 pixels (0x00RRGGBB) averaged down, each k x k block to one
    // pixel: what it looks like at 640 x 480 (the screenshots, the tests' comparisons).
    static std::vector<std::uint32_t> AverageDown(const std::vector<std::uint32_t> &pixels, int k);
};

} // namespace mirelock
