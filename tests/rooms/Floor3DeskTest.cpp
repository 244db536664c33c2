// Floor 3's desk close-up: the balance, the beakers and the candles' weights.

#include "game/TextWrap.h"
#include "rooms/Floor3RoomTest.h"
#include "rooms/RoomChecks.h"

namespace mirelock::test {
namespace {

constexpr double kTilt = 0.26179938779914941; // pi / 12

struct MeasureCase {
    int candle;
    std::vector<Act> clicks; // from two empty beakers
};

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
        const int weight = room.candles[c.candle]->state;
        SCOPED_TRACE("candle " + std::to_string(c.candle));
        EmptyBeakers();
        PutOnPan(c.candle);
        EXPECT_EQ(room.weightKnown[c.candle], 0);
        for (Act act : c.clicks) {
            Beaker(act);
        }
        EXPECT_EQ(room.water800 + room.water500, weight);
        EXPECT_EQ(room.weightKnown[c.candle], 1);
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
    struct LabelCase {
        bool desk; // else the chandelier
        const char *font;
    };
    for (const LabelCase &c : {LabelCase{true, "min"}, LabelCase{false, "min2"}}) {
        SCOPED_TRACE(c.font);
        d.Click(*room.backButton);
        c.desk ? OpenDesk() : OpenChandelier();
        const int font = d.Game().FontOf(c.font);
        for (int i = 0; i < 9; ++i) {
            const std::vector<TextDraw> label = TextsAt(20 + 60 * i - 16, 300);
            ASSERT_EQ(label.size(), 1u) << i;
            EXPECT_EQ(label[0].text, std::to_string(room.candles[i]->state));
            EXPECT_EQ(label[0].font, font);
        }
    }
}

// The weight line stands where the message lines do: on its frames the message is not drawn
// over it, but the message's time runs on.
TEST_F(Floor3RoomTest, TheWeightLineHidesTheDesksDescriptionWhileItsTimeRunsOn) {
    d.Game().SetMessagePace(MessagePace::Original);
    OpenDesk(); // the desk's description stands for three seconds
    const std::string description = Shown();
    ASSERT_TRUE(description.starts_with("机の上")) << description;
    PutOnPan(3); // 500 g
    Beaker(A::Pour500);
    EXPECT_EQ(TextAt(10, 380), "この蝋燭の重さは500gのようだ。");
    EXPECT_TRUE(TextsAt(10, 410).empty());
    EXPECT_TRUE(TextsAt(10, 440).empty());

    Beaker(A::Pour800); // the water side goes down: the description is back
    EXPECT_EQ(TextAt(10, 380), CutJapaneseLines(description, 40).front());
    EXPECT_EQ(TextsAt(10, 410).size(), 1u);

    Beaker(A::Drain800); // level again until the description's three seconds are over
    d.Wait(180);
    Beaker(A::Pour800);
    EXPECT_TRUE(TextsAt(10, 380).empty());
    EXPECT_EQ(Shown(), "");
}

TEST_F(Floor3RoomTest, UnweighedCandlesShowAQuestionMark) {
    OpenDesk();
    PutOnPan(0); // no water: the candle side goes down and nothing is learnt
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

TEST_F(Floor3RoomTest, BalanceHangsByWhatThePansCarry) {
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
        EXPECT_EQ(told, c.candle >= 0 && c.lean == Lean::Level);
        d.Click(*room.backButton);
    }
}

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
    EXPECT_EQ(room.candlePan->state, 2);
    EXPECT_EQ(room.balanceBase->state, -1);
    EXPECT_EQ(Plays("switch"), 1);
    d.Click(*room.candles[2]); // on the pan: not its home place
    EXPECT_EQ(room.balanceBase->state, -1);
    PutOnPan(6);
    EXPECT_EQ(room.candlePan->state, 6);
    EXPECT_EQ(room.candles[2]->x, 140);
    EXPECT_EQ(room.candles[2]->y, 300);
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
        EXPECT_EQ(TextAt(back.x + back.width / 2 + 8, back.y - 12), "F3");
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
    EXPECT_EQ(room.balanceBase->state, -1);
    EXPECT_EQ(room.candles[1]->x, 80);
    EXPECT_EQ(room.candles[1]->y, 300);
}

} // namespace
} // namespace mirelock::test
