#pragma once

// The checks of a PNG picture (see PictureCheck). Its size is read from the header, and a whole
// file is walked chunk by chunk: a chunk that runs past the end of the file, or whose checksum
// is wrong, would send the decoder reading beyond the bytes it was given, where it can loop for
// good.

#include <cstddef>
#include <cstdint>
#include <string>

namespace mirelock {

class PngCheck {
public:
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
