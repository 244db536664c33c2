// The exploration overlay: the skill wheel, keys, memos and the hint icon.

#include "support/GameDriver.h"

#include <gtest/gtest.h>

#include <cmath>

namespace mirelock {
namespace {

using test::GameDriver;

int TyummCount(GameDriver &d) {
    int count = 0;
    for (const SoundCall &call : d.Platform().audio.sounds) {
        count += call.op == "play" && call.path.find("tyumm") != std::string::npos;
    }
    return count;
}

struct OverlayFixture : ::testing::Test {
    GameDriver d;
    void SetUp() override { d.GoTo(kFloorMapScene); }
};

TEST_F(OverlayFixture, OneNotchMovesOneSkillFiveFramesLater) {
    d.Wheel(3); // three notches in one frame still move one skill
    d.Frame();
    EXPECT_TRUE(d.Game().skillRising);
    EXPECT_EQ(TyummCount(d), 1);
    for (int step = 2; step <= 5; ++step) {
        d.Wheel(1); // turns during the animation are lost
        d.Frame();
        EXPECT_EQ(d.Game().skillAnimStep, step);
        EXPECT_EQ(d.Game().currentSkill, 0);
    }
    d.Frame();
    EXPECT_EQ(d.Game().currentSkill, 1);
    EXPECT_EQ(d.Game().skillAnimStep, 0);
    EXPECT_EQ(TyummCount(d), 1);

    d.Wheel(1); // past the last skill owned: nothing, no sound
    d.Frame(6);
    EXPECT_EQ(d.Game().currentSkill, 1);
    EXPECT_EQ(TyummCount(d), 1);
    d.Wheel(-1);
    d.Frame(6);
    EXPECT_EQ(d.Game().currentSkill, 0);
    EXPECT_EQ(TyummCount(d), 2);
}

TEST_F(OverlayFixture, WheelIconAnimationDraws) {
    d.Wheel(1);
    d.Frame(3); // step 3 of a rise from skill 0
    std::vector<RotatedDraw> rotated = d.Platform().video.FindDraws<RotatedDraw>("icon.png");
    ASSERT_EQ(rotated.size(), 1u);
    EXPECT_EQ(rotated[0].y, 440 - 15 * 3);
    EXPECT_DOUBLE_EQ(rotated[0].angle, 3 * 0.39269908169872414);
    EXPECT_EQ(d.Platform().video.ImagePath(rotated[0].image), "resource/image/icon.png#0");
    EXPECT_EQ(d.Platform().video.FindDraws<ImageDraw>("icon.png#1").size(), 1u);
    d.Frame(3);
    d.Wheel(-1);
    d.Frame(2); // step 2 of a fall from skill 1
    rotated = d.Platform().video.FindDraws<RotatedDraw>("icon.png");
    ASSERT_EQ(rotated.size(), 1u);
    EXPECT_EQ(rotated[0].y, 365 + 15 * 2);
    EXPECT_DOUBLE_EQ(rotated[0].angle, 3 * 0.39269908169872414);
    // Falling, the skill left stays in place and the one below comes down over it.
    EXPECT_EQ(d.Platform().video.ImagePath(rotated[0].image), "resource/image/icon.png#0");
    const std::vector<ImageDraw> placed = d.Platform().video.FindDraws<ImageDraw>("icon.png");
    ASSERT_EQ(placed.size(), 1u);
    EXPECT_EQ(d.Platform().video.ImagePath(placed[0].image), "resource/image/icon.png#1");
}

TEST_F(OverlayFixture, KeysAndFoundMemosAreDrawnAndMemosRead) {
    d.Game().keyCount = 5;
    d.Game().memoIcons[2]->active = 1;
    d.Frame();
    std::vector<ImageDraw> keys = d.Platform().video.FindDraws<ImageDraw>("key.png");
    ASSERT_EQ(keys.size(), 5u);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(keys[i].x, 550 + 20 * i - 8); // centred on 550 + 20 i
        EXPECT_EQ(keys[i].y, 375 - 14);
    }
    EXPECT_EQ(d.Platform().video.FindDraws<ImageDraw>("message.png").size(), 1u);

    d.Click(*d.Game().memoIcons[1]); // not found yet: nothing
    EXPECT_EQ(d.Game().messageWindow->visible, 0);
    d.Click(*d.Game().memoIcons[2]);
    EXPECT_EQ(GameDriver::Shown(*d.Game().messageWindow), d.Game().memoTexts[2]);
    EXPECT_EQ(d.Game().messageWindow->seconds, 3);
    EXPECT_NE(d.Platform().audio.sounds.back().path.find("pi.ogg"), std::string::npos);
}

TEST_F(OverlayFixture, HintIconBlinksAndGivesTheHint) {
    d.Click(*d.Game().skillIcon);
    EXPECT_EQ(GameDriver::Shown(*d.Game().messageWindow),
              "マウスのホイールでスキルをきりかえて探索しよう！");
    int frame = d.Game().skillIcon->frame;
    d.Frame(10);
    EXPECT_NE(d.Game().skillIcon->frame, frame);
}

TEST(Overlay, KeysAndSkillsStopAtTheirLimits) {
    GameDriver d;
    for (int i = 0; i < 7; ++i) {
        d.Game().AddKey();
        d.Game().AddSkill();
    }
    EXPECT_EQ(d.Game().AddKey(), 5);
    EXPECT_EQ(d.Game().keyCount, 5);
    EXPECT_EQ(d.Game().skillCount, 6);
}

// A click that nothing answers clicks away the text that is up; a click that acts keeps it.
TEST_F(OverlayFixture, AClickOnNothingDismissesTheMessage) {
    GAME &game = d.Game();
    game.memoIcons[0]->active = 1;
    d.Click(*game.memoIcons[0]);
    const std::string memo = GameDriver::Shown(*game.messageWindow);
    ASSERT_FALSE(memo.empty());
    EXPECT_FALSE(game.IsMessageRead());
    d.Click(*game.memoIcons[0]); // the icon answers: the memo stays
    EXPECT_EQ(GameDriver::Shown(*game.messageWindow), memo);
    d.ClickAt(320, 300); // the map's floor, where nothing stands
    EXPECT_EQ(GameDriver::Shown(*game.messageWindow), "");
    EXPECT_TRUE(game.IsMessageRead());
}

TEST(Overlay, NotReadOutsideTheExplorationScenes) {
    GameDriver d;
    d.GoTo(kBossScene);
    d.Wheel(1);
    d.Frame();
    EXPECT_EQ(d.Game().skillAnimStep, 0);
}

} // namespace
} // namespace mirelock
