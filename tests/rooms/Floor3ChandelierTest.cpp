// Floor 3's chandelier close-up: the candle plates and the light they give the room.

#include "rooms/Floor3RoomTest.h"
#include "rooms/RoomChecks.h"

namespace mirelock::test {
namespace {

// Shows the close-up while unlit, then lights the room with five plates of 800 g each, then tips
// it with one plate of 700 g. Each plate spot's state holds that plate's total in grams.
TEST_F(Floor3RoomTest, OnlyEvenPlatesLightTheRoom) {
    OpenChandelier();
    EXPECT_EQ(Shown(), "シャンデリアだ。蝋燭が乗っていないので部屋の左半分が暗くなっている。");
    EXPECT_EQ(d.Platform().video.FindDraws<ImageDraw>("chan_back.png").size(), 1u);
    // In this close-up candles are recorded as rotated draws at half scale, not as plain image
    // draws.
    const std::vector<RotatedDraw> halfSize = d.Platform().video.FindDraws<RotatedDraw>("can0.png");
    ASSERT_EQ(halfSize.size(), 1u);
    EXPECT_DOUBLE_EQ(halfSize[0].scale, 0.5);
    d.RightClick();

    // LightRoom loads the plates and presses Done, so the verdict is given and the view is back in
    // the room.
    LightRoom();
    EXPECT_EQ(room.chandelierState, 1);
    EXPECT_EQ(Shown(), "そっと手を放しても、バラバラの蝋燭を載せた状態で安定している。"
                       "近くにあったマッチで蝋燭に火をともした。");
    const int loads[5] = {800, 800, 800, 800, 800};
    for (int p = 0; p < 5; ++p) {
        EXPECT_EQ(room.plateSpots[p]->state, loads[p]);
    }
    d.Frame();
    // Once lit, no shadow triangle is drawn, and the key picture appears on the floor.
    EXPECT_FALSE(ShadowDrawn());
    EXPECT_EQ(d.Platform().video.FindDraws<ImageDraw>("key.png").size(), 1u)
        << "the key on the floor";

    d.Click(*room.chandelierLeft);
    EXPECT_EQ(Shown(), "シャンデリアだ。");
    EXPECT_EQ(room.plateSpots[1]->state, 0) << "the plates start empty again";
    d.RightClick();
    EXPECT_EQ(room.chandelierState, 1) << "leaving by the right button judges nothing";

    // 700 g alone among four plates of 800 g tips the chandelier.
    LoadPlates({{0}, {4}, {2, 1}, {3, 5}, {6, 7}});
    // State 0 is the unlit room again; the next frame draws the shadow and hides the key.
    EXPECT_EQ(room.chandelierState, 0);
    EXPECT_EQ(Shown(), "重さが不釣合いだったのだろうか。手を離した途端シャンデリアは傾き、"
                       "たった今乗せた蝋燭はバラバラと床に落ちてしまった。");
    d.Frame();
    EXPECT_TRUE(ShadowDrawn());
    EXPECT_TRUE(d.Platform().video.FindDraws<ImageDraw>("key.png").empty());
}

// With no candles placed, all five plates read 0 g and so are even. In each of the three states,
// Done still changes neither the chandelier state nor the message.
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

// A plate holds two candles. The newest goes to the left slot, the previous left one moves right,
// and the old right candle returns home. Candle 6 alone gives 400 g; candles 7 and 8 give 500 g.
TEST_F(Floor3RoomTest, ThirdCandlePushesTheOlderRightOneHome) {
    OpenChandelier();
    PutOnPlate(6, 0);
    EXPECT_EQ(room.plates[0].count, 1);
    EXPECT_EQ(room.plateSpots[0]->state, 400);
    EXPECT_EQ(room.candles[6]->x, 303);
    PutOnPlate(7, 0);
    PutOnPlate(8, 0);
    const PlateLoad &plate = room.plates[0];
    EXPECT_EQ(plate.count, 2);
    EXPECT_EQ(plate.leftCandle, 8);
    EXPECT_EQ(plate.rightCandle, 7);
    EXPECT_EQ(room.plateSpots[0]->state, 500);
    EXPECT_EQ(room.candles[8]->x, 303);
    EXPECT_EQ(room.candles[8]->y, 246);
    EXPECT_EQ(room.candles[7]->x, 335);
    EXPECT_EQ(room.candles[7]->y, 246);
    EXPECT_EQ(room.candles[6]->x, 380);
    EXPECT_EQ(room.candles[6]->y, 300);
    EXPECT_EQ(Plays("switch"), 3);

    d.Click(*room.candles[7]); // standing on a plate
    // balanceBase state is the index of the candle in hand, and −1 means none, so a candle
    // standing on a plate cannot be picked up.
    EXPECT_EQ(room.balanceBase->state, -1);
    d.Click(*room.candles[6]); // back home, free again
    // Candle 6 was sent home, so it can be picked up again.
    EXPECT_EQ(room.balanceBase->state, 6);
}

} // namespace
} // namespace mirelock::test
