#include "platform/PictureCheck.h"

#include "platform/PngCheck.h"
#include "platform/WebpCheck.h"

namespace mirelock {

bool PictureCheck::SaneSize(long long width, long long height) {
    return width > 0 && height > 0 && width <= kMaxSide && height <= kMaxSide &&
           width * height <= kMaxPixels;
}

std::string PictureCheck::Oversized(long long width, long long height) {
    return "a size of " + std::to_string(width) + " x " + std::to_string(height) +
           " pixels, beyond what the game takes";
}

std::string PictureCheck::Header(const unsigned char *bytes, std::size_t size, int &width,
                                 int &height, PictureFormat &format) {
    if (WebpCheck::Signature(bytes, size)) {
        format = PictureFormat::Webp;
        return WebpCheck::Header(bytes, size, width, height);
    }
    format = PictureFormat::Png;
    return PngCheck::Header(bytes, size, width, height);
}

std::string PictureCheck::Whole(const unsigned char *bytes, std::size_t size, int &width,
                                int &height, PictureFormat &format) {
    if (WebpCheck::Signature(bytes, size)) {
        format = PictureFormat::Webp;
        return WebpCheck::Whole(bytes, size, width, height);
    }
    format = PictureFormat::Png;
    return PngCheck::Whole(bytes, size, width, height);
}

} // namespace mirelock
