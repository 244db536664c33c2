#include "platform/sdl/Letterbox.h"

#include <algorithm>
#include <cmath>

namespace mirelock {

ScreenRect Letterbox::Fit(int outputWidth, int outputHeight) {
    ScreenRect area;
    if (outputWidth <= 0 || outputHeight <= 0) {
        return area;
    }
    const long long w = outputWidth;
    const long long h = outputHeight;
    if (w * kHeight <= h * kWidth) {
        // Narrower than 4:3: full width, bars above and below.
        area.w = outputWidth;
        area.h = static_cast<int>((w * kHeight + kWidth / 2) / kWidth);
    } else {
        area.h = outputHeight;
        area.w = static_cast<int>((h * kWidth + kHeight / 2) / kHeight);
    }
    area.x = (outputWidth - area.w) / 2;
    area.y = (outputHeight - area.h) / 2;
    return area;
}

void Letterbox::ToSurface(const ScreenRect &area, int outX, int outY, int &x, int &y) {
    if (area.w <= 0 || area.h <= 0) {
        x = outX;
        y = outY;
        return;
    }
    // Sample at the centre of the output pixel, so that at every whole multiple each window
    // pixel belongs to exactly the picture pixel drawn there.
    const double sx = (outX + 0.5 - area.x) * kWidth / area.w;
    const double sy = (outY + 0.5 - area.y) * kHeight / area.h;
    x = static_cast<int>(std::floor(sx));
    y = static_cast<int>(std::floor(sy));
}

bool Letterbox::IsWholeMultiple(const ScreenRect &area) {
    return area.w > 0 && area.w % kWidth == 0 && area.h == area.w / kWidth * kHeight;
}

} // namespace mirelock
