// The faces each language is drawn with on the real backend (SDL's offscreen driver, the faces
// fontconfig finds: IPAex Gothic and Noto Sans CJK SC): Chinese takes a Chinese face, a character
// the face lacks comes from another language's face on the same baseline, and a change of
// language draws what is on screen anew. The texts are handed over in UTF-8, as the game holds
// them.

#include "platform/linux/FontLocator.h"
#include "platform/linux/LinuxPlatform.h"
#include "platform/sdl/SdlVideo.h"
#include "platform/sdl/SdlWindow.h"
#include "platform/sdl/TextRenderer.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace mirelock {
namespace {

std::string Utf8(const char8_t *text) {
    return reinterpret_cast<const char *>(text);
}

// The ink of a drawn text: the smallest box holding every pixel drawn, its pixels and where it
// stands in the picture.
struct Ink {
    int left = 0, top = 0, right = -1, bottom = -1;
    std::vector<std::uint32_t> pixels;

    bool operator==(const Ink &other) const {
        return right - left == other.right - other.left &&
               bottom - top == other.bottom - other.top && pixels == other.pixels;
    }
};

Ink InkOf(const std::vector<std::uint32_t> &frame, int width, int height, int fromX, int toX) {
    Ink ink{width, height, -1, -1, {}};
    for (int y = 0; y < height; ++y) {
        for (int x = fromX; x < toX; ++x) {
            if (frame[y * width + x] & 0xFFFFFF) {
                ink.left = std::min(ink.left, x), ink.right = std::max(ink.right, x);
                ink.top = std::min(ink.top, y), ink.bottom = std::max(ink.bottom, y);
            }
        }
    }
    for (int y = ink.top; y <= ink.bottom; ++y) {
        for (int x = ink.left; x <= ink.right; ++x) {
            ink.pixels.push_back(frame[y * width + x] & 0xFFFFFF);
        }
    }
    return ink;
}

class LanguageFaces : public testing::Test {
protected:
    static constexpr int kWidth = 200, kHeight = 60;

    void SetUp() override {
        ASSERT_EQ(backend.Start(), 0);
        renderer = backend.VideoPieces().window->Renderer();
        target = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                   kWidth, kHeight);
        ASSERT_NE(target, nullptr);
        texts = std::make_unique<TextRenderer>(renderer, fonts);
        font = texts->CreateFont("", 25, 3, 3, 1, 0);
    }
    void TearDown() override {
        texts.reset();
        if (target) {
            SDL_DestroyTexture(target);
        }
        backend.Shutdown();
    }

    // The text drawn white (no edge colour) at (10, 10) on black, as pixels.
    std::vector<std::uint32_t> Drawn(const std::string &text) {
        SDL_SetRenderTarget(renderer, target);
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        EXPECT_EQ(texts->Draw(font, 10, 10, text, 0xFFFFFF, 0, 255, false), 0);
        std::vector<std::uint32_t> pixels(kWidth * kHeight);
        SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(),
                             kWidth * 4);
        SDL_SetRenderTarget(renderer, nullptr);
        return pixels;
    }
    Ink InkOfText(const std::string &text) {
        return InkOf(Drawn(text), kWidth, kHeight, 0, kWidth);
    }

    LinuxPlatform backend{FramePacing::Unpaced};
    SDL_Renderer *renderer = nullptr;
    SDL_Texture *target = nullptr;
    FontLocator fonts;
    std::unique_ptr<TextRenderer> texts;
    int font = 0;
};

TEST_F(LanguageFaces, ChineseIsDrawnWithAChineseFaceAndJapaneseAsBefore) {
    const FontFile japanese =
        fonts.Locate(FaceKind::JapaneseSans, Language::Japanese, false, false);
    const FontFile chinese =
        fonts.Locate(FaceKind::JapaneseSans, Language::SimplifiedChinese, false, false);
    for (Language latin : {Language::English, Language::Spanish}) {
        EXPECT_EQ(fonts.Locate(FaceKind::JapaneseSans, latin, false, false).path, japanese.path);
    }
    TTF_Font *face = TTF_OpenFontIndex(chinese.path.c_str(), 20, chinese.index);
    ASSERT_NE(face, nullptr) << chinese.path;
    EXPECT_TRUE(TTF_GlyphIsProvided32(face, 0x8FD9)) << chinese.path; // 这
    EXPECT_STREQ(TTF_FontFaceFamilyName(face), "Noto Sans CJK SC");
    TTF_CloseFont(face);
    face = TTF_OpenFontIndex(japanese.path.c_str(), 20, japanese.index);
    ASSERT_NE(face, nullptr) << japanese.path;
    EXPECT_STREQ(TTF_FontFaceFamilyName(face), "IPAexGothic");
    TTF_CloseFont(face);

    // The same character in the two languages' faces: two designs.
    const Ink inJapanese = InkOfText(Utf8(u8"国"));
    texts->UseLanguage(Language::SimplifiedChinese);
    EXPECT_FALSE(InkOfText(Utf8(u8"国")) == inJapanese);
    texts->UseLanguage(Language::Japanese);
    EXPECT_TRUE(InkOfText(Utf8(u8"国")) == inJapanese);
}

TEST_F(LanguageFaces, ACharacterTheFaceLacksComesFromAnotherLanguagesFaceOnTheBaseline) {
    texts->UseLanguage(Language::SimplifiedChinese);
    const Ink chinese = InkOfText(Utf8(u8"这"));
    texts->UseLanguage(Language::Japanese);
    const Ink fallback = InkOfText(Utf8(u8"这"));
    EXPECT_TRUE(fallback == chinese) << "drawn with the Japanese face's stand-in";
    // Beside a character of the Japanese face, both stand on the line: their feet at most a
    // pixel or two apart (the two faces' ascents are 7 pixels apart at this size).
    const std::vector<std::uint32_t> both = Drawn(Utf8(u8"国这"));
    const Ink own = InkOf(both, kWidth, kHeight, 0, 10 + 25);
    const Ink other = InkOf(both, kWidth, kHeight, 10 + 25, kWidth);
    ASSERT_GE(other.right, 0);
    EXPECT_LE(std::abs(own.bottom - other.bottom), 2);
    EXPECT_LE(std::abs(own.top - other.top), 3);
    // The width counts the character's own advance.
    EXPECT_EQ(texts->Width(font, Utf8(u8"国这")), texts->Width(font, Utf8(u8"国国")));
}

// The frame that asks for the same text after a change of language is drawn anew, not skipped
// as a repeat of the one on screen.
TEST_F(LanguageFaces, AChangeOfLanguageRedrawsTheScreen) {
    const std::string country = Utf8(u8"国");
    const int onScreen = backend.CreateFont("", 25, 3, 3, -1, -1, FontStyle::Upright, -1);
    SdlVideo &video = *backend.VideoPieces().video;
    std::vector<std::uint32_t> japanese, chinese;
    backend.DrawStringWithFont(10, 10, country, 0xFFFFFF, onScreen, 0, TextDirection::Horizontal);
    backend.Present();
    ASSERT_TRUE(video.ReadFrame(japanese));
    backend.SetTextLanguage(Language::SimplifiedChinese);
    backend.DrawStringWithFont(10, 10, country, 0xFFFFFF, onScreen, 0, TextDirection::Horizontal);
    backend.Present();
    ASSERT_TRUE(video.ReadFrame(chinese));
    EXPECT_NE(japanese, chinese);
}

} // namespace
} // namespace mirelock
