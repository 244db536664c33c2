// Scene switches behind black fades, frame by frame, and what runs during them.

#include "rooms/Floor2Room.h"
#include "support/GameDriver.h"

#include <gtest/gtest.h>

namespace mirelock {
namespace {

using test::GameDriver;

// The opacity of the black fade layer drawn in the last frame, or -1 when none was drawn.
int FadeAlpha(GameDriver &d) {
    int alpha = -1;
    for (const DrawCommand &call : d.Platform().video.lastFrame) {
        const auto *box = std::get_if<BoxDraw>(&call.shape);
        if (box && box->fill && call.blend == BlendMode::Alpha && box->x1 == 0 && box->y1 == 0 &&
            box->x2 == 640 && box->y2 == 480) {
            alpha = call.blendParameter;
        }
    }
    return alpha;
}

TEST(SceneMachine, StartsAtTheLogoInsideAFadeIn) {
    GameDriver d;
    EXPECT_EQ(d.Game().CurrentScene(), kLogoScene);
    EXPECT_EQ(d.Game().FadeState(), Fade::In);
    d.Frame();
    EXPECT_EQ(FadeAlpha(d), 238); // trunc(255 x (29/30)^2)
    d.Frame(28);
    EXPECT_EQ(FadeAlpha(d), 0);
    d.Frame();
    EXPECT_EQ(FadeAlpha(d), -1); // frame 30: the layer is gone
    EXPECT_EQ(d.Game().FadeState(), Fade::None);
}

TEST(SceneMachine, SwitchTimingFrameByFrame) {
    GameDriver d;
    d.WaitUntilIdle();
    // A request made now acts like one made by the scene update of the frame just run.
    d.Game().RequestScene(kFloorMapScene);
    struct Expect {
        int frame; // frames after the request
        SceneId scene;
        Fade fade;
        int alpha;
    };
    // On frame 31 the game asks for an opacity of 272 (31/30 squared); it is drawn, as any
    // opacity above 255, fully opaque.
    const Expect script[] = {
        {1, kLogoScene, Fade::Out, 0},       {2, kLogoScene, Fade::Out, 1},
        {15, kLogoScene, Fade::Out, 63},     {29, kLogoScene, Fade::Out, 238},
        {30, kLogoScene, Fade::Out, 255},    {31, kFloorMapScene, Fade::In, 255},
        {32, kFloorMapScene, Fade::In, 255}, {33, kFloorMapScene, Fade::In, 238},
        {61, kFloorMapScene, Fade::In, 0},   {62, kFloorMapScene, Fade::None, -1},
    };
    int frame = 0;
    for (const Expect &e : script) {
        d.Frame(e.frame - frame);
        frame = e.frame;
        EXPECT_EQ(d.Game().CurrentScene(), e.scene) << "frame " << frame;
        EXPECT_EQ(d.Game().FadeState(), e.fade) << "frame " << frame;
        EXPECT_EQ(FadeAlpha(d), e.alpha) << "frame " << frame;
    }
}

TEST(SceneMachine, SceneLogicFirstRuns63FramesAfterTheRequest) {
    GameDriver d;
    d.WaitUntilIdle();
    d.Game().RequestScene(kFloorMapScene);
    d.Frame(61);
    d.Wheel(1); // read in frame 62, while the scene logic still rests: lost
    d.Frame();
    EXPECT_EQ(d.Game().skillAnimStep, 0);
    d.Wheel(1); // frame 63: the map and its overlay run
    d.Frame();
    EXPECT_EQ(d.Game().skillAnimStep, 1);
}

TEST(SceneMachine, EnteringActionRunsAtTheSwitchFrame) {
    GameDriver d;
    d.WaitUntilIdle();
    d.Game().RequestScene(kTitleScene);
    d.Frame(30);
    EXPECT_NE(d.Game().bgm->nextTrack, "qiv_op");
    d.Frame();
    EXPECT_EQ(d.Game().bgm->nextTrack, "qiv_op");
    EXPECT_EQ(d.Game().bgm->loop, PlayType::Looped);
    EXPECT_EQ(d.Game().bgm->fadingOut, 1);

    // Requesting the current scene again runs the fade and the entering action again.
    d.WaitUntilIdle();
    d.Game().bgm->nextTrack = "";
    d.Game().RequestScene(kTitleScene);
    d.Frame(31);
    EXPECT_EQ(d.Game().bgm->nextTrack, "qiv_op");
}

TEST(SceneMachine, DarkFloor2SilencesTheMusicAndResetsItsCounter) {
    GameDriver d;
    d.WaitUntilIdle();
    d.Game().SceneAt<Floor2Room>(kFloor2Room).frameCount = 77;
    d.Game().RequestScene(kFloor2Room);
    d.Frame(31);
    EXPECT_EQ(d.Game().SceneAt<Floor2Room>(kFloor2Room).frameCount, 0);
    EXPECT_EQ(d.Game().bgm->nextTrack, "");
    EXPECT_EQ(d.Game().bgm->fadingOut, 1);
}

TEST(SceneMachine, ScreenshotOnPInEveryStateOncePerPress) {
    GameDriver d;
    d.HoldKey("P", true); // during the opening fade-in
    d.Frame(3);           // held: one screenshot
    d.HoldKey("P", false);
    d.Frame();
    d.PressKey("P");
    EXPECT_EQ(d.Platform().video.screenshots.size(), 2u);
    EXPECT_EQ(d.Platform().video.screenshots[0], "SS_2015_03_02_09_05_03.png");
}

TEST(SceneMachine, MusicAndFrameCountAdvanceDuringFades) {
    GameDriver d;
    d.Game().RequestBgm("babble", PlayStart::FromTop, PlayType::Looped, 0);
    d.Frame(10); // inside the opening fade-in
    EXPECT_EQ(d.Game().FrameCount(), 10);
    EXPECT_EQ(d.Game().bgm->counter, 10);
}

TEST(SceneMachine, OverlayIsDrawnOnlyInTheExplorationScenes) {
    GameDriver d;
    d.Game().keyCount = 1;
    for (SceneId id = 0; id <= 17; ++id) {
        if (id == kThanksScene) {
            continue; // the closing screen ends the program
        }
        d.GoTo(id);
        bool keyDrawn = !d.Platform().video.FindDraws<ImageDraw>("key.png").empty();
        EXPECT_EQ(keyDrawn, d.Game().IsExplorationScene(id)) << "scene " << id;
    }
}

// A frame: the whole screen cleared to black, the scene, the overlay over it, and the fade over
// everything, black over the whole screen.
TEST(SceneMachine, AFrameIsClearScreenSceneOverlayThenFade) {
    GameDriver d;
    d.Game().keyCount = 1;
    d.GoTo(kFloor1Room);
    auto isWholeBlackBox = [](const DrawCommand &call) {
        return call.shape == DrawCommand::Shape{BoxDraw{0, 0, 640, 480, 0, true}};
    };
    auto indexOf = [&](const std::string &path) {
        const std::vector<DrawCommand> &frame = d.Platform().video.lastFrame;
        for (std::size_t i = 0; i < frame.size(); ++i) {
            if (d.Platform().video.ImagePath(frame[i]).find(path) != std::string::npos) {
                return static_cast<long>(i);
            }
        }
        return -1L;
    };
    for (const bool fading : {false, true}) {
        SCOPED_TRACE(fading ? "while fading out" : "no fade");
        if (fading) {
            d.Game().RequestScene(kFloorMapScene);
            d.Frame(10);
        }
        const std::vector<DrawCommand> &frame = d.Platform().video.lastFrame;
        ASSERT_GE(frame.size(), 3u);
        EXPECT_TRUE(isWholeBlackBox(frame.front()));
        EXPECT_EQ(frame.front().blend, BlendMode::None);
        const long room = indexOf("resource/image/wall.png");
        const long key = indexOf("resource/image/key.png");
        const long icon = indexOf("resource/image/icon.png");
        EXPECT_GT(room, 0);
        EXPECT_GT(key, room);
        EXPECT_GT(icon, key);
        if (fading) {
            EXPECT_TRUE(isWholeBlackBox(frame.back()));
            EXPECT_EQ(frame.back().blend, BlendMode::Alpha);
            EXPECT_EQ(frame.back().blendParameter, 28); // trunc(255 x (10/30)^2)
            EXPECT_EQ(icon, static_cast<long>(frame.size()) - 2);
        } else {
            EXPECT_EQ(icon, static_cast<long>(frame.size()) - 1);
        }
    }
}

TEST(SceneMachine, ClosingScreenQuitsOnItsUpdate122) {
    GameDriver d;
    d.Game().RequestScene(kThanksScene);
    d.WaitUntilScene(kThanksScene);
    d.Frame(121);
    EXPECT_EQ(d.Game().quit, 0);
    d.Frame();
    EXPECT_EQ(d.Game().quit, 1);
}

} // namespace
} // namespace mirelock
