#pragma once

// The game's pictures as renderer textures, by handle. Every frame of a divided picture gets a
// texture of its own, so scaled and rotated frames never bleed the neighbouring frames in at
// their borders. White (255, 255, 255) is the transparent colour of every picture, on top of
// the picture's own alpha; a picture drawn without transparency gets an opaque twin texture
// the first time it is drawn that way (the game hardly ever asks for it).

#include <SDL.h>

#include <map>
#include <string>

namespace mirelock {

class ImageStore {
public:
    // Larger pictures are refused outright: no art of ours comes close, and a damaged or
    // hostile header must not make us allocate gigabytes.
    static constexpr int kMaxSide = 16384;
    static constexpr long long kMaxPixels = 64LL * 1024 * 1024;

    explicit ImageStore(SDL_Renderer *renderer);
    ~ImageStore();
    ImageStore(const ImageStore &) = delete;
    ImageStore &operator=(const ImageStore &) = delete;

    // A positive handle, or -1 when the file cannot be read as a picture.
    int Load(const std::string &path);
    // See Platform::LoadDividedImage. The frames must lie inside the picture.
    int LoadDivided(const std::string &path, int count, int columns, int rows, int frameWidth,
                    int frameHeight, int *handles);
    bool Size(int image, int &width, int &height) const;
    void Delete(int image);

    // The texture to draw image with (transparent: white and alpha cut out; otherwise fully
    // opaque), or null for an invalid handle. solid tells that every pixel of that texture is
    // opaque, so it may be copied without blending (much cheaper for the software renderer).
    SDL_Texture *Texture(int image, bool transparent, int &width, int &height, bool &solid);

    // A picture file as 32-bit ARGB, or null; refuses absurd sizes before decoding.
    static SDL_Surface *ReadPicture(const std::string &path);
    // Makes every pure white pixel fully transparent.
    static void CutWhite(SDL_Surface *argb);
    // Whether every pixel of the area has full alpha.
    static bool Solid(const SDL_Surface *argb, const SDL_Rect &area);

private:
    struct Image {
        SDL_Texture *texture = nullptr; // white and alpha cut out
        SDL_Texture *opaque = nullptr;  // made on demand
        bool opaqueFailed = false;      // the file could not be read again: do not retry
        bool solid = false;             // texture has no transparent pixel at all
        int width = 0;
        int height = 0;
        std::string path; // where the pixels came from, to make the opaque twin
        SDL_Rect source{};
    };

    SDL_Texture *MakeTexture(SDL_Surface *argb, const SDL_Rect &area);
    SDL_Texture *MakeOpaque(const Image &image);
    int Store(Image image);

    SDL_Renderer *renderer;
    int maxTextureWidth = kMaxSide;
    int maxTextureHeight = kMaxSide;
    std::map<int, Image> images;
    int nextHandle = 1;
};

} // namespace mirelock
