#pragma once

// What the game checks of a picture before any decoder sees it. The pictures are PNG files only,
// told by their signature, and their size is read from the header before anything is decoded
// (another format's decoder could be made to allocate for whatever size a crafted header
// claims). A whole file is also walked chunk by chunk: a chunk that runs past the end of the
// file, or whose checksum is wrong, would send the decoder reading beyond the bytes it was
// given, where it can loop for good. Both backends (the real one and the recording one of the
// tests) take exactly the pictures these checks pass.

#include <cstddef>
#include <cstdint>
#include <string>

namespace mirelock {

class PngCheck {
public:
    // Larger pictures are refused outright: no art of ours comes close, and a damaged or
    // hostile header must not make us allocate gigabytes.
    static constexpr int kMaxSide = 16384;
    static constexpr long long kMaxPixels = 64LL * 1024 * 1024;
    // The signature, the header chunk's length and type, its width and height.
    static constexpr std::size_t kHeaderBytes = 24;

    // The size a file's first bytes state. Empty when they are a PNG header of a sane size;
    // otherwise what is wrong, in a few words.
    static std::string Header(const unsigned char *bytes, std::size_t size, int &width,
                              int &height);
    // The same for a whole file, and then its chunks: the header chunk first and whole, every
    // chunk inside the file with a correct checksum, some image data, and the end chunk last.
    static std::string Whole(const unsigned char *bytes, std::size_t size, int &width, int &height);
    // The CRC-32 a chunk carries over its type and data.
    static std::uint32_t Crc(const unsigned char *bytes, std::size_t size);
};

} // namespace mirelock
