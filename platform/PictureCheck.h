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
    // Larger pictures are refused outright: no art of ours comes close, and a damaged or
    // hostile header must not make us allocate gigabytes.
    static constexpr int kMaxSide = 16384;
    static constexpr long long kMaxPixels = 64LL * 1024 * 1024;
    // Enough of a file's start for Header, whichever its format.
    static constexpr std::size_t kHeaderBytes = 25;

    // Empty when the first bytes are the header of a picture of a sane size, with its size and
    // format; otherwise what is wrong, in a few words.
    static std::string Header(const unsigned char *bytes, std::size_t size, int &width, int &height,
                              PictureFormat &format);
    // The same for a whole file, checked to its end by its format's rules.
    static std::string Whole(const unsigned char *bytes, std::size_t size, int &width, int &height,
                             PictureFormat &format);

    // Whether a size is within the limits above.
    static bool SaneSize(long long width, long long height);
    static std::string Oversized(long long width, long long height);
};

} // namespace mirelock
