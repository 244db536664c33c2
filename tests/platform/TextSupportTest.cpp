// The pieces behind the real backend's text: face names to installed fonts, and the bounded
// cache of rendered texts.

#include "platform/linux/FontLocator.h"
#include "platform/sdl/TextTextureCache.h"

#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <string>

namespace mirelock {
namespace {

TEST(FontLocatorTest, FaceNamesReadAsKinds) {
    struct Case {
        std::string face;
        FaceKind kind;
    };
    const Case cases[] = {
        {"メイリオ", FaceKind::JapaneseSans},     {"MS 明朝", FaceKind::JapaneseSerif},
        {"ＭＳ 明朝", FaceKind::JapaneseSerif},   {"consolas", FaceKind::Monospace},
        {"Consolas", FaceKind::Monospace},        {"Courier New", FaceKind::Monospace},
        {"MS Mincho", FaceKind::JapaneseSerif},   {"", FaceKind::JapaneseSans},
        {"no such face", FaceKind::JapaneseSans},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(FontLocator::KindOf(c.face), c.kind) << c.face;
    }
}

// The installed faces must be able to show the game's texts: kana for the Japanese kinds.
TEST(FontLocatorTest, LocatedFacesHaveWhatTheGameNeeds) {
    ASSERT_EQ(TTF_Init(), 0);
    FontLocator locator;
    for (FaceKind kind : {FaceKind::JapaneseSans, FaceKind::JapaneseSerif, FaceKind::Monospace}) {
        FontFile file = locator.Locate(kind, Language::Japanese, false, false);
        ASSERT_FALSE(file.path.empty()) << "no font for kind " << static_cast<int>(kind);
        TTF_Font *font = TTF_OpenFontIndex(file.path.c_str(), 20, file.index);
        ASSERT_NE(font, nullptr) << file.path;
        if (kind == FaceKind::Monospace) {
            EXPECT_TRUE(TTF_FontFaceIsFixedWidth(font)) << file.path;
        } else {
            EXPECT_TRUE(TTF_GlyphIsProvided32(font, 0x3042)) << file.path;
            EXPECT_TRUE(TTF_GlyphIsProvided32(font, 0x6F22)) << file.path; // a kanji
        }
        TTF_CloseFont(font);
    }
    // Sans and serif are different faces (the staff roll's title must look different).
    EXPECT_NE(locator.Locate(FaceKind::JapaneseSans, Language::Japanese, false, false).path,
              locator.Locate(FaceKind::JapaneseSerif, Language::Japanese, false, false).path);
    TTF_Quit();
}

TEST(TextTextureCacheTest, KeepsTheMostRecentlyDrawnWithinItsBounds) {
    TextTextureCache cache(3, 1000);
    auto key = [](const std::string &text) { return TextKey{nullptr, text, 0, 0, false}; };
    cache.Insert(key("a"), TextTexture{nullptr, 10, 10, 0, 0});
    cache.Insert(key("b"), TextTexture{nullptr, 10, 10, 0, 0});
    cache.Insert(key("c"), TextTexture{nullptr, 10, 10, 0, 0});
    ASSERT_NE(cache.Find(key("a")), nullptr); // "a" is now the most recent
    cache.Insert(key("d"), TextTexture{nullptr, 10, 10, 0, 0});
    EXPECT_EQ(cache.Size(), 3u);
    EXPECT_EQ(cache.Find(key("b")), nullptr); // the least recently drawn went
    EXPECT_NE(cache.Find(key("a")), nullptr);

    // Same text in another colour or font is another entry.
    TextKey red = key("a");
    red.colour = 0xFF0000;
    EXPECT_EQ(cache.Find(red), nullptr);

    // The pixel budget evicts as well; a single oversized text still stays.
    cache.Insert(key("big"), TextTexture{nullptr, 40, 40, 0, 0});
    EXPECT_EQ(cache.Size(), 1u);
    EXPECT_NE(cache.Find(key("big")), nullptr);
    EXPECT_EQ(cache.Pixels(), 1600u);

    cache.Insert(key("big"), TextTexture{nullptr, 5, 5, 0, 0}); // replaced, not duplicated
    EXPECT_EQ(cache.Size(), 1u);
    EXPECT_EQ(cache.Pixels(), 25u);
}

} // namespace
} // namespace mirelock
