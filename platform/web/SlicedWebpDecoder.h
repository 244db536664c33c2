#pragma once

// The page's picture decoder. Its pictures are lossless WebP files, and the largest take tens of
// milliseconds to decode, more than a frame has. libwebp decodes a lossless picture as far as the
// bytes it has been given reach and takes it up again from there, so each step hands it the
// next slice of the file: a step costs about a slice's worth of rows, and the queue fits a few
// steps between frames. A PNG (not what the page packs, but taken all the same) is decoded whole
// in one step.

#include "platform/sdl/PictureDecoder.h"

#include <cstddef>
#include <string>

struct WebPIDecoder;

namespace mirelock {

class SlicedWebpDecoder final : public PictureDecoder {
public:
    // About a millisecond of decoding in the page.
    static constexpr std::size_t kSliceBytes = 4096;

    explicit SlicedWebpDecoder(std::string path, std::size_t sliceBytes = kSliceBytes);
    ~SlicedWebpDecoder() override;
    SlicedWebpDecoder(const SlicedWebpDecoder &) = delete;
    SlicedWebpDecoder &operator=(const SlicedWebpDecoder &) = delete;

    bool Step() override;
    SDL_Surface *Take() override;

private:
    // The first step: the file read and checked, and the decoding set up.
    bool Begin();
    void Fail(const char *why);

    std::string path;
    std::size_t sliceBytes;
    std::string bytes;
    std::size_t given = 0; // bytes handed to the decoder so far
    bool begun = false;
    SDL_Surface *argb = nullptr;
    WebPIDecoder *decoder = nullptr;
};

} // namespace mirelock
