// The shadowed floor 4 room, played through the driver: the switch under the desk, the note, the
// gold key raised from the mercury, the door to the capsule room and the memo behind the shelf.

#include "rooms/Floor4Room.h"

#include "support/GameDriver.h"

#include <algorithm>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace mirelock::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr char kDeskOutOfReach[] = "机の下になにかある。しかし手が届かない。";
constexpr char kDeskHint[] = "もう少し体が小さかったら下に潜れそうだ。";
constexpr char kShelfEmpty[] = "棚だ。中にはなにも入っていない。";
constexpr char kShelfHint[] = "あれ　棚の後ろになにかが落ちているようだ。";

// Names of the sounds started since the recording held `from` calls.
std::vector<std::string> PlayedSince(GameDriver &d, std::size_t from) {
    std::vector<std::string> names;
    const auto &calls = d.Platform().audio.sounds;
    for (std::size_t i = from; i < calls.size(); ++i) {
        if (calls[i].op == "play") {
            const std::string &path = calls[i].path;
            const std::size_t slash = path.rfind('/') + 1;
            names.push_back(path.substr(slash, path.rfind('.') - slash));
        }
    }
    return names;
}

// File names (with sheet frame) of the pictures drawn in the last frame, in order.
std::vector<std::string> PicturesDrawn(GameDriver &d) {
    std::vector<std::string> names;
    for (const ImageDraw &call : d.Platform().video.FindDraws<ImageDraw>()) {
        const std::string path = d.Platform().video.ImagePath(call.image);
        names.push_back(path.substr(path.rfind('/') + 1));
    }
    return names;
}

class Floor4RoomTest : public ::testing::Test {
protected:
    void SetUp() override {
        d.GoTo(kFloor4Room);
        d.Game().skillCount = 6;
    }
    void Use(Skill skill) { d.Game().currentSkill = skill; }
    std::string Shown() { return GameDriver::Shown(*room.messageWindow); }
    std::size_t Mark() { return d.Platform().audio.sounds.size(); }

    GameDriver d;
    Floor4Room &room = d.Game().SceneAt<Floor4Room>(kFloor4Room);
};

TEST_F(Floor4RoomTest, MainPathFromTheShadowToTheCapsuleRoom) {
    d.Frame();
    EXPECT_EQ(d.Platform().video.FindDraws<ImageDraw>("shadow.png").size(), 1u);
    EXPECT_TRUE(d.Platform().video.FindDraws<ImageDraw>("shadow2").empty());

    // Before the switch the container says nothing and the door is shut.
    std::size_t mark = Mark();
    d.Click(*room.container);
    EXPECT_EQ(Shown(), "");
    EXPECT_THAT(PlayedSince(d, mark), IsEmpty());
    d.Click(*room.door);
    EXPECT_EQ(Shown(), "扉は 固く閉ざされている。");
    EXPECT_EQ(room.door->state, 0);

    ASSERT_TRUE(d.TurnToSkill(kSize));
    mark = Mark();
    d.Click(*room.desk);
    EXPECT_EQ(room.switchPressed, 1);
    EXPECT_EQ(Shown(), "スイッチを押した。");
    EXPECT_THAT(PlayedSince(d, mark), ElementsAre("switch"));
    EXPECT_EQ(d.Platform().video.FindDraws<ImageDraw>("shadow2.png").size(), 1u);
    EXPECT_TRUE(d.Platform().video.FindDraws<ImageDraw>("shadow.png").empty());

    ASSERT_TRUE(d.TurnToSkill(kExamine));
    mark = Mark();
    d.Click(*room.container);
    EXPECT_EQ(Shown(), "中には　紙が入っていた。「鍵は金でできている。金は重くてよく沈む。」");
    EXPECT_EQ(room.messageWindow->seconds, 2);
    EXPECT_THAT(PlayedSince(d, mark), ElementsAre("pi"));

    ASSERT_TRUE(d.TurnToSkill(kLiquid));
    mark = Mark();
    d.Click(*room.mercuryDish);
    EXPECT_EQ(Shown(), "中から鍵が出てきた。");
    EXPECT_EQ(room.keyRaised, 1);
    EXPECT_EQ(room.keyVisible, 1);
    EXPECT_EQ(d.Platform().video.FindDraws<ImageDraw>("key.png").size(), 1u);
    // Once out, the liquid skill on the dish does nothing more.
    d.Click(*room.mercuryDish);
    EXPECT_THAT(PlayedSince(d, mark), ElementsAre("item"));

    ASSERT_TRUE(d.TurnToSkill(kExamine));
    mark = Mark();
    d.Click(*room.key);
    EXPECT_EQ(Shown(), "鍵を手に入れた。");
    EXPECT_EQ(d.Game().keyCount, 1);
    EXPECT_EQ(room.keyVisible, 0);
    d.Click(*room.key); // gone: not takeable again
    EXPECT_EQ(d.Game().keyCount, 1);
    EXPECT_THAT(PlayedSince(d, mark), ElementsAre("get"));

    // With the key taken the door still gives its "pi" before it opens.
    mark = Mark();
    d.Click(*room.door);
    EXPECT_EQ(Shown(), "扉が開いた。");
    EXPECT_EQ(room.door->state, 1);
    EXPECT_EQ(d.Game().FadeState(), Fade::None);
    d.Click(*room.door);
    EXPECT_THAT(PlayedSince(d, mark), ElementsAre("pi", "pi", "door_moving"));
    EXPECT_EQ(d.Game().NextScene(), kFloor4Capsule);
    EXPECT_TRUE(d.WaitUntilScene(kFloor4Capsule));
}

TEST_F(Floor4RoomTest, TheDoorOpensOnceTheKeyIsUpEvenIfItWasNotTaken) {
    Use(kStrength);
    d.Click(*room.door);
    Use(kExamine);
    d.Click(*room.door);
    EXPECT_EQ(room.door->state, 0);

    Use(kLiquid);
    d.Click(*room.mercuryDish);
    Use(kElectricity); // other skills leave the door alone
    d.Click(*room.door);
    EXPECT_EQ(room.door->state, 0);

    Use(kExamine);
    const std::size_t mark = Mark();
    d.Click(*room.door);
    EXPECT_EQ(Shown(), "扉が開いた。");
    EXPECT_EQ(room.door->state, 1);
    EXPECT_THAT(PlayedSince(d, mark), IsEmpty()); // the locked-door "pi" is for a missing key
    EXPECT_EQ(d.Game().keyCount, 0);
}

TEST_F(Floor4RoomTest, TheDeskHintsAtASmallerBodyFromTheTenthExamination) {
    for (int i = 1; i <= 11; ++i) {
        const std::size_t mark = Mark();
        d.Click(*room.desk);
        EXPECT_EQ(Shown(), i < 10 ? kDeskOutOfReach : kDeskHint) << "examination " << i;
        EXPECT_THAT(PlayedSince(d, mark), ElementsAre("pi"));
    }
    EXPECT_EQ(room.deskClicks, 11);
    EXPECT_EQ(room.switchPressed, 0);
}

// The memo lies inside the shelf's box: every click on it is also a click on the shelf.
TEST_F(Floor4RoomTest, TheMemoBehindTheShelf) {
    // Before the switch the shelf answers neither examination nor strength.
    std::size_t mark = Mark();
    d.Click(*room.shelf);
    Use(kStrength);
    d.Click(*room.shelf);
    EXPECT_EQ(room.memoVisible, 0);
    EXPECT_EQ(room.shelfClicks, 0);
    EXPECT_THAT(PlayedSince(d, mark), IsEmpty());

    Use(kSize);
    d.Click(*room.desk);
    Use(kExamine);
    for (int i = 1; i <= 10; ++i) {
        d.Click(*room.shelf);
        EXPECT_EQ(Shown(), i < 10 ? kShelfEmpty : kShelfHint) << "examination " << i;
    }
    d.Click(*room.memo); // not uncovered yet: only the shelf answers
    EXPECT_EQ(Shown(), kShelfHint);
    EXPECT_EQ(room.memoTaken, 0);

    Use(kStrength);
    mark = Mark();
    d.Click(*room.shelf);
    EXPECT_EQ(Shown(), "棚の後ろから　なにかが現れた。");
    EXPECT_EQ(room.memoVisible, 1);
    EXPECT_THAT(PlayedSince(d, mark), ElementsAre("item"));
    // The memo is drawn above the shade.
    const auto pictures = PicturesDrawn(d);
    const auto shade = std::find(pictures.begin(), pictures.end(), "shadow2.png");
    ASSERT_NE(shade, pictures.end());
    EXPECT_EQ(*(shade + 1), "message.png");

    Use(kExamine);
    mark = Mark();
    d.Click(*room.memo);
    EXPECT_EQ(Shown(), "メッセージを 見つけた。");
    EXPECT_THAT(PlayedSince(d, mark), ElementsAre("pi", "get"));
    EXPECT_EQ(d.Game().memoIcons[3]->active, 1);
    EXPECT_EQ(room.memoVisible, 0);
    EXPECT_EQ(room.memoTaken, 1);
    // Only the overlay's memo icon is drawn now, not the room's memo.
    EXPECT_EQ(d.Platform().video.FindDraws<ImageDraw>("message.png").size(), 1u);

    // Once the memo is taken the hint stops and strength finds nothing more.
    d.Click(*room.shelf);
    EXPECT_EQ(Shown(), kShelfEmpty);
    Use(kStrength);
    mark = Mark();
    d.Click(*room.shelf);
    EXPECT_EQ(room.memoVisible, 0);
    EXPECT_THAT(PlayedSince(d, mark), IsEmpty());
}

TEST_F(Floor4RoomTest, OneClickWhereTheDeskMeetsTheDishExaminesBoth) {
    const int y = room.mercuryDish->y + room.mercuryDish->height / 2; // the dish's lower edge
    ASSERT_GE(y, room.desk->y - room.desk->height / 2);
    const std::size_t mark = Mark();
    d.ClickAt(room.mercuryDish->x, y);
    EXPECT_EQ(room.deskClicks, 1);
    EXPECT_EQ(Shown(), "水銀の入った器だ。");
    EXPECT_THAT(PlayedSince(d, mark), ElementsAre("pi", "pi"));
}

// The raised key stands in the dish: its foot below the dish's top edge (hidden by the rim,
// which is drawn after it), its centre, where the replays click, still above the dish.
TEST_F(Floor4RoomTest, TheRaisedKeyStandsInTheDish) {
    const Sprite &key = *room.key, &dish = *room.mercuryDish;
    const int dishTop = dish.y - dish.height / 2;
    EXPECT_GT(key.y + key.height / 2, dishTop);
    EXPECT_LE(key.y + key.height / 2, dish.y);
    EXPECT_LT(key.y, dishTop);
    EXPECT_GT(key.x - key.width / 2, dish.x - dish.width / 2);
    EXPECT_LT(key.x + key.width / 2, dish.x + dish.width / 2);
}

TEST_F(Floor4RoomTest, TheGoldKeyKeepsTheKeyLimit) {
    d.Game().keyCount = 5;
    Use(kLiquid);
    d.Click(*room.mercuryDish);
    Use(kExamine);
    d.Click(*room.key);
    EXPECT_EQ(d.Game().keyCount, 5);
    EXPECT_EQ(room.keyVisible, 0);
}

TEST_F(Floor4RoomTest, RightClickLeavesWithAnySkillAndTheRoomIsKeptForTheReturn) {
    Use(kSize);
    d.Click(*room.desk);
    Use(kFire);
    const std::size_t mark = Mark();
    d.RightClick();
    EXPECT_THAT(PlayedSince(d, mark), ElementsAre("door_moving"));
    ASSERT_TRUE(d.WaitUntilScene(kFloorMapScene));
    d.GoTo(kFloor4Room);
    d.Frame();
    EXPECT_EQ(room.switchPressed, 1);
    EXPECT_EQ(d.Platform().video.FindDraws<ImageDraw>("shadow2.png").size(), 1u);
}

TEST_F(Floor4RoomTest, DrawsTheLitRoomInLayers) {
    Use(kSize);
    d.Click(*room.desk);
    Use(kLiquid);
    d.Click(*room.mercuryDish);
    Use(kStrength);
    d.Click(*room.shelf);
    d.Frame();
    const auto pictures = PicturesDrawn(d);
    ASSERT_GE(pictures.size(), 12u);
    EXPECT_THAT(std::vector<std::string>(pictures.begin(), pictures.begin() + 12),
                ElementsAre("wall.png#1", "floor.png#1", "lamp.png#1", "lamp.png#1", "key.png",
                            "door.png", "chest.png", "desk.png", "silver_dish.png", "object.png",
                            "shadow2.png", "message.png"));
    const auto lamps = d.Platform().video.FindDraws<ImageDraw>("lamp.png#1");
    ASSERT_EQ(lamps.size(), 2u);
    EXPECT_EQ(lamps[0].x, 140);
    EXPECT_EQ(lamps[1].x, 450);
}

} // namespace
} // namespace mirelock::test
