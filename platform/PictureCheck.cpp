#include "platform/PictureCheck.h"

#include "platform/PngCheck.h"
#include "platform/WebpCheck.h"

#include <algorithm>

namespace mirelock {

bool PictureCheck::SaneSize(long long width, long long height, int scale) {
    const long long k = std::clamp(scale, 1, kMaxScale);
    const long long side = std::min<long long>(kMaxSide, k * kMaxUnitSide);
    return width > 0 && height > 0 && width <= side && height <= side &&
           width * height <= k * k * kMaxUnitPixels;
}

namespace {

// The format's verdict, then the scale's limits, which are stricter below the finest scale. The
// size is given out only with a picture the game takes.
template <typename Check>
std::string Within(Check check, int &width, int &height, int scale) {
    int w = 0;
    int h = 0;
    std::string problem = check(w, h);
    if (problem.empty() && !PictureCheck::SaneSize(w, h, scale)) {
        problem = PictureCheck::Oversized(w, h);
    }
    if (problem.empty()) {
        width = w;
        height = h;
    }
    return problem;
}

} // namespace

std::string PictureCheck::Oversized(long long width, long long height) {
    return "a size of " + std::to_string(width) + " x " + std::to_string(height) +
           " pixels, beyond what the game takes";
}

std::string PictureCheck::Header(const unsigned char *bytes, std::size_t size, int &width,
                                 int &height, PictureFormat &format, int scale) {
    const bool webp = WebpCheck::Signature(bytes, size);
    format = webp ? PictureFormat::Webp : PictureFormat::Png;
    return Within(
        [&](int &w, int &h) {
            return webp ? WebpCheck::Header(bytes, size, w, h) : PngCheck::Header(bytes, size, w, h);
        },
        width, height, scale);
}

std::string PictureCheck::Whole(const unsigned char *bytes, std::size_t size, int &width,
                                int &height, PictureFormat &format, int scale) {
    const bool webp = WebpCheck::Signature(bytes, size);
    format = webp ? PictureFormat::Webp : PictureFormat::Png;
    return Within(
        [&](int &w, int &h) {
            return webp ? WebpCheck::Whole(bytes, size, w, h) : PngCheck::Whole(bytes, size, w, h);
        },
        width, height, scale);
}

} // namespace mirelock
