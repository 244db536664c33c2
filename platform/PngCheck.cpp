/*
 * Checks PNG bytes before any decoder sees them. Header reads the signature and the first chunk.
 * Whole reruns Header and then walks every chunk from the signature on, checking each one's
 * bounds, name and checksum until the end chunk. Both return an empty string on success and write
 * width and height only then.
 */
#include "platform/PngCheck.h"

#include "platform/PictureCheck.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace mirelock {

namespace {

constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
// A chunk's length field may not use the top bit.
constexpr std::uint32_t kMaxChunkLength = 0x7FFFFFFFu;

// Reads the big-endian 32-bit numbers that PNG lengths, sizes and checksums are stored as.
std::uint32_t Be32(const unsigned char *at) {
    return (static_cast<std::uint32_t>(at[0]) << 24) | (static_cast<std::uint32_t>(at[1]) << 16) |
           (static_cast<std::uint32_t>(at[2]) << 8) | at[3];
}

bool SameType(const unsigned char *at, const char (&type)[5]) {
    return std::equal(type, type + 4, at);
}

bool IsLetter(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

} // namespace

std::uint32_t PngCheck::Crc(const unsigned char *bytes, std::size_t size) {
    // The byte table is built once, on the first call, by eight shift-and-xor rounds per byte
    // value.
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> entries{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k) {
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            }
            entries[n] = c;
        }
        return entries;
    }();
    // The register starts all ones and is inverted at the end, as PNG's CRC-32 needs.
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < size; ++i) {
        crc = table[(crc ^ bytes[i]) & 0xFF] ^ (crc >> 8);
    }
    return crc ^ 0xFFFFFFFFu;
}

std::string PngCheck::Header(const unsigned char *bytes, std::size_t size, int &width,
                             int &height) {
    if (size < kHeaderBytes || !std::equal(kSignature, kSignature + 8, bytes)) {
        return "not a PNG file";
    }
    // The first chunk must be IHDR with exactly 13 data bytes, its width and height at offsets 16
    // and 20.
    if (Be32(bytes + 8) != 13 || !SameType(bytes + 12, "IHDR")) {
        return "no PNG header chunk";
    }
    // Kept as long long, so a stored value up to 0xFFFFFFFF stays positive for SaneSize.
    const long long w = Be32(bytes + 16);
    const long long h = Be32(bytes + 20);
    if (!PictureCheck::SaneSize(w, h)) {
        return PictureCheck::Oversized(w, h);
    }
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return {};
}

std::string PngCheck::Whole(const unsigned char *bytes, std::size_t size, int &width, int &height) {
    int w = 0;
    int h = 0;
    if (std::string problem = Header(bytes, size, w, h); !problem.empty()) {
        return problem;
    }
    bool imageData = false;
    std::size_t at = sizeof kSignature;
    while (true) {
        // at never passes size, because each step is bounded below. 12 bytes are the length, type
        // and checksum.
        if (size - at < 12) {
            return "the file ends before its last chunk";
        }
        const std::uint32_t length = Be32(bytes + at);
        const unsigned char *type = bytes + at + 4;
        // Compared against the room that is left rather than summed, so a huge length cannot
        // overflow.
        if (length > kMaxChunkLength || length > size - at - 12) {
            return "a chunk runs past the end of the file";
        }
        if (!std::all_of(type, type + 4, IsLetter)) {
            return "a chunk without a proper name";
        }
        // The checksum covers the type and data and is stored right after the data. Bytes after
        // IEND are never examined.
        if (Crc(type, 4 + std::size_t{length}) != Be32(type + 4 + length)) {
            return "a chunk with a wrong checksum";
        }
        if (SameType(type, "IDAT")) {
            imageData = true;
        } else if (SameType(type, "IEND")) {
            break;
        } else if (SameType(type, "IHDR") && at != sizeof kSignature) {
            return "a second header chunk";
        }
        at += 12 + std::size_t{length};
    }
    // Reached IEND without any IDAT chunk.
    if (!imageData) {
        return "no image data";
    }
    width = w;
    height = h;
    return {};
}

} // namespace mirelock
