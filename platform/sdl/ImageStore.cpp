#include "platform/sdl/ImageStore.h"

#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <memory>

namespace mirelock {

namespace {

// Divided pictures with more frames than this are refused (the game's largest has a dozen).
constexpr int kMaxFrames = 65536;

using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

bool SaneSize(long long width, long long height) {
    return width > 0 && height > 0 && width <= ImageStore::kMaxSide &&
           height <= ImageStore::kMaxSide && width * height <= ImageStore::kMaxPixels;
}

// A PNG states its size in its header: check it before the decoder allocates for it.
bool PngHeaderAcceptable(const std::string &path) {
    std::FILE *file = std::fopen(path.c_str(), "rb");
    if (!file) {
        return false;
    }
    unsigned char header[24] = {};
    const std::size_t got = std::fread(header, 1, sizeof header, file);
    std::fclose(file);
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    if (got < sizeof header || !std::equal(kSignature, kSignature + 8, header)) {
        return true; // not a PNG: the decoder of its kind decides
    }
    auto be32 = [&](int at) {
        return (static_cast<long long>(header[at]) << 24) | (header[at + 1] << 16) |
               (header[at + 2] << 8) | header[at + 3];
    };
    return SaneSize(be32(16), be32(20));
}

} // namespace

ImageStore::ImageStore(SDL_Renderer *renderer) : renderer(renderer) {
    SDL_RendererInfo info{};
    if (renderer && SDL_GetRendererInfo(renderer, &info) == 0) {
        if (info.max_texture_width > 0) {
            maxTextureWidth = std::min(maxTextureWidth, info.max_texture_width);
        }
        if (info.max_texture_height > 0) {
            maxTextureHeight = std::min(maxTextureHeight, info.max_texture_height);
        }
    }
}

ImageStore::~ImageStore() {
    for (auto &[handle, image] : images) {
        if (image.texture) {
            SDL_DestroyTexture(image.texture);
        }
        if (image.opaque) {
            SDL_DestroyTexture(image.opaque);
        }
    }
}

SDL_Surface *ImageStore::ReadPicture(const std::string &path) {
    if (!PngHeaderAcceptable(path)) {
        return nullptr;
    }
    SurfacePtr loaded(IMG_Load(path.c_str()), &SDL_FreeSurface);
    if (!loaded || !SaneSize(loaded->w, loaded->h)) {
        return nullptr;
    }
    // A palette picture's transparent index becomes alpha here as well.
    return SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_ARGB8888, 0);
}

void ImageStore::CutWhite(SDL_Surface *argb) {
    for (int y = 0; y < argb->h; ++y) {
        auto *row =
            reinterpret_cast<Uint32 *>(static_cast<Uint8 *>(argb->pixels) + y * argb->pitch);
        for (int x = 0; x < argb->w; ++x) {
            if ((row[x] & 0x00FFFFFFu) == 0x00FFFFFFu) {
                row[x] &= 0x00FFFFFFu;
            }
        }
    }
}

bool ImageStore::Solid(const SDL_Surface *argb, const SDL_Rect &area) {
    for (int y = area.y; y < area.y + area.h; ++y) {
        auto *row = reinterpret_cast<const Uint32 *>(static_cast<const Uint8 *>(argb->pixels) +
                                                     y * argb->pitch);
        for (int x = area.x; x < area.x + area.w; ++x) {
            if ((row[x] >> 24) != 0xFF) {
                return false;
            }
        }
    }
    return true;
}

SDL_Texture *ImageStore::MakeTexture(SDL_Surface *argb, const SDL_Rect &area) {
    if (!renderer || area.w > maxTextureWidth || area.h > maxTextureHeight) {
        return nullptr;
    }
    SDL_Texture *texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                             SDL_TEXTUREACCESS_STATIC, area.w, area.h);
    if (!texture) {
        return nullptr;
    }
    const Uint8 *first =
        static_cast<const Uint8 *>(argb->pixels) + area.y * argb->pitch + area.x * 4;
    if (SDL_UpdateTexture(texture, nullptr, first, argb->pitch) != 0) {
        SDL_DestroyTexture(texture);
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    // Smooth when scaled or rotated; at scale 1 on whole pixels it reproduces the picture.
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    return texture;
}

int ImageStore::Store(Image image) {
    const int handle = nextHandle++;
    if (nextHandle <= 0) {
        nextHandle = 1;
    }
    images[handle] = std::move(image);
    return handle;
}

int ImageStore::Load(const std::string &path) {
    SurfacePtr picture(ReadPicture(path), &SDL_FreeSurface);
    if (!picture) {
        return -1;
    }
    CutWhite(picture.get());
    Image image;
    image.source = SDL_Rect{0, 0, picture->w, picture->h};
    image.texture = MakeTexture(picture.get(), image.source);
    if (!image.texture) {
        return -1;
    }
    image.width = picture->w;
    image.height = picture->h;
    image.path = path;
    image.solid = Solid(picture.get(), image.source);
    return Store(std::move(image));
}

int ImageStore::LoadDivided(const std::string &path, int count, int columns, int rows,
                            int frameWidth, int frameHeight, int *handles) {
    if (!handles || count <= 0) {
        return -1;
    }
    for (int i = 0; i < count; ++i) {
        handles[i] = -1;
    }
    const long long grid = static_cast<long long>(columns) * rows;
    if (columns < 1 || rows < 1 || frameWidth < 1 || frameHeight < 1 || count > grid ||
        count > kMaxFrames) {
        return -1;
    }
    SurfacePtr picture(ReadPicture(path), &SDL_FreeSurface);
    if (!picture || static_cast<long long>(columns) * frameWidth > picture->w ||
        static_cast<long long>(rows) * frameHeight > picture->h) {
        return -1;
    }
    CutWhite(picture.get());
    for (int i = 0; i < count; ++i) {
        Image image;
        image.source = SDL_Rect{(i % columns) * frameWidth, (i / columns) * frameHeight, frameWidth,
                                frameHeight};
        image.texture = MakeTexture(picture.get(), image.source);
        if (!image.texture) {
            for (int j = 0; j < i; ++j) {
                Delete(handles[j]);
                handles[j] = -1;
            }
            return -1;
        }
        image.width = frameWidth;
        image.height = frameHeight;
        image.path = path;
        image.solid = Solid(picture.get(), image.source);
        handles[i] = Store(std::move(image));
    }
    return 0;
}

bool ImageStore::Size(int image, int &width, int &height) const {
    auto it = images.find(image);
    if (it == images.end()) {
        return false;
    }
    width = it->second.width;
    height = it->second.height;
    return true;
}

void ImageStore::Delete(int image) {
    auto it = images.find(image);
    if (it == images.end()) {
        return;
    }
    if (it->second.texture) {
        SDL_DestroyTexture(it->second.texture);
    }
    if (it->second.opaque) {
        SDL_DestroyTexture(it->second.opaque);
    }
    images.erase(it);
}

SDL_Texture *ImageStore::MakeOpaque(const Image &image) {
    SurfacePtr picture(ReadPicture(image.path), &SDL_FreeSurface);
    if (!picture || image.source.x + image.source.w > picture->w ||
        image.source.y + image.source.h > picture->h) {
        return nullptr; // the file changed or went away since it was loaded
    }
    for (int y = 0; y < picture->h; ++y) {
        auto *row =
            reinterpret_cast<Uint32 *>(static_cast<Uint8 *>(picture->pixels) + y * picture->pitch);
        for (int x = 0; x < picture->w; ++x) {
            row[x] |= 0xFF000000u;
        }
    }
    return MakeTexture(picture.get(), image.source);
}

SDL_Texture *ImageStore::Texture(int image, bool transparent, int &width, int &height,
                                 bool &solid) {
    auto it = images.find(image);
    if (it == images.end()) {
        return nullptr;
    }
    Image &found = it->second;
    width = found.width;
    height = found.height;
    solid = found.solid;
    if (transparent) {
        return found.texture;
    }
    if (!found.opaque && !found.opaqueFailed) {
        found.opaque = MakeOpaque(found);
        found.opaqueFailed = found.opaque == nullptr;
    }
    if (found.opaque) {
        solid = true;
        return found.opaque;
    }
    return found.texture; // without the file the transparent version is the nearest we have
}

} // namespace mirelock
