#pragma once

// What the game checks of a picture file before any decoder sees it. A picture is a PNG file,
// or, in the page, a lossless WebP file (the page downloads its pictures, and WebP keeps the same
// pixels in about half the bytes), told apart by their first bytes whatever the file's name.
// Its size is read from the header before anything is decoded (a decoder could be made to
// allocate for whatever size a crafted header claims), and a whole file is walked before it is
// decoded (PngCheck, WebpCheck). Both backends (the real one and the recording one of the tests)
// take exactly the pictures these checks pass.

#include <cstddef>
#include <string>

namespace mirelock {

enum class PictureFormat { Png, Webp };

class PictureCheck {
public:
    // Sized to what the game draws. At 640 x 480 no picture of ours is over 0.7 megapixels (the
    // largest sheet, three frames of 640 x 360), and a sheet may lay its frames out in one long
    // strip; a file for a frame k times finer is k times that on a side, up to the finest frame
    // the sharp look composes. The limits leave room for larger art and refuse the rest as a
    // broken picture is refused: a 552 KB PNG may claim 8192 x 8192 pixels of 16 bits, seconds
    // and half a gigabyte to decode for a 640 x 480 frame.
    static constexpr int kMaxScale = 5;
    static constexpr int kMaxUnitSide = 4096;
    static constexpr long long kMaxUnitPixels = 1024LL * 1024;
    // No file of any scale is larger on a side (nor is a texture made larger).
    static constexpr int kMaxSide = 16384;
    // Enough of a file's start for Header, whichever its format.
    static constexpr std::size_t kHeaderBytes = 25;

    // Empty when the first bytes are the header of a picture of a sane size for a frame scale
    // times finer than 640 x 480, with its size and format; otherwise what is wrong, in a few
    // words.
    static std::string Header(const unsigned char *bytes, std::size_t size, int &width, int &height,
                              PictureFormat &format, int scale = 1);
    // The same for a whole file, checked to its end by its format's rules.
    static std::string Whole(const unsigned char *bytes, std::size_t size, int &width, int &height,
                             PictureFormat &format, int scale = 1);

    // Whether a size is within the limits above for a file drawn at scale (clamped to 1 to
    // kMaxScale); the formats' own checks hold every file to the finest scale's.
    static bool SaneSize(long long width, long long height, int scale = kMaxScale);
    static std::string Oversized(long long width, long long height);
};

} // namespace mirelock
