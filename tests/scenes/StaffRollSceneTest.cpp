// The staff roll, the closing screen, and the end of the program.

#include "scenes/StaffRollScene.h"
#include "scenes/ThanksScene.h"
#include "scenes/TitleScene.h"
#include "support/GameDriver.h"

#include <gtest/gtest.h>

namespace mirelock::test {
namespace {

TEST(StaffRollScene, ScrollsForFourteenHundredEightyOneUpdatesWhateverThePlayerDoes) {
    // Run once idle and once clicking. The 740 iterations must amount to 1480 updates either way,
    // so each ClickAt is expected to take the same two frames as Frame(2).
    for (bool clicking : {false, true}) {
        SCOPED_TRACE(clicking ? "clicking" : "idle");
        GameDriver d;
        d.GoTo(kStaffRollScene);
        // The credits sprite's y is its centre, which starts at 980 and falls by one each update.
        Sprite &credits = *d.Game().SceneAt<StaffRollScene>(kStaffRollScene).credits;
        auto words = d.Platform().video.FindDraws<ImageDraw>("staffroll_word.png");
        ASSERT_EQ(words.size(), 1u);
        EXPECT_EQ(words[0].x, 0);   // 320 - 640 / 2
        EXPECT_EQ(words[0].y, 500); // 980 - 960 / 2: below the screen
        auto background = d.Platform().video.FindDraws<ImageDraw>("staffroll.png");
        ASSERT_EQ(background.size(), 1u);
        EXPECT_EQ(background[0].x, 0); // 640 x 480 centred on (320, 240): the whole screen
        EXPECT_EQ(background[0].y, 0);

        for (int i = 0; i < 740; ++i) {
            if (clicking) {
                d.ClickAt(320, 240);
            } else {
                d.Frame(2);
            }
        }
        // After 1480 updates: 980 - 1480 = -500, and the roll has not yet asked for the next
        // scene.
        EXPECT_EQ(credits.y, -500);
        EXPECT_EQ(d.Game().FadeState(), Fade::None);
        // The drawn top is the centre minus half the 960-pixel height: -500 - 480 = -980, with the
        // bottom edge at -20, above the screen.
        EXPECT_EQ(d.Platform().video.FindDraws<ImageDraw>("staffroll_word.png").at(0).y, -980);
        d.Frame(); // the 1481st update
        EXPECT_EQ(credits.y, -501);
        // The 1481st update both moves the credits to -501 and starts the fade on that same
        // update, with or without clicks.
        EXPECT_EQ(d.Game().FadeState(), Fade::Out);
        EXPECT_EQ(d.Game().NextScene(), kThanksScene);
        EXPECT_TRUE(d.WaitUntilScene(kThanksScene));
    }
}

TEST(ThanksScene, EndsTheProgramOnItsOneHundredTwentySecondUpdate) {
    GameDriver d;
    d.GoTo(kThanksScene);
    auto line = d.Platform().video.FindDraws<TextDraw>("THANK YOU FOR PLAYING !!");
    ASSERT_EQ(line.size(), 1u);
    const int width = d.Platform().video.TextWidth(line[0].text, line[0].font);
    // (640 - width) / 2 is the left edge of text centred on a 640-pixel-wide screen.
    EXPECT_EQ(line[0].x, (640 - width) / 2) << "centred";
    EXPECT_EQ(line[0].y, 200);
    EXPECT_EQ(line[0].font, d.Game().FontOf("end"));
    EXPECT_EQ(line[0].colour, d.Game().ColourOf("white"));
    // 121 updates leave the program running; the 122nd sets quit.
    d.Frame(121);
    EXPECT_EQ(d.Game().quit, 0);
    d.Frame();
    EXPECT_EQ(d.Game().quit, 1);
}

// The closing screen is left after 50 updates and entered again from the title. Its counter must
// restart at 0, or quit would come after 72 updates instead of 122.
TEST(ThanksScene, IsEnteredAfreshFromTheTitlesExit) {
    GameDriver d;
    d.GoTo(kThanksScene);
    d.Frame(50);
    d.GoTo(kTitleScene);
    d.Click(*d.Game().SceneAt<TitleScene>(kTitleScene).exitButton);
    ASSERT_TRUE(d.WaitUntilScene(kThanksScene));
    EXPECT_EQ(d.Game().SceneAt<ThanksScene>(kThanksScene).counter, 0);
    d.Frame(121);
    EXPECT_EQ(d.Game().quit, 0);
    d.Frame();
    EXPECT_EQ(d.Game().quit, 1);
}

TEST(StoryClose, AnEndingLeadsThroughTheStaffRollToTheEndOfTheProgram) {
    GameDriver d;
    d.GoTo(kClearScene);
    const int start = d.FrameNumber();
    // With the button held, each of the ending's four steps lasts 31 updates: 60 + 4 × 31 = 184,
    // so the request comes on update 184, the ending's 185th.
    d.Hold(kMouseLeft); // reading at the quickest pace
    SceneId lastScene = kClearScene;
    std::vector<SceneId> visited = {lastScene};
    // The guard bounds the run; the loop stops as soon as quit is set.
    for (int guard = 0; guard < 4000 && !d.Game().quit; ++guard) {
        d.Frame();
        if (d.Game().CurrentScene() != lastScene) {
            lastScene = d.Game().CurrentScene();
            visited.push_back(lastScene);
        }
    }
    EXPECT_EQ(d.Game().quit, 1);
    // Only changes of scene are recorded, so each scene appears once, in order.
    EXPECT_EQ(visited, (std::vector<SceneId>{kClearScene, kStaffRollScene, kThanksScene}));
    // The ending's 185 updates, 62 fade frames and 1481 staff roll updates, 62 more fade
    // frames and the closing screen's 122 updates.
    EXPECT_EQ(d.FrameNumber() - start, 185 + 62 + 1481 + 62 + 122);
}

} // namespace
} // namespace mirelock::test
