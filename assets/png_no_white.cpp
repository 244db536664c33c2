// png_no_white: rewrites a PNG so that no visible pixel is pure white.
//
// Usage: png_no_white INPUT.png OUTPUT.png
//
// The game treats white (255, 255, 255) as the transparent colour of every picture, so the art
// never uses it. The rasteriser still produces it at the faint edge of light shapes: it works
// with premultiplied alpha, and un-premultiplying a pixel of alpha 1 or 2 rounds a near-white
// colour up to exactly 255. Those pixels become (254, 254, 254); nothing else changes. A picture
// without such pixels is copied as it is (re-encoding it would only cost build time).

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <fstream>

int main(int argc, char **argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s INPUT.png OUTPUT.png\n", argv[0]);
        return 2;
    }
    SDL_Surface *loaded = IMG_Load(argv[1]);
    if (!loaded) {
        std::fprintf(stderr, "%s: %s\n", argv[1], IMG_GetError());
        return 1;
    }
    SDL_Surface *image = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!image) {
        std::fprintf(stderr, "%s: %s\n", argv[1], SDL_GetError());
        return 1;
    }
    int changed = 0;
    SDL_LockSurface(image);
    for (int y = 0; y < image->h; ++y) {
        Uint8 *pixel = static_cast<Uint8 *>(image->pixels) + y * image->pitch;
        for (int x = 0; x < image->w; ++x, pixel += 4) {
            if (pixel[3] > 0 && pixel[0] == 255 && pixel[1] == 255 && pixel[2] == 255) {
                pixel[0] = pixel[1] = pixel[2] = 254;
                ++changed;
            }
        }
    }
    SDL_UnlockSurface(image);
    if (changed == 0) {
        SDL_FreeSurface(image);
        std::ifstream in(argv[1], std::ios::binary);
        std::ofstream out(argv[2], std::ios::binary);
        out << in.rdbuf();
        if (!out) {
            std::fprintf(stderr, "cannot write %s\n", argv[2]);
            return 1;
        }
        return 0;
    }
    const int saved = IMG_SavePNG(image, argv[2]);
    SDL_FreeSurface(image);
    if (saved != 0) {
        std::fprintf(stderr, "%s: %s\n", argv[2], IMG_GetError());
        return 1;
    }
    return 0;
}
