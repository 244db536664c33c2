/*
 * Picks how many times finer than 640 x 480 the frame is drawn, caps the output size at what that
 * finest frame can fill, and averages a fine frame back down to 640 x 480. The three functions
 * share no state: Choose and CapOutput both work from the letterboxed area that Letterbox::Fit
 * gives, and AverageDown undoes the scale that Choose picked. The static_assert ties kMax to the
 * largest scale that the picture checks accept.
 */
#include "platform/sdl/FrameScale.h"

#include "platform/PictureCheck.h"

#include <algorithm>
#include <cmath>

namespace mirelock {

// Every frame scale has its pictures within the limits the files are checked against.
static_assert(FrameScale::kMax <= PictureCheck::kMaxScale);

int FrameScale::Choose(const ScreenRect &area, Look look) {
    if (look == Look::Classic || area.w <= 0 || area.h <= 0) {
        return 1;
    }
    // The area keeps the picture's shape, so its width alone tells the scale.
    const double scale = static_cast<double>(area.w) / Letterbox::kWidth;
    constexpr double kCloseEnough = 1.0 / 32.0;
    const int k = static_cast<int>(std::ceil(scale - kCloseEnough));
    return std::clamp(k, 1, kMax);
}

void FrameScale::CapOutput(int &width, int &height) {
    const long long finest = static_cast<long long>(kMax) * Letterbox::kWidth;
    const ScreenRect area = Letterbox::Fit(width, height);
    if (area.w <= finest) {
        return;
    }
    // Both sides shrink by finest / area.w, rounded to nearest. For example, an area 6400 wide
    // takes a width of 7680 to (7680 * 3200 + 3200) / 6400 = 3840.
    width = static_cast<int>((width * finest + area.w / 2) / area.w);
    height = static_cast<int>((height * finest + area.w / 2) / area.w);
}

std::vector<std::uint32_t> FrameScale::AverageDown(const std::vector<std::uint32_t> &pixels,
                                                   int k) {
    constexpr int kWidth = Letterbox::kWidth;
    constexpr int kHeight = Letterbox::kHeight;
    // At k = 1 the frame is already 640 x 480, so it is returned as it is.
    if (k <= 1) {
        return pixels;
    }
    const std::size_t stride = static_cast<std::size_t>(kWidth) * k;
    std::vector<std::uint32_t> out(static_cast<std::size_t>(kWidth) * kHeight, 0);
    // Too few pixels for a k-times frame gives an all-black result instead of reading past the
    // end.
    if (pixels.size() < stride * kHeight * k) {
        return out;
    }
    const unsigned count = static_cast<unsigned>(k * k);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            unsigned red = 0, green = 0, blue = 0;
            for (int dy = 0; dy < k; ++dy) {
                const std::uint32_t *row = &pixels[(static_cast<std::size_t>(y) * k + dy) * stride +
                                                   static_cast<std::size_t>(x) * k];
                for (int dx = 0; dx < k; ++dx) {
                    red += (row[dx] >> 16) & 0xFF;
                    green += (row[dx] >> 8) & 0xFF;
                    blue += row[dx] & 0xFF;
                }
            }
            // Rounded to the nearest.
            out[static_cast<std::size_t>(y) * kWidth + x] = ((red + count / 2) / count) << 16 |
                                                            ((green + count / 2) / count) << 8 |
                                                            ((blue + count / 2) / count);
        }
    }
    return out;
}

} // namespace mirelock
