/*
 * Sorts a picture file into WebP or PNG by its first bytes and runs that format's check. If the
 * format passes the file, its size is then held to the limits of the frame scale. Header and Whole
 * differ only in which pair of format checks they hand to the shared Checked.
 */
#include "platform/PictureCheck.h"

#include "platform/PngCheck.h"
#include "platform/WebpCheck.h"

#include <algorithm>

namespace mirelock {

bool PictureCheck::SaneSize(long long width, long long height, int scale) {
    // A scale below 1 counts as 1 and one above 5 counts as 5. At scale 2 a side may be 8192 and
    // the area 4 x 1048576 pixels. At scale 5 the side limit of 16384 is below 5 x 4096 and wins.
    const long long k = std::clamp(scale, 1, kMaxScale);
    const long long side = std::min<long long>(kMaxSide, k * kMaxUnitSide);
    return width > 0 && height > 0 && width <= side && height <= side &&
           width * height <= k * k * kMaxUnitPixels;
}

namespace {

using FormatCheck = std::string (*)(const unsigned char *, std::size_t, int &, int &);

// The format's verdict (told by the first bytes), then the scale's limits, which are stricter
// below the finest scale. The size is given out only with a picture the game takes.
std::string Checked(const unsigned char *bytes, std::size_t size, int &width, int &height,
                    PictureFormat &format, int scale, FormatCheck webp, FormatCheck png) {
    const bool isWebp = WebpCheck::Signature(bytes, size);
    // format is set here even when the file is refused afterwards; anything without the WebP
    // signature is judged as a PNG.
    format = isWebp ? PictureFormat::Webp : PictureFormat::Png;
    int w = 0;
    int h = 0;
    std::string problem = (isWebp ? webp : png)(bytes, size, w, h);
    // Only a file that its format's check passes is measured against the scale's limits, so the
    // format's own problem is the one reported.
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
    return Checked(bytes, size, width, height, format, scale, &WebpCheck::Header,
                   &PngCheck::Header);
}

std::string PictureCheck::Whole(const unsigned char *bytes, std::size_t size, int &width,
                                int &height, PictureFormat &format, int scale) {
    return Checked(bytes, size, width, height, format, scale, &WebpCheck::Whole, &PngCheck::Whole);
}

} // namespace mirelock
