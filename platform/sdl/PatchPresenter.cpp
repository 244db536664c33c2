#include "platform/sdl/PatchPresenter.h"

#include "platform/sdl/PictureScaler.h"

#include <algorithm>

namespace mirelock {

namespace {
// Output rows per trip through the band texture: big enough for few trips, small enough that
// the texture stays well under a megabyte on the widest screens.
constexpr int kBandRows = 32;
// How far beyond a changed part the output pixels it reaches read the frame.
constexpr int kTapReach = 2;
} // namespace

PatchPresenter::PatchPresenter(SDL_Renderer *renderer) : renderer(renderer) {}

PatchPresenter::~PatchPresenter() {
    if (band) {
        SDL_DestroyTexture(band);
    }
}

bool PatchPresenter::Prepare(const ScreenRect &area, int sourceWidth, int sourceHeight) {
    if (scaler && scaler->OutputWidth() == area.w && scaler->OutputHeight() == area.h && band &&
        width == sourceWidth && height == sourceHeight) {
        return true;
    }
    width = sourceWidth;
    height = sourceHeight;
    if (band) {
        SDL_DestroyTexture(band);
        band = nullptr;
    }
    scaler = std::make_unique<PictureScaler>(width, height, area.w, area.h);
    band = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                             area.w, kBandRows);
    if (!band) {
        scaler.reset();
        return false;
    }
    SDL_SetTextureBlendMode(band, SDL_BLENDMODE_NONE);
    picture.resize(static_cast<std::size_t>(width) * height);
    pixels.resize(static_cast<std::size_t>(area.w) * kBandRows);
    return true;
}

bool PatchPresenter::Present(SDL_Texture *frame, const ScreenRect &area,
                             const std::vector<SDL_Rect> &changed) {
    int sourceWidth = 0;
    int sourceHeight = 0;
    if (area.w <= 0 || area.h <= 0 ||
        SDL_QueryTexture(frame, nullptr, nullptr, &sourceWidth, &sourceHeight) != 0 ||
        sourceWidth < 2 || sourceHeight < 2 || !Prepare(area, sourceWidth, sourceHeight)) {
        return false;
    }
    // Only what the changed parts' output pixels read is read back (each tap reaches a pixel
    // beyond its part at most): on a finer frame the whole would be megabytes every frame.
    SDL_SetRenderTarget(renderer, frame);
    for (const SDL_Rect &part : changed) {
        const int left = std::max(part.x - kTapReach, 0);
        const int top = std::max(part.y - kTapReach, 0);
        const int right = std::min(part.x + part.w + kTapReach, width);
        const int bottom = std::min(part.y + part.h + kTapReach, height);
        if (right <= left || bottom <= top) {
            continue;
        }
        const SDL_Rect around{left, top, right - left, bottom - top};
        if (SDL_RenderReadPixels(renderer, &around, SDL_PIXELFORMAT_ARGB8888,
                                 picture.data() + static_cast<std::size_t>(top) * width + left,
                                 width * 4) != 0) {
            SDL_SetRenderTarget(renderer, nullptr);
            return false;
        }
    }
    SDL_SetRenderTarget(renderer, nullptr);
    for (const SDL_Rect &part : changed) {
        const ScreenRect reach = scaler->Reach(ScreenRect{part.x, part.y, part.w, part.h});
        for (int top = 0; top < reach.h; top += kBandRows) {
            const ScreenRect strip{reach.x, reach.y + top, reach.w,
                                   std::min(kBandRows, reach.h - top)};
            scaler->Scale(picture.data(), width, strip, pixels.data(), strip.w);
            const SDL_Rect source{0, 0, strip.w, strip.h};
            if (SDL_UpdateTexture(band, &source, pixels.data(), strip.w * 4) != 0) {
                return false;
            }
            const SDL_Rect target{area.x + strip.x, area.y + strip.y, strip.w, strip.h};
            SDL_RenderCopy(renderer, band, &source, &target);
        }
    }
    return true;
}

} // namespace mirelock
