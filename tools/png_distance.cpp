// png_distance: how far apart two pictures of the same size are, for comparing screenshots of
// the same frame taken on two platforms (fonts and scaling may differ by a shade at an edge).
//
// Usage: png_distance A.png B.png [MAX_MEAN [MAX_SHARE]]
//        png_distance --exact A B
//
// Prints the mean difference per colour channel (0 to 255) and the share of pixels where some
// channel differs by more than 48. Exit code 0 when the mean is at most MAX_MEAN (default 2) and
// the share at most MAX_SHARE (default 0.01), 1 when they are further apart or differ in size, 2
// when a file cannot be read.
//
// With --exact, exit code 0 only when the two pictures hold the same pixels, alpha included, in
// any formats SDL_image reads: the page's build checks each lossless WebP it makes against the PNG
// it was made from.

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

constexpr int kClearlyDifferent = 48;

SDL_Surface *Load(const char *path, Uint32 format = SDL_PIXELFORMAT_RGB24) {
    SDL_Surface *loaded = IMG_Load(path);
    if (!loaded) {
        std::fprintf(stderr, "png_distance: cannot read %s: %s\n", path, IMG_GetError());
        return nullptr;
    }
    SDL_Surface *converted = SDL_ConvertSurfaceFormat(loaded, format, 0);
    SDL_FreeSurface(loaded);
    return converted;
}

int Exact(const char *pathA, const char *pathB) {
    SDL_Surface *a = Load(pathA, SDL_PIXELFORMAT_RGBA32);
    SDL_Surface *b = Load(pathB, SDL_PIXELFORMAT_RGBA32);
    if (!a || !b) {
        return 2;
    }
    long long different = -1;
    if (a->w == b->w && a->h == b->h) {
        different = 0;
        for (int y = 0; y < a->h; ++y) {
            const auto *rowA = static_cast<const Uint32 *>(a->pixels) + y * (a->pitch / 4);
            const auto *rowB = static_cast<const Uint32 *>(b->pixels) + y * (b->pitch / 4);
            for (int x = 0; x < a->w; ++x) {
                different += rowA[x] != rowB[x] ? 1 : 0;
            }
        }
    }
    if (different != 0) {
        std::printf("%s and %s: %s\n", pathA, pathB,
                    different < 0 ? "sizes differ"
                                  : (std::to_string(different) + " pixels differ").c_str());
    }
    SDL_FreeSurface(a);
    SDL_FreeSurface(b);
    return different == 0 ? 0 : 1;
}

} // namespace

int main(int argc, char **argv) {
    if (argc == 4 && std::strcmp(argv[1], "--exact") == 0) {
        return Exact(argv[2], argv[3]);
    }
    if (argc < 3 || argc > 5) {
        std::fprintf(stderr, "usage: png_distance A.png B.png [MAX_MEAN [MAX_SHARE]]\n"
                             "       png_distance --exact A B\n");
        return 2;
    }
    const double maxMean = argc > 3 ? std::atof(argv[3]) : 2.0;
    const double maxShare = argc > 4 ? std::atof(argv[4]) : 0.01;
    SDL_Surface *a = Load(argv[1]);
    SDL_Surface *b = Load(argv[2]);
    if (!a || !b) {
        return 2;
    }
    if (a->w != b->w || a->h != b->h) {
        std::printf("sizes differ: %d x %d and %d x %d\n", a->w, a->h, b->w, b->h);
        return 1;
    }
    long long total = 0;
    long long different = 0;
    for (int y = 0; y < a->h; ++y) {
        const auto *rowA = static_cast<const unsigned char *>(a->pixels) + y * a->pitch;
        const auto *rowB = static_cast<const unsigned char *>(b->pixels) + y * b->pitch;
        for (int x = 0; x < a->w; ++x) {
            int largest = 0;
            for (int c = 0; c < 3; ++c) {
                const int d = std::abs(rowA[x * 3 + c] - rowB[x * 3 + c]);
                total += d;
                largest = d > largest ? d : largest;
            }
            different += largest > kClearlyDifferent ? 1 : 0;
        }
    }
    const double pixels = static_cast<double>(a->w) * a->h;
    const double mean = pixels > 0 ? total / (pixels * 3) : 0.0;
    const double share = pixels > 0 ? different / pixels : 0.0;
    std::printf("%d x %d: mean difference %.3f per channel, %.4f of the pixels clearly different\n",
                a->w, a->h, mean, share);
    return mean <= maxMean && share <= maxShare ? 0 : 1;
}
