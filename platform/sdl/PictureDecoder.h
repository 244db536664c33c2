#pragma once

// One picture file on its way to 32-bit ARGB pixels, decoded in steps. The picture store asks
// for a decoder per file and calls Step until it says the work is over. The desktop decodes a
// file in a single step on a background thread (ImageStore::ReadPicture); the page, which has no
// threads, decodes its large pictures a slice of the file at a time between frames
// (SlicedWebpDecoder), so that no frame waits for a whole picture.

#include <functional>
#include <memory>
#include <string>

struct SDL_Surface;

namespace mirelock {

class PictureDecoder {
public:
    virtual ~PictureDecoder() = default;

    // Decodes a bounded piece more; true once decoding is over, whether it worked or not.
    virtual bool Step() = 0;
    // Once Step has said so: the pixels as 32-bit ARGB (the caller frees them), or null when the
    // file could not be used (named on stderr, as ImageStore::ReadPicture does).
    virtual SDL_Surface *Take() = 0;
};

// Makes the decoder of the picture file at a path.
using PictureDecoders = std::function<std::unique_ptr<PictureDecoder>(const std::string &path)>;

} // namespace mirelock
