// The opening logo: how long it stands, what skips it and what does not.

#include "scenes/LogoScene.h"
#include "support/GameDriver.h"

#include <gtest/gtest.h>

namespace mirelock::test {
namespace {

// Runs frames from the very start, applying the script's input before each frame, until the
// logo asks for the title. Returns the number of that frame (the first frame is 1), or 0.
struct LogoCase {
    const char *name;
    int pressFrame;   // the input goes down before this frame (0: never)
    int releaseFrame; // and up again before this one
    bool key;         // "Z" instead of the left button
    int expectedRequestFrame;
};

int RunLogo(GameDriver &d, const LogoCase &c) {
    d.MoveTo(320, 240);
    for (int frame = 1; frame <= 400; ++frame) {
        if (frame == c.pressFrame) {
            c.key ? d.HoldKey("Z", true) : d.Hold(kMouseLeft);
        }
        if (frame == c.releaseFrame) {
            c.key ? d.HoldKey("Z", false) : d.Release();
        }
        d.Frame();
        if (d.Game().FadeState() == Fade::Out) {
            return frame;
        }
    }
    return 0;
}

// The opening fade-in covers frames 1 to 30; the logo's first update is frame 31 and its 122nd,
// frame 152, moves on by itself.
const LogoCase kLogoCases[] = {
    {"no input moves on after 122 updates", 0, 0, false, 152},
    {"a click on the first update skips", 31, 32, false, 31},
    {"Z on the first update skips", 31, 32, true, 31},
    {"a click later on skips at once", 100, 101, false, 100},
    {"Z later on skips at once", 140, 141, true, 140},
    {"a click inside the fade-in is lost", 10, 11, false, 152},
    {"Z inside the fade-in is lost", 30, 31, true, 152},
    {"a button held from the start is no fresh click", 1, 1000, false, 152},
    {"a button going down in the last fade frame is held by the first update", 30, 1000, false,
     152},
};

TEST(LogoScene, MovesToTheTitleAfterItsTimeOrOnAFreshPress) {
    for (const LogoCase &c : kLogoCases) {
        SCOPED_TRACE(c.name);
        GameDriver d;
        EXPECT_EQ(RunLogo(d, c), c.expectedRequestFrame);
        EXPECT_EQ(d.Game().NextScene(), kTitleScene);
        EXPECT_EQ(d.Game().CurrentScene(), kLogoScene);
    }
}

TEST(LogoScene, TheTitleRunsAfterTheFadeAndItsMusicIsAsked) {
    GameDriver d;
    ASSERT_EQ(RunLogo(d, {"none", 0, 0, false, 152}), 152);
    d.Frame(30); // frames 153..182: darkening
    EXPECT_EQ(d.Game().CurrentScene(), kLogoScene);
    d.Frame(); // frame 183: the switch
    EXPECT_EQ(d.Game().CurrentScene(), kTitleScene);
    EXPECT_EQ(d.Game().bgm->nextTrack, "qiv_op");
    EXPECT_TRUE(d.WaitUntilScene(kTitleScene));
    EXPECT_EQ(d.FrameNumber(), 214); // the title's first update is frame 215
}

TEST(LogoScene, DrawsTheLogoThreeTimesItsSizeInTheMiddle) {
    GameDriver d;
    d.Frame(40);
    auto logo = d.Platform().video.FindDraws<RotatedDraw>("resource/image/logo.png");
    ASSERT_EQ(logo.size(), 1u);
    EXPECT_EQ(logo[0].x, 320);
    EXPECT_EQ(logo[0].y, 240);
    EXPECT_DOUBLE_EQ(logo[0].scale, 3.0);
    EXPECT_DOUBLE_EQ(logo[0].angle, 0.0);
    EXPECT_TRUE(logo[0].transparent);
    EXPECT_FALSE(logo[0].mirror);
    EXPECT_EQ(d.Game().SceneAt<LogoScene>(kLogoScene).counter, 10);
}

} // namespace
} // namespace mirelock::test
