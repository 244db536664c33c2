#include "rooms/Floor1Room.h"
#include "rooms/Floor1Capsule.h"

#include "RoomChecks.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace mirelock::test {
namespace {

const char *const kGlassMessage = "ガラスが厚くて外に出られない。怪力で叩けば壊せるかもしれない。";
const char *const kDoorWantsExamining = "扉は殴ったりせずに調べよう。";

// A spot on the pane away from the door, the desk and the key.
constexpr int kPaneX = 500;
constexpr int kPaneY = 300;

// The room's key, when drawn, has its top-left corner here (the overlay's key icons do not).
bool RoomKeyDrawn(GameDriver &d) {
    for (const ImageDraw &call : d.Platform().video.FindDraws<ImageDraw>("key.png")) {
        if (call.x == 92 && call.y == 136) {
            return true;
        }
    }
    return false;
}

TEST(Floor1RoomTest, PlayerBreaksOutFreesTheElectricTigerAndLaterFindsTheFirstMemo) {
    GameDriver d;
    GAME &game = d.Game();
    Floor1Room &room = game.SceneAt<Floor1Room>(kFloor1Room);
    Floor1Capsule &capsule = game.SceneAt<Floor1Capsule>(kFloor1Capsule);
    d.GoTo(kFloor1Room);
    EXPECT_EQ(LastBgmRequest(game), BgmRequest("babble", PlayStart::FromTop, PlayType::Looped, 0));

    // Three blows of brute strength: two cracks, then the pane gives way and the music changes.
    ASSERT_TRUE(d.TurnToSkill(kStrength));
    for (int blow = 1; blow <= 2; ++blow) {
        d.ClickAt(kPaneX, kPaneY);
        EXPECT_EQ(room.glass->state, blow);
        EXPECT_EQ(room.glass->frame, blow);
        EXPECT_EQ(Plays(d, "clash"), blow);
        EXPECT_EQ(
            d.Platform().video.FindDraws<ImageDraw>("glass0.png#" + std::to_string(blow)).size(),
            1u);
    }
    EXPECT_EQ(std::get<0>(LastBgmRequest(game)), "babble"); // cracks leave the music alone
    d.ClickAt(kPaneX, kPaneY);
    EXPECT_EQ(room.glass->state, 3);
    EXPECT_EQ(room.glass->frame, 2);
    EXPECT_EQ(Plays(d, "clash"), 3);
    EXPECT_EQ(LastBgmRequest(game),
              BgmRequest("qiv_ken", PlayStart::Resume, PlayType::Looped, 25666));
    EXPECT_TRUE(d.Platform().video.FindDraws<ImageDraw>("glass0").empty());
    EXPECT_TRUE(d.Platform().video.FindDraws<RotatedDraw>("awa").empty());

    // The door wants key 1; the key lies on the desk.
    ASSERT_TRUE(d.TurnToSkill(kExamine));
    d.Click(*room.door);
    EXPECT_EQ(GameDriver::Shown(*room.messageWindow), "鍵１が必要だ。");
    EXPECT_TRUE(RoomKeyDrawn(d));
    d.Click(*room.key);
    EXPECT_EQ(room.key->state, 1);
    EXPECT_EQ(game.keyCount, 1);
    EXPECT_EQ(Plays(d, "get"), 1);
    EXPECT_EQ(GameDriver::Shown(*room.messageWindow), "鍵１を入手した。");
    EXPECT_FALSE(RoomKeyDrawn(d));
    EXPECT_EQ(d.Platform().video.FindDraws<ImageDraw>("key.png").size(),
              1u); // the overlay's key icon

    d.Click(*room.door);
    EXPECT_EQ(game.FadeState(), Fade::Out);
    EXPECT_EQ(game.NextScene(), kFloor1Capsule);
    EXPECT_EQ(Plays(d, "door_moving"), 1);
    EXPECT_EQ(LastBgmRequest(game), BgmRequest("babble", PlayStart::FromTop, PlayType::Looped, 0));
    ASSERT_TRUE(d.WaitUntilScene(kFloor1Capsule));

    // The capsule: one blow, then the tiger comes out and joins without further input.
    ASSERT_TRUE(d.TurnToSkill(kStrength));
    d.Click(*capsule.glass);
    EXPECT_EQ(capsule.glass->state, 1);
    EXPECT_EQ(capsule.rescueStep, 1);
    EXPECT_EQ(GameDriver::Shown(*capsule.messageWindow),
              "装置を壊すと中から改造された虎が出てきた。");
    ASSERT_TRUE(d.WaitUntilScene(kFloorMapScene));
    EXPECT_EQ(game.skillCount, 3);
    EXPECT_EQ(capsule.rescueStep, 3);
    EXPECT_EQ(capsule.memo->state, 1);
    EXPECT_EQ(game.memoIcons[0]->active, 0);

    // A later visit: the broken capsule drops a note, and the note can be picked up.
    d.GoTo(kFloor1Room);
    ASSERT_TRUE(d.TurnToSkill(kExamine));
    d.Click(*room.door);
    ASSERT_TRUE(d.WaitUntilScene(kFloor1Capsule));
    EXPECT_EQ(d.Platform().video.FindDraws<ImageDraw>("glass.png#1").size(), 1u);
    EXPECT_TRUE(d.Platform().video.FindDraws<ImageDraw>("message.png").empty());

    d.Click(*capsule.glass);
    EXPECT_EQ(capsule.memo->state, 2);
    EXPECT_EQ(GameDriver::Shown(*capsule.messageWindow),
              "壊された装置の中から、メモ書きが落ちてきた。クリックして拾ってみよう。");
    const auto notes = d.Platform().video.FindDraws<ImageDraw>("message.png");
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_EQ(notes[0].x, 312);
    EXPECT_EQ(notes[0].y, 294);

    d.Click(*capsule.memo);
    EXPECT_EQ(capsule.memo->state, 3);
    EXPECT_EQ(game.memoIcons[0]->active, 1);
    EXPECT_EQ(Plays(d, "item"), 1);
    EXPECT_EQ(GameDriver::Shown(*capsule.messageWindow),
              "メモを入手した。メッセージウィンドウの右側の手紙アイコンをクリックしてみよう。");

    d.Click(*capsule.glass);
    EXPECT_EQ(GameDriver::Shown(*capsule.messageWindow), "壊された装置だ。");

    // The memo now reads from the overlay.
    d.Click(*game.memoIcons[0]);
    EXPECT_EQ(GameDriver::Shown(*game.messageWindow), game.memoTexts[0]);
    EXPECT_EQ(Plays(d, "pi"), 1);
}

TEST(Floor1RoomTest, OnlyBruteStrengthCracksThePane) {
    GameDriver d;
    Floor1Room &room = d.Game().SceneAt<Floor1Room>(kFloor1Room);
    d.Game().skillCount = 6;
    d.GoTo(kFloor1Room);
    for (Skill skill : {kExamine, kElectricity, kLiquid, kSize, kFire}) {
        ASSERT_TRUE(d.TurnToSkill(skill));
        room.messageWindow->visible = 0;
        d.ClickAt(kPaneX, kPaneY);
        EXPECT_EQ(GameDriver::Shown(*room.messageWindow), kGlassMessage) << "skill " << skill;
        EXPECT_EQ(room.glass->state, 0) << "skill " << skill;
    }
    EXPECT_EQ(Plays(d, "clash"), 0);
}

TEST(Floor1RoomTest, TheBreakingBlowOnTheDoorIsAlsoABlowOnTheDoor) {
    GameDriver d;
    Floor1Room &room = d.Game().SceneAt<Floor1Room>(kFloor1Room);
    d.GoTo(kFloor1Room);
    ASSERT_TRUE(d.TurnToSkill(kStrength));
    d.Click(*room.door);
    d.Click(*room.door);
    EXPECT_EQ(room.glass->state, 2);
    EXPECT_EQ(GameDriver::Shown(*room.messageWindow), ""); // the door still sits behind the pane
    d.Click(*room.door);
    EXPECT_EQ(room.glass->state, 3);
    EXPECT_EQ(GameDriver::Shown(*room.messageWindow), kDoorWantsExamining);
    EXPECT_EQ(d.Game().FadeState(), Fade::None);
}

TEST(Floor1RoomTest, TheWayOutOpensOnlyWithThePaneBroken) {
    GameDriver d;
    GAME &game = d.Game();
    Floor1Room &room = game.SceneAt<Floor1Room>(kFloor1Room);
    d.GoTo(kFloor1Room);
    room.key->state = 0;

    // Behind the glass a right click, a click on the key or the door does nothing.
    d.RightClick();
    ASSERT_TRUE(d.TurnToSkill(kExamine));
    d.Click(*room.key);
    d.Click(*room.door);
    d.Wait(3);
    EXPECT_EQ(game.CurrentScene(), kFloor1Room);
    EXPECT_EQ(game.FadeState(), Fade::None);
    EXPECT_EQ(Plays(d, "door_moving"), 0);
    EXPECT_EQ(room.key->state, 0);
    EXPECT_EQ(game.keyCount, 0);
    EXPECT_EQ(GameDriver::Shown(*room.messageWindow), kGlassMessage);

    ASSERT_TRUE(d.TurnToSkill(kStrength));
    for (int blow = 0; blow < 3; ++blow) {
        d.ClickAt(kPaneX, kPaneY);
    }
    d.Wait(70); // let the music change settle
    RightPress(d);
    EXPECT_EQ(game.FadeState(), Fade::Out);
    EXPECT_EQ(game.NextScene(), kFloorMapScene);
    EXPECT_EQ(Plays(d, "door_moving"), 1);
    EXPECT_EQ(room.messageWindow->text, " ");
    EXPECT_FALSE(MusicChanging(game));
    ASSERT_TRUE(d.WaitUntilScene(kFloorMapScene));

    // Coming back to the broken room leaves the music alone.
    d.GoTo(kFloor1Room);
    EXPECT_FALSE(MusicChanging(game));
    EXPECT_EQ(room.glass->state, 3);
}

// What the door, the key and the desk answer once the pane is broken.
struct BrokenRoomCase {
    const char *object;
    Skill skill;
    bool holdingKey;
    const char *message; // "" for no answer
    bool leaves;         // the door opens onto the capsule room
};

TEST(Floor1RoomTest, ObjectsAnswerTheSkillsOnceThePaneIsBroken) {
    const BrokenRoomCase cases[] = {
        {"door", kExamine, false, "鍵１が必要だ。", false},
        {"door", kStrength, false, kDoorWantsExamining, false},
        {"door", kElectricity, false, kDoorWantsExamining, false},
        {"door", kLiquid, false, kDoorWantsExamining, false},
        {"door", kSize, false, kDoorWantsExamining, false},
        {"door", kFire, false, kDoorWantsExamining, false},
        {"door", kStrength, true, kDoorWantsExamining, false},
        {"door", kFire, true, kDoorWantsExamining, false},
        {"door", kExamine, true, "", true},
        {"key", kExamine, false, "鍵１を入手した。", false},
        {"key", kStrength, false, "", false},
        {"key", kElectricity, false, "", false},
        {"key", kFire, false, "", false},
        {"key", kExamine, true, "", false},
        {"desk", kExamine, false, "", false},
        {"desk", kStrength, false, "", false},
        {"desk", kLiquid, false, "", false},
        {"desk", kFire, false, "", false},
    };
    for (const BrokenRoomCase &c : cases) {
        SCOPED_TRACE(std::string(c.object) + " skill " + std::to_string(c.skill) +
                     (c.holdingKey ? " with key" : ""));
        GameDriver d;
        GAME &game = d.Game();
        Floor1Room &room = game.SceneAt<Floor1Room>(kFloor1Room);
        game.skillCount = 6;
        room.glass->state = 3;
        room.key->state = c.holdingKey ? 1 : 0;
        d.GoTo(kFloor1Room);
        ASSERT_TRUE(d.TurnToSkill(c.skill));
        const std::string object = c.object;
        if (object == "door") {
            d.Click(*room.door);
        } else if (object == "key") {
            d.Click(*room.key);
        } else {
            d.ClickAt(60, 220); // the desk, clear of the key
        }
        EXPECT_EQ(GameDriver::Shown(*room.messageWindow), c.message);
        EXPECT_EQ(game.FadeState() == Fade::Out && game.NextScene() == kFloor1Capsule, c.leaves);
        const bool takesKey = object == "key" && c.skill == kExamine && !c.holdingKey;
        EXPECT_EQ(game.keyCount, takesKey ? 1 : 0);
        EXPECT_EQ(room.key->state, (takesKey || c.holdingKey) ? 1 : 0);
    }
}

TEST(Floor1RoomTest, TakingTheKeyWithFiveKeysHeldKeepsFive) {
    GameDriver d;
    GAME &game = d.Game();
    Floor1Room &room = game.SceneAt<Floor1Room>(kFloor1Room);
    game.keyCount = 5;
    room.glass->state = 3;
    d.GoTo(kFloor1Room);
    d.Click(*room.key);
    EXPECT_EQ(room.key->state, 1);
    EXPECT_EQ(game.keyCount, 5);
    EXPECT_EQ(Plays(d, "get"), 1);
    d.Click(*room.key);
    EXPECT_EQ(Plays(d, "get"), 1); // a taken key is not there to take again
}

TEST(Floor1RoomTest, DrawsTheRoomThenThePaneWithItsBubbles) {
    GameDriver d;
    Floor1Room &room = d.Game().SceneAt<Floor1Room>(kFloor1Room);
    d.GoTo(kFloor1Room);
    d.Frame();
    std::vector<std::string> expected = {"wall#0", "floor#0", "door", "desk", "key", "glass0#0"};
    expected.insert(expected.end(), Floor1Room::kBubbleCount, "awa");
    EXPECT_EQ(FirstPictures(d, expected.size()), expected);

    // Each bubble at its place, at its own scale, wobbling by at most three pixels.
    const auto bubbles = d.Platform().video.FindDraws<RotatedDraw>("awa");
    ASSERT_EQ(bubbles.size(), static_cast<std::size_t>(Floor1Room::kBubbleCount));
    for (int i = 0; i < Floor1Room::kBubbleCount; ++i) {
        EXPECT_LE(std::abs(bubbles[i].x - room.bubbles[i]->x), 3);
        EXPECT_EQ(bubbles[i].y, room.bubbles[i]->y);
        EXPECT_FLOAT_EQ(static_cast<float>(bubbles[i].scale), room.bubbles[i]->scale);
        EXPECT_EQ(bubbles[i].angle, 0.0);
    }

    room.glass->state = 3;
    room.key->state = 1;
    d.Frame();
    EXPECT_EQ(FirstPictures(d, 4), (std::vector<std::string>{"wall#0", "floor#0", "door", "desk"}));
    EXPECT_TRUE(d.Platform().video.FindDraws<RotatedDraw>("awa").empty());
    EXPECT_FALSE(RoomKeyDrawn(d));
}

TEST(Floor1RoomTest, BubblesRiseEverFasterAndComeBackLowerDown) {
    GameDriver d;
    Floor1Room &room = d.Game().SceneAt<Floor1Room>(kFloor1Room);
    for (const auto &bubble : room.bubbles) { // as the room was built
        EXPECT_GE(bubble->x, 0);
        EXPECT_LE(bubble->x, 640);
        EXPECT_GE(bubble->y, 0);
        EXPECT_LE(bubble->y, 360);
        EXPECT_EQ(bubble->alive, 1);
        EXPECT_GE(bubble->scale, 0.5f - 1e-6f);
        EXPECT_LE(bubble->scale, 1.5f + 1e-6f);
    }
    d.GoTo(kFloor1Room);
    Bubble &bubble = *room.bubbles[0];

    bubble.alive = 1;
    bubble.y = 100;
    bubble.speed = 1.0f;
    d.Frame();
    EXPECT_EQ(bubble.y, 98); // 100 - 1.1, cut toward zero
    d.Frame();
    EXPECT_EQ(bubble.y, 96); // 98 - 1.2

    // At the top line it still rises; past it, it is marked, moves once more, then comes back.
    bubble.y = -60;
    bubble.speed = 1.0f;
    d.Frame();
    EXPECT_EQ(bubble.alive, 1);
    bubble.y = -61;
    bubble.speed = 1.0f;
    d.Frame();
    EXPECT_EQ(bubble.alive, 0);
    EXPECT_EQ(bubble.y, -62);
    d.Platform().dice.Queue(9999); // x: the dice answer 640 at most
    d.Platform().dice.Queue(9999); // y: 300 at most on a respawn
    d.Frame();
    EXPECT_EQ(bubble.alive, 1);
    EXPECT_EQ(bubble.x, 640);
    EXPECT_EQ(bubble.y, 299);
    EXPECT_FLOAT_EQ(bubble.speed, 1.0f);

    // Bubbles rise in the room only: the broken pane hides them but they keep moving.
    room.glass->state = 3;
    const int before = bubble.y;
    d.Frame();
    EXPECT_LT(bubble.y, before);
}

} // namespace
} // namespace mirelock::test
