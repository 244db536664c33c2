// The page's pictures are lossless WebP files made from the game's PNG files: decoded, whole or
// a slice at a time as the page does, they must give exactly the PNG's pixels, transparency and
// cut-out white included. Lossy WebP is never taken, whatever its name.

#include "platform/sdl/ImageStore.h"
#include "platform/web/SlicedWebpDecoder.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

namespace mirelock {
namespace {

using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

std::string Fixture(const std::string &name) {
    return std::string(MIRELOCK_TEST_PICTURES) + "/" + name;
}

SurfacePtr Read(const std::string &path) {
    SDL_Surface *argb = ImageStore::ReadPicture(path);
    if (argb) {
        ImageStore::CutWhite(argb);
    }
    return SurfacePtr(argb, &SDL_FreeSurface);
}

// Decoded as the page does, a slice of the file per step; the steps taken are counted.
SurfacePtr ReadSliced(const std::string &path, std::size_t sliceBytes, int &steps) {
    SlicedWebpDecoder decoder(path, sliceBytes);
    steps = 1;
    while (!decoder.Step()) {
        ++steps;
        if (steps > 100000) {
            ADD_FAILURE() << "decoding never ends";
            return SurfacePtr(nullptr, &SDL_FreeSurface);
        }
    }
    SDL_Surface *argb = decoder.Take();
    if (argb) {
        ImageStore::CutWhite(argb);
    }
    return SurfacePtr(argb, &SDL_FreeSurface);
}

int DifferentPixels(const SDL_Surface *a, const SDL_Surface *b) {
    int different = 0;
    for (int y = 0; y < a->h; ++y) {
        const auto *rowA = static_cast<const Uint32 *>(a->pixels) + y * a->pitch / 4;
        const auto *rowB = static_cast<const Uint32 *>(b->pixels) + y * b->pitch / 4;
        for (int x = 0; x < a->w; ++x) {
            different += rowA[x] != rowB[x] ? 1 : 0;
        }
    }
    return different;
}

std::string Bytes(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(PictureFormatTest, LosslessWebpGivesThePngsPixelsWholeOrSliced) {
    // The glass has soft alpha edges; the door is opaque with a white surround that is cut out.
    for (const std::string name : {"glass", "door"}) {
        SCOPED_TRACE(name);
        SurfacePtr png = Read(Fixture(name + ".png"));
        ASSERT_TRUE(png);
        int seeThrough = 0;
        for (int y = 0; y < png->h; ++y) {
            for (int x = 0; x < png->w; ++x) {
                const Uint32 pixel =
                    static_cast<const Uint32 *>(png->pixels)[y * png->pitch / 4 + x];
                seeThrough += (pixel >> 24) < 0xFF ? 1 : 0;
            }
        }
        EXPECT_GT(seeThrough, 0); // the fixture shows what it is meant to show

        SurfacePtr whole = Read(Fixture(name + ".webp"));
        ASSERT_TRUE(whole);
        ASSERT_EQ(whole->w, png->w);
        ASSERT_EQ(whole->h, png->h);
        EXPECT_EQ(DifferentPixels(whole.get(), png.get()), 0);

        for (const std::size_t slice : {std::size_t{64}, std::size_t{1000}, std::size_t{1} << 20}) {
            SCOPED_TRACE(slice);
            int steps = 0;
            SurfacePtr sliced = ReadSliced(Fixture(name + ".webp"), slice, steps);
            ASSERT_TRUE(sliced);
            ASSERT_EQ(sliced->w, png->w);
            ASSERT_EQ(sliced->h, png->h);
            EXPECT_EQ(DifferentPixels(sliced.get(), png.get()), 0);
            // One step to read the file, then one per slice.
            const std::size_t size = Bytes(Fixture(name + ".webp")).size();
            EXPECT_EQ(steps, 1 + static_cast<int>((size + slice - 1) / slice));
        }
    }
    // A PNG is taken too, in one step.
    int steps = 0;
    SurfacePtr png = ReadSliced(Fixture("door.png"), 64, steps);
    ASSERT_TRUE(png);
    EXPECT_EQ(steps, 1);
}

// Damage that the file checks cannot see (WebP carries no checksum): where the decoder notices
// it, the picture ends in nothing, named once; where it does not, it gives what the whole-file
// decoder gives. Either way the steps end.
TEST(PictureFormatTest, DamagedWebpDataEndsAsTheWholeFileDecoderEnds) {
    const std::string good = Bytes(Fixture("glass.webp"));
    ASSERT_GT(good.size(), 1000u);
    struct Damage {
        const char *name;
        std::size_t at;
        bool noticed;
    };
    for (const Damage damage :
         {Damage{"InTheHeaderCodes", 30, true}, Damage{"InThePixels", 700, false}}) {
        SCOPED_TRACE(damage.name);
        std::string bad = good;
        for (std::size_t i = damage.at; i < damage.at + 64; ++i) {
            bad[i] = static_cast<char>(0xFF);
        }
        const std::string path = testing::TempDir() + "damaged-" + damage.name + ".webp";
        std::ofstream(path, std::ios::binary) << bad;
        testing::internal::CaptureStderr();
        int steps = 0;
        SurfacePtr sliced = ReadSliced(path, 256, steps);
        SurfacePtr whole = Read(path);
        const std::string said = testing::internal::GetCapturedStderr();
        if (damage.noticed) {
            EXPECT_FALSE(sliced);
            EXPECT_FALSE(whole);
            EXPECT_EQ(said.find("cannot be decoded"), said.rfind("cannot be decoded")) << said;
            EXPECT_NE(said.find("cannot be decoded"), std::string::npos) << said;
        } else {
            ASSERT_TRUE(sliced && whole) << said;
            EXPECT_EQ(DifferentPixels(sliced.get(), whole.get()), 0);
        }
    }
}

TEST(PictureFormatTest, LossyWebpIsRefusedBeforeDecoding) {
    testing::internal::CaptureStderr();
    EXPECT_EQ(ImageStore::ReadPicture(Fixture("door-lossy.webp")), nullptr);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("not a lossless WebP picture"), std::string::npos) << said;
}

} // namespace
} // namespace mirelock
