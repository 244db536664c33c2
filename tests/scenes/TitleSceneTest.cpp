// The title screen: its two buttons and their labels.

#include "scenes/TitleScene.h"
#include "support/GameDriver.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace mirelock::test {
namespace {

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
        GameDriver d;
        d.GoTo(kTitleScene);
        auto plays = [&] {
            return std::count_if(d.Platform().audio.sounds.begin(), d.Platform().audio.sounds.end(),
                                 [](const SoundCall &call) { return call.op == "play"; });
        };
        const auto playsBefore = plays();
        d.Click(*c.button(*d.Game().titleScene));
        EXPECT_EQ(d.Game().FadeState(), Fade::Out);
        EXPECT_EQ(d.Game().NextScene(), c.target);
        EXPECT_EQ(plays(), playsBefore);
        EXPECT_TRUE(d.WaitUntilScene(c.target));
    }
}

TEST_F(TitleSceneTest, AClickBesideTheButtonsDoesNothing) {
    d.ClickAt(200, 335); // between the two hot spots (y 290..330 and 340..380)
    d.ClickAt(261, 310); // just right of the start button (x 140..260)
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
    EXPECT_EQ(start[0].x, 150);
    EXPECT_EQ(start[0].y, 300);
    EXPECT_EQ(exit[0].x, 150);
    EXPECT_EQ(exit[0].y, 350);
    EXPECT_EQ(start[0].colour, d.Game().ColourOf("white"));
    EXPECT_EQ(start[0].edgeColour, d.Game().ColourOf("black"));
}

TEST_F(TitleSceneTest, TheLanguageSwitchTogglesAndIsRemembered) {
    std::vector<Language> chosen;
    d.Game().languageChosen = [&chosen](Language language) { chosen.push_back(language); };
    const auto label = [this](const char *text) {
        const auto draws = d.Platform().video.FindDraws<TextDraw>(text);
        return draws.empty() ? -1 : draws.at(0).colour;
    };
    d.Frame();
    const int white = d.Game().ColourOf("white");
    EXPECT_EQ(label("日本語"), white);
    EXPECT_NE(label("English"), white);
    d.ClickAt(40, 460);
    d.Frame();
    EXPECT_EQ(d.Game().language, Language::English);
    EXPECT_EQ(label("English"), white);
    EXPECT_NE(label("日本語"), white);
    d.ClickAt(169, 479); // the switch's far corner
    d.ClickAt(170, 460); // beside it: nothing
    d.Frame();
    EXPECT_EQ(d.Game().language, Language::Japanese);
    EXPECT_EQ(chosen, (std::vector<Language>{Language::English, Language::Japanese}));
    EXPECT_EQ(d.Game().FadeState(), Fade::None) << "the switch leaves the title where it is";
}

TEST_F(TitleSceneTest, TheHoveredButtonsLabelGrows) {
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
