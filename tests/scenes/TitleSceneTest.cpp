// The title screen: its two buttons and their labels.

#include "scenes/TitleScene.h"
#include "support/GameDriver.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace mirelock::test {
namespace {

// The fixture enters the title once before each TEST_F. The plain TEST below builds its own driver
// for each case instead.
class TitleSceneTest : public ::testing::Test {
protected:
    void SetUp() override { d.GoTo(kTitleScene); }

    GameDriver d;
};

TEST(TitleScene, EachButtonLeadsToItsSceneWithoutASound) {
    struct ButtonCase {
        const char *name;
        Sprite *(*button)(TitleScene &);
        SceneId target;
    } const cases[] = {
        {"start", [](TitleScene &t) { return t.startButton.get(); }, kFloor1Room},
        {"exit", [](TitleScene &t) { return t.exitButton.get(); }, kThanksScene},
    };
    for (const ButtonCase &c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh driver per button, so the second case does not start from the fade the first one
        // began.
        GameDriver d;
        d.GoTo(kTitleScene);
        // Counts every "play" call of any sound. Comparing the counts before and after the click
        // shows that the click itself played nothing.
        auto plays = [&] {
            return std::count_if(d.Platform().audio.sounds.begin(), d.Platform().audio.sounds.end(),
                                 [](const SoundCall &call) { return call.op == "play"; });
        };
        const auto playsBefore = plays();
        d.Click(*c.button(d.Game().SceneAt<TitleScene>(kTitleScene)));
        EXPECT_EQ(d.Game().FadeState(), Fade::Out);
        EXPECT_EQ(d.Game().NextScene(), c.target);
        EXPECT_EQ(plays(), playsBefore);
        EXPECT_TRUE(d.WaitUntilScene(c.target));
    }
}

TEST_F(TitleSceneTest, AClickBesideTheButtonsDoesNothing) {
    d.ClickAt(200, 335); // between the two hot spots (y 290..330 and 340..380)
    d.ClickAt(261, 310); // just right of the start button (x 140..260)
    // Five more frames give any delayed reaction time to appear.
    d.Frame(5);
    EXPECT_EQ(d.Game().FadeState(), Fade::None);
    EXPECT_EQ(d.Game().CurrentScene(), kTitleScene);
}

TEST_F(TitleSceneTest, DrawsThePictureTheButtonsAndTheLabels) {
    d.MoveTo(600, 20);
    d.Frame();
    auto picture = d.Platform().video.FindDraws<ImageDraw>("resource/image/title.png");
    // Frame 1 of a single picture is the picture: drawn, not refused.
    ASSERT_EQ(picture.size(), 1u);
    EXPECT_EQ(picture[0].x, 0);
    EXPECT_EQ(picture[0].y, 0);
    auto buttons = d.Platform().video.FindDraws<ImageDraw>("resource/image/button.png");
    ASSERT_EQ(buttons.size(), 2u);
    EXPECT_EQ(buttons[0].x, 140); // centres (200, 310) and (200, 360) of a 120 x 40 picture
    EXPECT_EQ(buttons[0].y, 290);
    EXPECT_EQ(buttons[1].y, 340);
    auto start = d.Platform().video.FindDraws<TextDraw>("start");
    auto exit = d.Platform().video.FindDraws<TextDraw>("exit");
    ASSERT_EQ(start.size(), 1u);
    ASSERT_EQ(exit.size(), 1u);
    // Each label sits 10 pixels right of and below its button's top left corner: (140, 290)
    // becomes (150, 300).
    EXPECT_EQ(start[0].x, 150);
    EXPECT_EQ(start[0].y, 300);
    EXPECT_EQ(exit[0].x, 150);
    EXPECT_EQ(exit[0].y, 350);
    EXPECT_EQ(start[0].colour, d.Game().ColourOf("white"));
    EXPECT_EQ(start[0].edgeColour, d.Game().ColourOf("black"));
}

TEST_F(TitleSceneTest, EachLanguageIsChosenByItsOwnNameAndRemembered) {
    std::vector<Language> chosen;
    // The callback records every choice in order. The misses at the end add nothing, so the list
    // stops at five.
    d.Game().languageChosen = [&chosen](Language language) { chosen.push_back(language); };
    struct Name {
        const char *text;
        Language language;
    };
    const Name names[] = {
        {"English", Language::English},
        {"日本語", Language::Japanese},
        {"简体中文", Language::SimplifiedChinese},
        {"Español", Language::Spanish},
    };
    const int white = d.Game().ColourOf("white");
    // Returns the at-th draw of the given text; .at throws when it was not drawn.
    const auto draw = [this](const char *text, std::size_t at = 0) {
        return d.Platform().video.FindDraws<TextDraw>(text).at(at);
    };
    // The right edge is measured in "title2", the font the names are taken to be drawn in.
    const auto right = [&](const TextDraw &piece) {
        return piece.x + d.Platform().TextWidth(piece.text, d.Game().FontOf("title2"));
    };
    // Runs a frame, then requires the current language's name, and only that one, to be drawn
    // white.
    const auto expectOnlyBright = [&](Language current) {
        d.Frame();
        for (const Name &name : names) {
            EXPECT_EQ(draw(name.text).colour == white, name.language == current) << name.text;
        }
    };
    // Japanese is the language before any click.
    expectOnlyBright(Language::Japanese);
    // In a row from the left edge, each piece after the width of the one before it and a gap, a
    // slash between two names: nothing runs together, and all of it clears the copyright line.
    EXPECT_EQ(draw("English").x, 12);
    for (std::size_t i = 0; i + 1 < std::size(names); ++i) {
        SCOPED_TRACE(names[i].text);
        // Slash i lies between names i and i + 1; the strict comparisons require a gap on each
        // side of it.
        EXPECT_LT(right(draw(names[i].text)), draw("/", i).x);
        EXPECT_LT(right(draw("/", i)), draw(names[i + 1].text).x);
        EXPECT_EQ(draw(names[i].text).y, 450);
    }
    d.ClickAt(40, 460); // where the recorded plays click for English
    expectOnlyBright(Language::English);
    // Starting from Japanese and ending with English, every name is clicked once while another is
    // current. Each click hits the middle of the name at y 479, 29 pixels below the row's top at
    // 450.
    for (const Name &name : {names[1], names[2], names[3], names[0]}) {
        SCOPED_TRACE(name.text);
        const TextDraw piece = draw(name.text);
        d.ClickAt((piece.x + right(piece)) / 2, 479);
        expectOnlyBright(name.language);
    }
    // Nothing chosen: the current name again, above the row, right of its last name.
    const TextDraw last = draw(names[3].text);
    // (20, 470) falls on "English", the current name, which adds no entry to chosen. (40, 439) is
    // above the row, and the right edge of the last name is outside its hot spot.
    d.ClickAt(20, 470);
    d.ClickAt(40, 439);
    d.ClickAt(right(last), 460);
    d.Frame();
    EXPECT_EQ(d.Game().language, Language::English);
    EXPECT_EQ(chosen, (std::vector<Language>{Language::English, Language::Japanese,
                                             Language::SimplifiedChinese, Language::Spanish,
                                             Language::English}));
    EXPECT_EQ(d.Game().FadeState(), Fade::None) << "the choice leaves the title where it is";
}

// A click between two names, on the slash or the gaps beside it, chooses the nearer name.
TEST_F(TitleSceneTest, AClickBetweenTwoNamesChoosesTheNearerOne) {
    d.Frame();
    const TextDraw slash = d.Platform().video.FindDraws<TextDraw>("/").at(0);
    const int width = d.Platform().TextWidth("/", d.Game().FontOf("title2"));
    // One pixel left of the first slash's midpoint (integer half of its width) still picks
    // English; the midpoint itself picks Japanese.
    d.ClickAt(slash.x + width / 2 - 1, 460);
    d.Frame();
    EXPECT_EQ(d.Game().language, Language::English);
    d.ClickAt(slash.x + width / 2, 460);
    d.Frame();
    EXPECT_EQ(d.Game().language, Language::Japanese);
}

TEST_F(TitleSceneTest, TheHoveredButtonsLabelGrows) {
    // Hovering swaps a label from "title2" to "title3".
    const int small = d.Game().FontOf("title2");
    const int large = d.Game().FontOf("title3");
    struct HoverCase {
        int x, y;
        int startFont, exitFont;
    } const cases[] = {
        {600, 20, small, small},  {200, 310, large, small}, {140, 290, large, small},
        {260, 330, large, small}, {200, 360, small, large}, {260, 380, small, large},
        {200, 381, small, small},
    };
    for (const HoverCase &c : cases) {
        SCOPED_TRACE(::testing::Message() << c.x << "," << c.y);
        d.MoveTo(c.x, c.y);
        d.Frame();
        auto buttons = d.Platform().video.FindDraws<ImageDraw>("resource/image/button.png");
        ASSERT_EQ(buttons.size(), 2u);
        EXPECT_EQ(buttons[0].image, buttons[1].image); // the pictures themselves never change
        EXPECT_EQ(d.Platform().video.FindDraws<TextDraw>("start").at(0).font, c.startFont);
        EXPECT_EQ(d.Platform().video.FindDraws<TextDraw>("exit").at(0).font, c.exitFont);
    }
}

} // namespace
} // namespace mirelock::test
