/*
 * Runs the floor 2 room scene, which stays dark until the breaker is switched on. Each Update
 * handles the right-click exit, then UpdateDark, which blocks every other handler while the
 * breaker is off; once it is on, examine answers, the rack, floorboard and key, the door and the
 * gas cylinder run in that order. Sprites found later (floorboard, key, memo) start inactive and
 * are switched active as earlier steps finish, while Draw hides taken or destroyed ones by their
 * state.
 */
#include "rooms/Floor2Room.h"

#include "game/GAME.h"
#include "game/Skill.h"
#include "platform/Platform.h"
#include "scenes/SceneTable.h"

namespace mirelock {

namespace {

// Clicks on the message area below this line are not clicks into the dark room.
constexpr int kRoomBottom = 360;

} // namespace

Floor2Room::Floor2Room(GAME *game) : game(game) {
    frameCount = 0;
    breaker = std::make_unique<Sprite>(*game, 50, 50, "breaker");
    door = std::make_unique<Sprite>(*game, 320, 130, "door");
    shelf = std::make_unique<Sprite>(*game, 540, 150, "chest");
    planterLeft = std::make_unique<Sprite>(*game, 250, 200, "planter");
    planterRight = std::make_unique<Sprite>(*game, 440, 200, "planter");
    rack = std::make_unique<Sprite>(*game, 100, 150, "chest");
    // The board and key share one spot, as do the cylinder and the memo, so each hidden thing
    // appears where its cover was.
    looseFloor = std::make_unique<Sprite>(*game, 50, 200, "yuka", Activity::Inactive);
    key = std::make_unique<Sprite>(*game, 50, 200, "key", Activity::Inactive);
    gasCylinder = std::make_unique<Sprite>(*game, 450, 170, "gas");
    memo = std::make_unique<Sprite>(*game, 450, 170, "message", Activity::Inactive);
    lamp = std::make_unique<Sprite>(*game, 320, 10, "lamp");
    game->NameSprite("floor2.breaker", *breaker);
    game->NameSprite("floor2.door", *door);
    game->NameSprite("floor2.rack", *rack);
    game->NameSprite("floor2.floorboard", *looseFloor);
    game->NameSprite("floor2.key", *key);
    game->NameSprite("floor2.gas", *gasCylinder);
    game->NameSprite("floor2.memo", *memo);
    messageWindow = game->NewMessageWindow();
}

void Floor2Room::Enter() {
    frameCount = 0;
    if (breaker->state == 0) {
        game->RequestBgm("", PlayStart::FromTop, PlayType::Looped, 0);
    }
}

void Floor2Room::Update() {
    // Checked before the dark test so the room can be left in the dark; the rest of this update
    // still runs on that frame.
    if (game->input->mouseRight == 1) {
        game->PlaySound("door_moving", PlayType::Once, PlayStart::FromTop);
        game->RequestScene(kFloorMapScene);
        // The room silenced the music on entry; bring it back on the way out.
        if (breaker->state == 0) {
            game->ResumeLabMusic(LabLoop::Floor2);
        }
    }
    if (!UpdateDark()) {
        if (game->currentSkill == kExamine) {
            UpdateExamine();
        }
        UpdateRackAndKey();
        UpdateDoor();
        UpdateGasCylinder();
    }
    frameCount += 1;
}

bool Floor2Room::UpdateDark() {
    if (breaker->state != 0) {
        return false;
    }
    const Input &input = *game->input;
    // A fresh press in the room area with examine, not on the breaker, so this and the breaker's
    // own answer below never both fire.
    if (input.mouseLeft == 1 && input.mouseY < kRoomBottom && game->currentSkill == kExamine &&
        !breaker->IsClicked()) {
        messageWindow->ShowMessage("暗い・・・。", Seconds(1));
    }
    if (breaker->IsClicked()) {
        if (game->currentSkill == kElectricity) {
            // UpdateDark still returns true on this frame, so the other objects answer from the
            // next frame.
            breaker->state = 1;
            messageWindow->ShowMessage("電気がついた。", Seconds(2));
            game->PlaySound("spark", PlayType::Once, PlayStart::FromTop);
            game->ResumeLabMusic(LabLoop::Floor2);
        } else if (game->currentSkill == kExamine) {
            messageWindow->ShowMessage("？？？？？？？？？？？？？？？？？？？？", Seconds(1));
        }
    }
    return true; // nothing else can be found in the dark
}

void Floor2Room::UpdateExamine() {
    // Each object answers on its own; where boxes overlap the later answer is the one shown.
    if (door->IsClicked() && door->state == 0) {
        // With the key in hand, this locked message is followed in the same frame by UpdateDoor's
        // unlock message.
        messageWindow->ShowMessage("鍵がかかっている。", Seconds(1));
    }
    if (breaker->IsClicked()) {
        messageWindow->ShowMessage("ブレーカー。", Seconds(1));
    }
    if (lamp->IsClicked()) {
        messageWindow->ShowMessage("でんき。", Seconds(1));
    }
    if (planterLeft->IsClicked() || planterRight->IsClicked()) {
        messageWindow->ShowMessage("うえきばち。", Seconds(1));
    }
    if (rack->IsClicked() || shelf->IsClicked()) {
        messageWindow->ShowMessage("たな。", Seconds(1));
    }
}

void Floor2Room::UpdateRackAndKey() {
    // The rack moves once: state 1 stops further shoves, and sliding it from x 100 to 150 uncovers
    // the board at x 50.
    if (rack->state == 0 && rack->IsClicked() && game->currentSkill == kStrength) {
        rack->state = 1;
        rack->x += 50;
        looseFloor->active = true;
        messageWindow->ShowMessage("棚を動かした。", Seconds(2));
        game->PlaySound("move_rack", PlayType::Once, PlayStart::FromTop);
    }
    if (looseFloor->state == 0) {
        if (looseFloor->IsClicked()) {
            if (game->currentSkill == kStrength) {
                looseFloor->state = 1;
                looseFloor->active = false;
                key->active = true;
                messageWindow->ShowMessage("はがれた床から鍵が出てきた。", Seconds(2));
            } else if (game->currentSkill == kExamine) {
                messageWindow->ShowMessage("この辺が怪しい・・・？", Seconds(1));
            }
        }
    } else if (key->IsClicked() && game->currentSkill == kExamine) {
        key->state = 1;
        key->active = false;
        messageWindow->ShowMessage("鍵を手に入れた。", Seconds(2));
        game->PlaySound("get", PlayType::Once, PlayStart::FromTop);
        game->AddKey();
    }
}

void Floor2Room::UpdateDoor() {
    // This room's own key sprite must be taken first. Two separate examine clicks are needed: the
    // first unlocks (state 1), the next goes to the capsule.
    if (key->state != 1 || !door->IsClicked() || game->currentSkill != kExamine) {
        return;
    }
    if (door->state == 0) {
        door->state = 1;
        messageWindow->ShowMessage("鍵が開いた。", Seconds(2));
        game->PlaySound("switch", PlayType::Once, PlayStart::FromTop);
    } else {
        game->PlaySound("door_moving", PlayType::Once, PlayStart::FromTop);
        game->RequestScene(kFloor2Capsule);
    }
}

void Floor2Room::UpdateGasCylinder() {
    if (gasCylinder->state == 0) {
        // Only fire sets the cylinder off; it is switched inactive and the memo at the same spot
        // is switched active.
        if (gasCylinder->IsClicked() && game->currentSkill == kFire) {
            messageWindow->ShowMessage("ガスボンベが爆発し、後ろの壁が崩れた。", Seconds(2));
            game->PlaySound("explosion", PlayType::Once, PlayStart::FromTop);
            gasCylinder->active = false;
            gasCylinder->state = 1;
            memo->active = true;
        }
    } else if (memo->IsClicked() && game->currentSkill == kExamine) {
        messageWindow->ShowMessage("何かのメモをみつけた。", Seconds(2));
        game->PlaySound("item", PlayType::Once, PlayStart::FromTop);
        memo->active = false;
        memo->state = 1;
        game->RevealMemo(1); // the second memo can now be read from the overlay
    }
}

void Floor2Room::Draw() {
    game->DrawImage(0, 0, "wall", 0, Transparency::Transparent, DebugFrame::Off);
    game->DrawImage(0, 180, "floor", 0, Transparency::Transparent, DebugFrame::Off);
    // Later draws cover earlier ones; the hole and memo go before the cylinder, then shelf, lamp
    // and planters in front.
    door->Draw();
    breaker->Draw();
    // The board hides the key until it is torn up, and the rack hides the board.
    if (key->state == 0) {
        key->Draw();
    }
    if (looseFloor->state == 0) {
        looseFloor->Draw();
    }
    rack->Draw();
    if (gasCylinder->state == 1) {
        // The hole the explosion left in the wall.
        game->platform.DrawBox(430, 150, 460, 180, game->ColourOf("black"), Fill::Solid);
    }
    if (memo->state == 0) {
        memo->Draw();
    }
    if (gasCylinder->state == 0) {
        gasCylinder->Draw();
    }
    shelf->Draw();
    lamp->Draw();
    planterLeft->Draw();
    planterRight->Draw();
    if (breaker->state == 0) {
        // Darkness over the room, not over the message area; the breaker shows faintly through.
        game->platform.SetBlendMode(BlendMode::Alpha, 250);
        game->platform.DrawBox(0, 0, 640, kRoomBottom, game->ColourOf("black"), Fill::Solid);
        // Reset after each blended draw so everything drawn later, the message window included, is
        // unaffected.
        game->platform.SetBlendMode(BlendMode::None, 0);
        game->platform.SetBlendMode(BlendMode::Alpha, 10);
        breaker->Draw();
        game->platform.SetBlendMode(BlendMode::None, 0);
    }
    messageWindow->Draw();
}

} // namespace mirelock
