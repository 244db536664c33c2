#include "platform/sdl/ImageStore.h"

#include "platform/sdl/WorkerPool.h"

#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <thread>

namespace mirelock {

namespace {

// Divided pictures with more frames than this are refused (the game's largest has a dozen).
constexpr int kMaxFrames = 65536;

using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

bool SaneSize(long long width, long long height) {
    return width > 0 && height > 0 && width <= ImageStore::kMaxSide &&
           height <= ImageStore::kMaxSide && width * height <= ImageStore::kMaxPixels;
}

enum class PngHeader { NotPng, Refused, Sane };

// A PNG states its size in its header: read it before the decoder allocates for it.
PngHeader ReadPngHeader(const std::string &path, int &width, int &height) {
    std::FILE *file = std::fopen(path.c_str(), "rb");
    if (!file) {
        return PngHeader::Refused;
    }
    unsigned char header[24] = {};
    const std::size_t got = std::fread(header, 1, sizeof header, file);
    std::fclose(file);
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    static const unsigned char kHeaderChunk[4] = {'I', 'H', 'D', 'R'};
    if (got < sizeof header || !std::equal(kSignature, kSignature + 8, header) ||
        !std::equal(kHeaderChunk, kHeaderChunk + 4, header + 12)) {
        return PngHeader::NotPng; // the decoder of its kind decides
    }
    auto be32 = [&](int at) {
        return (static_cast<long long>(header[at]) << 24) | (header[at + 1] << 16) |
               (header[at + 2] << 8) | header[at + 3];
    };
    if (!SaneSize(be32(16), be32(20))) {
        return PngHeader::Refused;
    }
    width = static_cast<int>(be32(16));
    height = static_cast<int>(be32(20));
    return PngHeader::Sane;
}

bool PngHeaderAcceptable(const std::string &path) {
    int width = 0;
    int height = 0;
    return ReadPngHeader(path, width, height) != PngHeader::Refused;
}

unsigned DecoderThreads() {
    const unsigned cores = std::thread::hardware_concurrency();
    return cores == 0 ? 2 : std::min(cores, 4u);
}

} // namespace

ImageStore::Picture::~Picture() {
    if (argb) {
        SDL_FreeSurface(argb);
    }
}

ImageStore::ImageStore(SDL_Renderer *renderer, std::unique_ptr<TaskQueue> decoders)
    : renderer(renderer),
      decoders(decoders ? std::move(decoders) : std::make_unique<WorkerPool>(DecoderThreads())) {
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
    decoders->FinishAll();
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

std::shared_ptr<ImageStore::Picture> ImageStore::StartDecoding(const std::string &path, int &width,
                                                               int &height, bool &refused) {
    refused = false;
    switch (ReadPngHeader(path, width, height)) {
    case PngHeader::NotPng:
        return nullptr;
    case PngHeader::Refused:
        refused = true;
        return nullptr;
    case PngHeader::Sane:
        break;
    }
    if (auto known = decoding.find(path); known != decoding.end()) {
        if (std::shared_ptr<Picture> picture = known->second.lock();
            picture && picture->framesWaiting > 0) {
            return picture;
        }
    }
    auto picture = std::make_shared<Picture>();
    picture->path = path;
    std::weak_ptr<Picture> weak = picture; // a picture nobody waits for is not decoded
    picture->job = decoders->Submit([weak] {
        std::shared_ptr<Picture> target = weak.lock();
        if (!target || !target->wanted) {
            return;
        }
        SDL_Surface *argb = ReadPicture(target->path);
        if (argb) {
            CutWhite(argb);
        }
        target->argb = argb;
    });
    decoding[path] = picture;
    return picture;
}

void ImageStore::Release(Picture &picture) {
    if (--picture.framesWaiting > 0) {
        return;
    }
    picture.wanted = false;
    decoding.erase(picture.path);
}

void ImageStore::Realize(Image &image) {
    std::shared_ptr<Picture> picture = std::move(image.picture);
    decoders->Finish(*picture->job);
    SDL_Surface *argb = picture->argb;
    if (argb && image.source.x + image.source.w <= argb->w &&
        image.source.y + image.source.h <= argb->h) {
        image.texture = MakeTexture(argb, image.source);
        image.solid = image.texture && Solid(argb, image.source);
    }
    Release(*picture);
    if (picture->framesWaiting == 0 && picture->argb) {
        SDL_FreeSurface(picture->argb); // every frame has its texture now
        picture->argb = nullptr;
    }
}

int ImageStore::Load(const std::string &path) {
    int width = 0;
    int height = 0;
    bool refused = false;
    if (std::shared_ptr<Picture> picture = StartDecoding(path, width, height, refused)) {
        if (width > maxTextureWidth || height > maxTextureHeight) {
            return -1;
        }
        Image image;
        image.source = SDL_Rect{0, 0, width, height};
        image.width = width;
        image.height = height;
        image.path = path;
        picture->framesWaiting += 1;
        image.picture = std::move(picture);
        return Store(std::move(image));
    }
    if (refused) {
        return -1;
    }
    // Not a PNG: decoded here and now, by whichever decoder SDL_image has for it.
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
        count > kMaxFrames || frameWidth > maxTextureWidth || frameHeight > maxTextureHeight) {
        return -1;
    }
    int width = 0;
    int height = 0;
    bool refused = false;
    std::shared_ptr<Picture> picture = StartDecoding(path, width, height, refused);
    SurfacePtr decoded(nullptr, &SDL_FreeSurface);
    if (!picture) {
        if (refused) {
            return -1;
        }
        decoded.reset(ReadPicture(path)); // not a PNG: decoded here and now
        if (!decoded) {
            return -1;
        }
        CutWhite(decoded.get());
        width = decoded->w;
        height = decoded->h;
    }
    if (static_cast<long long>(columns) * frameWidth > width ||
        static_cast<long long>(rows) * frameHeight > height) {
        return -1;
    }
    if (picture) {
        picture->framesWaiting += count;
    }
    for (int i = 0; i < count; ++i) {
        Image image;
        image.source = SDL_Rect{(i % columns) * frameWidth, (i / columns) * frameHeight, frameWidth,
                                frameHeight};
        image.width = frameWidth;
        image.height = frameHeight;
        image.path = path;
        if (picture) {
            image.picture = picture;
        } else {
            image.texture = MakeTexture(decoded.get(), image.source);
            if (!image.texture) {
                for (int j = 0; j < i; ++j) {
                    Delete(handles[j]);
                    handles[j] = -1;
                }
                return -1;
            }
            image.solid = Solid(decoded.get(), image.source);
        }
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
    if (it->second.picture) {
        // The pixels are freed with the picture, once its decoding (if it runs) is over.
        Release(*it->second.picture);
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
    if (found.picture) {
        Realize(found);
    }
    if (!found.texture) {
        return nullptr; // the file could not be decoded after all
    }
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
