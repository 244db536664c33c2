// Floor 3's room view: its fonts, its objects, the shadow of the unlit chandelier, the key and
// the memo, and the way out.

#include "rooms/Floor3RoomTest.h"
#include "rooms/RoomChecks.h"

namespace mirelock::test {
namespace {

// Every message window in the game draws with "text", which only this room registers.
TEST_F(Floor3RoomTest, RegistersTheMessageAndLabelFonts) {
    struct FontCase {
        const char *name;
        int size, thickness;
    };
    for (const FontCase &font :
         {FontCase{"text", 25, 3}, FontCase{"min", 20, 2}, FontCase{"min2", 16, 2}}) {
        SCOPED_TRACE(font.name);
        const FakeFont &made = d.Platform().video.fonts.at(d.Game().FontOf(font.name));
        EXPECT_EQ(made.face, "メイリオ");
        EXPECT_EQ(made.size, font.size);
        EXPECT_EQ(made.thickness, font.thickness);
        EXPECT_EQ(made.fontType, 3);
    }
    EXPECT_EQ(TextAt(0, 0), "F3");
    d.Click(*d.Game().skillIcon); // the overlay's hint, in its own window
    const std::vector<TextDraw> hint = TextsAt(10, 380);
    ASSERT_EQ(hint.size(), 1u);
    EXPECT_EQ(hint[0].text, "マウスのホイールでスキルをきりかえて探索");
    EXPECT_EQ(hint[0].font, d.Game().FontOf("text"));
}

TEST_F(Floor3RoomTest, RoomObjectsAnswerAlikeToEverySkill) {
    struct Case {
        std::unique_ptr<Sprite> Floor3Room::*object;
        const char *message;
    };
    const Case cases[] = {
        {&Floor3Room::door, "鍵がかかっている。"},
        {&Floor3Room::shelf, "棚だ。暗くてよく見えない。"},
        {&Floor3Room::chandelierRightSpot, "研究所には似つかわしくない大きめのシャンデリアだ。"},
    };
    d.Game().skillCount = 6;
    for (Skill skill : {kExamine, kStrength, kFire}) {
        ASSERT_TRUE(d.TurnToSkill(skill));
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(c.message) + " skill " + std::to_string(skill));
            d.Click(*(room.*c.object));
            EXPECT_EQ(Shown(), c.message);
            EXPECT_EQ(room.view, Floor3Room::kRoomView);
        }
    }
    EXPECT_EQ(d.Game().memoIcons[2]->active, 0);
    EXPECT_TRUE(ShadowDrawn());
    EXPECT_TRUE(d.Platform().video.FindDraws<ImageDraw>("key.png").empty());
}

// The room as drawn for each state of the left chandelier: unlit, with the left half of the
// room in shadow; lit, with the key under it; lit, once the key is taken.
TEST_F(Floor3RoomTest, TheRoomViewIsDrawnForEachStateOfTheLeftChandelier) {
    const std::vector<std::string> room = {"wall#0",     "f3_back",         "door", "chest",
                                           "Chandelier", "chandelier2_000", "desk", "balance"};
    struct Case {
        int chandelierState;
        int hasKey;
        std::vector<std::string> more; // after the room's fixed pictures
    };
    const Case cases[] = {
        {0, 0, {}},
        {1, 0, {"chandelier2_000", "key"}},
        {2, 1, {"chandelier2_000"}},
    };
    const int black = d.Platform().Colour(0, 0, 0);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.chandelierState);
        this->room.chandelierState = c.chandelierState;
        this->room.hasKey = c.hasKey;
        d.Frame();
        std::vector<std::string> expected = room;
        expected.insert(expected.end(), c.more.begin(), c.more.end());
        const std::vector<std::string> drawn = PicturesDrawn(d);
        ASSERT_GT(drawn.size(), expected.size());
        EXPECT_EQ(std::vector<std::string>(drawn.begin(), drawn.begin() + expected.size()),
                  expected);
        EXPECT_EQ(drawn[expected.size()].substr(0, 5), "mouse") << "then the overlay";

        const std::vector<TriangleDraw> triangles = d.Platform().video.FindDraws<TriangleDraw>();
        const std::vector<BoxDraw> shade = Boxes(black, 210);
        if (c.chandelierState == 0) {
            ASSERT_EQ(triangles.size(), 1u);
            EXPECT_EQ(triangles[0], (TriangleDraw{240, 0, 240, 360, 500, 360, black, true}));
            EXPECT_EQ(Translucent<TriangleDraw>(black, 210).size(), 1u);
            ASSERT_EQ(shade.size(), 1u);
            EXPECT_EQ(std::vector<int>({shade[0].x1, shade[0].y1, shade[0].x2, shade[0].y2}),
                      std::vector<int>({0, 0, 240, 360}));
        } else {
            EXPECT_TRUE(triangles.empty());
            EXPECT_TRUE(shade.empty());
        }
    }
}

TEST_F(Floor3RoomTest, RightClickLeavesForTheFloorMap) {
    d.RightClick();
    EXPECT_EQ(d.Game().NextScene(), kFloorMapScene);
    EXPECT_EQ(d.Game().FadeState(), Fade::Out);
    EXPECT_EQ(Plays("door_moving"), 1);
    EXPECT_TRUE(d.WaitUntilScene(kFloorMapScene));
}

// Both close-ups draw their way out, and the candle in hand is drawn where the pointer is.
TEST_F(Floor3RoomTest, CloseUpsDrawTheirButtonAndTheCandleInHandAtThePointer) {
    auto drawnAt = [&]<typename Shape>(Shape, const std::string &picture) {
        const std::vector<Shape> found = d.Platform().video.FindDraws<Shape>(picture);
        return found.size() == 1 ? std::vector<int>{found[0].x, found[0].y}
                                 : std::vector<int>{static_cast<int>(found.size())};
    };
    OpenDesk();
    EXPECT_EQ(drawnAt(ImageDraw{}, "back_but.png"), std::vector<int>({60 - 50, 40 - 20}));
    d.Click(*room.candles[4]); // 40 x 110
    d.MoveTo(300, 200);
    d.Frame();
    EXPECT_EQ(drawnAt(ImageDraw{}, "can4.png"), std::vector<int>({300 - 20, 200 - 55}));
    d.Click(*room.backButton);

    OpenChandelier();
    EXPECT_EQ(drawnAt(ImageDraw{}, "kanryo_but.png"), std::vector<int>({60 - 50, 40 - 20}));
    d.Click(*room.candles[4]);
    d.MoveTo(350, 150);
    d.Frame();
    EXPECT_EQ(drawnAt(RotatedDraw{}, "can4.png"), std::vector<int>({350, 150})); // half size
}

TEST_F(Floor3RoomTest, KeyAndMemoAreGivenOnce) {
    d.ClickAt(160, 205); // where the key lies, still in the dark
    EXPECT_EQ(room.hasKey, 0);
    LightRoom();
    const int items = Plays("item");

    d.Click(*room.key); // taken while the room is drawn
    EXPECT_EQ(room.hasKey, 1);
    EXPECT_EQ(room.chandelierState, 2);
    EXPECT_EQ(d.Game().keyCount, 1);
    EXPECT_EQ(Shown(), "鍵を手に入れた。");
    d.Click(*room.key);
    EXPECT_EQ(d.Game().keyCount, 1);
    EXPECT_EQ(Plays("item"), items + 1);
    for (const ImageDraw &key : d.Platform().video.FindDraws<ImageDraw>("key.png")) {
        EXPECT_EQ(key.y, 375 - 14) << "only the overlay's key icon";
    }

    d.Click(*room.shelf);
    EXPECT_EQ(Shown(), "棚だ。何かのメモをみつけた。");
    EXPECT_EQ(d.Game().memoIcons[2]->active, 1);
    d.Click(*room.shelf);
    EXPECT_EQ(Shown(), "棚だ。もう特に何もないようだ。");
    EXPECT_EQ(Plays("item"), items + 2);

    // A second success does not bring the key back; a failure darkens the room but keeps all.
    LightRoom();
    d.Frame();
    EXPECT_EQ(room.chandelierState, 1);
    for (const ImageDraw &key : d.Platform().video.FindDraws<ImageDraw>("key.png")) {
        EXPECT_EQ(key.y, 375 - 14);
    }
    LoadPlates({{0}, {4}});
    d.Click(*room.shelf);
    EXPECT_EQ(Shown(), "棚だ。暗くてよく見えない。");
    EXPECT_EQ(room.hasKey, 1);
    EXPECT_EQ(room.memoFound, 1);
    EXPECT_EQ(d.Game().keyCount, 1);
}

TEST_F(Floor3RoomTest, FifthKeyIsTheLast) {
    d.Game().keyCount = 5;
    LightRoom();
    d.Click(*room.key);
    EXPECT_EQ(room.hasKey, 1);
    EXPECT_EQ(d.Game().keyCount, 5);
}

} // namespace
} // namespace mirelock::test
