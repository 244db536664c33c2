// The real backend, headless (SDL's offscreen video driver), once with the renderer SDL picks
// and once with the software renderer: pictures, shapes and text are drawn into the 640 x 480
// surface, the frame is presented, and the saved screenshot is read back pixel by pixel.

#include "platform/linux/LinuxPlatform.h"
#include "platform/sdl/SdlVideo.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>

namespace mirelock {
namespace {

namespace fs = std::filesystem;

constexpr double kPi = 3.14159265358979323846;

struct Rgb {
    int r = 0, g = 0, b = 0;
};

std::ostream &operator<<(std::ostream &out, const Rgb &c) {
    return out << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}

// Colours are compared with a little tolerance: renderers round blending differently.
::testing::AssertionResult Near(const Rgb &actual, const Rgb &expected, int tolerance = 4) {
    if (std::abs(actual.r - expected.r) <= tolerance &&
        std::abs(actual.g - expected.g) <= tolerance &&
        std::abs(actual.b - expected.b) <= tolerance) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << actual << " is not near " << expected;
}

// A decoded screenshot.
class Picture {
public:
    explicit Picture(const std::string &path) : surface(nullptr, &SDL_FreeSurface) {
        SDL_Surface *loaded = IMG_Load(path.c_str());
        if (loaded) {
            surface.reset(SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0));
            SDL_FreeSurface(loaded);
        }
    }
    bool Valid() const { return surface != nullptr; }
    int Width() const { return surface->w; }
    int Height() const { return surface->h; }
    Rgb At(int x, int y) const {
        const Uint32 pixel = reinterpret_cast<const Uint32 *>(
            static_cast<const Uint8 *>(surface->pixels) + y * surface->pitch)[x];
        return Rgb{static_cast<int>((pixel >> 16) & 0xFF), static_cast<int>((pixel >> 8) & 0xFF),
                   static_cast<int>(pixel & 0xFF)};
    }
    // How many pixels of the box [x1, x2) x [y1, y2) match the test.
    template <typename Test> int Count(int x1, int y1, int x2, int y2, Test test) const {
        int n = 0;
        for (int y = y1; y < y2; ++y) {
            for (int x = x1; x < x2; ++x) {
                n += test(At(x, y)) ? 1 : 0;
            }
        }
        return n;
    }

private:
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> surface;
};

// Writes a PNG sheet of 3 x 2 frames of 20 x 20, each frame one colour, with marks:
// frame 0 red with a white top-left quarter, frame 3 yellow with a fully transparent right
// half, frame 5 magenta with a dark left half (to see which way it turns).
void WriteSheet(const std::string &path) {
    SDL_Surface *sheet = SDL_CreateRGBSurfaceWithFormat(0, 60, 40, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(sheet, nullptr);
    const Uint32 colours[6] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF,
                               0xFFFFFF00, 0xFF00FFFF, 0xFFFF00FF};
    for (int i = 0; i < 6; ++i) {
        SDL_Rect frame{(i % 3) * 20, (i / 3) * 20, 20, 20};
        SDL_FillRect(sheet, &frame, colours[i]);
    }
    SDL_Rect white{0, 0, 10, 10};
    SDL_FillRect(sheet, &white, 0xFFFFFFFF);
    SDL_Rect clear{10, 20, 10, 20};
    SDL_FillRect(sheet, &clear, 0x00000000);
    SDL_Rect dark{40, 20, 10, 20};
    SDL_FillRect(sheet, &dark, 0xFF101010);
    ASSERT_EQ(IMG_SavePNG(sheet, path.c_str()), 0);
    SDL_FreeSurface(sheet);
}

// One started platform per renderer serves the whole suite: starting SDL with a GL context
// costs far more than any test. Each test begins from an empty frame with blending off.
class SdlPlatformTest : public ::testing::TestWithParam<const char *> {
protected:
    static void TearDownTestSuite() { platforms.clear(); }

    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 0); // headless also when run by hand
        char pattern[] = "/tmp/mirelock-sdl-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        directory = pattern;
        std::unique_ptr<LinuxPlatform> &slot = platforms[GetParam()];
        if (!slot) {
            if (std::string(GetParam()) == "software") {
                SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
            } else {
                SDL_ResetHint(SDL_HINT_RENDER_DRIVER);
            }
            slot = std::make_unique<LinuxPlatform>(FramePacing::Unpaced, Redraw::Everything);
            ASSERT_EQ(slot->Start(), 0) << SDL_GetError();
        }
        platform = slot.get();
        ASSERT_FALSE(platform->PumpMessages());
        Clear(0);
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(directory, ignored);
    }

    std::string File(const std::string &name) const { return directory + "/" + name; }

    // Presents the frame and reads it back through a screenshot.
    Picture Shoot(const std::string &name = "shot.png") {
        platform->Present();
        EXPECT_EQ(platform->SaveScreenPng(0, 0, 640, 480, File(name), ExistingFile::Replace), 0);
        return Picture(File(name));
    }

    void Clear(int colour) {
        platform->SetBlendMode(BlendMode::None, 0);
        platform->DrawBox(0, 0, 640, 480, colour, Fill::Solid);
    }

    static std::map<std::string, std::unique_ptr<LinuxPlatform>> platforms;
    std::string directory;
    LinuxPlatform *platform = nullptr;
};

std::map<std::string, std::unique_ptr<LinuxPlatform>> SdlPlatformTest::platforms;

TEST_P(SdlPlatformTest, DividedSheetDrawsFramesWithWhiteKeyAlphaAndBlending) {
    WriteSheet(File("sheet.png"));
    const int whole = platform->LoadImage(File("sheet.png"));
    ASSERT_GT(whole, 0);
    int width = 0, height = 0;
    platform->ImageSize(whole, width, height);
    EXPECT_EQ(width, 60);
    EXPECT_EQ(height, 40);
    int frames[6];
    ASSERT_EQ(platform->LoadDividedImage(File("sheet.png"), 6, 3, 2, 20, 20, frames), 0);
    platform->ImageSize(frames[4], width, height);
    EXPECT_EQ(width, 20);
    EXPECT_EQ(height, 20);
    platform->DeleteImage(whole); // frames live on without the whole picture

    const Rgb grey{100, 100, 100};
    Clear(platform->Colour(100, 100, 100));
    // Row by row, left to right.
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(platform->DrawImage(10 + 30 * i, 100, frames[i], Transparency::Transparent), 0);
    }
    EXPECT_EQ(platform->DrawImage(10, 10, frames[0], Transparency::Transparent),
              0);                                                               // white cut out
    EXPECT_EQ(platform->DrawImage(40, 10, frames[0], Transparency::Opaque), 0); // drawn opaque
    EXPECT_EQ(platform->DrawImage(70, 10, frames[3], Transparency::Transparent),
              0); // own alpha honoured
    EXPECT_EQ(platform->DrawImage(100, 10, frames[3], Transparency::Opaque), 0);
    platform->SetBlendMode(BlendMode::Alpha, 128);
    EXPECT_EQ(platform->DrawImage(130, 10, frames[2], Transparency::Transparent),
              0);                                  // half-transparent blue
    platform->SetBlendMode(BlendMode::Alpha, 400); // clamps to opaque
    EXPECT_EQ(platform->DrawImage(160, 10, frames[2], Transparency::Transparent), 0);
    platform->SetBlendMode(BlendMode::None, 0);
    EXPECT_EQ(platform->DrawImage(190, 10, -1, Transparency::Transparent), -1);
    EXPECT_EQ(platform->DrawImage(190, 10, whole, Transparency::Transparent), -1); // deleted

    Picture shot = Shoot();
    ASSERT_TRUE(shot.Valid());
    ASSERT_EQ(shot.Width(), 640);
    ASSERT_EQ(shot.Height(), 480);
    const Rgb order[6] = {{255, 0, 0},   {0, 255, 0},   {0, 0, 255},
                          {255, 255, 0}, {0, 255, 255}, {255, 0, 255}};
    for (int i = 0; i < 6; ++i) {
        const int inside = i == 5 ? 15 : 5; // clear of frame 3's empty half and frame 5's dark half
        EXPECT_TRUE(Near(shot.At(10 + 30 * i + inside, 100 + 15), order[i])) << "frame " << i;
    }
    EXPECT_TRUE(Near(shot.At(12, 12), grey)); // white key
    EXPECT_TRUE(Near(shot.At(25, 25), {255, 0, 0}));
    EXPECT_TRUE(Near(shot.At(42, 12), {255, 255, 255})); // opaque draw keeps white
    EXPECT_TRUE(Near(shot.At(85, 15), grey));            // alpha 0 half
    EXPECT_TRUE(Near(shot.At(72, 12), {255, 255, 0}));
    EXPECT_FALSE(Near(shot.At(115, 15), grey, 20));        // opaque: the clear half shows
    EXPECT_TRUE(Near(shot.At(135, 15), {50, 50, 177}, 6)); // 128/255 blue over grey
    EXPECT_TRUE(Near(shot.At(165, 15), {0, 0, 255}));
    EXPECT_TRUE(Near(shot.At(195, 15), grey)); // invalid handles drew nothing
}

TEST_P(SdlPlatformTest, RotatedFramesTurnClockwiseScaleAndMirror) {
    WriteSheet(File("sheet.png"));
    int frames[6];
    ASSERT_EQ(platform->LoadDividedImage(File("sheet.png"), 6, 3, 2, 20, 20, frames), 0);
    Clear(0);
    // Frame 5: dark left half, magenta right half.
    EXPECT_EQ(platform->DrawImageRotated(100, 100, 2.0, kPi / 2, frames[5],
                                         Transparency::Transparent, Mirror::None),
              0);
    EXPECT_EQ(platform->DrawImageRotated(300, 100, 1.0, 0.0, frames[5], Transparency::Transparent,
                                         Mirror::LeftRight),
              0);
    EXPECT_EQ(platform->DrawImageRotated(500, 100, 1.0, 0.0, frames[5], Transparency::Transparent,
                                         Mirror::None),
              0);
    EXPECT_EQ(
        platform->DrawImageRotated(100, 300, 1.0, 0.0, -1, Transparency::Transparent, Mirror::None),
        -1);
    // Opaque pictures turned by an eighth: the corners of their box keep the background.
    platform->DrawBox(0, 380, 640, 480, platform->Colour(100, 100, 100), Fill::Solid);
    EXPECT_EQ(platform->DrawImageRotated(100, 430, 3.0, kPi / 4, frames[3], Transparency::Opaque,
                                         Mirror::None),
              0);
    EXPECT_EQ(platform->DrawImageRotated(300, 430, 3.0, kPi / 4, frames[4],
                                         Transparency::Transparent, Mirror::None),
              0);
    // Degenerate arguments draw nothing and break nothing.
    EXPECT_EQ(platform->DrawImageRotated(300, 300, std::nan(""), 0.0, frames[5],
                                         Transparency::Transparent, Mirror::None),
              0);
    EXPECT_EQ(platform->DrawImageRotated(300, 300, 1.0e9, 0.0, frames[5], Transparency::Transparent,
                                         Mirror::None),
              0);
    EXPECT_EQ(platform->DrawImageRotated(300, 300, 0.0, 0.0, frames[5], Transparency::Transparent,
                                         Mirror::None),
              0);

    Picture shot = Shoot();
    ASSERT_TRUE(shot.Valid());
    const Rgb dark{16, 16, 16}, magenta{255, 0, 255}, black{0, 0, 0};
    // A quarter turn clockwise takes the left half to the top; scale 2 makes it 40 x 40.
    EXPECT_TRUE(Near(shot.At(100, 84), dark, 8));
    EXPECT_TRUE(Near(shot.At(100, 116), magenta, 8));
    EXPECT_TRUE(Near(shot.At(100, 77), black));
    EXPECT_TRUE(Near(shot.At(100, 123), black));
    EXPECT_TRUE(Near(shot.At(83, 90), dark, 8));
    EXPECT_TRUE(Near(shot.At(83, 110), magenta, 8));
    // Mirrored: the halves change sides.
    EXPECT_TRUE(Near(shot.At(294, 100), magenta));
    EXPECT_TRUE(Near(shot.At(305, 100), dark));
    EXPECT_TRUE(Near(shot.At(494, 100), dark));
    EXPECT_TRUE(Near(shot.At(505, 100), magenta));
    EXPECT_EQ(shot.Count(250, 250, 350, 350, [&](Rgb c) { return !Near(c, black); }), 0);
    const Rgb grey{100, 100, 100};
    for (int x : {100, 300}) {
        EXPECT_TRUE(Near(shot.At(x - 27, 430 - 27), grey)) << x;
        EXPECT_TRUE(Near(shot.At(x + 27, 430 + 27), grey)) << x;
        EXPECT_FALSE(Near(shot.At(x, 430), grey, 20)) << x;
    }
}

TEST_P(SdlPlatformTest, ShapesCoverTheirPixelsAndBlend) {
    Clear(0);
    const int red = platform->Colour(255, 0, 0);
    const int white = platform->Colour(255, 255, 255);
    EXPECT_EQ(platform->Colour(300, -5, 128), platform->Colour(255, 0, 128));
    platform->DrawBox(10, 10, 20, 20, red, Fill::Solid);   // filled, edge at 20 left out
    platform->DrawBox(40, 10, 50, 20, red, Fill::Outline); // outlined
    platform->DrawBox(80, 20, 70, 10, red, Fill::Solid);   // corners swapped
    platform->DrawCircle(200, 50, 10, red, Fill::Solid);
    platform->DrawCircle(300, 50, 10, red, Fill::Outline);
    platform->DrawTriangle(400, 10, 440, 10, 400, 50, red, Fill::Solid);
    platform->DrawLine(10, 100, 100, 100, red, 1);
    platform->DrawLine(10, 120, 100, 120, red, 5);
    platform->SetBlendMode(BlendMode::Alpha, 128);
    platform->DrawBox(10, 200, 60, 250, white, Fill::Solid);
    platform->DrawCircle(200, 225, 20, white,
                         Fill::Outline); // one tone all round: no doubled pixels
    platform->SetBlendMode(BlendMode::None, 0);
    Picture shot = Shoot();
    ASSERT_TRUE(shot.Valid());
    const Rgb r{255, 0, 0}, black{0, 0, 0};
    EXPECT_TRUE(Near(shot.At(10, 10), r));
    EXPECT_TRUE(Near(shot.At(19, 19), r));
    EXPECT_TRUE(Near(shot.At(20, 15), black));
    EXPECT_TRUE(Near(shot.At(15, 20), black));
    EXPECT_TRUE(Near(shot.At(40, 15), r));
    EXPECT_TRUE(Near(shot.At(49, 15), r));
    EXPECT_TRUE(Near(shot.At(45, 15), black));
    EXPECT_TRUE(Near(shot.At(50, 15), black));
    EXPECT_TRUE(Near(shot.At(70, 10), r));
    EXPECT_TRUE(Near(shot.At(80, 20), black));
    EXPECT_EQ(shot.Count(190, 40, 211, 61, [&](Rgb c) { return Near(c, r); }),
              shot.Count(190, 40, 211, 61, [&](Rgb c) { return !Near(c, black); }));
    EXPECT_TRUE(Near(shot.At(200, 50), r));
    EXPECT_TRUE(Near(shot.At(200, 40), r));
    EXPECT_TRUE(Near(shot.At(200, 39), black));
    EXPECT_TRUE(Near(shot.At(300, 50), black)); // outline: hollow
    EXPECT_TRUE(Near(shot.At(310, 50), r));
    EXPECT_TRUE(Near(shot.At(300, 40), r));
    EXPECT_TRUE(Near(shot.At(410, 20), r));
    EXPECT_TRUE(Near(shot.At(435, 45), black));
    EXPECT_TRUE(Near(shot.At(50, 100), r));
    EXPECT_EQ(shot.Count(50, 115, 51, 126, [&](Rgb c) { return Near(c, r); }), 5);
    EXPECT_TRUE(Near(shot.At(30, 220), {128, 128, 128}, 3));
    const int ring = shot.Count(170, 195, 231, 256, [&](Rgb c) { return !Near(c, black); });
    const int evenTone = shot.Count(170, 195, 231, 256, [&](Rgb c) {
        return Near(c, {128, 128, 128}, 3);
    });
    EXPECT_GT(ring, 100);
    EXPECT_EQ(ring, evenTone);
}

TEST_P(SdlPlatformTest, JapaneseTextDrawsWithItsEdgeAndSurvivesACutCharacter) {
    const int font = platform->CreateFont("メイリオ", 25, 3, 3, -1, -1, FontStyle::Upright, 0);
    EXPECT_GT(font, 0);
    const int serif = platform->CreateFont("MS 明朝", 80, 10, 3, -1, -1, FontStyle::Upright, 0);
    EXPECT_GT(serif, 0);
    EXPECT_NE(serif, font);
    EXPECT_NE(platform->CreateFont("メイリオ", 25, 3, 3, -1, -1, FontStyle::Upright, 0), font);

    Clear(platform->Colour(0, 0, 255));
    const int white = platform->Colour(255, 255, 255);
    const int red = platform->Colour(255, 0, 0);
    const std::string line = "あいう漢字";
    EXPECT_EQ(
        platform->DrawStringWithFont(20, 20, line, white, font, red, TextDirection::Horizontal), 0);
    // A text cut inside a character (a byte that starts none) still draws the rest.
    EXPECT_EQ(platform->DrawStringWithFont(20, 80, line + "\xE6\xBC", white, font, red,
                                           TextDirection::Horizontal),
              0);
    EXPECT_EQ(platform->DrawStringWithFont(20, 140, line, white, 0, red, TextDirection::Horizontal),
              -1);
    EXPECT_EQ(
        platform->DrawStringWithFont(20, 140, line, white, 12345, red, TextDirection::Horizontal),
        -1);
    EXPECT_EQ(
        platform->DrawStringWithFont(20, 200, "", white, font, red, TextDirection::Horizontal), 0);
    EXPECT_EQ(platform->DrawString(20, 260, "cnt : 42", white, red), 0);
    EXPECT_EQ(
        platform->DrawStringWithFont(400, 20, "縦書き", white, font, red, TextDirection::Vertical),
        0);

    Picture shot = Shoot();
    ASSERT_TRUE(shot.Valid());
    auto whiteish = [](Rgb c) { return c.r > 200 && c.g > 200 && c.b > 200; };
    auto reddish = [](Rgb c) { return c.r > 200 && c.g < 60 && c.b < 60; };
    const int glyphs = shot.Count(10, 10, 200, 60, whiteish);
    EXPECT_GT(glyphs, 150);
    EXPECT_GT(shot.Count(10, 10, 200, 60, reddish), 150);
    // The cut text draws exactly what the whole text draws.
    int different = 0;
    for (int y = 0; y < 50; ++y) {
        for (int x = 10; x < 200; ++x) {
            different += Near(shot.At(x, 10 + y), shot.At(x, 70 + y), 0) ? 0 : 1;
        }
    }
    EXPECT_EQ(different, 0);
    EXPECT_EQ(shot.Count(10, 130, 200, 180, whiteish), 0);  // invalid fonts drew nothing
    EXPECT_GT(shot.Count(20, 255, 120, 285, whiteish), 20); // the default font has an edge
    EXPECT_GT(shot.Count(20, 255, 120, 285, reddish), 20);
    // Vertical writing runs downwards: taller than wide.
    int top = 480, bottom = 0, left = 640, right = 0;
    for (int y = 0; y < 200; ++y) {
        for (int x = 380; x < 480; ++x) {
            if (whiteish(shot.At(x, y))) {
                top = std::min(top, y), bottom = std::max(bottom, y);
                left = std::min(left, x), right = std::max(right, x);
            }
        }
    }
    EXPECT_GT(bottom - top, 2 * (right - left));
}

TEST_P(SdlPlatformTest, ScreenshotIsTheLastCompletedFrame) {
    Clear(platform->Colour(0, 255, 0));
    platform->Present();
    Clear(platform->Colour(255, 0, 0)); // the next frame, half drawn
    ASSERT_EQ(platform->SaveScreenPng(0, 0, 640, 480, File("shot.png"), ExistingFile::Replace), 0);
    Picture shot(File("shot.png"));
    ASSERT_TRUE(shot.Valid());
    EXPECT_TRUE(Near(shot.At(0, 0), {0, 255, 0}));
    EXPECT_TRUE(Near(shot.At(639, 479), {0, 255, 0}));

    ASSERT_EQ(
        platform->SaveScreenPng(600, 450, 700, 500, File("corner.png"), ExistingFile::Replace), 0);
    Picture corner(File("corner.png"));
    ASSERT_TRUE(corner.Valid());
    EXPECT_EQ(corner.Width(), 40); // clipped to the surface
    EXPECT_EQ(corner.Height(), 30);

    // The player's pictures are kept: one of a name that is taken gets the next free number.
    Clear(platform->Colour(0, 0, 255));
    platform->Present();
    std::ofstream(File("shot-3.png")) << "the player's own";
    for (const char *name : {"shot-2.png", "shot-4.png"}) {
        ASSERT_EQ(platform->SaveScreenPng(0, 0, 640, 480, File("shot.png"), ExistingFile::Keep), 0);
        EXPECT_TRUE(Near(Picture(File(name)).At(0, 0), {0, 0, 255})) << name;
    }
    EXPECT_TRUE(Near(Picture(File("shot.png")).At(0, 0), {0, 255, 0}));
    std::string own;
    std::getline(std::ifstream(File("shot-3.png")), own);
    EXPECT_EQ(own, "the player's own");

    // A folder it cannot write: said once, however often the player presses P.
    testing::internal::CaptureStderr();
    EXPECT_EQ(
        platform->SaveScreenPng(0, 0, 640, 480, File("missing/dir/shot.png"), ExistingFile::Keep),
        -1);
    EXPECT_EQ(
        platform->SaveScreenPng(0, 0, 640, 480, File("missing/dir/shot2.png"), ExistingFile::Keep),
        -1);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_NE(said.find(File("missing/dir")), std::string::npos) << said;
    EXPECT_EQ(platform->SaveScreenPng(10, 10, 10, 50, File("empty.png"), ExistingFile::Replace),
              -1);
}

TEST_P(SdlPlatformTest, ADroppedFrameLeavesTheLastOneShownAndALimitKeepsTheFrameCoarser) {
    SdlVideo &video = *platform->VideoPieces().video;
    Clear(platform->Colour(0, 255, 0));
    platform->Present();
    const long drawn = video.FramesDrawn();
    Clear(platform->Colour(255, 0, 0));
    video.DropNextFrame();
    platform->Present();
    EXPECT_EQ(video.FramesDrawn(), drawn);
    ASSERT_EQ(platform->SaveScreenPng(0, 0, 640, 480, File("kept.png"), ExistingFile::Replace), 0);
    EXPECT_TRUE(Near(Picture(File("kept.png")).At(0, 0), {0, 255, 0}));
    // Only that one: the next is drawn.
    Clear(platform->Colour(255, 0, 0));
    EXPECT_TRUE(Near(Shoot("drawn-again.png").At(0, 0), {255, 0, 0}));

    // Wanted at 3, drawn at 2 while the limit holds it there, at 3 once it is lifted.
    video.SetFixedScale(3);
    video.SetScaleLimit(2);
    Clear(platform->Colour(0, 0, 255));
    platform->Present();
    EXPECT_EQ(video.WantedScale(), 3);
    EXPECT_EQ(video.Scale(), 2);
    video.SetScaleLimit(0);
    Clear(platform->Colour(0, 0, 255));
    platform->Present();
    EXPECT_EQ(video.Scale(), 3);
    video.SetFixedScale(0);
}

TEST_P(SdlPlatformTest, BrokenAndAbsurdPicturesFailTheLoad) {
    std::FILE *text = std::fopen(File("text.png").c_str(), "wb");
    ASSERT_NE(text, nullptr);
    std::fputs("not a picture", text);
    std::fclose(text);
    // A PNG header claiming 100000 x 100000 pixels.
    const unsigned char header[33] = {0x89, 'P',  'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0,    0, 0,
                                      13,   'I',  'H', 'D', 'R',  0,    1,    0x86, 0xA0, 0, 1,
                                      0x86, 0xA0, 8,   6,   0,    0,    0,    0,    0,    0, 0};
    std::FILE *huge = std::fopen(File("huge.png").c_str(), "wb");
    ASSERT_NE(huge, nullptr);
    std::fwrite(header, 1, sizeof header, huge);
    std::fclose(huge);

    EXPECT_EQ(platform->LoadImage(File("text.png")), -1);
    EXPECT_EQ(platform->LoadImage(File("huge.png")), -1);
    EXPECT_EQ(platform->LoadImage(File("absent.png")), -1);
    EXPECT_EQ(platform->LoadImage(directory), -1);
    // Only PNG and lossless WebP are taken, told by their signatures: a sound BMP is refused.
    SDL_Surface *small = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(small, nullptr);
    ASSERT_EQ(SDL_SaveBMP(small, File("small.bmp").c_str()), 0);
    SDL_FreeSurface(small);
    EXPECT_EQ(platform->LoadImage(File("small.bmp")), -1);
    // Never waited on, never read: a FIFO nobody writes to and a device.
    ASSERT_EQ(mkfifo(File("fifo.png").c_str(), 0644), 0);
    EXPECT_EQ(platform->LoadImage(File("fifo.png")), -1);
    EXPECT_EQ(platform->LoadImage("/dev/zero"), -1);
    int width = 7, height = 9;
    platform->ImageSize(-1, width, height);
    EXPECT_EQ(width, 7);
    EXPECT_EQ(height, 9);

    int handles[4] = {1, 2, 3, 4};
    EXPECT_EQ(platform->LoadDividedImage(File("absent.png"), 4, 2, 2, 10, 10, handles), -1);
    EXPECT_THAT(handles, ::testing::Each(-1));
    WriteSheet(File("sheet.png"));
    // Frames reaching past the picture, or more frames than the grid holds.
    EXPECT_EQ(platform->LoadDividedImage(File("sheet.png"), 4, 2, 2, 40, 10, handles), -1);
    EXPECT_EQ(platform->LoadDividedImage(File("sheet.png"), 4, 1, 2, 20, 20, handles), -1);
    EXPECT_EQ(platform->LoadDividedImage(File("sheet.png"), 4, 0, 2, 20, 20, handles), -1);
    EXPECT_THAT(handles, ::testing::Each(-1));
    // Fewer frames than the grid: the first ones, in order.
    EXPECT_EQ(platform->LoadDividedImage(File("sheet.png"), 2, 3, 2, 20, 20, handles), 0);
    EXPECT_GT(handles[0], 0);
    EXPECT_GT(handles[1], handles[0]);
}

// Input arrives as events between two frames; the game reads the state once per frame.
TEST_P(SdlPlatformTest, TapsShorterThanAFrameCountOnceAlsoWithoutFocus) {
    auto push = [](Uint32 type, Uint8 button) {
        SDL_Event event{};
        event.type = type;
        event.button.button = button;
        event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.button.clicks = 1;
        ASSERT_EQ(SDL_PushEvent(&event), 1);
    };
    auto tapKey = [](SDL_Scancode key) {
        SDL_Event event{};
        event.type = SDL_KEYDOWN;
        event.key.keysym.scancode = key;
        event.key.state = SDL_PRESSED;
        ASSERT_EQ(SDL_PushEvent(&event), 1);
        event.type = SDL_KEYUP;
        event.key.state = SDL_RELEASED;
        ASSERT_EQ(SDL_PushEvent(&event), 1);
    };
    unsigned char keys[256];
    platform->MouseButtons(); // nothing left over from other tests
    platform->ReadKeys(keys);

    // Down and up between two frames: one frame sees the button down, the next does not.
    push(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT);
    push(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT);
    push(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT);
    push(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT);
    tapKey(SDL_SCANCODE_P);
    EXPECT_FALSE(platform->PumpMessages());
    EXPECT_EQ(platform->MouseButtons(), kMouseLeft | kMouseRight);
    platform->ReadKeys(keys);
    EXPECT_EQ(keys[0x19], 1); // "P"
    EXPECT_FALSE(platform->PumpMessages());
    EXPECT_EQ(platform->MouseButtons(), 0);
    platform->ReadKeys(keys);
    EXPECT_EQ(keys[0x19], 0);

    // Another window has the focus: a click on the game's window still counts, once.
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    ASSERT_EQ(SDL_PushEvent(&focus), 1);
    EXPECT_FALSE(platform->PumpMessages());
    push(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT);
    push(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT);
    EXPECT_FALSE(platform->PumpMessages());
    EXPECT_EQ(platform->MouseButtons(), kMouseLeft);
    EXPECT_FALSE(platform->PumpMessages());
    EXPECT_EQ(platform->MouseButtons(), 0);
}

TEST_P(SdlPlatformTest, AbsurdShapesAreHarmless) {
    const int blue = platform->Colour(0, 0, 255);
    EXPECT_EQ(platform->DrawBox(-2000000000, -2000000000, 2000000000, 5, blue, Fill::Outline), 0);
    EXPECT_EQ(platform->DrawBox(-2000000000, 400, 2000000000, 2000000000, blue, Fill::Solid), 0);
    EXPECT_EQ(platform->DrawCircle(320, 240, 2000000000, blue, Fill::Outline), 0);
    EXPECT_EQ(platform->DrawCircle(-2000000000, 240, 2000000000, blue, Fill::Solid), 0);
    EXPECT_EQ(platform->DrawCircle(320, 240, -1, blue, Fill::Solid), 0);
    EXPECT_EQ(platform->DrawLine(-2000000000, -5000, 2000000000, -5000, blue, 2000000000), 0);
    EXPECT_EQ(platform->DrawLine(5, 5, 5, 5, blue, -3), 0);
    EXPECT_EQ(
        platform->DrawTriangle(-2000000000, 0, 2000000000, 0, 0, 2000000000, blue, Fill::Outline),
        0);
    EXPECT_EQ(platform->DrawTriangle(10, 10, 10, 10, 10, 10, blue, Fill::Solid), 0);

    Picture shot = Shoot();
    ASSERT_TRUE(shot.Valid());
    EXPECT_TRUE(Near(shot.At(320, 4), {0, 0, 255}));   // the huge outline's bottom edge
    EXPECT_TRUE(Near(shot.At(320, 450), {0, 0, 255})); // the huge filled box, clipped
    EXPECT_TRUE(Near(shot.At(320, 200), {0, 0, 0}));   // the huge ring passes far outside
}

INSTANTIATE_TEST_SUITE_P(Renderers, SdlPlatformTest, ::testing::Values("default", "software"));

TEST(SdlPlatformStandaloneTest, DiceClockAndInputBeforeAnyEvent) {
    LinuxPlatform platform(FramePacing::Unpaced, Redraw::Everything);
    for (int i = 0; i < 200; ++i) {
        const int value = platform.Random(3);
        ASSERT_GE(value, 0);
        ASSERT_LE(value, 3);
    }
    EXPECT_EQ(platform.Random(0), 0);
    EXPECT_EQ(platform.Random(-5), 0);
    const DateTime now = platform.LocalTime();
    EXPECT_GE(now.year, 2024);
    EXPECT_GE(now.month, 1);
    EXPECT_LE(now.month, 12);
    int width = 0, height = 0;
    platform.ClientSize(width, height);
    EXPECT_EQ(width, 640);
    EXPECT_EQ(height, 480);
    // Not started: everything answers, nothing crashes.
    unsigned char keys[256];
    platform.ReadKeys(keys);
    EXPECT_EQ(keys[1], 0);
    EXPECT_EQ(platform.MouseButtons(), 0);
    EXPECT_EQ(platform.ConsumeWheel(), 0);
    EXPECT_EQ(platform.DrawImage(0, 0, 1, Transparency::Transparent), -1);
    EXPECT_EQ(platform.DrawString(0, 0, "x", 0, 0), -1);
    EXPECT_EQ(platform.LoadSound("absent.wav", 3), -1);
    platform.Present();
    EXPECT_FALSE(platform.PumpMessages());
}

TEST(SdlPlatformStandaloneTest, StartReportsAMachineWithoutVideo) {
    if (SDL_WasInit(SDL_INIT_VIDEO)) {
        GTEST_SKIP() << "video already started in this process";
    }
    const char *previous = std::getenv("SDL_VIDEODRIVER");
    const std::string saved = previous ? previous : "";
    setenv("SDL_VIDEODRIVER", "no-such-video-driver", 1);
    {
        LinuxPlatform platform(FramePacing::Unpaced, Redraw::Everything);
        EXPECT_EQ(platform.Start(), -1);
        EXPECT_EQ(platform.DrawBox(0, 0, 10, 10, 0, Fill::Solid), -1);
        EXPECT_EQ(platform.SaveScreenPng(0, 0, 640, 480, "never.png", ExistingFile::Replace), -1);
        platform.Present();
        platform.Shutdown();
    }
    EXPECT_EQ(SDL_WasInit(0), 0u); // nothing left open
    if (previous) {
        setenv("SDL_VIDEODRIVER", saved.c_str(), 1);
    } else {
        unsetenv("SDL_VIDEODRIVER");
    }
}

TEST(SdlPlatformStandaloneTest, FatalErrorTellsThePlayerAndExitsWithOne) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1); // no display: the message goes to stderr
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    LinuxPlatform platform(FramePacing::Unpaced, Redraw::Everything);
    const std::string expected = reinterpret_cast<const char *>(
        u8"[ERROR]ファイルオープンに失敗しました.\n>resource/config/image.txt");
    EXPECT_EXIT(platform.FatalError("[ERROR]ファイルオープンに失敗しました.\n>"
                                    "resource/config/image.txt"),
                ::testing::ExitedWithCode(1), ::testing::HasSubstr(expected));
}

} // namespace
} // namespace mirelock
