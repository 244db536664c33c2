// The floor 3 desk close-up: one candle on the left pan of a balance, water measured with an
// 800 ml and a 500 ml beaker on the right pan. Water weighs a gram per millilitre, so a level
// balance tells the candle's weight, which is then printed under the candle for good.

#include "game/GAME.h"
#include "platform/Platform.h"
#include "rooms/Floor3Room.h"

#include <algorithm>
#include <string>

namespace mirelock {

namespace {

constexpr double kBeamTilt = 0.26179938779914941; // pi / 12: 15 degrees either way

// Where a candle put on the left pan stands.
constexpr int kPanCandleX = 160;
constexpr int kPanCandleY = 160;

enum BalancePosition { kCandleDown = 0, kLevel = 1, kWaterDown = 2 };

// Heights of the moving pieces for each position, in the order of BalancePosition. The pans
// travel 48 pixels up or down from level, and everything standing on them with them.
struct BalancePose {
    int panCandleY;
    int beakerPanY;
    int candlePanY;
    int beaker500Y;
    int beaker800Y;
    int waterShift; // added to the water columns and their labels
};
constexpr BalancePose kPoses[3] = {
    {208, 137, 203, 103, 92, -48},
    {160, 185, 155, 151, 140, 0},
    {112, 233, 107, 199, 188, 48},
};

} // namespace

void Floor3Room::UpdateDeskView() {
    int &hand = balanceBase->state;
    int &pan = candlePan->state;

    // Leaving; the rest of the frame still runs.
    if (game->input->mouseRight == 1 || game->GetKey("ESCAPE") == 1 || backButton->IsClicked()) {
        view = kRoomView;
    }

    PickUpCandle();

    if (hand != -1 && candlePan->IsClicked()) {
        game->PlaySound("switch", PlayType::Once, PlayStart::FromTop);
        if (pan != -1) {
            SendHome(pan);
        }
        pan = hand;
        candles[pan]->x = kPanCandleX;
        candles[pan]->y = kPanCandleY;
        hand = -1;
    }

    // A mode button puts the candle in hand back where it belongs.
    Sprite *const modeButtons[3] = {pourButton.get(), drainButton.get(), moveButton.get()};
    for (int mode = 0; mode < 3; ++mode) {
        if (modeButtons[mode]->IsClicked()) {
            beakerMode = mode;
            if (hand != -1) {
                SendHome(hand);
                hand = -1;
            }
        }
    }

    if (hand != -1) {
        candles[hand]->x = game->input->mouseX;
        candles[hand]->y = game->input->mouseY;
    }

    // The sound plays whether or not any water changes.
    const bool click800 = beaker800->IsClicked();
    if (click800) {
        switch (beakerMode) {
        case 0:
            water800 = 800;
            break;
        case 1:
            water800 = 0;
            break;
        default: {
            const int moved = std::min(water800, 500 - water500);
            water800 -= moved;
            water500 += moved;
            break;
        }
        }
        game->PlaySound("water", PlayType::Once, PlayStart::FromTop);
    }
    if (beaker500->IsClicked()) {
        switch (beakerMode) {
        case 0:
            water500 = 500;
            break;
        case 1:
            water500 = 0;
            break;
        default: {
            const int moved = std::min(water500, 800 - water800);
            water500 -= moved;
            water800 += moved;
            break;
        }
        }
        game->PlaySound("water", PlayType::Once, PlayStart::FromTop);
    }
}

void Floor3Room::DrawDeskView() {
    Platform &platform = game->platform;
    const int pan = candlePan->state;

    game->DrawImage(0, 0, "wall", 0, Transparency::Transparent, DebugFrame::Off);
    game->DrawImage(0, 180, "f3_back", 0, Transparency::Transparent, DebugFrame::Off);
    backButton->Draw();

    // The balance hangs by what the two pans carry.
    const int candleWeight = pan != -1 ? candles[pan]->state : 0;
    bool weightShown = false;
    const int waterWeight = water800 + water500;
    BalancePosition position = kLevel;
    if (pan != -1 && candleWeight > waterWeight) {
        position = kCandleDown;
    } else if ((pan != -1 && waterWeight > candleWeight) || (pan == -1 && waterWeight > 0)) {
        position = kWaterDown;
    }

    switch (position) {
    case kCandleDown:
        game->DrawImageRotated(balanceArm->x, balanceArm->y, "ude", 1, Transparency::Transparent,
                               Mirror::None, DebugFrame::Off, 1.0, -kBeamTilt);
        break;
    case kWaterDown:
        game->DrawImageRotated(balanceArm->x, balanceArm->y, "ude", 1, Transparency::Transparent,
                               Mirror::None, DebugFrame::Off, 1.0, kBeamTilt);
        break;
    case kLevel:
        balanceArm->Draw();
        if (pan != -1) {
            weightKnown[pan] = true;
            weightShown = true;
            game->DrawFormatStringWithFont(10, 380, "white", "text",
                                           "この蝋燭の重さは%dgのようだ。", candleWeight);
            if (candleWeight == 800) {
                game->DrawFormatStringWithFont(10, 410, "white", "text",
                                               "この蝋燭が一番重いようだ。");
            }
        }
        break;
    }

    // The drawing moves the pieces, so the beakers' hot spots follow the balance.
    const BalancePose &pose = kPoses[position];
    if (pan != -1) {
        candles[pan]->y = pose.panCandleY;
    }
    beakerPan->y = pose.beakerPanY;
    candlePan->y = pose.candlePanY;
    beaker500->y = pose.beaker500Y;
    beaker800->y = pose.beaker800Y;
    beaker500->Draw();
    beaker800->Draw();

    // The water columns: 100 pixels for a full 800 ml beaker, 76 for a full 500 ml one, computed
    // in single precision and cut toward zero.
    const int shift = pose.waterShift;
    const int top800 = static_cast<int>(static_cast<float>(800 - water800) / 800.0f * 100.0f +
                                        static_cast<float>(90 + shift));
    const int top500 = static_cast<int>(static_cast<float>(500 - water500) / 500.0f * 76.0f +
                                        static_cast<float>(112 + shift));
    const int blue = platform.Colour(0, 0, 250);
    platform.SetBlendMode(BlendMode::Alpha, 120);
    platform.DrawBox(400, top800, 465, 190 + shift, blue, Fill::Solid);
    platform.DrawBox(475, top500, 525, 188 + shift, blue, Fill::Solid);
    platform.SetBlendMode(BlendMode::None, 0);
    // The amounts stand over the grey glass and the beakers' printed scales: solid white on a
    // black edge reads over both, where see-through black was lost in them.
    game->DrawStringWithFont(400, 60 + shift, std::to_string(water800), "white", "text", "black",
                             TextDirection::Horizontal);
    game->DrawStringWithFont(475, 93 + shift, std::to_string(water500), "white", "text", "black",
                             TextDirection::Horizontal);

    beakerPan->Draw();
    balanceBase->Draw();
    candlePan->Draw();
    drainButton->Draw();
    pourButton->Draw();
    moveButton->Draw();

    // The modes not chosen are dimmed.
    const int black = platform.Colour(0, 0, 0);
    platform.SetBlendMode(BlendMode::Alpha, 120);
    if (beakerMode != 0) {
        platform.DrawBox(525, 5, 634, 34, black, Fill::Solid);
    }
    if (beakerMode != 1) {
        platform.DrawBox(525, 40, 634, 69, black, Fill::Solid);
    }
    if (beakerMode != 2) {
        platform.DrawBox(525, 75, 634, 104, black, Fill::Solid);
    }
    platform.SetBlendMode(BlendMode::None, 0);

    for (const auto &candle : candles) {
        candle->Draw();
    }
    DrawCandleWeights("min");
    DrawFloorLabel(LabelPlace::BesideButton);
    // The weight is written where the message lines stand; drawn over each other, neither
    // could be read. The weight wins, and the message's time runs on meanwhile.
    if (weightShown) {
        messageWindow->PassTime();
    } else {
        messageWindow->Draw();
    }
}

} // namespace mirelock
