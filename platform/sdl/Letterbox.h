#pragma once

// The game always draws a 640 x 480 picture. The window may have any size (resized by the
// player, full screen on any monitor), so the picture is scaled to fit with its shape kept and
// the rest of the window is black. This is the pure arithmetic of that placement, also used to
// turn a pointer position in the window back into a picture pixel.

namespace mirelock {

struct ScreenRect {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
    bool operator==(const ScreenRect &) const = default;
};

class Letterbox {
public:
    static constexpr int kWidth = 640;
    static constexpr int kHeight = 480;

    // Where the picture lands in an output of the given size: as large as fits, centred.
    // An empty output (a minimised window) gives an empty rectangle.
    static ScreenRect Fit(int outputWidth, int outputHeight);

    // The picture pixel under the output position (outX, outY), for a picture shown in area.
    // Positions outside the area give coordinates outside 0..639 / 0..479.
    static void ToSurface(const ScreenRect &area, int outX, int outY, int &x, int &y);

    // True when the area is an exact whole multiple of the picture, where sharp (nearest)
    // scaling keeps every pixel square; other sizes look better smoothed.
    static bool IsWholeMultiple(const ScreenRect &area);
};

} // namespace mirelock
