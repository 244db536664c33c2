// The floor 3 chandelier close-up: five plates, up to two candles each. The chandelier only
// hangs steady when every plate carries 800 g; then the candles are lit and the room is bright.

#include "game/GAME.h"
#include "rooms/Floor3Room.h"

#include <string>

namespace mirelock {

namespace {

constexpr int kPlateTarget = 800; // grams every plate must carry
constexpr int kSlotOffset = 16;   // a plate's left and right candle stand this far off centre

} // namespace

void Floor3Room::UpdateChandelierView() {
    int &hand = balanceBase->state;

    // Leaving without letting go: the lighting stays as it was.
    if (game->input->mouseRight == 1) {
        view = kRoomView;
    }

    if (doneButton->IsClicked()) {
        bool allEqual = true;
        for (int p = 1; p < 5; ++p) {
            allEqual = allEqual && plateSpots[p]->state == plateSpots[0]->state;
        }
        if (allEqual && plateSpots[0]->state == kPlateTarget) {
            messageWindow->ShowMessage("そっと手を放しても、バラバラの蝋燭を載せた状態で安定してい"
                                       "る。近くにあったマッチで蝋燭に火をともした。",
                                       Seconds(3));
            chandelierState = 1;
        } else if (!allEqual) {
            messageWindow->ShowMessage("重さが不釣合いだったのだろうか。手を離した途端シャンデリア"
                                       "は傾き、たった今乗せた蝋燭はバラバラと床に落ちてしまった。",
                                       Seconds(3));
            chandelierState = 0;
        }
        // Evenly loaded but not enough (an empty chandelier, say): nothing to tell.
        view = kRoomView;
    }

    PickUpCandle();

    if (hand != -1) {
        candles[hand]->x = game->input->mouseX;
        candles[hand]->y = game->input->mouseY;
    }

    for (int p = 0; p < 5; ++p) {
        if (hand == -1 || !plateSpots[p]->IsClicked()) {
            continue;
        }
        game->PlaySound("switch", PlayType::Once, PlayStart::FromTop);
        PlateLoad &plate = plates[p];
        Sprite &spot = *plateSpots[p];
        // The candle already on the left moves over to the right; a third candle pushes the
        // older right-hand one off the plate and back home.
        if (plate.count == 2) {
            SendHome(plate.rightCandle);
        }
        if (plate.count >= 1) {
            plate.rightCandle = plate.leftCandle;
            candles[plate.rightCandle]->x = spot.x + kSlotOffset;
            candles[plate.rightCandle]->y = spot.y;
        }
        plate.leftCandle = hand;
        candles[hand]->x = spot.x - kSlotOffset;
        candles[hand]->y = spot.y;
        if (plate.count < 2) {
            plate.count += 1;
        }
        spot.state = candles[plate.leftCandle]->state;
        if (plate.count == 2) {
            spot.state += candles[plate.rightCandle]->state;
        }
        hand = -1;
    }
}

void Floor3Room::DrawChandelierView() {
    game->DrawImage(0, 0, "wall", 0, Transparency::Transparent, DebugFrame::Off);
    game->DrawImage(0, 180, "f3_back", 0, Transparency::Transparent, DebugFrame::Off);
    game->DrawImage(0, 0, "chan_back", 0, Transparency::Transparent, DebugFrame::Off);
    doneButton->Draw();
    // Half size, so the candles fit the plates; their hot spots keep the full size.
    for (int i = 0; i < 9; ++i) {
        game->DrawImageRotated(candles[i]->x, candles[i]->y, "can" + std::to_string(i), 1,
                               Transparency::Transparent, Mirror::None, DebugFrame::Off, 0.5, 0.0);
    }
    DrawCandleWeights("min2");
    DrawFloorLabel(LabelPlace::BesideButton);
    messageWindow->Draw();
}

} // namespace mirelock
