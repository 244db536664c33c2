#include "platform/WebpCheck.h"

#include "platform/PictureCheck.h"

#include <algorithm>
#include <cstdint>

namespace mirelock {

namespace {

// "RIFF", the container's length, "WEBP", then the first chunk's type and length.
constexpr std::size_t kChunkData = 20;
// The lossless bitstream's first byte.
constexpr unsigned char kLosslessSignature = 0x2F;

std::uint32_t Le32(const unsigned char *at) {
    return at[0] | (static_cast<std::uint32_t>(at[1]) << 8) |
           (static_cast<std::uint32_t>(at[2]) << 16) | (static_cast<std::uint32_t>(at[3]) << 24);
}

bool SameTag(const unsigned char *at, const char (&tag)[5]) {
    return std::equal(tag, tag + 4, at);
}

} // namespace

bool WebpCheck::Signature(const unsigned char *bytes, std::size_t size) {
    return size >= 12 && SameTag(bytes, "RIFF") && SameTag(bytes + 8, "WEBP");
}

std::string WebpCheck::Header(const unsigned char *bytes, std::size_t size, int &width,
                              int &height) {
    if (!Signature(bytes, size) || size < kHeaderBytes) {
        return "not a WebP file";
    }
    if (!SameTag(bytes + 12, "VP8L") || bytes[kChunkData] != kLosslessSignature) {
        return "not a lossless WebP picture";
    }
    // 14 bits of width - 1, 14 bits of height - 1, an alpha hint and a 3-bit version.
    const std::uint32_t bits = Le32(bytes + kChunkData + 1);
    if ((bits >> 29) != 0) {
        return "an unknown lossless WebP version";
    }
    const long long w = (bits & 0x3FFF) + 1;
    const long long h = ((bits >> 14) & 0x3FFF) + 1;
    if (!PictureCheck::SaneSize(w, h)) {
        return PictureCheck::Oversized(w, h);
    }
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return {};
}

std::string WebpCheck::Whole(const unsigned char *bytes, std::size_t size, int &width,
                             int &height) {
    int w = 0;
    int h = 0;
    if (std::string problem = Header(bytes, size, w, h); !problem.empty()) {
        return problem;
    }
    // Chunks are padded to an even length; the container holds "WEBP" and the one chunk.
    const std::uint64_t container = Le32(bytes + 4);
    const std::uint64_t chunk = Le32(bytes + 16);
    if (container + 8 != size) {
        return "a container length that is not the file's";
    }
    if (kChunkData + chunk + (chunk & 1) != size) {
        return "a chunk that does not end at the file's end";
    }
    width = w;
    height = h;
    return {};
}

} // namespace mirelock
