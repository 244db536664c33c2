// Floor 3 played through the driver: the room view, the desk close-up with the balance and the
// beakers, the chandelier close-up with the candle plates, and the capsule with the size tiger.

#include "rooms/Floor3Room.h"
#include "game/TextWrap.h"
#include "rooms/RoomChecks.h"
#include "support/GameDriver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace mirelock::test {
namespace {

// Beam tilt in radians. It is multiplied by the Lean value (+1 or −1) to get the expected rotation
// of the beam picture.
constexpr double kTilt = 0.26179938779914941; // pi / 12

// What a click on a beaker does, with the mode it needs.
enum class Act { Pour800, Pour500, Drain800, Drain500, Move800, Move500 };
using A = Act;

// Base fixture for all Floor 3 tests. It drives the game through GameDriver d and keeps a
// reference to the room scene. It offers moves (opening a close-up, placing candles, working the
// beakers) and readers of the last recorded frame and of the sound log.
class Floor3RoomTest : public ::testing::Test {
protected:
    // Every test starts in the room view of Floor 3.
    void SetUp() override { d.GoTo(kFloor3Room); }

    // ---- moves ----
    void OpenDesk() {
        // Clicking the balance in the room opens the desk close-up. The assertion ends the test if
        // it did not.
        d.Click(*room.balance);
        ASSERT_EQ(room.view, Floor3Room::kDeskView);
    }
    void OpenChandelier() {
        // The left chandelier opens the plate close-up; the right one only answers with a message.
        d.Click(*room.chandelierLeft);
        ASSERT_EQ(room.view, Floor3Room::kChandelierView);
    }
    // Desk: a candle from its home place onto the left pan.
    void PutOnPan(int candle) {
        // The first click picks the candle up, and the second drops it on the pan. A candle away
        // from its home place cannot be picked up, so this works only from home.
        d.Click(*room.candles[candle]);
        d.Click(*room.candlePan);
    }
    void Beaker(Act act) {
        // Act values come in pairs for each mode. Dividing by two gives the button (0 pour, 1
        // drain, 2 move), and an even value means the 800 beaker. For example, Drain500 is 3: mode
        // 1 and the 500 beaker.
        const int mode = static_cast<int>(act) / 2;
        Sprite *buttons[3] = {room.pourButton.get(), room.drainButton.get(), room.moveButton.get()};
        d.Click(*buttons[mode]);
        const bool big = static_cast<int>(act) % 2 == 0;
        d.Click(big ? *room.beaker800 : *room.beaker500);
    }
    void EmptyBeakers() {
        // Draining both beakers gives a known 0/0 start. Each drain still plays the water sound,
        // even on an empty beaker.
        Beaker(A::Drain800);
        Beaker(A::Drain500);
    }
    void Beakers(const std::vector<Act> &acts) {
        // The amounts that follow depend only on the given acts, not on earlier water.
        EmptyBeakers();
        for (Act act : acts) {
            Beaker(act);
        }
    }
    // Chandelier: a candle from its home place onto plate p.
    void PutOnPlate(int candle, int p) {
        // The candle is picked up from home, then dropped on plate p's spot.
        d.Click(*room.candles[candle]);
        d.Click(*room.plateSpots[p]);
    }
    void LoadPlates(const std::vector<std::vector<int>> &load) {
        // Opening the close-up clears earlier plates. Index p of the outer vector is the plate,
        // and its inner candles are placed in order.
        OpenChandelier();
        for (int p = 0; p < static_cast<int>(load.size()); ++p) {
            for (int candle : load[p]) {
                PutOnPlate(candle, p);
            }
        }
        // Done judges the load and returns to the room view.
        d.Click(*room.doneButton);
        ASSERT_EQ(room.view, Floor3Room::kRoomView);
    }
    // By the weights the measure test confirms (candle 0 = 800, 4 = 700, 2 = 600, 3 = 500, 6 and 7
    // = 400, 5 = 300, 1 = 200, 8 = 100), these pairs give 800, 700+100, 600+200, 500+300 and
    // 400+400. That makes five equal plates of 800 g.
    void LightRoom() { LoadPlates({{0}, {4, 8}, {2, 1}, {3, 5}, {6, 7}}); }

    // ---- what the last frame shows ----
    std::vector<TextDraw> TextsAt(int x, int y) {
        // Collects every text draw in the last frame anchored exactly at (x, y); several texts may
        // share a place.
        std::vector<TextDraw> found;
        for (const TextDraw &call : d.Platform().video.FindDraws<TextDraw>()) {
            if (call.x == x && call.y == y) {
                found.push_back(call);
            }
        }
        return found;
    }
    // The request that drew a text at (x, y), with the blend it was drawn under; null if none.
    const DrawCommand *TextCallAt(int x, int y) {
        // Unlike TextsAt, it keeps the whole command so that the blend mode can be checked, and it
        // stops at the first match.
        for (const DrawCommand &call : d.Platform().video.lastFrame) {
            const auto *text = std::get_if<TextDraw>(&call.shape);
            if (text && text->x == x && text->y == y) {
                return &call;
            }
        }
        return nullptr;
    }
    std::string TextAt(int x, int y) {
        std::vector<TextDraw> found = TextsAt(x, y);
        // Any count other than one becomes a text such as "0 texts at this place", so a failed
        // comparison shows how many texts were found.
        return found.size() == 1 ? found[0].text
                                 : std::to_string(found.size()) + " texts at this place";
    }
    int Plays(const std::string &sound) {
        // Counts every play request for resource/music/<sound>.ogg in the audio log since the
        // driver started, so tests compare against a count taken earlier.
        return static_cast<int>(std::count_if(
            d.Platform().audio.sounds.begin(), d.Platform().audio.sounds.end(),
            [&](const SoundCall &call) {
                return call.op == "play" && call.path == "resource/music/" + sound + ".ogg";
            }));
    }
    // The shapes of one kind in colour, drawn see-through at opacity.
    template <typename Shape> std::vector<Shape> Translucent(int colour, int opacity) {
        std::vector<Shape> found;
        for (const DrawCommand &command : d.Platform().video.lastFrame) {
            const Shape *shape = std::get_if<Shape>(&command.shape);
            // Both the alpha blend and its parameter must match; the same colour drawn solid is
            // not counted.
            if (shape && shape->colour == colour && command.blend == BlendMode::Alpha &&
                command.blendParameter == opacity) {
                found.push_back(*shape);
            }
        }
        return found;
    }
    std::vector<BoxDraw> Boxes(int colour, int opacity) {
        return Translucent<BoxDraw>(colour, opacity);
    }
    // In the room view the shadow of the unlit room is the only triangle these tests look for.
    bool ShadowDrawn() { return !d.Platform().video.FindDraws<TriangleDraw>().empty(); }
    std::string Shown() { return GameDriver::Shown(*room.messageWindow); }

    GameDriver d;
    // Bound once at construction to the scene object the game holds for kFloor3Room. It is
    // declared after d, so d is built first.
    Floor3Room &room = d.Game().SceneAt<Floor3Room>(kFloor3Room);
};

// Every message window in the game draws with "text", which only this room registers.
TEST_F(Floor3RoomTest, RegistersTheMessageAndLabelFonts) {
    struct FontCase {
        const char *name;
        int size, thickness;
    };
    // Each font is checked by the face, size, thickness and type the fake video recorded when the
    // font was made.
    for (const FontCase &font :
         {FontCase{"text", 25, 3}, FontCase{"min", 20, 2}, FontCase{"min2", 16, 2}}) {
        SCOPED_TRACE(font.name);
        const FakeFont &made = d.Platform().video.fonts.at(d.Game().FontOf(font.name));
        EXPECT_EQ(made.face, "メイリオ");
        EXPECT_EQ(made.size, font.size);
        EXPECT_EQ(made.thickness, font.thickness);
        EXPECT_EQ(made.fontType, 3);
    }
    // The floor label is drawn at the origin in the room view.
    EXPECT_EQ(TextAt(0, 0), "F3");
    // The hint is drawn at the message window's first line, (10, 380), in the "text" font.
    d.Click(*d.Game().skillIcon); // the overlay's hint, in its own window
    const std::vector<TextDraw> hint = TextsAt(10, 380);
    ASSERT_EQ(hint.size(), 1u);
    EXPECT_EQ(hint[0].text, "マウスのホイールでスキルをきりかえて探索");
    EXPECT_EQ(hint[0].font, d.Game().FontOf("text"));
}

// Without the key, the door, the dark shelf and the right chandelier each give the same message
// for every skill tried, and none of them opens a close-up.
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
    // Six skills are unlocked so that Strength and Fire can be selected.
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
    // Nothing was found, so the memo icon stays inactive, the room stays dark and no key is drawn.
    EXPECT_EQ(d.Game().memoIcons[2]->active, 0);
    EXPECT_TRUE(ShadowDrawn());
    EXPECT_TRUE(d.Platform().video.FindDraws<ImageDraw>("key.png").empty());
}

// The room as drawn for each state of the left chandelier: unlit, with the left half of the
// room in shadow; lit, with the key under it; lit, once the key is taken.
TEST_F(Floor3RoomTest, TheRoomViewIsDrawnForEachStateOfTheLeftChandelier) {
    // The fixed pictures of the room, in the order they must be drawn, before the pictures that
    // depend on the state.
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
        // this-> is needed because the local vector named room hides the fixture member.
        this->room.chandelierState = c.chandelierState;
        this->room.hasKey = c.hasKey;
        d.Frame();
        std::vector<std::string> expected = room;
        expected.insert(expected.end(), c.more.begin(), c.more.end());
        const std::vector<std::string> drawn = PicturesDrawn(d);
        // The count must be greater, not equal, because the overlay follows; the first picture
        // after the room's must be a mouse picture.
        ASSERT_GT(drawn.size(), expected.size());
        EXPECT_EQ(std::vector<std::string>(drawn.begin(), drawn.begin() + expected.size()),
                  expected);
        EXPECT_EQ(drawn[expected.size()].substr(0, 5), "mouse") << "then the overlay";

        const std::vector<TriangleDraw> triangles = d.Platform().video.FindDraws<TriangleDraw>();
        const std::vector<BoxDraw> shade = Boxes(black, 210);
        // Unlit: a black box at opacity 210 covers x 0–240. A triangle from (240,0) down to
        // (240,360) and (500,360) gives the shadow its slanted edge, drawn at the same opacity.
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
    // Leaving the room view starts a fade toward the floor map with the door sound.
    d.RightClick();
    EXPECT_EQ(d.Game().NextScene(), kFloorMapScene);
    EXPECT_EQ(d.Game().FadeState(), Fade::Out);
    EXPECT_EQ(Plays("door_moving"), 1);
    EXPECT_TRUE(d.WaitUntilScene(kFloorMapScene));
}

// ---- desk close-up ----

struct MeasureCase {
    int candle;
    std::vector<Act> clicks; // from two empty beakers
};

// For each candle, the listed beaker steps leave exactly its weight across the two beakers, and
// only then is the weight learnt. For example, 300: pour 800, move 500 of it into the small
// beaker, drain that, and 300 remains.
TEST_F(Floor3RoomTest, EveryWeightCanBeMatchedWithTheTwoBeakers) {
    const MeasureCase cases[] = {
        {8,
         {A::Pour800, A::Move800, A::Drain500, A::Move800, A::Pour800, A::Move800, A::Drain500,
          A::Move800, A::Drain500}},                                        // 100
        {1, {A::Pour500, A::Move500, A::Pour500, A::Move500, A::Drain800}}, // 200
        {5, {A::Pour800, A::Move800, A::Drain500}},                         // 300
        {6,
         {A::Pour500, A::Move500, A::Pour500, A::Move500, A::Drain800, A::Move500, A::Pour500,
          A::Move500, A::Pour500, A::Move500, A::Drain800}}, // 400
        {7,
         {A::Pour500, A::Move500, A::Pour500, A::Move500, A::Drain800, A::Move500, A::Pour500,
          A::Move500, A::Pour500, A::Move500, A::Drain800}}, // 400
        {3, {A::Pour500}},                                   // 500
        {2,
         {A::Pour800, A::Move800, A::Drain500, A::Move800, A::Pour800, A::Move800,
          A::Drain500}}, // 600
        {4,
         {A::Pour500, A::Move500, A::Pour500, A::Move500, A::Drain800, A::Move500,
          A::Pour500}},    // 700
        {0, {A::Pour800}}, // 800
    };
    OpenDesk();
    for (const MeasureCase &c : cases) {
        // The weight is read from the candle sprite's state; the trailing case comments only label
        // it.
        const int weight = room.candles[c.candle]->state;
        SCOPED_TRACE("candle " + std::to_string(c.candle));
        // Water left by the previous case would tip the beam before the steps run.
        EmptyBeakers();
        PutOnPan(c.candle);
        // On the pan but not yet balanced, the weight is still unknown.
        EXPECT_EQ(room.weightKnown[c.candle], 0);
        for (Act act : c.clicks) {
            Beaker(act);
        }
        EXPECT_EQ(room.water800 + room.water500, weight);
        EXPECT_EQ(room.weightKnown[c.candle], 1);
        // A balanced beam is drawn as a plain image, not rotated.
        EXPECT_EQ(d.Platform().video.FindDraws<ImageDraw>("ude.png").size(), 1u);
        EXPECT_TRUE(d.Platform().video.FindDraws<RotatedDraw>("ude.png").empty());
        // The balance's own message may still stand in the same lines.
        const std::vector<TextDraw> told =
            d.Platform().video.FindDraws<TextDraw>("この蝋燭の重さは");
        ASSERT_EQ(told.size(), 1u);
        EXPECT_EQ(told[0].text, "この蝋燭の重さは" + std::to_string(weight) + "gのようだ。");
        EXPECT_EQ(told[0].x, 10);
        EXPECT_EQ(told[0].y, 380);
        const std::vector<TextDraw> heaviest = d.Platform().video.FindDraws<TextDraw>("一番重い");
        // Only the 800 g candle, candle 0, adds the heaviest line under the weight line.
        if (weight == 800) {
            ASSERT_EQ(heaviest.size(), 1u);
            EXPECT_EQ(heaviest[0].text, "この蝋燭が一番重いようだ。");
            EXPECT_EQ(heaviest[0].x, 10);
            EXPECT_EQ(heaviest[0].y, 410);
        } else {
            EXPECT_TRUE(heaviest.empty());
        }
    }

    // Every weight is now printed under its candle, in both close-ups, in their own fonts.
    d.Click(*room.backButton);
    // Labels sit 16 pixels left of candle slots spaced 60 apart from x = 20, so candle i's label
    // is at x = 4 + 60i, y = 300. The desk uses the "min" font.
    OpenDesk();
    const int min = d.Game().FontOf("min");
    for (int i = 0; i < 9; ++i) {
        const std::vector<TextDraw> label = TextsAt(20 + 60 * i - 16, 300);
        ASSERT_EQ(label.size(), 1u) << i;
        EXPECT_EQ(label[0].text, std::to_string(room.candles[i]->state));
        EXPECT_EQ(label[0].font, min);
    }
    d.Click(*room.backButton);
    OpenChandelier();
    // The chandelier close-up puts labels at the same places but uses "min2".
    const int min2 = d.Game().FontOf("min2");
    for (int i = 0; i < 9; ++i) {
        const std::vector<TextDraw> label = TextsAt(20 + 60 * i - 16, 300);
        ASSERT_EQ(label.size(), 1u) << i;
        EXPECT_EQ(label[0].text, std::to_string(room.candles[i]->state));
        EXPECT_EQ(label[0].font, min2);
    }
}

// The weight line stands where the message lines do: on its frames the message is not drawn
// over it, but the message's time runs on.
TEST_F(Floor3RoomTest, TheWeightLineHidesTheDesksDescriptionWhileItsTimeRunsOn) {
    // At this pace the desk's description keeps its stated time, which the later wait uses up.
    d.Game().SetMessagePace(MessagePace::Original);
    OpenDesk(); // the desk's description stands for three seconds
    const std::string description = Shown();
    ASSERT_TRUE(description.starts_with("机の上")) << description;
    PutOnPan(3); // 500 g
    // 500 ml balances the 500 g candle, so the weight line takes the first line and the two
    // message lines below stay empty.
    Beaker(A::Pour500);
    EXPECT_EQ(TextAt(10, 380), "この蝋燭の重さは500gのようだ。");
    EXPECT_TRUE(TextsAt(10, 410).empty());
    EXPECT_TRUE(TextsAt(10, 440).empty());

    // Now there are 1300 ml against 500 g, so the beam is no longer level and the weight line goes
    // away.
    Beaker(A::Pour800); // the water side goes down: the description is back
    // The description's first line, as wrapped by CutJapaneseLines at width 40, returns to the
    // first line.
    EXPECT_EQ(TextAt(10, 380), CutJapaneseLines(description, 40).front());
    EXPECT_EQ(TextsAt(10, 410).size(), 1u);

    Beaker(A::Drain800); // level again until the description's three seconds are over
    // The beakers are back to 0 + 500 and level. After the wait the description has expired, so
    // tipping the beam again leaves nothing at the message lines.
    d.Wait(180);
    Beaker(A::Pour800);
    EXPECT_TRUE(TextsAt(10, 380).empty());
    EXPECT_EQ(Shown(), "");
}

// Both close-ups draw their way out, and the candle in hand is drawn where the pointer is.
TEST_F(Floor3RoomTest, CloseUpsDrawTheirButtonAndTheCandleInHandAtThePointer) {
    // Generic lambda whose first argument only picks the draw type. It returns the position when
    // exactly one draw of the picture exists, otherwise the count, so a mismatch shows what was
    // found.
    auto drawnAt = [&]<typename Shape>(Shape, const std::string &picture) {
        const std::vector<Shape> found = d.Platform().video.FindDraws<Shape>(picture);
        return found.size() == 1 ? std::vector<int>{found[0].x, found[0].y}
                                 : std::vector<int>{static_cast<int>(found.size())};
    };
    OpenDesk();
    // Button positions are written as centre minus half size.
    EXPECT_EQ(drawnAt(ImageDraw{}, "back_but.png"), std::vector<int>({60 - 50, 40 - 20}));
    d.Click(*room.candles[4]); // 40 x 110
    d.MoveTo(300, 200);
    d.Frame();
    // The candle in hand is a plain image, placed with its top-left at the pointer minus half its
    // size.
    EXPECT_EQ(drawnAt(ImageDraw{}, "can4.png"), std::vector<int>({300 - 20, 200 - 55}));
    d.Click(*room.backButton);

    OpenChandelier();
    EXPECT_EQ(drawnAt(ImageDraw{}, "kanryo_but.png"), std::vector<int>({60 - 50, 40 - 20}));
    d.Click(*room.candles[4]);
    d.MoveTo(350, 150);
    d.Frame();
    // In the chandelier close-up the candle is a rotated draw whose recorded coordinates are the
    // pointer itself.
    EXPECT_EQ(drawnAt(RotatedDraw{}, "can4.png"), std::vector<int>({350, 150})); // half size
}

TEST_F(Floor3RoomTest, UnweighedCandlesShowAQuestionMark) {
    OpenDesk();
    PutOnPan(0); // no water: the candle side goes down and nothing is learnt
    // Candle 0 is on the pan, so the other eight home labels are checked, and the pan's label
    // follows at (144, 208).
    for (int i = 1; i < 9; ++i) {
        EXPECT_EQ(TextAt(20 + 60 * i - 16, 300), "？") << i;
    }
    EXPECT_EQ(TextAt(160 - 16, 208), "？");
    EXPECT_EQ(room.weightKnown[0], 0);
}

// Which way the beam leans. Each pan hangs 48 pixels off its level place, the two opposite ways;
// everything standing on the beakers' side (pan, beakers, their water and labels) moves with it.
enum class Lean { BeakersDown = 1, Level = 0, CandleDown = -1 };

struct PoseCase {
    const char *name;
    int candle; // -1: empty pan
    std::vector<Act> water;
    Lean lean;
    int column800, column500; // pixel heights of the water drawn in each beaker
};

// The drop is +48 when the beakers' side goes down and −48 when the candle side does. Every y on
// the beakers' side adds it and every y on the candle side subtracts it. Water columns are drawn
// upward from each beaker's bottom.
TEST_F(Floor3RoomTest, BalanceHangsByWhatThePansCarry) {
    // Column heights are the full height (76 for the small beaker, 100 for the big one) minus the
    // empty part cut down: 200 ml gives 76 − 45 = 31, and 300 ml gives 100 − 62 = 38.
    const PoseCase cases[] = {
        {"empty and dry", -1, {}, Lean::Level, 0, 0},
        {"empty with water", -1, {A::Pour500}, Lean::BeakersDown, 0, 76},
        {"heavier candle", 0, {A::Pour500}, Lean::CandleDown, 0, 76},
        // The empty 300 ml above the water: 300 / 500 x 76 = 45.6 pixels, cut to 45, not rounded
        {"heavier candle, 200 ml",
         2,
         {A::Pour500, A::Move500, A::Pour500, A::Move500, A::Drain800},
         Lean::CandleDown,
         0,
         31},
        {"lighter candle", 8, {A::Pour500}, Lean::BeakersDown, 0, 76},
        {"equal candle", 3, {A::Pour500}, Lean::Level, 0, 76},
        // The empty 500 ml: 500 / 800 x 100 = 62.5 pixels, cut to 62
        {"equal candle, 300 ml in the big beaker",
         5,
         {A::Pour800, A::Move800, A::Drain500},
         Lean::Level,
         38,
         0},
    };
    const int blue = d.Platform().Colour(0, 0, 250);
    const int white = d.Game().ColourOf("white"), black = d.Game().ColourOf("black");
    for (const PoseCase &c : cases) {
        SCOPED_TRACE(c.name);
        OpenDesk(); // empties the pan
        if (c.candle >= 0) {
            PutOnPan(c.candle);
        }
        Beakers(c.water);

        const int drop = 48 * static_cast<int>(c.lean); // the beakers' side, down the screen
        // The level case gives angle 0 but is checked as a plain image instead.
        const double beamAngle = static_cast<int>(c.lean) * kTilt;
        const int bottom800 = 190 + drop, bottom500 = 188 + drop;

        const std::vector<RotatedDraw> rotated =
            d.Platform().video.FindDraws<RotatedDraw>("ude.png");
        const std::vector<ImageDraw> level = d.Platform().video.FindDraws<ImageDraw>("ude.png");
        if (c.lean == Lean::Level) {
            EXPECT_TRUE(rotated.empty());
            ASSERT_EQ(level.size(), 1u);
        } else {
            EXPECT_TRUE(level.empty());
            ASSERT_EQ(rotated.size(), 1u);
            EXPECT_DOUBLE_EQ(rotated[0].angle, beamAngle);
            EXPECT_EQ(rotated[0].x, 320);
            EXPECT_EQ(rotated[0].y, 240);
            EXPECT_DOUBLE_EQ(rotated[0].scale, 1.0);
        }
        if (c.candle >= 0) {
            EXPECT_EQ(room.candles[c.candle]->x, 160);
            EXPECT_EQ(room.candles[c.candle]->y, 160 - drop);
        }
        EXPECT_EQ(room.beakerPan->y, 185 + drop);
        EXPECT_EQ(room.candlePan->y, 155 - drop);
        EXPECT_EQ(room.beaker500->y, 151 + drop);
        EXPECT_EQ(room.beaker800->y, 140 + drop);
        EXPECT_EQ(room.beakerPan->x, 465);
        EXPECT_EQ(room.candlePan->x, 165);
        EXPECT_EQ(room.beaker500->x, 500);
        EXPECT_EQ(room.beaker800->x, 430);

        // Both water boxes are drawn translucent blue at opacity 120, the big beaker's first, even
        // when a beaker is empty (height 0).
        const std::vector<BoxDraw> water = Boxes(blue, 120);
        ASSERT_EQ(water.size(), 2u);
        EXPECT_EQ(water[0].x1, 400);
        EXPECT_EQ(water[0].y1, bottom800 - c.column800);
        EXPECT_EQ(water[0].x2, 465);
        EXPECT_EQ(water[0].y2, bottom800);
        EXPECT_EQ(water[1].x1, 475);
        EXPECT_EQ(water[1].y1, bottom500 - c.column500);
        EXPECT_EQ(water[1].x2, 525);
        EXPECT_EQ(water[1].y2, bottom500);
        EXPECT_EQ(TextAt(400, 60 + drop), std::to_string(room.water800));
        EXPECT_EQ(TextAt(475, 93 + drop), std::to_string(room.water500));
        // The amounts stand over the grey glass and its printed scale: solid, light on dark.
        for (const DrawCommand *figure : {TextCallAt(400, 60 + drop), TextCallAt(475, 93 + drop)}) {
            ASSERT_NE(figure, nullptr);
            EXPECT_EQ(figure->blend, BlendMode::None);
            EXPECT_EQ(std::get<TextDraw>(figure->shape).colour, white);
            EXPECT_EQ(std::get<TextDraw>(figure->shape).edgeColour, black);
        }
        const bool told = !d.Platform().video.FindDraws<TextDraw>("この蝋燭の重さは").empty();
        // The weight line appears only with a candle on the pan and a level beam. An empty pan at
        // level teaches nothing.
        EXPECT_EQ(told, c.candle >= 0 && c.lean == Lean::Level);
        // Back leaves the desk so the next OpenDesk empties the pan.
        d.Click(*room.backButton);
    }
}

// Moving pours as much as fits into the other beaker: a full 800 into an empty 500 leaves 300.
// Draining an empty beaker or moving into a full one changes nothing, yet each click plays the
// water sound.
TEST_F(Floor3RoomTest, BeakersPourDrainAndMoveWithinTheirSizes) {
    OpenDesk();
    struct Step {
        Act act;
        int water800, water500;
    };
    const Step steps[] = {
        {A::Pour800, 800, 0},   {A::Move800, 300, 500}, {A::Pour800, 800, 500},
        {A::Move500, 800, 500}, // the big beaker is full: nothing moves, the water still sounds
        {A::Drain500, 800, 0},  {A::Drain500, 800, 0},  {A::Pour500, 800, 500},
        {A::Drain800, 0, 500},  {A::Move500, 500, 0},   {A::Move800, 0, 500},
    };
    int waterSounds = Plays("water");
    for (const Step &step : steps) {
        Beaker(step.act);
        EXPECT_EQ(room.water800, step.water800);
        EXPECT_EQ(room.water500, step.water500);
        EXPECT_EQ(Plays("water"), ++waterSounds);
    }
}

// Each mode button selects its mode and sends the held candle home to (260, 300). The other two
// buttons are dimmed by black boxes at opacity 120 spanning x 525–634, at y 5, 40 and 75.
TEST_F(Floor3RoomTest, ModeButtonsSendTheCandleInHandHome) {
    OpenDesk();
    const int black = d.Platform().Colour(0, 0, 0);
    const int dimY[3] = {5, 40, 75};
    Sprite *buttons[3] = {room.pourButton.get(), room.drainButton.get(), room.moveButton.get()};
    for (int mode : {2, 1, 0}) {
        SCOPED_TRACE(mode);
        d.Click(*room.candles[4]);
        ASSERT_EQ(room.balanceBase->state, 4);
        d.MoveTo(300, 200);
        d.Frame();
        EXPECT_EQ(room.candles[4]->x, 300) << "the candle follows the pointer";
        d.Click(*buttons[mode]);
        EXPECT_EQ(room.beakerMode, mode);
        EXPECT_EQ(room.balanceBase->state, -1);
        // The candle had followed the pointer to x 300, so this proves it was sent home.
        EXPECT_EQ(room.candles[4]->x, 260);
        EXPECT_EQ(room.candles[4]->y, 300);
        std::vector<int> dimmed;
        for (const BoxDraw &box : Boxes(black, 120)) {
            if (box.x1 == 525 && box.x2 == 634) {
                dimmed.push_back(box.y1);
            }
        }
        std::vector<int> expected;
        for (int other = 0; other < 3; ++other) {
            if (other != mode) {
                expected.push_back(dimY[other]);
            }
        }
        EXPECT_EQ(dimmed, expected);
    }
}

TEST_F(Floor3RoomTest, PanTakesOneCandleAtATime) {
    OpenDesk();
    PutOnPan(2);
    // The pan's state holds the index of the candle on it.
    EXPECT_EQ(room.candlePan->state, 2);
    EXPECT_EQ(room.balanceBase->state, -1);
    EXPECT_EQ(Plays("switch"), 1);
    d.Click(*room.candles[2]); // on the pan: not its home place
    EXPECT_EQ(room.balanceBase->state, -1);
    // A second candle on the pan sends the first one home, to (140, 300).
    PutOnPan(6);
    EXPECT_EQ(room.candlePan->state, 6);
    EXPECT_EQ(room.candles[2]->x, 140);
    EXPECT_EQ(room.candles[2]->y, 300);
    // Each placement plays the switch sound once; the refused pick-up played nothing.
    EXPECT_EQ(Plays("switch"), 2);
}

TEST_F(Floor3RoomTest, DeskIsLeftByEscapeRightClickOrBack) {
    struct Case {
        const char *how;
        int leave; // 0 escape, 1 right button, 2 back button
    };
    for (const Case &c : {Case{"escape", 0}, Case{"right button", 1}, Case{"back", 2}}) {
        SCOPED_TRACE(c.how);
        OpenDesk();
        // The floor's label stands beside the Back button, not over its corner.
        const Sprite &back = *room.backButton;
        // The label is offset half the button width plus 8 to the right of the button's x, and 12
        // above its y.
        EXPECT_EQ(TextAt(back.x + back.width / 2 + 8, back.y - 12), "F3");
        // A candle is in hand so that each way out is checked with something held.
        d.Click(*room.candles[1]); // held when leaving
        switch (c.leave) {
        case 0:
            d.PressKey("ESCAPE");
            break;
        case 1:
            d.RightClick();
            break;
        default:
            d.Click(*room.backButton);
            break;
        }
        EXPECT_EQ(room.view, Floor3Room::kRoomView);
        EXPECT_EQ(d.Game().CurrentScene(), kFloor3Room);
        EXPECT_EQ(d.Game().FadeState(), Fade::None) << "the scene stays";
    }
    // Coming back sends every candle home with an empty hand.
    OpenDesk();
    // No candle is in hand, and candle 1 is back at its home (80, 300).
    EXPECT_EQ(room.balanceBase->state, -1);
    EXPECT_EQ(room.candles[1]->x, 80);
    EXPECT_EQ(room.candles[1]->y, 300);
}

// ---- chandelier close-up ----

TEST_F(Floor3RoomTest, OnlyEvenPlatesLightTheRoom) {
    // Reopened after a right click, each test sees the close-up unlit, with candle 0 drawn at half
    // size.
    OpenChandelier();
    EXPECT_EQ(Shown(), "シャンデリアだ。蝋燭が乗っていないので部屋の左半分が暗くなっている。");
    EXPECT_EQ(d.Platform().video.FindDraws<ImageDraw>("chan_back.png").size(), 1u);
    const std::vector<RotatedDraw> halfSize = d.Platform().video.FindDraws<RotatedDraw>("can0.png");
    ASSERT_EQ(halfSize.size(), 1u);
    EXPECT_DOUBLE_EQ(halfSize[0].scale, 0.5);
    d.RightClick();

    LightRoom();
    EXPECT_EQ(room.chandelierState, 1);
    EXPECT_EQ(Shown(), "そっと手を放しても、バラバラの蝋燭を載せた状態で安定している。"
                       "近くにあったマッチで蝋燭に火をともした。");
    // Every plate totals 800 g, as worked out for LightRoom.
    const int loads[5] = {800, 800, 800, 800, 800};
    for (int p = 0; p < 5; ++p) {
        EXPECT_EQ(room.plateSpots[p]->state, loads[p]);
    }
    d.Frame();
    EXPECT_FALSE(ShadowDrawn());
    EXPECT_EQ(d.Platform().video.FindDraws<ImageDraw>("key.png").size(), 1u)
        << "the key on the floor";

    // Opening again while lit gives the short message and clears all plates.
    d.Click(*room.chandelierLeft);
    EXPECT_EQ(Shown(), "シャンデリアだ。");
    EXPECT_EQ(room.plateSpots[1]->state, 0) << "the plates start empty again";
    d.RightClick();
    EXPECT_EQ(room.chandelierState, 1) << "leaving by the right button judges nothing";

    // 700 g alone among four plates of 800 g tips the chandelier.
    LoadPlates({{0}, {4}, {2, 1}, {3, 5}, {6, 7}});
    EXPECT_EQ(room.chandelierState, 0);
    EXPECT_EQ(Shown(), "重さが不釣合いだったのだろうか。手を離した途端シャンデリアは傾き、"
                       "たった今乗せた蝋燭はバラバラと床に落ちてしまった。");
    d.Frame();
    EXPECT_TRUE(ShadowDrawn());
    EXPECT_TRUE(d.Platform().video.FindDraws<ImageDraw>("key.png").empty());
}

// For each chandelier state, Done on five empty plates is an even load that changes neither the
// state nor the message.
TEST_F(Floor3RoomTest, EvenButLightPlatesChangeNothing) {
    for (int state : {0, 1, 2}) {
        SCOPED_TRACE(state);
        room.chandelierState = state;
        OpenChandelier();
        const std::string entry = Shown();
        d.Click(*room.doneButton);
        EXPECT_EQ(room.view, Floor3Room::kRoomView);
        EXPECT_EQ(room.chandelierState, state);
        EXPECT_EQ(Shown(), entry) << "no verdict is told";
    }
}

TEST_F(Floor3RoomTest, ThirdCandlePushesTheOlderRightOneHome) {
    OpenChandelier();
    PutOnPlate(6, 0);
    EXPECT_EQ(room.plates[0].count, 1);
    // Candle 6 alone is 400 g and stands in the left slot at x 303.
    EXPECT_EQ(room.plateSpots[0]->state, 400);
    EXPECT_EQ(room.candles[6]->x, 303);
    PutOnPlate(7, 0);
    PutOnPlate(8, 0);
    const PlateLoad &plate = room.plates[0];
    EXPECT_EQ(plate.count, 2);
    EXPECT_EQ(plate.leftCandle, 8);
    EXPECT_EQ(plate.rightCandle, 7);
    // 8 (100 g) plus 7 (400 g) gives 500 g; candle 6 was pushed home to (380, 300).
    EXPECT_EQ(room.plateSpots[0]->state, 500);
    EXPECT_EQ(room.candles[8]->x, 303);
    EXPECT_EQ(room.candles[8]->y, 246);
    EXPECT_EQ(room.candles[7]->x, 335);
    EXPECT_EQ(room.candles[7]->y, 246);
    EXPECT_EQ(room.candles[6]->x, 380);
    EXPECT_EQ(room.candles[6]->y, 300);
    EXPECT_EQ(Plays("switch"), 3);

    d.Click(*room.candles[7]); // standing on a plate
    // A candle on a plate cannot be picked up, so the hand stays empty (−1).
    EXPECT_EQ(room.balanceBase->state, -1);
    d.Click(*room.candles[6]); // back home, free again
    EXPECT_EQ(room.balanceBase->state, 6);
}

// ---- key, memo, capsule ----

TEST_F(Floor3RoomTest, KeyAndMemoAreGivenOnce) {
    // While the room is dark, a click where the key lies gives nothing.
    d.ClickAt(160, 205); // where the key lies, still in the dark
    EXPECT_EQ(room.hasKey, 0);
    LightRoom();
    const int items = Plays("item");

    d.Click(*room.key); // taken while the room is drawn
    EXPECT_EQ(room.hasKey, 1);
    // Taking the key moves the chandelier to state 2: lit, key taken.
    EXPECT_EQ(room.chandelierState, 2);
    EXPECT_EQ(d.Game().keyCount, 1);
    EXPECT_EQ(Shown(), "鍵を手に入れた。");
    // A second click adds no key and plays no second item sound.
    d.Click(*room.key);
    EXPECT_EQ(d.Game().keyCount, 1);
    EXPECT_EQ(Plays("item"), items + 1);
    for (const ImageDraw &key : d.Platform().video.FindDraws<ImageDraw>("key.png")) {
        // Any key picture left in the frame must be the overlay's icon at y 361.
        EXPECT_EQ(key.y, 375 - 14) << "only the overlay's key icon";
    }

    d.Click(*room.shelf);
    EXPECT_EQ(Shown(), "棚だ。何かのメモをみつけた。");
    // The shelf gives the memo only while the room is lit, and turns on memo icon 2.
    EXPECT_EQ(d.Game().memoIcons[2]->active, 1);
    d.Click(*room.shelf);
    EXPECT_EQ(Shown(), "棚だ。もう特に何もないようだ。");
    EXPECT_EQ(Plays("item"), items + 2);

    // A second success does not bring the key back; a failure darkens the room but keeps all.
    LightRoom();
    d.Frame();
    // Lighting again restores state 1, but the key is not drawn on the floor again.
    EXPECT_EQ(room.chandelierState, 1);
    for (const ImageDraw &key : d.Platform().video.FindDraws<ImageDraw>("key.png")) {
        EXPECT_EQ(key.y, 375 - 14);
    }
    // Plates of 800 and 700 g with three empty plates are uneven, so the room goes dark.
    LoadPlates({{0}, {4}});
    d.Click(*room.shelf);
    // In the dark the shelf gives only its dark message, though the memo was already found.
    EXPECT_EQ(Shown(), "棚だ。暗くてよく見えない。");
    EXPECT_EQ(room.hasKey, 1);
    EXPECT_EQ(room.memoFound, 1);
    EXPECT_EQ(d.Game().keyCount, 1);
}

TEST_F(Floor3RoomTest, FifthKeyIsTheLast) {
    // With the key count already at 5, taking this key marks it held but does not raise the count.
    d.Game().keyCount = 5;
    LightRoom();
    d.Click(*room.key);
    EXPECT_EQ(room.hasKey, 1);
    EXPECT_EQ(d.Game().keyCount, 5);
}

// Fixture that starts every capsule test inside the capsule view, with the key flag set directly
// so the door opens.
class Floor3CapsuleViewTest : public Floor3RoomTest {
protected:
    void SetUp() override {
        Floor3RoomTest::SetUp();
        room.hasKey = 1;
        EnterCapsule();
    }
    // Reused after a return to the room or a new visit; the assertion stops the test if the view
    // did not change.
    void EnterCapsule() {
        d.Click(*room.door);
        ASSERT_EQ(room.view, Floor3Room::kCapsuleView);
    }
    // Reads the music request on the BGM controller: track, start from top or resume, looping, and
    // loop point in milliseconds.
    void ExpectBgm(const char *track, PlayStart fromTop, PlayType loop, int loopStartMs) {
        const BgmController &bgm = *d.Game().bgm;
        EXPECT_EQ(bgm.nextTrack, track);
        EXPECT_EQ(bgm.fromTop, fromTop);
        EXPECT_EQ(bgm.loop, loop);
        EXPECT_EQ(bgm.loopStartMs, loopStartMs);
    }
    // Strength must be selected first, or the click would use another skill and leave the glass
    // whole.
    void BreakGlass() {
        ASSERT_TRUE(d.TurnToSkill(kStrength));
        d.Click(*room.glass);
        ASSERT_EQ(room.tigerFreed, 1);
    }
    // After the count ends: fade out to the floor map, view reset to the room, counter cleared to
    // 0, room track resumed at 25666 ms.
    void ExpectLeftForTheFloorMap() {
        EXPECT_EQ(d.Game().FadeState(), Fade::Out);
        EXPECT_EQ(d.Game().NextScene(), kFloorMapScene);
        EXPECT_EQ(room.view, Floor3Room::kRoomView);
        EXPECT_EQ(room.rescue.Updates(), 0);
        ExpectBgm("qiv_ken", PlayStart::Resume, PlayType::Looped, 25666);
    }
};

TEST_F(Floor3CapsuleViewTest, OnlyBruteStrengthBreaksTheGlass) {
    ExpectBgm("babble", PlayStart::FromTop, PlayType::Looped, 0);
    EXPECT_EQ(d.Platform().video.FindDraws<ImageDraw>("glass.png").size(), 1u);
    // Five skills unlocked so each one in the loop can be selected; freeing the tiger must raise
    // the count to six.
    d.Game().skillCount = 5;
    for (Skill skill : {kExamine, kElectricity, kLiquid, kSize}) {
        ASSERT_TRUE(d.TurnToSkill(skill));
        d.Click(*room.glass);
        EXPECT_EQ(Shown(), "一見すると脆そうなガラスで出来ているが、近づいてよく見てみるとかなり頑"
                           "丈そうであることが分かる。")
            << skill;
        EXPECT_EQ(room.tigerFreed, 0);
    }
    ASSERT_TRUE(d.TurnToSkill(kStrength));
    d.Click(*room.glass);
    EXPECT_EQ(room.tigerFreed, 1);
    // The glass is broken (state 1), shows its second frame, and is inactive.
    EXPECT_EQ(room.glass->state, 1);
    EXPECT_EQ(room.glass->frame, 1);
    EXPECT_EQ(room.glass->active, 0);
    EXPECT_EQ(d.Game().skillCount, 6);
    EXPECT_EQ(Plays("clash"), 1);
    EXPECT_EQ(Shown(), "装置を壊すと中から改造された虎が出てきた。どうやらこの虎は体の大きさを自"
                       "由に操れるようだ。");
    d.Click(*room.glass); // broken and inactive
    // A click on broken glass gives no second clash and no second skill.
    EXPECT_EQ(Plays("clash"), 1);
    EXPECT_EQ(d.Game().skillCount, 6);
}

TEST_F(Floor3CapsuleViewTest, FreedTigerLeavesAfter361CapsuleUpdates) {
    d.Game().SetMessagePace(MessagePace::Original);
    BreakGlass(); // the blow's update counts as the first, its release frame as the second
    ASSERT_EQ(room.rescue.Updates(), 2);
    // 2 + 358 = 360 updates and no fade yet; the next frame, the 361st, leaves.
    d.Frame(358);
    EXPECT_EQ(room.rescue.Updates(), 360);
    EXPECT_EQ(d.Game().FadeState(), Fade::None);
    d.Frame();
    ExpectLeftForTheFloorMap();

    // Every later visit runs the count again from the start.
    ASSERT_TRUE(d.WaitUntilScene(kFloorMapScene));
    d.GoTo(kFloor3Room);
    EnterCapsule();
    // The tiger stays free across visits, so the entry frame alone counts as 1, and 359 more reach
    // 360.
    EXPECT_EQ(room.rescue.Updates(), 1);
    d.Frame(359);
    EXPECT_EQ(d.Game().FadeState(), Fade::None);
    d.Frame();
    ExpectLeftForTheFloorMap();
}

TEST_F(Floor3CapsuleViewTest, FreedTigersCountWaitsWhileThePlayerIsInTheRoom) {
    d.Game().SetMessagePace(MessagePace::Original);
    BreakGlass();
    d.Frame(98);
    // 2 + 98 = 100 updates. The right click's frame makes 101, frames in the room add nothing,
    // re-entry makes 102, and 258 more reach 360.
    ASSERT_EQ(room.rescue.Updates(), 100);
    d.RightClick(); // its first frame is still a capsule update
    EXPECT_EQ(room.view, Floor3Room::kRoomView);
    EXPECT_EQ(room.rescue.Updates(), 101);
    ExpectBgm("qiv_ken", PlayStart::Resume, PlayType::Looped, 25666);
    d.Frame(50);
    EXPECT_EQ(room.rescue.Updates(), 101);
    EnterCapsule(); // the click's release frame is a capsule update
    EXPECT_EQ(room.rescue.Updates(), 102);
    d.Frame(258);
    EXPECT_EQ(room.rescue.Updates(), 360);
    EXPECT_EQ(d.Game().FadeState(), Fade::None);
    d.Frame(); // the 361st capsule update
    ExpectLeftForTheFloorMap();
}

TEST_F(Floor3CapsuleViewTest, RightClickReturnsToTheRoomAndDrawsTheGlassLast) {
    d.Frame();
    const RecordingVideo &video = d.Platform().video;
    const std::vector<DrawCommand> &frame = video.lastFrame;
    auto glass = std::find_if(frame.begin(), frame.end(), [&](const DrawCommand &call) {
        return video.ImagePath(call).find("image/glass.png") != std::string::npos;
    });
    auto floor = std::find_if(frame.begin(), frame.end(), [&](const DrawCommand &call) {
        return video.ImagePath(call).find("image/floor.png") != std::string::npos;
    });
    ASSERT_NE(glass, frame.end());
    ASSERT_NE(floor, frame.end());
    // Comparing the offsets checks that the floor is drawn before the glass, so the glass is on
    // top.
    EXPECT_LT(floor - frame.begin(), glass - frame.begin());
    EXPECT_EQ(std::get<ImageDraw>(glass->shape).x, 320 - 80);
    EXPECT_EQ(std::get<ImageDraw>(glass->shape).y, 180 - 130);

    d.RightClick();
    EXPECT_EQ(room.view, Floor3Room::kRoomView);
    EXPECT_EQ(d.Game().CurrentScene(), kFloor3Room);
    EXPECT_EQ(d.Game().FadeState(), Fade::None);
    ExpectBgm("qiv_ken", PlayStart::Resume, PlayType::Looped, 25666);
    // The right click is checked before the glass is broken, so the counter is still 0.
    EXPECT_EQ(room.rescue.Updates(), 0) << "nothing counts before the tiger is freed";
}

} // namespace
} // namespace mirelock::test
