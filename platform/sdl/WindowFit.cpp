#include "platform/sdl/WindowFit.h"

#include <algorithm>

namespace mirelock {

namespace {
// Room kept free around the window when choosing its opening size: title bar and borders.
constexpr int kMarginWidth = 32;
constexpr int kMarginHeight = 64;
constexpr int kWidth = Letterbox::kWidth;
constexpr int kHeight = Letterbox::kHeight;
} // namespace

ScreenRect WindowFit::Opening(const ScreenRect &workArea, int requestedScale) {
    const int roomWidth = std::max(1, workArea.w - kMarginWidth);
    const int roomHeight = std::max(1, workArea.h - kMarginHeight);
    ScreenRect window;
    int scale = std::min(roomWidth / kWidth, roomHeight / kHeight);
    if (requestedScale > 0) {
        scale = std::min(scale, requestedScale);
    }
    if (scale >= 1) {
        window.w = kWidth * scale;
        window.h = kHeight * scale;
    } else {
        // Scaled down as the picture is shown in any window: as large as fits, shape kept.
        const ScreenRect fitted = Letterbox::Fit(roomWidth, roomHeight);
        window.w = std::max(1, fitted.w);
        window.h = std::max(1, fitted.h);
    }
    window.x = workArea.x + (workArea.w - window.w) / 2;
    window.y = workArea.y + (workArea.h - window.h) / 2;
    return window;
}

void WindowFit::MinimumSize(const ScreenRect &opening, int &width, int &height) {
    width = std::min(kWidth / 2, opening.w);
    height = std::min(kHeight / 2, opening.h);
}

} // namespace mirelock
