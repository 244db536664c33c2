#pragma once

// The checks of a lossless WebP picture, the page's form of the game's pictures. Only the simple
// form our build writes is taken: a RIFF container holding one lossless ("VP8L") chunk and
// nothing else. Lossy and extended WebP files are refused, so the pixels the page draws are
// always exactly the PNG's the build started from.

#include <cstddef>
#include <string>

namespace mirelock {

class WebpCheck {
public:
    // The container's signature, the chunk's type and length, the lossless signature byte and
    // the 4 bytes that hold the size.
    static constexpr std::size_t kHeaderBytes = 25;

    // Whether the bytes start as a WebP file does ("RIFF", a length, "WEBP").
    static bool Signature(const unsigned char *bytes, std::size_t size);
    // Empty when the first bytes are the header of a lossless WebP picture of a sane size;
    // otherwise what is wrong, in a few words.
    static std::string Header(const unsigned char *bytes, std::size_t size, int &width,
                              int &height);
    // The same for a whole file: the container's and the chunk's lengths must both end exactly
    // at the file's end, so that the decoder is never sent reading past the bytes it is given.
    static std::string Whole(const unsigned char *bytes, std::size_t size, int &width, int &height);
};

} // namespace mirelock
