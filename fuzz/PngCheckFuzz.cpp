// Any bytes as a picture file: the check that runs before the decoder must pass only files whose
// every chunk lies inside the bytes (the decoder is never sent reading past the end), must agree
// with the header check it starts from, and must never read outside the input itself (the
// sanitizers watch that).

#include "fuzz/FuzzSupport.h"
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

} // namespace
} // namespace mirelock::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    using namespace mirelock;
    using mirelock::fuzz::Be32;
    using mirelock::fuzz::Require;
    // An exact copy, so that AddressSanitizer catches any read past the input's end.
    const std::vector<std::uint8_t> bytes(data, data + size);
    int width = -1;
    int height = -1;
    const bool whole = PngCheck::Whole(bytes.data(), bytes.size(), width, height).empty();
    int headerWidth = -1;
    int headerHeight = -1;
    const bool header =
        PngCheck::Header(bytes.data(), bytes.size(), headerWidth, headerHeight).empty();
    if (!whole) {
        Require(width == -1 && height == -1, "a refused picture reports no size");
        return 0;
    }
    Require(header, "a file that passes whole passes the header check");
    Require(width == headerWidth && height == headerHeight, "both checks read the same size");
    Require(width > 0 && height > 0 && width <= PngCheck::kMaxSide &&
                height <= PngCheck::kMaxSide &&
                static_cast<long long>(width) * height <= PngCheck::kMaxPixels,
            "a passed size is a sane size");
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
