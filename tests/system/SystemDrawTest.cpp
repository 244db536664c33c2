// Drawing by name: placement, debug outlines, colour and font tables, text formatting and
// screenshots, as the backend is asked to do them.

#include "app/FrameLoop.h"
#include "system/SystemFixture.h"

#include <gtest/gtest.h>

namespace mirelock {
namespace {

using test::SystemFixture;

// a.png is 101 x 51, so halving it rounds down; b.png is 100 x 50, and c.png is 30 x 40 for the
// rotation checks.
struct DrawFixture : ::testing::Test {
    SystemFixture f;
    void SetUp() override {
        f.Png("resource/image/a.png", 101, 51);
        f.Png("resource/image/b.png", 100, 50);
        f.Png("resource/image/c.png", 30, 40);
        f.Build("odd\tresource/image/a.png\r\neven\tresource/image/b.png\r\n"
                "small\tresource/image/c.png\r\n");
    }
    // The fake video's record of draw requests; tests clear it between checks, so indices start at
    // 0 again.
    std::vector<DrawCommand> &Draws() { return f.platform->video.draws; }
    // Request i since the last Present, which must be of the kind Shape.
    template <typename Shape> Shape Drawn(std::size_t i) {
        // A request of another kind fails the test but yields a default Shape, so the later field
        // checks fail instead of std::get throwing.
        EXPECT_TRUE(std::holds_alternative<Shape>(Draws().at(i).shape)) << "request " << i;
        return std::holds_alternative<Shape>(Draws().at(i).shape)
                   ? std::get<Shape>(Draws()[i].shape)
                   : Shape{};
    }
    std::string PathOf(std::size_t i) {
        return f.platform->video.ImagePath(Drawn<ImageDraw>(i).image);
    }
};

// Integer halves: 101 / 2 = 50 and 51 / 2 = 25, so the corner lands at 320 - 50 = 270 and 240 - 25
// = 215.
TEST_F(DrawFixture, CentredDrawUsesIntegerHalves) {
    f.system->DrawImageCentered(320, 240, "odd", 0, Transparency::Transparent, DebugFrame::Off);
    ASSERT_EQ(Draws().size(), 1u);
    EXPECT_EQ(Drawn<ImageDraw>(0).x, 270);
    EXPECT_EQ(Drawn<ImageDraw>(0).y, 215);
    EXPECT_EQ(PathOf(0), "resource/image/a.png");
}

// Frame 5 of a single-frame picture still draws and returns 0; an unknown name returns -1.
TEST_F(DrawFixture, SinglePictureAnswersAnyFrameWithItsOnlyFrame) {
    EXPECT_EQ(f.system->DrawImage(0, 0, "even", 5, Transparency::Transparent, DebugFrame::Off), 0);
    EXPECT_EQ(PathOf(0), "resource/image/b.png");
    EXPECT_EQ(f.system->DrawImage(0, 0, "unknown", 0, Transparency::Transparent, DebugFrame::Off),
              -1);
}

TEST_F(DrawFixture, DebugOutlines) {
    f.system->DrawImage(10, 20, "even", 0, Transparency::Transparent, DebugFrame::On);
    // The box sits one pixel outside the 100 x 50 picture: 10 - 1 = 9, 20 - 1 = 19, 10 + 100 + 1 =
    // 111, 20 + 50 + 1 = 71.
    EXPECT_EQ(Drawn<BoxDraw>(0), (BoxDraw{9, 19, 111, 71, 0xFF0000, false}));
    Draws().clear();

    f.system->DrawImageCentered(320, 240, "odd", 0, Transparency::Transparent, DebugFrame::On);
    EXPECT_EQ(Drawn<BoxDraw>(0), (BoxDraw{269, 214, 371, 266, 0xFF0000, false}));
    Draws().clear();

    f.system->DrawImageRotated(100, 100, "small", 0, Transparency::Transparent, Mirror::None,
                               DebugFrame::On, 2.0, 0.0);
    // At scale 2 the 30 x 40 picture covers 60 x 80 around (100, 100), so the top edge one pixel
    // out runs from 69 to 131 at y 59; the circle's radius is half the diagonal, 50, plus 1.
    ASSERT_EQ(Draws().size(), 6u); // four lines, the circle, the picture
    const LineDraw top = Drawn<LineDraw>(0);
    EXPECT_EQ(std::tie(top.x1, top.y1, top.x2, top.y2), std::make_tuple(69, 59, 131, 59));
    EXPECT_EQ(Drawn<CircleDraw>(4).radius, 51);
    Drawn<RotatedDraw>(5);
    Draws().clear();

    // A quarter turn clockwise: the top-left corner (-16, -21) goes to (21, -16).
    f.system->DrawImageRotated(100, 100, "small", 0, Transparency::Transparent, Mirror::None,
                               DebugFrame::On, 1.0, 1.5707963267948966);
    // Adding the centre (100, 100) to (21, -16) gives the first line's start, (121, 84).
    EXPECT_EQ(std::make_tuple(Drawn<LineDraw>(0).x1, Drawn<LineDraw>(0).y1),
              std::make_tuple(121, 84));
    Draws().clear();

    // An unknown name still gets an outline, a box one pixel around the point itself.
    f.system->DrawImage(5, 5, "unknown", 0, Transparency::Transparent, DebugFrame::On);
    EXPECT_EQ(Drawn<BoxDraw>(0), (BoxDraw{4, 4, 6, 6, 0xFF0000, false}));
}

// Nine colours exist before any lookup; the lookups below add "Black" (a different key from any
// lowercase name) and "nofont", each stored as 0.
TEST_F(DrawFixture, ColourAndFontLookupsInsertMissingNames) {
    EXPECT_EQ(f.system->colours.size(), 9u);
    EXPECT_EQ(f.system->colours.at("gray"), 0x808080);
    f.system->CreateFont("text", "メイリオ", 25, 3, 3, -1, -1, FontStyle::Upright, "");
    f.system->DrawStringWithFont(1, 2, "abc", "Black", "text", "white", TextDirection::Horizontal);
    ASSERT_EQ(Draws().size(), 1u);
    EXPECT_EQ(Drawn<TextDraw>(0).colour, 0);
    EXPECT_EQ(f.system->colours.count("Black"), 1u);
    // A font looked up under a missing name makes the call return -1 and draw nothing.
    EXPECT_EQ(f.system->DrawFormatStringWithFont(0, 0, "white", "nofont", "%d", 1), -1);
    EXPECT_EQ(f.system->fonts.at("nofont"), 0);
    EXPECT_EQ(Draws().size(), 1u); // nothing drawn without a font
}

// Registering a name twice creates a second font, and the name then refers to the later one.
TEST_F(DrawFixture, LaterFontRegistrationWins) {
    int first =
        f.system->CreateFont("title", "メイリオ", 80, 10, 3, -1, -1, FontStyle::Upright, "");
    int second =
        f.system->CreateFont("title", "MS 明朝", 80, 10, 3, -1, -1, FontStyle::Upright, "");
    EXPECT_NE(first, second);
    f.system->DrawStringWithFont(0, 0, "x", "white", "title", "black", TextDirection::Horizontal);
    EXPECT_EQ(Drawn<TextDraw>(0).font, second);
    EXPECT_EQ(f.platform->video.fonts.at(second).face, "MS 明朝");
}

// DrawString takes no position and draws at (240, 240), not where the previous call drew.
TEST_F(DrawFixture, FormattedTextAndFixedPointDefaultString) {
    f.system->DrawFormatString(240, 300, "red", "cnt : %d", 42);
    f.system->DrawString("virtual Draw();", "red", "black");
    EXPECT_EQ(Drawn<TextDraw>(0).text, "cnt : 42");
    EXPECT_EQ(std::make_tuple(Drawn<TextDraw>(1).x, Drawn<TextDraw>(1).y),
              std::make_tuple(240, 240));
    Draws().clear();
    f.system->CreateFont("min", "メイリオ", 20, 2, 3, -1, -1, FontStyle::Upright, "");
    f.system->DrawFormatStringWithFont(0, 0, "black", "min", "%s", std::string(600, 'a').c_str());
    // 600 ASCII bytes are cut to 499.
    EXPECT_EQ(Drawn<TextDraw>(0).text.size(), 499u); // the game's text buffers hold 499 bytes
    // ... counted in CP932: 249 full-width characters and no half of the 250th.
    Draws().clear();
    // Each あ is 3 bytes in UTF-8 but 2 in CP932, so 249 fill 498 of the 499 bytes and the 250th
    // does not fit; 249 * 3 UTF-8 bytes remain.
    std::string kana;
    for (int i = 0; i < 300; ++i) {
        kana += "あ";
    }
    f.system->DrawFormatStringWithFont(0, 0, "black", "min", "%s", kana.c_str());
    EXPECT_EQ(Drawn<TextDraw>(0).text, kana.substr(0, 249 * 3));
}

// An empty prefix still keeps the underscore before the date; a failed save returns -1 but the
// name was still handed to the backend.
TEST(Screenshot, NameCarriesPrefixAndLocalTime) {
    EXPECT_EQ(ScreenshotName("SS", DateTime{2015, 3, 2, 9, 5, 3}), "SS_2015_03_02_09_05_03.png");
    EXPECT_EQ(ScreenshotName("", DateTime{2026, 12, 16, 23, 59, 59}), "_2026_12_16_23_59_59.png");
    SystemFixture f;
    f.Build("");
    f.platform->video.SetScreenshotResult(-1);
    EXPECT_EQ(f.system->SaveScreenshot("SS"), -1); // a failed save is reported, nothing more
    EXPECT_EQ(f.platform->video.screenshots,
              std::vector<std::string>{"SS_2015_03_02_09_05_03.png"});
}

// A folder with or without a trailing slash gives one separator in the saved path.
TEST(Screenshot, GoesToTheFolderItWasGiven) {
    SystemFixture f;
    f.Build("");
    for (const std::string folder : {"/home/p/Pictures/MIRELOCK", "/home/p/Pictures/MIRELOCK/"}) {
        f.system->SetScreenshotFolder(folder);
        f.system->SaveScreenshot("SS");
    }
    EXPECT_EQ(f.platform->video.screenshots,
              std::vector<std::string>(2, "/home/p/Pictures/MIRELOCK/SS_2015_03_02_09_05_03.png"));
}

// A window already closed ends the loop before any frame runs, so the count stays at 0.
TEST(FrameLoop, CountsFramesAndStopsOnQuitOrClose) {
    SystemFixture f;
    f.Build("");
    for (int i = 0; i < 61; ++i) {
        RunOneFrame(*f.system);
    }
    EXPECT_EQ(f.system->totalFrames, 61);

    // The default Update quits once ESCAPE has been held for 60 frames; the frame still draws.
    f.platform->input.SetKey(1, true);
    RunFrameLoop(*f.system, *f.platform);
    EXPECT_TRUE(f.system->quit);
    EXPECT_EQ(f.system->totalFrames, 61 + 60);

    SystemFixture closed;
    closed.Build("");
    closed.platform->input.SetWindowClosed(true);
    RunFrameLoop(*closed.system, *closed.platform);
    EXPECT_EQ(closed.system->totalFrames, 0);
}

} // namespace
} // namespace mirelock
