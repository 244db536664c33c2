/*
 * Decodes one picture over several calls to Step, each returning true once nothing is left to do,
 * after which Take hands over the finished surface or null. The first step reads and checks the
 * file: a picture other than WebP is decoded whole there, while a WebP gets libwebp's incremental
 * decoder writing straight into the surface's pixels. Each later step gives that decoder one more
 * slice of the file. Any failure is reported through ImageStore and frees the surface, so Take
 * then yields null.
 */
#include "platform/web/SlicedWebpDecoder.h"

#include "platform/PictureCheck.h"
#include "platform/sdl/ImageStore.h"

#include <SDL.h>
#include <webp/decode.h>

#include <algorithm>
#include <utility>

namespace mirelock {

// A slice of zero bytes becomes one, so that every step hands the decoder something new.
SlicedWebpDecoder::SlicedWebpDecoder(std::string path, std::size_t sliceBytes)
    : path(std::move(path)), sliceBytes(std::max<std::size_t>(sliceBytes, 1)) {}

SlicedWebpDecoder::~SlicedWebpDecoder() {
    if (decoder) {
        WebPIDelete(decoder);
    }
    if (argb) {
        SDL_FreeSurface(argb);
    }
}

bool SlicedWebpDecoder::Begin() {
    begun = true;
    int width = 0;
    int height = 0;
    PictureFormat format = PictureFormat::Png;
    if (!ImageStore::ReadChecked(path, bytes, width, height, format)) {
        return true;
    }
    if (format != PictureFormat::Webp) {
        argb = ImageStore::Decode(path, bytes, width, height, format);
        return true;
    }
    argb = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!argb) {
        Fail("no memory for its pixels");
        return true;
    }
    // SDL's ARGB8888 lies in memory as blue, green, red, alpha on a little-endian machine (the
    // page's WebAssembly is one).
    static_assert(SDL_BYTEORDER == SDL_LIL_ENDIAN);
    decoder = WebPINewRGB(MODE_BGRA, static_cast<uint8_t *>(argb->pixels),
                          static_cast<std::size_t>(argb->pitch) * argb->h, argb->pitch);
    if (!decoder) {
        Fail("no memory for its decoder");
        return true;
    }
    return false;
}

bool SlicedWebpDecoder::Step() {
    if (!begun) {
        return Begin();
    }
    if (!decoder) {
        return true;
    }
    // The decoder is always given the whole prefix read so far, not just the new slice; for a
    // 10000-byte file with 4096-byte slices, given goes 4096, 8192, 10000.
    given = std::min(bytes.size(), given + sliceBytes);
    const VP8StatusCode status =
        WebPIUpdate(decoder, reinterpret_cast<const uint8_t *>(bytes.data()), given);
    // Suspended with bytes still to give means more steps; suspended with the whole file given
    // means the data ended early, so it falls through to Fail.
    if (status == VP8_STATUS_SUSPENDED && given < bytes.size()) {
        return false;
    }
    WebPIDelete(decoder);
    decoder = nullptr;
    if (status != VP8_STATUS_OK) {
        Fail("its image data cannot be decoded");
    }
    return true;
}

void SlicedWebpDecoder::Fail(const char *why) {
    ImageStore::SayRefused(path, why);
    if (argb) {
        SDL_FreeSurface(argb);
        argb = nullptr;
    }
}

// The caller owns the surface; a failed picture, or a second call, gives null.
SDL_Surface *SlicedWebpDecoder::Take() {
    return std::exchange(argb, nullptr);
}

} // namespace mirelock
