/*
 * Builds the floor 3 room's sprites and puzzle state, then sends each frame's Update and Draw to
 * one of four views chosen by `view`. Several sprites' state fields double as shared puzzle data:
 * the balance base holds the candle in hand, the left pan holds the candle on the balance, each
 * candle holds its weight and each plate spot holds its load. The room view opens the close-ups
 * and resets that shared data on the way in, so every visit starts with all candles at home.
 * Taking the key happens inside the room view's drawing, and the capsule view runs the freed
 * tiger's countdown.
 */
#include "rooms/Floor3Room.h"

#include "game/GAME.h"
#include "game/Skill.h"
#include "platform/Platform.h"
#include "scenes/SceneTable.h"

#include <string>

namespace mirelock {

namespace {

// Grams of each candle. They add up to 4000 g: 800 g for each of the chandelier's five plates.
constexpr int kCandleWeights[9] = {800, 200, 600, 500, 700, 300, 400, 400, 100};

// Where the plates' click spots lie in the chandelier close-up.
constexpr int kPlateSpotX[5] = {319, 454, 390, 243, 196};
constexpr int kPlateSpotY[5] = {246, 166, 113, 126, 187};

// Homes lie 60 pixels apart from x = 20, so candle 0 sits at 20 and candle 8 at 20 + 480 = 500,
// all at y 300.
int CandleHomeX(int i) {
    return 20 + 60 * i;
}
constexpr int kCandleHomeY = 300;

} // namespace

// Sprite positions here are only starting points: the desk close-up moves the beakers and pans
// each frame, and candles move between home, hand, pan and plates.
Floor3Room::Floor3Room(GAME *game) : game(game) {
    game->CreateFont("min", "メイリオ", 20, 2, 3, -1, -1, FontStyle::Upright, "");
    game->CreateFont("min2", "メイリオ", 16, 2, 3, -1, -1, FontStyle::Upright, "");

    door = std::make_unique<Sprite>(*game, 320, 130, "door");
    chandelierUnlit = std::make_unique<Sprite>(*game, 183, 30, "Chandelier");
    chandelierRight = std::make_unique<Sprite>(*game, 466, 30, "chandelier2_000");
    chandelierLeft = std::make_unique<Sprite>(*game, 183, 30, "chandelier2_000");
    chandelierRightSpot = std::make_unique<Sprite>(*game, 466, 30, "chandelier2_000");
    shelf = std::make_unique<Sprite>(*game, 60, 150, "chest");
    balance = std::make_unique<Sprite>(*game, 440, 140, "balance");
    desk = std::make_unique<Sprite>(*game, 440, 180, "desk");
    beaker500 = std::make_unique<Sprite>(*game, 500, 151, "bika_500ml");
    beaker800 = std::make_unique<Sprite>(*game, 430, 140, "bika_800ml");
    balanceBase = std::make_unique<Sprite>(*game, 320, 240, "dai");
    balanceArm = std::make_unique<Sprite>(*game, 320, 240, "ude");
    beakerPan = std::make_unique<Sprite>(*game, 465, 185, "sara");
    candlePan = std::make_unique<Sprite>(*game, 165, 155, "sara2");
    messageWindow = game->NewMessageWindow();
    pourButton = std::make_unique<Sprite>(*game, 580, 20, "pour_but");
    drainButton = std::make_unique<Sprite>(*game, 580, 55, "drain_but");
    moveButton = std::make_unique<Sprite>(*game, 580, 90, "move_but");
    // Only candles 0 to 7 are made here; candle 8 is made below, and every one must exist before
    // the naming and weight loops run.
    for (int i = 0; i < 8; ++i) {
        candles[i] = std::make_unique<Sprite>(*game, CandleHomeX(i), kCandleHomeY,
                                              "can" + std::to_string(i));
    }
    key = std::make_unique<Sprite>(*game, 160, 205, "key");
    candles[8] = std::make_unique<Sprite>(*game, CandleHomeX(8), kCandleHomeY, "can8");
    doneButton = std::make_unique<Sprite>(*game, 60, 40, "kanryo_but");
    backButton = std::make_unique<Sprite>(*game, 60, 40, "back_but");
    for (int p = 0; p < 5; ++p) {
        plateSpots[p] = std::make_unique<Sprite>(*game, kPlateSpotX[p], kPlateSpotY[p],
                                                 "chan_sara" + std::to_string(p));
    }
    glass = std::make_unique<Sprite>(*game, 320, 180, "glass");
    // Must come after every sprite is made, because the naming table dereferences each pointer to
    // bind a reference.
    NameSprites();

    // The weight lives in the sprite's state, so the plates' sums and the printed weights both
    // read it from there.
    for (int i = 0; i < 9; ++i) {
        candles[i]->state = kCandleWeights[i];
    }
    // Empty plates, with -1 meaning no candle on either side.
    for (PlateLoad &plate : plates) {
        plate = PlateLoad{0, -1, -1};
    }
    // -1 in both: nothing in hand and nothing on the left pan.
    balanceBase->state = -1;
    candlePan->state = -1;
}

void Floor3Room::NameSprites() {
    // Each entry binds a reference to an already made sprite, so the table copies no sprite.
    const struct {
        const char *name;
        const Sprite &sprite;
    } named[] = {
        {"floor3.door", *door},
        {"floor3.shelf", *shelf},
        {"floor3.balance", *balance},
        {"floor3.chandelier", *chandelierLeft},
        {"floor3.key", *key},
        {"floor3.glass", *glass},
        {"floor3.done", *doneButton},
        {"floor3.back", *backButton},
        {"floor3.pour", *pourButton},
        {"floor3.drain", *drainButton},
        {"floor3.move", *moveButton},
        {"floor3.beaker500", *beaker500},
        {"floor3.beaker800", *beaker800},
        {"floor3.pan", *candlePan},
    };
    for (const auto &[name, sprite] : named) {
        game->NameSprite(name, sprite);
    }
    // Candles and plates take indexed names, floor3.candle0 to floor3.candle8 and floor3.plate0 to
    // floor3.plate4.
    for (int i = 0; i < 9; ++i) {
        game->NameSprite("floor3.candle" + std::to_string(i), *candles[i]);
    }
    for (int p = 0; p < 5; ++p) {
        game->NameSprite("floor3.plate" + std::to_string(p), *plateSpots[p]);
    }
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
    // Counts every update whatever the view, including an unknown view that does nothing.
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
    // The scene request does not end the frame; the clicks below are still handled this frame.
    if (game->input->mouseRight == 1) {
        game->RequestScene(kFloorMapScene);
        game->PlaySound("door_moving", PlayType::Once, PlayStart::FromTop);
    }
    // With the key, the door leads to the capsule view inside this same scene and starts its
    // looped music.
    if (door->IsClicked()) {
        if (hasKey) {
            game->PlaySound("door_moving", PlayType::Once, PlayStart::FromTop);
            view = kCapsuleView;
            game->RequestBgm("babble", PlayStart::FromTop, PlayType::Looped, 0);
        } else {
            messageWindow->ShowMessage("鍵がかかっている。", Seconds(2));
        }
    }
    if (desk->IsClicked()) {
        messageWindow->ShowMessage("机だ。", Seconds(1));
    }
    // The memo can be found only once the chandelier is lit (state 1 or 2), and memoFound makes it
    // a one-time find.
    if (shelf->IsClicked()) {
        if (chandelierState == 0) {
            messageWindow->ShowMessage("棚だ。暗くてよく見えない。", Seconds(1));
        } else if (!memoFound) {
            messageWindow->ShowMessage("棚だ。何かのメモをみつけた。", Seconds(2));
            game->RevealMemo(2);
            game->PlaySound("item", PlayType::Once, PlayStart::FromTop);
            memoFound = true;
        } else {
            messageWindow->ShowMessage("棚だ。もう特に何もないようだ。", Seconds(2));
        }
    }
    // Opening the desk clears the hand and the pan and sends every candle home; weightKnown is
    // kept, so weights learned earlier stay printed.
    if (balance->IsClicked()) {
        messageWindow->ShowMessage("机の上にはそれぞれ大きさも重さも違う余りものらしき９本の蝋燭と"
                                   "大きな天秤、それからビーカーが乗っている。",
                                   Seconds(3));
        view = kDeskView;
        balanceBase->state = -1;
        candlePan->state = -1;
        SendAllHome();
    }
    // Each visit empties all five plates and their loads, so the chandelier must be loaded again
    // from scratch; chandelierState stays as it was until Done changes it.
    if (chandelierLeft->IsClicked()) {
        if (chandelierState == 0) {
            messageWindow->ShowMessage("シャンデリアだ。蝋燭が乗っていないので部屋の左半分が暗く"
                                       "なっている。",
                                       Seconds(3));
        } else {
            messageWindow->ShowMessage("シャンデリアだ。", Seconds(1));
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
        messageWindow->ShowMessage("研究所には似つかわしくない大きめのシャンデリアだ。",
                                   Seconds(1));
    }
}

// The freed tiger's count runs only in this view and waits while the player is elsewhere.
void Floor3Room::UpdateCapsuleView() {
    // Leaving the capsule resumes the usual lab music and returns to the room view; the countdown
    // waits until the capsule view runs again.
    if (game->input->mouseRight == 1) {
        game->ResumeLabMusic(LabLoop::Usual);
        view = kRoomView;
        game->PlaySound("door_moving", PlayType::Once, PlayStart::FromTop);
    }
    // Only the strength skill breaks the glass: the glass turns inactive and shows frame 1, and
    // the tiger's countdown starts from zero.
    if (glass->IsClicked()) {
        if (game->currentSkill == kStrength) {
            glass->state = 1;
            game->AddSkill();
            glass->active = false;
            glass->frame = 1;
            tigerFreed = true;
            rescue.Restart();
            messageWindow->ShowMessage("装置を壊すと中から改造された虎が出てきた。どうやらこの虎は"
                                       "体の大きさを自由に操れるようだ。",
                                       Seconds(2));
            game->PlaySound("clash", PlayType::Once, PlayStart::FromTop);
        } else {
            messageWindow->ShowMessage("一見すると脆そうなガラスで出来ているが、近づいてよく見てみ"
                                       "るとかなり頑丈そうであることが分かる。",
                                       Seconds(2));
        }
    }
    // The tiger says nothing more after the blow: only the end of the count matters here, and
    // it waits for the blow's message to be read.
    const bool ending = rescue.Updates() >= RescueCountdown::kLastUpdate;
    // Before the last update the countdown ticks freely; from the last update on it moves only
    // once the message has been read. At its end the game goes to the floor map and the view
    // returns to the room, so the next visit opens on the room.
    if (tigerFreed && rescue.Tick(!ending || game->IsMessageRead()) == RescueCountdown::Beat::End) {
        game->ResumeLabMusic(LabLoop::Usual);
        game->RequestScene(kFloorMapScene);
        view = kRoomView;
    }
}

void Floor3Room::DrawRoomView() {
    game->DrawImage(0, 0, "wall", 0, Transparency::Transparent, DebugFrame::Off);
    game->DrawImage(0, 180, "f3_back", 0, Transparency::Transparent, DebugFrame::Off);
    door->Draw();
    shelf->Draw();
    chandelierUnlit->Draw();
    chandelierRight->Draw();
    desk->Draw();
    balance->Draw();
    // 0 darkens the left side, 1 shows the lit chandelier and the key until it is taken, and 2
    // shows the chandelier alone.
    switch (chandelierState) {
    case 0: {
        // The empty left chandelier leaves the left half of the room in shadow.
        Platform &platform = game->platform;
        const int black = platform.Colour(0, 0, 0);
        platform.SetBlendMode(BlendMode::Alpha, 210);
        // The box covers x 0 to 240 and the triangle slopes the shadow out to x 500 along the
        // floor edge, both 210 of 255 opaque.
        platform.DrawTriangle(240, 0, 240, 360, 500, 360, black, Fill::Solid);
        platform.DrawBox(0, 0, 240, 360, black, Fill::Solid);
        platform.SetBlendMode(BlendMode::None, 0);
        break;
    }
    case 1:
        chandelierLeft->Draw();
        if (!hasKey) {
            key->Draw();
            // The key is taken where it is drawn: the light uncovers it, a click picks it up.
            if (key->IsClicked()) {
                // State 2 stops the key from being drawn or clicked again.
                chandelierState = 2;
                hasKey = true;
                messageWindow->ShowMessage("鍵を手に入れた。", Seconds(2));
                game->AddKey();
                game->PlaySound("item", PlayType::Once, PlayStart::FromTop);
            }
        }
        break;
    case 2:
        chandelierLeft->Draw();
        break;
    default:
        break;
    }
    DrawFloorLabel(LabelPlace::Corner);
    messageWindow->Draw();
}

void Floor3Room::DrawCapsuleView() {
    DrawFloorLabel(LabelPlace::Corner);
    game->DrawImage(0, 0, "wall", 0, Transparency::Transparent, DebugFrame::Off);
    game->DrawImage(0, 180, "floor", 0, Transparency::Transparent, DebugFrame::Off);
    messageWindow->Draw();
    glass->Draw();
}

// A candle can be picked up only with an empty hand and only from its home spot, so candles on the
// pan or plates stay put. If several are clicked at once, the lowest index wins, since the hand is
// no longer empty after the first.
void Floor3Room::PickUpCandle() {
    for (int i = 0; i < 9; ++i) {
        if (candles[i]->IsClicked() && balanceBase->state == -1 &&
            candles[i]->x == CandleHomeX(i) && candles[i]->y == kCandleHomeY) {
            balanceBase->state = i;
        }
    }
}

// Only moves the sprite; callers must clear the hand, the pan or the plate entry that still points
// at this candle.
void Floor3Room::SendHome(int i) {
    candles[i]->x = CandleHomeX(i);
    candles[i]->y = kCandleHomeY;
}

void Floor3Room::SendAllHome() {
    for (int i = 0; i < 9; ++i) {
        SendHome(i);
    }
}

// The text starts 16 pixels left of the candle's x, level with its y.
void Floor3Room::DrawCandleWeights(const char *font) {
    for (int i = 0; i < 9; ++i) {
        const Sprite &candle = *candles[i];
        if (weightKnown[i]) {
            game->DrawFormatStringWithFont(candle.x - 16, candle.y, "black", font, "%d",
                                           candle.state);
        } else {
            game->DrawFormatStringWithFont(candle.x - 16, candle.y, "black", font, "？");
        }
    }
}

void Floor3Room::DrawFloorLabel(LabelPlace place) {
    // The close-ups' buttons share one place and one size: the label stands a gap to the right,
    // centred on the button's height.
    constexpr int kGap = 8;
    constexpr int kLabelHeight = 25; // the text font's size
    // Both close-ups place their button at (60, 40), so backButton stands in for the Done button
    // too: y = 40 - 25 / 2 = 40 - 12 = 28, and x is the button's x plus half its width plus 8.
    const int x = place == LabelPlace::Corner ? 0 : backButton->x + backButton->width / 2 + kGap;
    const int y = place == LabelPlace::Corner ? 0 : backButton->y - kLabelHeight / 2;
    game->DrawStringWithFont(x, y, DrawnText("F3"), "white", "text", "black",
                             TextDirection::Horizontal);
}

} // namespace mirelock
