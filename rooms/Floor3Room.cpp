#include "rooms/Floor3Room.h"

#include "game/GAME.h"
#include "game/Skill.h"
#include "platform/Platform.h"

#include <string>

namespace mirelock {

namespace {

// Grams of each candle. They add up to 4000 g: 800 g for each of the chandelier's five plates.
constexpr int kCandleWeights[9] = {800, 200, 600, 500, 700, 300, 400, 400, 100};

// Where the plates' click spots lie in the chandelier close-up.
constexpr int kPlateSpotX[5] = {319, 454, 390, 243, 196};
constexpr int kPlateSpotY[5] = {246, 166, 113, 126, 187};

int CandleHomeX(int i) {
    return 20 + 60 * i;
}
constexpr int kCandleHomeY = 300;

} // namespace

Floor3Room::Floor3Room(GAME *game) : game(game) {
    // "text" is registered only here, and every message window in the game draws with it.
    game->CreateFont("title", "メイリオ", 80, 10, 3, -1, -1, 0, "");
    game->CreateFont("text", "メイリオ", 25, 3, 3, -1, -1, 0, "");
    game->CreateFont("min", "メイリオ", 20, 2, 3, -1, -1, 0, "");
    game->CreateFont("min2", "メイリオ", 16, 2, 3, -1, -1, 0, "");

    door = std::make_unique<Sprite>(game, 1, 320, 130, "door", 0, 0);
    chandelierUnlit = std::make_unique<Sprite>(game, 1, 183, 30, "Chandelier", 0, 0);
    chandelierRight = std::make_unique<Sprite>(game, 1, 466, 30, "chandelier2_000", 0, 0);
    chandelierLeft = std::make_unique<Sprite>(game, 1, 183, 30, "chandelier2_000", 0, 0);
    chandelierRightSpot = std::make_unique<Sprite>(game, 1, 466, 30, "chandelier2_000", 0, 0);
    shelf = std::make_unique<Sprite>(game, 1, 60, 150, "chest", 0, 0);
    balance = std::make_unique<Sprite>(game, 1, 440, 140, "balance", 0, 0);
    desk = std::make_unique<Sprite>(game, 1, 440, 180, "desk", 0, 0);
    beaker500 = std::make_unique<Sprite>(game, 1, 500, 151, "bika_500ml", 0, 0);
    beaker800 = std::make_unique<Sprite>(game, 1, 430, 140, "bika_800ml", 0, 0);
    balanceBase = std::make_unique<Sprite>(game, 1, 320, 240, "dai", 0, 0);
    balanceArm = std::make_unique<Sprite>(game, 1, 320, 240, "ude", 0, 0);
    beakerPan = std::make_unique<Sprite>(game, 1, 465, 185, "sara", 0, 0);
    candlePan = std::make_unique<Sprite>(game, 1, 165, 155, "sara2", 0, 0);
    messageWindow = std::make_unique<MessageWindow>(game);
    pourButton = std::make_unique<Sprite>(game, 1, 580, 20, "pour_but", 0, 0);
    drainButton = std::make_unique<Sprite>(game, 1, 580, 55, "drain_but", 0, 0);
    moveButton = std::make_unique<Sprite>(game, 1, 580, 90, "move_but", 0, 0);
    for (int i = 0; i < 8; ++i) {
        candles[i] = std::make_unique<Sprite>(game, 1, CandleHomeX(i), kCandleHomeY,
                                              "can" + std::to_string(i), 0, 0);
    }
    key = std::make_unique<Sprite>(game, 1, 160, 205, "key", 0, 0);
    candles[8] = std::make_unique<Sprite>(game, 1, CandleHomeX(8), kCandleHomeY, "can8", 0, 0);
    doneButton = std::make_unique<Sprite>(game, 1, 60, 40, "kanryo_but", 0, 0);
    backButton = std::make_unique<Sprite>(game, 1, 60, 40, "back_but", 0, 0);
    for (int p = 0; p < 5; ++p) {
        plateSpots[p] = std::make_unique<Sprite>(game, 1, kPlateSpotX[p], kPlateSpotY[p],
                                                 "chan_sara" + std::to_string(p), 0, 0);
    }
    glass = std::make_unique<Sprite>(game, 1, 320, 180, "glass", 0, 0);

    for (int i = 0; i < 9; ++i) {
        candles[i]->state = kCandleWeights[i];
    }
    for (PlateLoad &plate : plates) {
        plate = PlateLoad{0, -1, -1};
    }
    balanceBase->state = -1;
    candlePan->state = -1;
}

void Floor3Room::Update() {
    switch (view) {
    case kRoomView:
        UpdateRoomView();
        break;
    case kDeskView:
        UpdateDeskView();
        break;
    case kChandelierView:
        UpdateChandelierView();
        break;
    case kCapsuleView:
        UpdateCapsuleView();
        break;
    default:
        break;
    }
    frameCount += 1;
}

void Floor3Room::Draw() {
    switch (view) {
    case kRoomView:
        DrawRoomView();
        break;
    case kDeskView:
        DrawDeskView();
        break;
    case kChandelierView:
        DrawChandelierView();
        break;
    case kCapsuleView:
        DrawCapsuleView();
        break;
    default:
        break;
    }
}

// Each object answers on its own, so one click over overlapping objects sets off every one of
// them and the last message stays.
void Floor3Room::UpdateRoomView() {
    if (game->input->mouseRight == 1) {
        game->RequestScene(kFloorMapScene);
        game->PlaySound("door_moving", kPlayOnce, kFromTop);
    }
    if (door->IsClicked()) {
        if (hasKey == 1) {
            game->PlaySound("door_moving", kPlayOnce, kFromTop);
            view = kCapsuleView;
            // Not transposed: 153600 is the loop flag (any non-zero value loops) and 0 the loop
            // start.
            game->RequestBgm("babble", 1, 153600, 0);
        } else {
            messageWindow->ShowMessage("鍵がかかっている。", 2);
        }
    }
    if (desk->IsClicked()) {
        messageWindow->ShowMessage("机だ。", 1);
    }
    if (shelf->IsClicked()) {
        if (chandelierState == 0) {
            messageWindow->ShowMessage("棚だ。暗くてよく見えない。", 1);
        } else if (memoFound == 0) {
            messageWindow->ShowMessage("棚だ。何かのメモをみつけた。", 2);
            game->memoIcons[2]->active = 1;
            game->PlaySound("item", kPlayOnce, kFromTop);
            memoFound = 1;
        } else {
            messageWindow->ShowMessage("棚だ。もう特に何もないようだ。", 2);
        }
    }
    if (balance->IsClicked()) {
        messageWindow->ShowMessage("机の上にはそれぞれ大きさも重さも違う余りものらしき９本の蝋燭と"
                                   "大きな天秤、それからビーカーが乗っている。",
                                   3);
        view = kDeskView;
        balanceBase->state = -1;
        candlePan->state = -1;
        SendAllHome();
    }
    if (chandelierLeft->IsClicked()) {
        if (chandelierState == 0) {
            messageWindow->ShowMessage("シャンデリアだ。蝋燭が乗っていないので部屋の左半分が暗く"
                                       "なっている。",
                                       3);
        } else {
            messageWindow->ShowMessage("シャンデリアだ。", 1);
        }
        for (int p = 0; p < 5; ++p) {
            plates[p] = PlateLoad{0, -1, -1};
            plateSpots[p]->state = 0;
        }
        balanceBase->state = -1;
        SendAllHome();
        view = kChandelierView;
    }
    if (chandelierRightSpot->IsClicked()) {
        messageWindow->ShowMessage("研究所には似つかわしくない大きめのシャンデリアだ。", 1);
    }
}

// The freed tiger's count runs only in this view and waits while the player is elsewhere.
void Floor3Room::UpdateCapsuleView() {
    if (game->input->mouseRight == 1) {
        game->RequestBgm("qiv_ken", 0, 1, 25666);
        view = kRoomView;
        game->PlaySound("door_moving", kPlayOnce, kFromTop);
    }
    if (glass->IsClicked()) {
        if (game->currentSkill == kStrength) {
            glass->state = 1;
            game->AddSkill();
            glass->active = 0;
            glass->frame = 1;
            tigerFreed = 1;
            rescue.Restart();
            messageWindow->ShowMessage("装置を壊すと中から改造された虎が出てきた。どうやらこの虎は"
                                       "体の大きさを自由に操れるようだ。",
                                       2);
            game->PlaySound("clash", kPlayOnce, kFromTop);
        } else {
            messageWindow->ShowMessage("一見すると脆そうなガラスで出来ているが、近づいてよく見てみ"
                                       "るとかなり頑丈そうであることが分かる。",
                                       2);
        }
    }
    // The tiger says nothing more after the blow: only the end of the count matters here.
    if (tigerFreed == 1 && rescue.Tick() == RescueCountdown::Beat::End) {
        game->RequestBgm("qiv_ken", 0, 1, 25666);
        game->RequestScene(kFloorMapScene);
        view = kRoomView;
    }
}

void Floor3Room::DrawRoomView() {
    game->DrawImage(0, 0, "wall", 0, kTransparent, kNoDebugFrame);
    game->DrawImage(0, 180, "f3_back", 0, kTransparent, kNoDebugFrame);
    door->Draw();
    shelf->Draw();
    chandelierUnlit->Draw();
    chandelierRight->Draw();
    desk->Draw();
    balance->Draw();
    switch (chandelierState) {
    case 0: {
        // The empty left chandelier leaves the left half of the room in shadow.
        Platform &platform = game->platform;
        const int black = platform.Colour(0, 0, 0);
        platform.SetBlendMode(BlendMode::Alpha, 210);
        platform.DrawTriangle(240, 0, 240, 360, 500, 360, black, 1);
        platform.DrawBox(0, 0, 240, 360, black, 1);
        platform.SetBlendMode(BlendMode::None, 0);
        break;
    }
    case 1:
        chandelierLeft->Draw();
        if (hasKey == 0) {
            key->Draw();
            // The key is taken where it is drawn: the light uncovers it, a click picks it up.
            if (key->IsClicked()) {
                chandelierState = 2;
                hasKey = 1;
                messageWindow->ShowMessage("鍵を手に入れた。", 2);
                game->AddKey();
                game->PlaySound("item", kPlayOnce, kFromTop);
            }
        }
        break;
    case 2:
        chandelierLeft->Draw();
        break;
    default:
        break;
    }
    DrawFloorLabel();
    messageWindow->Draw();
}

void Floor3Room::DrawCapsuleView() {
    DrawFloorLabel();
    game->DrawImage(0, 0, "wall", 0, kTransparent, kNoDebugFrame);
    game->DrawImage(0, 180, "floor", 0, kTransparent, kNoDebugFrame);
    messageWindow->Draw();
    glass->Draw();
}

void Floor3Room::PickUpCandle() {
    for (int i = 0; i < 9; ++i) {
        if (candles[i]->IsClicked() && balanceBase->state == -1 &&
            candles[i]->x == CandleHomeX(i) && candles[i]->y == kCandleHomeY) {
            balanceBase->state = i;
        }
    }
}

void Floor3Room::SendHome(int i) {
    candles[i]->x = CandleHomeX(i);
    candles[i]->y = kCandleHomeY;
}

void Floor3Room::SendAllHome() {
    for (int i = 0; i < 9; ++i) {
        SendHome(i);
    }
}

void Floor3Room::DrawCandleWeights(const char *font) {
    for (int i = 0; i < 9; ++i) {
        const Sprite &candle = *candles[i];
        if (weightKnown[i] == 1) {
            game->DrawFormatStringWithFont(candle.x - 16, candle.y, "black", font, "%d",
                                           candle.state);
        } else {
            game->DrawFormatStringWithFont(candle.x - 16, candle.y, "black", font, "？");
        }
    }
}

void Floor3Room::DrawFloorLabel() {
    game->DrawStringWithFont(0, 0, "F3", "white", "text", "black", 0);
}

} // namespace mirelock
