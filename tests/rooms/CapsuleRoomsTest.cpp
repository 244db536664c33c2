#include "rooms/Floor1Capsule.h"
#include "rooms/Floor1Room.h"
#include "rooms/Floor2Room.h"
#include "rooms/TankCapsule.h"

#include "RoomChecks.h"

#include <gtest/gtest.h>

namespace mirelock::test {
namespace {

const char *const kTigerCameOut = "装置を壊すと中から改造された虎が出てきた。";
const char *const kElectricTigerJoins = "電気トラちゃんが仲間になった。";

// The floor 1 capsule room entered with brute strength chosen, ready for the blow.
struct Floor1CapsuleVisit {
    Floor1CapsuleVisit() {
        d.GoTo(kFloor1Capsule);
        EXPECT_TRUE(d.TurnToSkill(kStrength));
    }

    // The blow: the button goes down over the capsule for this one frame (or stays down).
    void Break(bool keepHolding = false) {
        d.MoveTo(320, 150);
        d.Hold(kMouseLeft);
        d.Frame();
        if (!keepHolding) {
            d.Release();
        }
    }
    // Frames since the current step began, as the next update will count them.
    int Elapsed() const { return capsule.frameCount - capsule.stepStartFrame; }
    void RunUntilElapsed(int elapsed) {
        while (Elapsed() < elapsed) {
            d.Frame();
        }
    }
    // A press somewhere on the floor, away from the capsule and the overlay, for one frame.
    void PressAside() {
        d.MoveTo(600, 300);
        d.Hold(kMouseLeft);
        d.Frame();
        d.Release();
    }

    GameDriver d;
    GAME &game = d.Game();
    Floor1Capsule &capsule = game.SceneAt<Floor1Capsule>(kFloor1Capsule);
};

// The step lengths below are the original message times'; at the reading pace a step waits
// longer for its text (ReadingPaceTest).
TEST(Floor1CapsuleTest, WithoutInputEachRescueStepLasts121Frames) {
    Floor1CapsuleVisit visit;
    visit.game.SetMessagePace(MessagePace::Original);
    visit.Break();
    EXPECT_EQ(visit.capsule.rescueStep, 1);
    EXPECT_EQ(visit.capsule.glass->frame, 1);
    EXPECT_EQ(Plays(visit.d, "clash"), 1);

    visit.RunUntilElapsed(121);
    EXPECT_EQ(visit.capsule.rescueStep, 1);
    EXPECT_EQ(GameDriver::Shown(*visit.capsule.messageWindow), kTigerCameOut);
    EXPECT_EQ(Plays(visit.d, "get"), 0);
    visit.d.Frame();
    EXPECT_EQ(visit.capsule.rescueStep, 2);
    EXPECT_EQ(Plays(visit.d, "get"), 1);
    visit.d.Frame(); // the new step speaks from its first update on
    EXPECT_EQ(GameDriver::Shown(*visit.capsule.messageWindow), kElectricTigerJoins);

    visit.RunUntilElapsed(121);
    EXPECT_EQ(visit.capsule.rescueStep, 2);
    EXPECT_EQ(visit.game.FadeState(), Fade::None);
    visit.d.Frame();
    EXPECT_EQ(visit.capsule.rescueStep, 3);
    EXPECT_EQ(visit.game.skillCount, 3);
    EXPECT_EQ(visit.game.FadeState(), Fade::Out);
    EXPECT_EQ(visit.game.NextScene(), kFloorMapScene);
    // Looped with the loop point at the start: the arguments as this room has always passed them.
    EXPECT_EQ(LastBgmRequest(visit.game),
              BgmRequest("qiv_ken", PlayStart::Resume, PlayType::Looped, 0));
    EXPECT_EQ(visit.capsule.messageWindow->text, " ");
    EXPECT_EQ(visit.capsule.memo->state, 1);
}

TEST(Floor1CapsuleTest, AClickMovesStepOneOnlyFromItsSixtyFirstFrame) {
    for (int at : {30, 60, 61, 90}) {
        SCOPED_TRACE("click after " + std::to_string(at) + " frames");
        Floor1CapsuleVisit visit;
        visit.Break();
        visit.RunUntilElapsed(at);
        visit.PressAside();
        EXPECT_EQ(visit.capsule.rescueStep, at > 60 ? 2 : 1);
        EXPECT_EQ(Plays(visit.d, "get"), at > 60 ? 1 : 0);
    }
}

TEST(Floor1CapsuleTest, AClickInStepTwoCountsFromItsSixtyFirstFrame) {
    for (int at : {60, 61}) {
        SCOPED_TRACE("click after " + std::to_string(at) + " frames");
        Floor1CapsuleVisit visit;
        visit.Break();
        visit.RunUntilElapsed(61);
        visit.PressAside();
        ASSERT_EQ(visit.capsule.rescueStep, 2);
        visit.RunUntilElapsed(at);
        visit.PressAside();
        EXPECT_EQ(visit.capsule.rescueStep, at > 60 ? 3 : 2);
    }
}

TEST(Floor1CapsuleTest, AButtonHeldFromTheBlowEndsStepTwoAfter61Frames) {
    Floor1CapsuleVisit visit;
    visit.game.SetMessagePace(MessagePace::Original);
    visit.Break(/*keepHolding=*/true);
    // A held button is no fresh click: step 1 waits out its 121 frames.
    visit.RunUntilElapsed(121);
    EXPECT_EQ(visit.capsule.rescueStep, 1);
    visit.d.Frame();
    ASSERT_EQ(visit.capsule.rescueStep, 2);
    // Step 2 reads the button as it is held now.
    visit.RunUntilElapsed(61);
    EXPECT_EQ(visit.capsule.rescueStep, 2);
    visit.d.Frame();
    EXPECT_EQ(visit.capsule.rescueStep, 3);
    EXPECT_EQ(visit.game.NextScene(), kFloorMapScene);
}

TEST(Floor1CapsuleTest, LeavingMidRescueKeepsTheStepForTheNextVisit) {
    Floor1CapsuleVisit visit;
    visit.Break();
    visit.RunUntilElapsed(30);
    RightPress(visit.d);
    EXPECT_EQ(visit.game.FadeState(), Fade::Out);
    EXPECT_EQ(visit.game.NextScene(), kFloor1Room);
    EXPECT_EQ(Plays(visit.d, "door_moving"), 1);
    EXPECT_EQ(LastBgmRequest(visit.game),
              BgmRequest("qiv_ken", PlayStart::Resume, PlayType::Looped, 25666));
    ASSERT_TRUE(visit.d.WaitUntilScene(kFloor1Room));

    visit.d.GoTo(kFloor1Capsule);
    EXPECT_EQ(visit.capsule.rescueStep, 1);
    EXPECT_EQ(visit.Elapsed(), 31); // the time away does not count
    visit.d.Frame();
    EXPECT_EQ(visit.d.Platform().video.FindDraws<ImageDraw>("glass.png#1").size(), 1u);
    EXPECT_EQ(GameDriver::Shown(*visit.capsule.messageWindow), kTigerCameOut);
    ASSERT_TRUE(visit.d.WaitUntilScene(kFloorMapScene));
    EXPECT_EQ(visit.game.skillCount, 3);
}

TEST(Floor1CapsuleTest, TheNoteTakenInTheSameClickWhenItLiesOverTheCapsule) {
    Floor1CapsuleVisit visit;
    visit.capsule.glass->state = 1;
    visit.capsule.glass->frame = 1;
    visit.capsule.rescueStep = 3;
    visit.capsule.memo->state = 1;
    visit.capsule.memo->y = 150; // over the capsule's box
    visit.d.Click(*visit.capsule.glass);
    EXPECT_EQ(visit.capsule.memo->state, 3);
    EXPECT_EQ(visit.game.memoIcons[0]->active, 1);
    EXPECT_EQ(Plays(visit.d, "item"), 1);
}

// The pieces of a capsule scene that the tables below look at.
struct CapsuleParts {
    Sprite *glass;
    MessageWindow *window;
};

CapsuleParts PartsOf(GAME &game, SceneId scene) {
    switch (scene) {
    case kFloor1Capsule:
        return {game.SceneAt<Floor1Capsule>(kFloor1Capsule).glass.get(),
                game.SceneAt<Floor1Capsule>(kFloor1Capsule).messageWindow.get()};
    case kFloor2Capsule:
        return {game.SceneAt<TankCapsule>(kFloor2Capsule).glass.get(),
                game.SceneAt<TankCapsule>(kFloor2Capsule).messageWindow.get()};
    default:
        return {game.SceneAt<TankCapsule>(kFloor4Capsule).glass.get(),
                game.SceneAt<TankCapsule>(kFloor4Capsule).messageWindow.get()};
    }
}

struct IntactCapsuleCase {
    SceneId scene;
    Skill skill;
    const char *message; // "" for no answer
};

TEST(CapsuleRoomsTest, OnlyBruteStrengthBreaksACapsule) {
    const char *const trapped = "装置の中に改造された虎が閉じ込められている。";
    const char *const tank = "謎の水槽がある。";
    const IntactCapsuleCase cases[] = {
        {kFloor1Capsule, kExamine, trapped}, {kFloor1Capsule, kElectricity, trapped},
        {kFloor1Capsule, kLiquid, trapped},  {kFloor1Capsule, kSize, trapped},
        {kFloor1Capsule, kFire, trapped},    {kFloor2Capsule, kExamine, tank},
        {kFloor2Capsule, kElectricity, ""},  {kFloor2Capsule, kLiquid, ""},
        {kFloor2Capsule, kSize, ""},         {kFloor2Capsule, kFire, ""},
        {kFloor4Capsule, kExamine, tank},    {kFloor4Capsule, kElectricity, ""},
        {kFloor4Capsule, kLiquid, ""},       {kFloor4Capsule, kSize, ""},
        {kFloor4Capsule, kFire, ""},
    };
    for (const IntactCapsuleCase &c : cases) {
        SCOPED_TRACE("scene " + std::to_string(c.scene) + " skill " + std::to_string(c.skill));
        GameDriver d;
        d.Game().skillCount = 6;
        d.GoTo(c.scene);
        ASSERT_TRUE(d.TurnToSkill(c.skill));
        const CapsuleParts parts = PartsOf(d.Game(), c.scene);
        d.Click(*parts.glass);
        EXPECT_EQ(GameDriver::Shown(*parts.window), c.message);
        EXPECT_EQ(parts.glass->state, 0);
        EXPECT_EQ(parts.glass->frame, 0);
        EXPECT_EQ(Plays(d, "clash"), 0);
        EXPECT_EQ(d.Game().skillCount, 6);
    }
}

struct ClosedCapsuleCase {
    SceneId scene;
    std::vector<std::string> pictures; // the first three drawn
    SceneId room;                      // behind the back door
    int labLoopStartMs;                // the loop point the lab music is asked for with
};

// Entered before the blow, a capsule asks for the bubbling music; its back door leads to its room
// and brings the lab music back.
TEST(CapsuleRoomsTest, AClosedCapsuleBubblesAndItsBackDoorBringsTheLabMusicBack) {
    const ClosedCapsuleCase cases[] = {
        {kFloor1Capsule, {"wall#0", "floor#0", "glass#0"}, kFloor1Room, 25666},
        {kFloor2Capsule, {"wall#0", "floor#0", "glass#0"}, kFloor2Room, 15360},
        {kFloor4Capsule, {"wall#1", "floor#1", "glass#0"}, kFloor4Room, 25666},
    };
    for (const ClosedCapsuleCase &c : cases) {
        SCOPED_TRACE("scene " + std::to_string(c.scene));
        GameDriver d;
        d.GoTo(c.scene);
        EXPECT_EQ(LastBgmRequest(d.Game()),
                  BgmRequest("babble", PlayStart::FromTop, PlayType::Looped, 0));
        EXPECT_EQ(FirstPictures(d, 3), c.pictures);
        RightPress(d);
        EXPECT_EQ(d.Game().FadeState(), Fade::Out);
        EXPECT_EQ(d.Game().NextScene(), c.room);
        EXPECT_EQ(Plays(d, "door_moving"), 1);
        EXPECT_EQ(LastBgmRequest(d.Game()),
                  BgmRequest("qiv_ken", PlayStart::Resume, PlayType::Looped, c.labLoopStartMs));
    }
}

// Six skills are the most: a tiger freed with six known adds none.
TEST(CapsuleRoomsTest, ATigerFreedWithSixSkillsKeepsSix) {
    for (SceneId scene : {kFloor1Capsule, kFloor2Capsule, kFloor4Capsule}) {
        SCOPED_TRACE("scene " + std::to_string(scene));
        GameDriver d;
        d.Game().skillCount = 6;
        d.GoTo(scene);
        ASSERT_TRUE(d.TurnToSkill(kStrength));
        const CapsuleParts parts = PartsOf(d.Game(), scene);
        d.Click(*parts.glass);
        EXPECT_EQ(parts.glass->state, 1);
        ASSERT_TRUE(d.WaitUntilScene(kFloorMapScene));
        EXPECT_EQ(d.Game().skillCount, 6);
    }
}

TEST(Floor2CapsuleTest, TheWaterTigerJoinsAtTheBlowAndTheSceneEndsOnThe361stFrame) {
    GameDriver d;
    GAME &game = d.Game();
    game.SetMessagePace(MessagePace::Original);
    TankCapsule &capsule = game.SceneAt<TankCapsule>(kFloor2Capsule);
    game.skillCount = 3;
    game.SceneAt<Floor2Room>(kFloor2Room).breaker->state = 1; // the way it was lit on the way in
    d.GoTo(kFloor2Capsule);
    EXPECT_EQ(LastBgmRequest(game), BgmRequest("babble", PlayStart::FromTop, PlayType::Looped, 0));
    ASSERT_TRUE(d.TurnToSkill(kStrength));

    d.MoveTo(capsule.glass->x, capsule.glass->y);
    d.Hold(kMouseLeft);
    d.Frame(); // the blow: update 1 of the sequence
    d.Release();
    EXPECT_EQ(game.skillCount, 4);
    EXPECT_EQ(capsule.broken, 1);
    EXPECT_EQ(capsule.glass->state, 1);
    EXPECT_EQ(capsule.glass->frame, 1);
    EXPECT_EQ(capsule.glass->active, 0);
    EXPECT_EQ(capsule.rescue.Updates(), 1);
    EXPECT_EQ(Plays(d, "clash"), 1);
    EXPECT_EQ(GameDriver::Shown(*capsule.messageWindow), kTigerCameOut);

    // No way out while the tiger comes out; the broken tank takes no further blows, and the
    // click nothing answers clicks the message away.
    d.Frame(50);
    RightPress(d);
    EXPECT_EQ(GameDriver::Shown(*capsule.messageWindow), kTigerCameOut);
    d.Click(*capsule.glass);
    EXPECT_EQ(game.FadeState(), Fade::None);
    EXPECT_EQ(Plays(d, "door_moving"), 0);
    EXPECT_EQ(Plays(d, "clash"), 1);
    EXPECT_EQ(game.skillCount, 4);
    EXPECT_EQ(GameDriver::Shown(*capsule.messageWindow), "");

    d.Frame(119 - capsule.rescue.Updates());
    d.Frame();
    EXPECT_EQ(GameDriver::Shown(*capsule.messageWindow), "水虎が仲間になった。");
    d.Frame(240 - capsule.rescue.Updates());
    EXPECT_EQ(GameDriver::Shown(*capsule.messageWindow), "この虎は液体を操ることができる。");
    d.Frame(360 - capsule.rescue.Updates());
    EXPECT_EQ(game.FadeState(), Fade::None);
    d.Frame();
    EXPECT_EQ(game.FadeState(), Fade::Out);
    EXPECT_EQ(game.NextScene(), kFloorMapScene);
    EXPECT_EQ(capsule.freed, 1);
    EXPECT_EQ(capsule.rescue.Updates(), 0);
    EXPECT_EQ(LastBgmRequest(game),
              BgmRequest("qiv_ken", PlayStart::Resume, PlayType::Looped, 15360));
    ASSERT_TRUE(d.WaitUntilScene(kFloorMapScene));

    // Back later: no bubbling music, only the broken tank, and the back door works again.
    d.GoTo(kFloor2Capsule);
    EXPECT_FALSE(MusicChanging(game));
    d.Frame(400);
    EXPECT_EQ(game.FadeState(), Fade::None);
    EXPECT_EQ(FirstPictures(d, 3), (std::vector<std::string>{"wall#0", "floor#0", "glass#1"}));
    RightPress(d);
    EXPECT_EQ(game.FadeState(), Fade::Out);
    EXPECT_EQ(game.NextScene(), kFloor2Room);
    EXPECT_EQ(Plays(d, "door_moving"), 1);
    EXPECT_FALSE(MusicChanging(game));
    EXPECT_EQ(game.skillCount, 4);
}

TEST(Floor4CapsuleTest, TheFireTigerJoinsAtTheEndAndTheSceneReplaysOnEveryVisit) {
    GameDriver d;
    GAME &game = d.Game();
    game.SetMessagePace(MessagePace::Original);
    TankCapsule &capsule = game.SceneAt<TankCapsule>(kFloor4Capsule);
    game.skillCount = 4; // so that a replay can still add a skill
    d.GoTo(kFloor4Capsule);
    ASSERT_TRUE(d.TurnToSkill(kStrength));
    d.MoveTo(capsule.glass->x, capsule.glass->y);
    d.Hold(kMouseLeft);
    d.Frame(); // update 1 of the sequence
    d.Release();
    EXPECT_EQ(capsule.broken, 1);
    EXPECT_EQ(game.skillCount, 4); // the fire tiger joins only at the end
    EXPECT_EQ(GameDriver::Shown(*capsule.messageWindow), kTigerCameOut);
    d.Frame(359);
    EXPECT_EQ(game.FadeState(), Fade::None);
    d.Frame();
    EXPECT_EQ(game.FadeState(), Fade::Out);
    EXPECT_EQ(game.NextScene(), kFloorMapScene);
    EXPECT_EQ(game.skillCount, 5);
    EXPECT_EQ(capsule.freed, 1);
    EXPECT_EQ(LastBgmRequest(game),
              BgmRequest("qiv_ken", PlayStart::Resume, PlayType::Looped, 25666));
    ASSERT_TRUE(d.WaitUntilScene(kFloorMapScene));

    // Every later visit plays the scene again, with no way out but its end, and its end adds
    // a skill again: the first replay the sixth, the next none (six is the most).
    for (int visit = 0; visit < 2; ++visit) {
        SCOPED_TRACE("visit " + std::to_string(visit));
        d.GoTo(kFloor4Capsule);
        EXPECT_FALSE(MusicChanging(game));
        const int doorSounds = Plays(d, "door_moving");
        d.Frame(120);
        EXPECT_EQ(GameDriver::Shown(*capsule.messageWindow), "火虎が仲間になった。");
        RightPress(d);           // update 121
        d.Frame();               // update 122
        d.Click(*capsule.glass); // updates 123, 124
        EXPECT_EQ(game.FadeState(), Fade::None);
        EXPECT_EQ(Plays(d, "door_moving"), doorSounds);
        d.Frame(240 - 124);
        EXPECT_EQ(GameDriver::Shown(*capsule.messageWindow), "この虎は炎を操ることができる。");
        d.Frame(120);
        EXPECT_EQ(game.FadeState(), Fade::None);
        d.Frame(); // update 361 after the entry
        EXPECT_EQ(game.FadeState(), Fade::Out);
        EXPECT_EQ(game.NextScene(), kFloorMapScene);
        EXPECT_EQ(game.skillCount, 6);
        EXPECT_EQ(LastBgmRequest(game),
                  BgmRequest("qiv_ken", PlayStart::Resume, PlayType::Looped, 25666));
        ASSERT_TRUE(d.WaitUntilScene(kFloorMapScene));
    }
}

} // namespace
} // namespace mirelock::test
