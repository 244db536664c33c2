// The picture store on a frame drawn k times finer: each picture from its own file at that scale
// (DIR/kx/NAME), a coarser one stretched where that is missing or wrong, and finer pictures let
// go once their scene is left behind. SDL's software renderer on a plain surface stands in for
// the window.

#include "platform/sdl/ImageStore.h"
#include "platform/sdl/WorkerPool.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace mirelock {
namespace {

namespace fs = std::filesystem;

// A picture of width x height pixels, one colour, as a PNG file.
void WritePicture(const fs::path &path, int width, int height, Uint32 argb) {
    fs::create_directories(path.parent_path());
    SDL_Surface *picture =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(picture, nullptr);
    SDL_FillRect(picture, nullptr, argb);
    ASSERT_EQ(IMG_SavePNG(picture, path.c_str()), 0);
    SDL_FreeSurface(picture);
}

class FinePictureTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/mirelock-fine-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder = pattern;
        surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGB888);
        renderer = SDL_CreateSoftwareRenderer(surface);
        store = std::make_unique<ImageStore>(renderer);
    }
    void TearDown() override {
        store.reset();
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
        fs::remove_all(folder);
    }

    // The pixel width of the texture the store draws `image` with, and its size in units.
    int TextureWidth(int image, int &width) {
        int height = 0;
        bool solid = false;
        SDL_Texture *texture = store->Texture(image, true, width, height, solid);
        int pixels = 0;
        if (texture) {
            SDL_QueryTexture(texture, nullptr, nullptr, &pixels, nullptr);
        }
        return pixels;
    }

    fs::path folder;
    SDL_Surface *surface = nullptr;
    SDL_Renderer *renderer = nullptr;
    std::unique_ptr<ImageStore> store;
};

TEST_F(FinePictureTest, ThePathOfAScaleIsAFolderBesideThePicture) {
    EXPECT_EQ(ImageStore::ScaledPath("resource/image/wall.png", 3), "resource/image/3x/wall.png");
    EXPECT_EQ(ImageStore::ScaledPath("resource/image/en/title.png", 2),
              "resource/image/en/2x/title.png");
    EXPECT_EQ(ImageStore::ScaledPath("title.png", 5), "5x/title.png");
    EXPECT_EQ(ImageStore::ScaledPath("resource/image/wall.png", 1), "resource/image/wall.png");
}

TEST_F(FinePictureTest, EachScaleDrawsFromItsOwnFileOrTheNextCoarserOne) {
    WritePicture(folder / "card.png", 10, 6, 0xFFFF0000);
    WritePicture(folder / "2x" / "card.png", 20, 12, 0xFFFF0000);
    WritePicture(folder / "4x" / "card.png", 41, 24, 0xFFFF0000); // not four times: refused
    const int card = store->Load((folder / "card.png").string());
    ASSERT_GT(card, 0);
    struct Case {
        int scale;
        int texturePixels; // wide
        bool stretched;
    };
    for (const Case &c : {Case{1, 10, false}, Case{2, 20, false}, Case{3, 20, true},
                          Case{4, 20, true}, Case{1, 10, false}}) {
        store->SetScale(c.scale);
        int width = 0;
        EXPECT_EQ(TextureWidth(card, width), c.texturePixels) << "at " << c.scale;
        EXPECT_EQ(width, 10) << "the size in units is the picture's at every scale";
        EXPECT_EQ(store->Stretched(card), c.stretched) << "at " << c.scale;
    }
}

TEST_F(FinePictureTest, ASheetKeepsItsGridAtEveryScale) {
    // Two frames side by side: red, then blue.
    SDL_Surface *sheet = SDL_CreateRGBSurfaceWithFormat(0, 24, 12, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Rect blue{12, 0, 12, 12};
    SDL_FillRect(sheet, nullptr, 0xFFFF0000);
    SDL_FillRect(sheet, &blue, 0xFF0000FF);
    fs::create_directories(folder / "3x");
    ASSERT_EQ(IMG_SavePNG(sheet, (folder / "sheet.png").c_str()), 0);
    SDL_Surface *fine = SDL_CreateRGBSurfaceWithFormat(0, 72, 36, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_BlitScaled(sheet, nullptr, fine, nullptr);
    ASSERT_EQ(IMG_SavePNG(fine, (folder / "3x" / "sheet.png").c_str()), 0);
    SDL_FreeSurface(fine);
    SDL_FreeSurface(sheet);
    int frames[2] = {0, 0};
    ASSERT_EQ(store->LoadDivided((folder / "sheet.png").string(), 2, 2, 1, 12, 12, frames), 0);
    store->SetScale(3);
    int width = 0;
    EXPECT_EQ(TextureWidth(frames[1], width), 36);
    // The second frame's texture holds the blue frame only.
    int height = 0;
    bool solid = false;
    SDL_Texture *texture = store->Texture(frames[1], true, width, height, solid);
    ASSERT_NE(texture, nullptr);
    SDL_SetRenderTarget(renderer, nullptr);
    const SDL_Rect whole{0, 0, 36, 36};
    SDL_RenderCopy(renderer, texture, nullptr, &whole);
    const Uint32 corner = static_cast<const Uint32 *>(surface->pixels)[0];
    const Uint32 far = reinterpret_cast<const Uint32 *>(
        static_cast<const Uint8 *>(surface->pixels) + 35 * surface->pitch)[35];
    EXPECT_EQ(corner & 0xFFFFFF, 0x0000FFu);
    EXPECT_EQ(far & 0xFFFFFF, 0x0000FFu);
}

TEST_F(FinePictureTest, FinerFilesThatArriveLaterAreTakenAndIdlePicturesGo) {
    WritePicture(folder / "card.png", 10, 6, 0xFF00FF00);
    const int card = store->Load((folder / "card.png").string());
    store->SetScale(2);
    int width = 0;
    EXPECT_EQ(TextureWidth(card, width), 10); // no finer file yet: stretched
    const long before = store->Generation();
    WritePicture(folder / "2x" / "card.png", 20, 12, 0xFF00FF00);
    store->RetryFinerFiles();
    EXPECT_GT(store->Generation(), before) << "the frame must be drawn again";
    EXPECT_EQ(TextureWidth(card, width), 20);

    // Drawn every frame, it stays even when its file goes; left alone for long, it goes.
    fs::remove(folder / "2x" / "card.png");
    for (int frame = 0; frame < 600; ++frame) {
        store->EndFrame();
        EXPECT_EQ(TextureWidth(card, width), 20);
    }
    for (int frame = 0; frame < 600; ++frame) {
        store->EndFrame();
    }
    EXPECT_EQ(TextureWidth(card, width), 10) << "the idle picture was kept";
}

TEST_F(FinePictureTest, EachFileIsHeldToTheLimitsOfItsScale) {
    // Wider than any sheet drawn at 640 x 480, but twice a picture that is.
    WritePicture(folder / "wide.png", 4100, 2, 0xFF0000FF);
    WritePicture(folder / "banner.png", 2050, 1, 0xFF0000FF);
    WritePicture(folder / "2x" / "banner.png", 4100, 2, 0xFF0000FF);
    EXPECT_EQ(store->Load((folder / "wide.png").string()), -1);
    const int banner = store->Load((folder / "banner.png").string());
    ASSERT_GT(banner, 0);
    store->SetScale(2);
    int width = 0;
    EXPECT_EQ(TextureWidth(banner, width), 4100);
}

// The frame's thread only waits: every picture, at every scale and in either way it is drawn,
// is decoded on another thread.
TEST_F(FinePictureTest, NoPictureIsDecodedOnTheFramesThread) {
    auto threads = std::make_shared<std::vector<std::thread::id>>();
    auto mutex = std::make_shared<std::mutex>();
    class Noting final : public PictureDecoder {
    public:
        Noting(std::string path, std::shared_ptr<std::vector<std::thread::id>> threads,
               std::shared_ptr<std::mutex> mutex)
            : path(std::move(path)), threads(std::move(threads)), mutex(std::move(mutex)) {}
        bool Step() override {
            std::lock_guard<std::mutex> lock(*mutex);
            threads->push_back(std::this_thread::get_id());
            argb = ImageStore::ReadPicture(path);
            return true;
        }
        SDL_Surface *Take() override { return std::exchange(argb, nullptr); }

    private:
        std::string path;
        std::shared_ptr<std::vector<std::thread::id>> threads;
        std::shared_ptr<std::mutex> mutex;
        SDL_Surface *argb = nullptr;
    };
    store.reset();
    store = std::make_unique<ImageStore>(
        renderer, std::make_unique<WorkerPool>(1),
        [threads, mutex](const std::string &path) -> std::unique_ptr<PictureDecoder> {
            return std::make_unique<Noting>(path, threads, mutex);
        });
    WritePicture(folder / "card.png", 10, 6, 0xFF00FF00);
    WritePicture(folder / "2x" / "card.png", 20, 12, 0xFF00FF00);
    const int card = store->Load((folder / "card.png").string());
    int width = 0;
    int height = 0;
    bool solid = false;
    for (int scale : {1, 2}) {
        store->SetScale(scale);
        for (bool transparent : {true, false}) {
            EXPECT_NE(store->Texture(card, transparent, width, height, solid), nullptr);
        }
    }
    std::lock_guard<std::mutex> lock(*mutex);
    EXPECT_EQ(threads->size(), 4u) << "the picture, its opaque twin, at each scale";
    for (std::thread::id id : *threads) {
        EXPECT_NE(id, std::this_thread::get_id());
    }
}

} // namespace
} // namespace mirelock
