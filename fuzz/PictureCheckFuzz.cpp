// Any bytes as a picture file, PNG or WebP: the check that runs before the decoder must pass
// only files whose every chunk lies inside the bytes (the decoder is never sent reading past the
// end), must agree with the header check it starts from, and must never read outside the input
// itself (the sanitizers watch that).

#include "fuzz/FuzzSupport.h"
#include "platform/PictureCheck.h"
#include "platform/PngCheck.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace mirelock::fuzz {
namespace {

std::uint32_t Be32(const std::uint8_t *at) {
    return static_cast<std::uint32_t>(at[0]) << 24 | static_cast<std::uint32_t>(at[1]) << 16 |
           static_cast<std::uint32_t>(at[2]) << 8 | at[3];
}

std::uint32_t Le32(const std::uint8_t *at) {
    return static_cast<std::uint32_t>(at[3]) << 24 | static_cast<std::uint32_t>(at[2]) << 16 |
           static_cast<std::uint32_t>(at[1]) << 8 | at[0];
}

} // namespace
} // namespace mirelock::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    using namespace mirelock;
    using mirelock::fuzz::Be32;
    using mirelock::fuzz::Le32;
    using mirelock::fuzz::Require;
    // An exact copy, so that AddressSanitizer catches any read past the input's end.
    const std::vector<std::uint8_t> bytes(data, data + size);
    int width = -1;
    int height = -1;
    PictureFormat format = PictureFormat::Png;
    const bool whole =
        PictureCheck::Whole(bytes.data(), bytes.size(), width, height, format).empty();
    int headerWidth = -1;
    int headerHeight = -1;
    PictureFormat headerFormat = PictureFormat::Png;
    const bool header =
        PictureCheck::Header(bytes.data(), bytes.size(), headerWidth, headerHeight, headerFormat)
            .empty();
    if (!whole) {
        Require(width == -1 && height == -1, "a refused picture reports no size");
        return 0;
    }
    Require(header, "a file that passes whole passes the header check");
    Require(width == headerWidth && height == headerHeight && format == headerFormat,
            "both checks read the same size and format");
    Require(width > 0 && height > 0 && width <= PictureCheck::kMaxUnitSide &&
                height <= PictureCheck::kMaxUnitSide &&
                static_cast<long long>(width) * height <= PictureCheck::kMaxUnitPixels,
            "a passed size is a sane size for a 640 x 480 frame");
    if (format == PictureFormat::Webp) {
        // One lossless chunk, the container and the chunk both ending at the file's end.
        Require(size >= 25 && Le32(data + 4) + 8 == size, "the container is the whole file");
        const std::uint32_t length = Le32(data + 16);
        Require(20 + std::size_t{length} + (length & 1) == size, "the chunk ends the file");
        Require(data[12] == 'V' && data[13] == 'P' && data[14] == '8' && data[15] == 'L' &&
                    data[20] == 0x2F,
                "the one chunk is a lossless picture");
        return 0;
    }
    // Walk the chunks again as a decoder would: each one inside the file with its checksum,
    // up to the end chunk.
    std::size_t at = 8;
    while (true) {
        Require(at + 12 <= size, "every chunk header lies inside the file");
        const std::uint32_t length = Be32(data + at);
        Require(length <= size - at - 12, "every chunk lies inside the file");
        Require(PngCheck::Crc(data + at + 4, 4 + std::size_t{length}) ==
                    Be32(data + at + 8 + length),
                "every chunk's checksum is right");
        const bool end = data[at + 4] == 'I' && data[at + 5] == 'E' && data[at + 6] == 'N' &&
                         data[at + 7] == 'D';
        at += 12 + std::size_t{length};
        if (end) {
            break;
        }
    }
    return 0;
}
