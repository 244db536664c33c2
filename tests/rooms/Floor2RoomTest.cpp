/*
 * Google Test cases that drive the floor 2 room through a GameDriver and check its messages,
 * sounds, music requests, scene fades and draw order. Floor2Visit builds a fresh game with all six
 * skills and enters the room dark or lit. The table tests build one visit per row, so every click
 * starts from an untouched room. The story runs like this: electricity on the breaker lights the
 * room, brute strength moves the rack and tears up the board, examining takes the key and unlocks
 * the door, and a second examination fades to the capsule scene. Fire on the gas cylinder uncovers
 * the second memo, which is then read through the overlay's icon.
 */
#include "rooms/Floor2Room.h"
#include "rooms/TankCapsule.h"

#include "RoomChecks.h"

#include <gtest/gtest.h>

namespace mirelock::test {
namespace {

// The breaker's answer to examination in the dark. The tests compare the whole string, so its
// length counts.
const char *const kQuestionMarks = "？？？？？？？？？？？？？？？？？？？？";

// Spots that hit one object only with the test pictures (the gas cylinder's centre also lies on
// the right planter, so the cylinder is clicked above it).
constexpr int kGasX = 450, kGasY = 150;
// This spot lies beside the rack rather than under it. Until the rack is moved, a click here gets
// no answer (see the lit-room table), while (60, 200) falls inside both the rack and the board.
constexpr int kBoardX = 50, kBoardY = 200;

// A fresh game in the floor 2 room with every skill owned, dark or already lit.
struct Floor2Visit {
    // The breaker state is set before GoTo so that entering the room already sees it. Six skills
    // let TurnToSkill reach any skill a case asks for.
    explicit Floor2Visit(bool lit = false) {
        game.skillCount = 6;
        room.breaker->state = lit ? 1 : 0;
        d.GoTo(kFloor2Room);
    }
    // Reads the room's own message window; memo text goes to the game's overlay window instead.
    std::string Shown() const { return GameDriver::Shown(*room.messageWindow); }

    // The driver must be declared before game and room, because both references are taken from it
    // during member initialisation.
    GameDriver d;
    GAME &game = d.Game();
    Floor2Room &room = game.SceneAt<Floor2Room>(kFloor2Room);
};

TEST(Floor2RoomTest, PlayerLightsTheRoomFindsTheKeyAndFreesTheWaterTiger) {
    GameDriver d;
    GAME &game = d.Game();
    Floor2Room &room = game.SceneAt<Floor2Room>(kFloor2Room);
    game.skillCount = 3; // examine, brute strength, electricity
    d.GoTo(kFloor2Room);
    EXPECT_EQ(LastBgmRequest(game),
              BgmRequest("", PlayStart::FromTop, PlayType::Looped, 0)); // silence in the dark

    // In the dark only the breaker answers, and only electricity turns it on.
    d.ClickAt(300, 300);
    EXPECT_EQ(GameDriver::Shown(*room.messageWindow), "暗い・・・。");
    d.Click(*room.breaker);
    EXPECT_EQ(GameDriver::Shown(*room.messageWindow), kQuestionMarks);
    ASSERT_TRUE(d.TurnToSkill(kElectricity));
    d.Click(*room.breaker);
    EXPECT_EQ(room.breaker->state, 1);
    EXPECT_EQ(GameDriver::Shown(*room.messageWindow), "電気がついた。");
    EXPECT_EQ(Plays(d, "spark"), 1);
    // Lighting the room resumes the track at 15360. Leaving the dark room by right click makes the
    // same request.
    EXPECT_EQ(LastBgmRequest(game),
              BgmRequest("qiv_ken", PlayStart::Resume, PlayType::Looped, 15360));

    // Brute strength pushes the rack aside and tears up the board it hid.
    ASSERT_TRUE(d.TurnToSkill(kStrength));
    d.Click(*room.rack);
    EXPECT_EQ(room.rack->state, 1);
    // Pushing the rack moves it to x = 150. The room keeps that position on later visits.
    EXPECT_EQ(room.rack->x, 150);
    EXPECT_EQ(room.looseFloor->active, 1);
    EXPECT_EQ(GameDriver::Shown(*room.messageWindow), "棚を動かした。");
    EXPECT_EQ(Plays(d, "move_rack"), 1);
    // Brute strength on the uncovered board tears it up, and the key becomes active.
    d.ClickAt(kBoardX, kBoardY);
    EXPECT_EQ(room.looseFloor->state, 1);
    EXPECT_EQ(room.looseFloor->active, 0);
    EXPECT_EQ(room.key->active, 1);
    EXPECT_EQ(GameDriver::Shown(*room.messageWindow), "はがれた床から鍵が出てきた。");

    // The key, then the door twice: unlock, then go through.
    ASSERT_TRUE(d.TurnToSkill(kExamine));
    d.Click(*room.key);
    EXPECT_EQ(room.key->state, 1);
    EXPECT_EQ(room.key->active, 0);
    EXPECT_EQ(game.keyCount, 1);
    EXPECT_EQ(Plays(d, "get"), 1);
    EXPECT_EQ(GameDriver::Shown(*room.messageWindow), "鍵を手に入れた。");
    d.Click(*room.door);
    EXPECT_EQ(room.door->state, 1);
    EXPECT_EQ(GameDriver::Shown(*room.messageWindow), "鍵が開いた。");
    EXPECT_EQ(Plays(d, "switch"), 1);
    EXPECT_EQ(game.FadeState(), Fade::None);
    d.Click(*room.door);
    EXPECT_EQ(game.FadeState(), Fade::Out);
    EXPECT_EQ(game.NextScene(), kFloor2Capsule);
    EXPECT_EQ(Plays(d, "door_moving"), 1);
    ASSERT_TRUE(d.WaitUntilScene(kFloor2Capsule));
    EXPECT_EQ(LastBgmRequest(game), BgmRequest("babble", PlayStart::FromTop, PlayType::Looped, 0));

    ASSERT_TRUE(d.TurnToSkill(kStrength));
    // One blow on the capsule glass grants the fourth skill at once. The capsule then returns to
    // the floor map by itself.
    d.Click(*game.SceneAt<TankCapsule>(kFloor2Capsule).glass);
    EXPECT_EQ(game.skillCount, 4);
    ASSERT_TRUE(d.WaitUntilScene(kFloorMapScene));
    EXPECT_EQ(game.SceneAt<TankCapsule>(kFloor2Capsule).freed, 1);

    // The room stays as it was left, lit, and entering it leaves the music alone.
    d.GoTo(kFloor2Room);
    EXPECT_FALSE(MusicChanging(game));
    EXPECT_EQ(room.door->state, 1);
    EXPECT_EQ(room.rack->x, 150);
}

TEST(Floor2RoomTest, FireBlowsUpTheCylinderAndUncoversTheSecondMemo) {
    Floor2Visit visit;
    GameDriver &d = visit.d;
    Floor2Room &room = visit.room;
    ASSERT_TRUE(d.TurnToSkill(kElectricity));
    d.Click(*room.breaker);
    ASSERT_TRUE(d.TurnToSkill(kFire));
    d.ClickAt(kGasX, kGasY);
    EXPECT_EQ(room.gasCylinder->state, 1);
    EXPECT_EQ(room.gasCylinder->active, 0);
    EXPECT_EQ(room.memo->active, 1);
    EXPECT_EQ(visit.Shown(), "ガスボンベが爆発し、後ろの壁が崩れた。");
    EXPECT_EQ(Plays(d, "explosion"), 1);
    // Other box draws may share the frame, so the loop looks for one exact match: the filled black
    // hole at 430..460 by 150..180.
    const auto hole = d.Platform().video.FindDraws<BoxDraw>();
    ASSERT_FALSE(hole.empty());
    bool holeDrawn = false;
    for (const BoxDraw &box : hole) {
        holeDrawn |= box == BoxDraw{430, 150, 460, 180, visit.game.ColourOf("black"), true};
    }
    EXPECT_TRUE(holeDrawn);
    EXPECT_TRUE(d.Platform().video.FindDraws<ImageDraw>("gas.png").empty());

    // The memo lies where the cylinder stood; it answers examination only.
    d.Click(*room.memo);
    // Fire is still the active skill here, and it leaves the memo untaken.
    EXPECT_EQ(room.memo->state, 0);
    ASSERT_TRUE(d.TurnToSkill(kExamine));
    d.Click(*room.memo);
    EXPECT_EQ(room.memo->state, 1);
    EXPECT_EQ(room.memo->active, 0);
    EXPECT_EQ(visit.game.memoIcons[1]->active, 1);
    EXPECT_EQ(visit.Shown(), "何かのメモをみつけた。");
    EXPECT_EQ(Plays(d, "item"), 1);
    for (const ImageDraw &call : d.Platform().video.FindDraws<ImageDraw>("message.png")) {
        EXPECT_NE(call.x, 442) << "the memo is no longer drawn in the wall"; // only the overlay's
    }

    d.Click(*visit.game.memoIcons[1]);
    EXPECT_EQ(GameDriver::Shown(*visit.game.messageWindow), visit.game.memoTexts[1]);
}

// One click at fixed screen coordinates after turning to the given skill.
struct ClickCase {
    const char *what;
    int x, y;
    Skill skill;
    const char *message; // "" for no answer
};

TEST(Floor2RoomTest, InTheDarkOnlyTheBreakerAndExaminationAnswer) {
    // The room covers rows 0 to 359. Row 360 and the message area below it get no answer from the
    // room.
    const ClickCase cases[] = {
        {"breaker", 50, 50, kExamine, kQuestionMarks},
        {"breaker", 50, 50, kStrength, ""},
        {"breaker", 50, 50, kElectricity, "電気がついた。"},
        {"breaker", 50, 50, kLiquid, ""},
        {"breaker", 50, 50, kSize, ""},
        {"breaker", 50, 50, kFire, ""},
        {"floor", 300, 300, kExamine, "暗い・・・。"},
        {"floor", 300, 300, kStrength, ""},
        {"floor", 300, 300, kElectricity, ""},
        {"floor", 300, 300, kFire, ""},
        {"door", 320, 130, kExamine, "暗い・・・。"},
        {"rack", 100, 150, kStrength, ""},
        {"gas cylinder", kGasX, kGasY, kFire, ""},
        {"last row of the room", 300, 359, kExamine, "暗い・・・。"},
        {"first row below the room", 300, 360, kExamine, ""},
        {"message area", 300, 420, kExamine, ""},
    };
    for (const ClickCase &c : cases) {
        SCOPED_TRACE(std::string(c.what) + " skill " + std::to_string(c.skill));
        Floor2Visit visit;
        ASSERT_TRUE(visit.d.TurnToSkill(c.skill));
        visit.d.ClickAt(c.x, c.y);
        EXPECT_EQ(visit.Shown(), c.message);
        // Only electricity at the breaker's spot lights the room. The spark count must equal the
        // breaker state, so the spark plays once exactly when the room lights.
        EXPECT_EQ(visit.room.breaker->state, c.skill == kElectricity && c.x == 50 ? 1 : 0);
        EXPECT_EQ(visit.room.rack->state, 0);
        EXPECT_EQ(visit.room.gasCylinder->state, 0);
        EXPECT_EQ(Plays(visit.d, "spark"), visit.room.breaker->state);
    }
}

TEST(Floor2RoomTest, LitRoomObjectsAnswerTheSkills) {
    // Every row starts lit and untouched. No single click here unlocks the door, leaves the scene
    // or tears up the board, including strength on the rack.
    const ClickCase cases[] = {
        {"locked door", 320, 130, kExamine, "鍵がかかっている。"},
        {"locked door", 320, 130, kStrength, ""},
        {"locked door", 320, 130, kLiquid, ""},
        {"locked door", 320, 130, kFire, ""},
        {"breaker", 50, 50, kExamine, "ブレーカー。"},
        {"breaker", 50, 50, kElectricity, ""},
        {"lamp", 320, 10, kExamine, "でんき。"},
        {"lamp", 320, 10, kStrength, ""},
        {"left planter", 250, 200, kExamine, "うえきばち。"},
        {"left planter", 250, 200, kStrength, ""},
        {"right planter", 440, 225, kExamine, "うえきばち。"},
        {"rack", 100, 150, kExamine, "たな。"},
        {"rack", 100, 150, kStrength, "棚を動かした。"},
        {"rack", 100, 150, kSize, ""},
        {"shelf", 540, 150, kExamine, "たな。"},
        {"shelf", 540, 150, kStrength, ""},
        {"hidden board", kBoardX, kBoardY, kExamine, ""},
        {"hidden board", kBoardX, kBoardY, kStrength, ""},
        {"gas cylinder", kGasX, kGasY, kExamine, ""},
        {"gas cylinder", kGasX, kGasY, kStrength, ""},
        {"gas cylinder", kGasX, kGasY, kElectricity, ""},
        {"gas cylinder", kGasX, kGasY, kLiquid, ""},
        {"gas cylinder", kGasX, kGasY, kSize, ""},
        {"gas cylinder", kGasX, kGasY, kFire, "ガスボンベが爆発し、後ろの壁が崩れた。"},
    };
    for (const ClickCase &c : cases) {
        SCOPED_TRACE(std::string(c.what) + " skill " + std::to_string(c.skill));
        Floor2Visit visit(/*lit=*/true);
        ASSERT_TRUE(visit.d.TurnToSkill(c.skill));
        visit.d.ClickAt(c.x, c.y);
        EXPECT_EQ(visit.Shown(), c.message);
        EXPECT_EQ(visit.game.FadeState(), Fade::None);
        EXPECT_EQ(visit.room.door->state, 0);
        EXPECT_EQ(visit.room.looseFloor->state, 0);
    }
}

// Once the rack is moved, examining the board only gives a hint. In draw order the board ("yuka",
// index 5) follows the key (index 4), so the board covers the key.
TEST(Floor2RoomTest, TheBoardAndTheKeyAnswerOnlyInTurn) {
    Floor2Visit visit(/*lit=*/true);
    GameDriver &d = visit.d;
    Floor2Room &room = visit.room;
    ASSERT_TRUE(d.TurnToSkill(kStrength));
    d.Click(*room.rack);
    ASSERT_TRUE(d.TurnToSkill(kExamine));
    d.ClickAt(kBoardX, kBoardY); // the board lies over the key
    EXPECT_EQ(visit.Shown(), "この辺が怪しい・・・？");
    EXPECT_EQ(room.key->state, 0);
    EXPECT_EQ(visit.game.keyCount, 0);
    EXPECT_EQ(FirstPictures(d, 5),
              (std::vector<std::string>{"wall#0", "floor#0", "door", "breaker", "key"}));
    EXPECT_EQ(PicturesDrawn(d)[5], "yuka");

    ASSERT_TRUE(d.TurnToSkill(kStrength));
    d.ClickAt(kBoardX, kBoardY);
    ASSERT_EQ(room.looseFloor->state, 1);
    // With the board gone, the key is active but only examination takes it.
    d.ClickAt(kBoardX, kBoardY); // brute strength does not pick keys up
    EXPECT_EQ(room.key->state, 0);
    EXPECT_EQ(PicturesDrawn(d)[4], "key");
    // Once the board is gone it is no longer drawn, so the next picture, "chest", moves up to
    // index 5.
    EXPECT_EQ(PicturesDrawn(d)[5], "chest"); // the board is gone

    // The door stays locked until the key is taken.
    ASSERT_TRUE(d.TurnToSkill(kExamine));
    d.Click(*room.door);
    EXPECT_EQ(visit.Shown(), "鍵がかかっている。");
    EXPECT_EQ(room.door->state, 0);
    d.ClickAt(kBoardX, kBoardY);
    EXPECT_EQ(room.key->state, 1);
    // With the key taken as well, both drop out and "chest" moves up to index 4.
    EXPECT_EQ(PicturesDrawn(d)[4], "chest"); // neither key nor board drawn any more
}

// Strength at a point inside both the rack and the board moves the rack and tears the board in one
// click. The message shown is the board's.
TEST(Floor2RoomTest, OneBlowOnTheRackWhereItCoversTheBoardAlsoTearsTheBoardUp) {
    Floor2Visit visit(/*lit=*/true);
    ASSERT_TRUE(visit.d.TurnToSkill(kStrength));
    visit.d.ClickAt(60, 200); // inside both the rack and the board
    EXPECT_EQ(visit.room.rack->state, 1);
    EXPECT_EQ(visit.room.looseFloor->state, 1);
    EXPECT_EQ(visit.room.key->active, 1);
    EXPECT_EQ(visit.Shown(), "はがれた床から鍵が出てきた。");
}

// Five held keys stays five: the key is still marked taken and the pickup sound still plays.
TEST(Floor2RoomTest, TakingTheKeyWithFiveKeysHeldKeepsFive) {
    Floor2Visit visit(/*lit=*/true);
    visit.game.keyCount = 5;
    visit.room.rack->state = 1;
    visit.room.looseFloor->state = 1;
    visit.room.key->active = 1;
    visit.d.Click(*visit.room.key);
    EXPECT_EQ(visit.room.key->state, 1);
    EXPECT_EQ(visit.game.keyCount, 5);
    EXPECT_EQ(Plays(visit.d, "get"), 1);
}

// Leaving the dark room asks to resume the track at 15360. Leaving the lit room asks for no music
// change.
TEST(Floor2RoomTest, RightClickLeavesLitOrDarkAndOnlyTheDarkAsksForMusic) {
    {
        Floor2Visit dark;
        dark.d.Wait(70); // let the silencing settle
        RightPress(dark.d);
        EXPECT_EQ(dark.game.FadeState(), Fade::Out);
        EXPECT_EQ(dark.game.NextScene(), kFloorMapScene);
        EXPECT_EQ(Plays(dark.d, "door_moving"), 1);
        EXPECT_EQ(LastBgmRequest(dark.game),
                  BgmRequest("qiv_ken", PlayStart::Resume, PlayType::Looped, 15360));
    }
    {
        Floor2Visit lit(/*lit=*/true);
        EXPECT_FALSE(MusicChanging(lit.game)); // entering the lit room leaves the music alone
        RightPress(lit.d);
        EXPECT_EQ(lit.game.FadeState(), Fade::Out);
        EXPECT_EQ(lit.game.NextScene(), kFloorMapScene);
        EXPECT_EQ(Plays(lit.d, "door_moving"), 1);
        EXPECT_FALSE(MusicChanging(lit.game));
    }
}

// frameCount counts frames since the last entry. GoTo resets it to zero even when re-entering the
// same room.
TEST(Floor2RoomTest, EveryEntryRestartsTheRoomsFrameCount) {
    Floor2Visit visit(/*lit=*/true);
    visit.d.Wait(40);
    EXPECT_EQ(visit.room.frameCount, 40);
    visit.d.GoTo(kFloor2Room);
    EXPECT_EQ(visit.room.frameCount, 0);
    EXPECT_FALSE(MusicChanging(visit.game));
}

// In the dark the frame draws the room's pictures, then a full-room box at alpha 250, then the
// breaker again at alpha 10.
TEST(Floor2RoomTest, DarknessCoversTheRoomButNotTheMessagesAndTheBreakerGlimmers) {
    Floor2Visit visit;
    visit.d.Frame();
    const RecordingVideo &video = visit.d.Platform().video;
    const std::vector<DrawCommand> &frame = video.lastFrame;
    std::vector<std::string> pictures = PicturesDrawn(visit.d);
    // Only the room's own pictures are compared. The draws after them are not checked here.
    pictures.resize(14);
    EXPECT_EQ(pictures, (std::vector<std::string>{"wall#0", "floor#0", "door", "breaker", "key",
                                                  "yuka", "chest", "message", "gas", "chest",
                                                  "lamp#0", "planter", "planter", "breaker"}));
    int darkness = -1, glimmer = -1;
    for (int i = 0; i < static_cast<int>(frame.size()); ++i) {
        const DrawCommand &call = frame[i];
        const auto *box = std::get_if<BoxDraw>(&call.shape);
        // The darkness is the one box covering exactly 0,0 to 640,360. The darkness >= 0 test
        // makes only a breaker drawn after it count as the glimmer.
        if (box && box->x1 == 0 && box->y1 == 0 && box->x2 == 640 && box->y2 == 360) {
            darkness = i;
            EXPECT_EQ(call.blend, BlendMode::Alpha);
            EXPECT_EQ(call.blendParameter, 250);
        }
        if (std::holds_alternative<ImageDraw>(call.shape) &&
            PictureName(video.ImagePath(call)) == "breaker" && darkness >= 0) {
            glimmer = i;
            EXPECT_EQ(call.blend, BlendMode::Alpha);
            EXPECT_EQ(call.blendParameter, 10);
        }
    }
    EXPECT_GE(darkness, 0);
    EXPECT_GT(glimmer, darkness);

    visit.room.breaker->state = 1;
    visit.d.Frame();
    pictures = PicturesDrawn(visit.d);
    // Once the room is lit there is no glimmer, so the room draws thirteen pictures instead of
    // fourteen.
    pictures.resize(13);
    EXPECT_EQ(pictures, (std::vector<std::string>{"wall#0", "floor#0", "door", "breaker", "key",
                                                  "yuka", "chest", "message", "gas", "chest",
                                                  "lamp#0", "planter", "planter"}));
    for (const BoxDraw &call : visit.d.Platform().video.FindDraws<BoxDraw>()) {
        // Any box reaching row 360 would be the darkness box.
        EXPECT_NE(call.y2, 360) << "no darkness once lit";
    }
}

} // namespace
} // namespace mirelock::test
