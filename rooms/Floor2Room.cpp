#include "rooms/Floor2Room.h"

#include "game/GAME.h"
#include "game/Skill.h"
#include "platform/Platform.h"

namespace mirelock {

namespace {

// Clicks on the message area below this line are not clicks into the dark room.
constexpr int kRoomBottom = 360;

} // namespace

Floor2Room::Floor2Room(GAME *game) : game(game) {
    frameCount = 0;
    breaker = std::make_unique<Sprite>(game, 1, 50, 50, "breaker", 0, 0);
    door = std::make_unique<Sprite>(game, 1, 320, 130, "door", 0, 0);
    shelf = std::make_unique<Sprite>(game, 1, 540, 150, "chest", 0, 0);
    planterLeft = std::make_unique<Sprite>(game, 1, 250, 200, "planter", 0, 0);
    planterRight = std::make_unique<Sprite>(game, 1, 440, 200, "planter", 0, 0);
    rack = std::make_unique<Sprite>(game, 1, 100, 150, "chest", 0, 0);
    looseFloor = std::make_unique<Sprite>(game, 0, 50, 200, "yuka", 0, 0);
    key = std::make_unique<Sprite>(game, 0, 50, 200, "key", 0, 0);
    gasCylinder = std::make_unique<Sprite>(game, 1, 450, 170, "gas", 0, 0);
    memo = std::make_unique<Sprite>(game, 0, 450, 170, "message", 0, 0);
    lamp = std::make_unique<Sprite>(game, 1, 320, 10, "lamp", 0, 0);
    game->CreateFont("F2", "メイリオ", 40, 10, 3, -1, -1, 0, "");
    messageWindow = std::make_unique<MessageWindow>(game);
}

void Floor2Room::Enter() {
    frameCount = 0;
    if (breaker->state == 0) {
        game->RequestBgm("", 1, 1, 0);
    }
}

void Floor2Room::Update() {
    if (game->input->mouseRight == 1) {
        game->PlaySound("door_moving", kPlayOnce, kFromTop);
        game->RequestScene(kFloorMapScene);
        // The room silenced the music on entry; bring it back on the way out.
        if (breaker->state == 0) {
            game->RequestBgm("qiv_ken", 0, 1, 15360);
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
    if (input.mouseLeft == 1 && input.mouseY < kRoomBottom && game->currentSkill == kExamine &&
        !breaker->IsClicked()) {
        messageWindow->ShowMessage("暗い・・・。", 1);
    }
    if (breaker->IsClicked()) {
        if (game->currentSkill == kElectricity) {
            breaker->state = 1;
            messageWindow->ShowMessage("電気がついた。", 2);
            game->PlaySound("spark", kPlayOnce, kFromTop);
            game->RequestBgm("qiv_ken", 0, 1, 15360);
        } else if (game->currentSkill == kExamine) {
            messageWindow->ShowMessage("？？？？？？？？？？？？？？？？？？？？", 1);
        }
    }
    return true; // nothing else can be found in the dark
}

void Floor2Room::UpdateExamine() {
    // Each object answers on its own; where boxes overlap the later answer is the one shown.
    if (door->IsClicked() && door->state == 0) {
        messageWindow->ShowMessage("鍵がかかっている。", 1);
    }
    if (breaker->IsClicked()) {
        messageWindow->ShowMessage("ブレーカー。", 1);
    }
    if (lamp->IsClicked()) {
        messageWindow->ShowMessage("でんき。", 1);
    }
    if (planterLeft->IsClicked() || planterRight->IsClicked()) {
        messageWindow->ShowMessage("うえきばち。", 1);
    }
    if (rack->IsClicked() || shelf->IsClicked()) {
        messageWindow->ShowMessage("たな。", 1);
    }
}

void Floor2Room::UpdateRackAndKey() {
    if (rack->state == 0 && rack->IsClicked() && game->currentSkill == kStrength) {
        rack->state = 1;
        rack->x += 50;
        looseFloor->active = 1;
        messageWindow->ShowMessage("棚を動かした。", 2);
        game->PlaySound("move_rack", kPlayOnce, kFromTop);
    }
    if (looseFloor->state == 0) {
        if (looseFloor->IsClicked()) {
            if (game->currentSkill == kStrength) {
                looseFloor->state = 1;
                looseFloor->active = 0;
                key->active = 1;
                messageWindow->ShowMessage("はがれた床から鍵が出てきた。", 2);
            } else if (game->currentSkill == kExamine) {
                messageWindow->ShowMessage("この辺が怪しい・・・？", 1);
            }
        }
    } else if (key->IsClicked() && game->currentSkill == kExamine) {
        key->state = 1;
        key->active = 0;
        messageWindow->ShowMessage("鍵を手に入れた。", 2);
        game->PlaySound("get", kPlayOnce, kFromTop);
        game->AddKey();
    }
}

void Floor2Room::UpdateDoor() {
    if (key->state != 1 || !door->IsClicked() || game->currentSkill != kExamine) {
        return;
    }
    if (door->state == 0) {
        door->state = 1;
        messageWindow->ShowMessage("鍵が開いた。", 2);
        game->PlaySound("switch", kPlayOnce, kFromTop);
    } else {
        game->PlaySound("door_moving", kPlayOnce, kFromTop);
        game->RequestScene(kFloor2Capsule);
    }
}

void Floor2Room::UpdateGasCylinder() {
    if (gasCylinder->state == 0) {
        if (gasCylinder->IsClicked() && game->currentSkill == kFire) {
            messageWindow->ShowMessage("ガスボンベが爆発し、後ろの壁が崩れた。", 2);
            game->PlaySound("explosion", kPlayOnce, kFromTop);
            gasCylinder->active = 0;
            gasCylinder->state = 1;
            memo->active = 1;
        }
    } else if (memo->IsClicked() && game->currentSkill == kExamine) {
        messageWindow->ShowMessage("何かのメモをみつけた。", 2);
        game->PlaySound("item", kPlayOnce, kFromTop);
        memo->active = 0;
        memo->state = 1;
        game->memoIcons[1]->active = 1; // the second memo can now be read from the overlay
    }
}

void Floor2Room::Draw() {
    game->DrawImage(0, 0, "wall", 0, kTransparent, kNoDebugFrame);
    game->DrawImage(0, 180, "floor", 0, kTransparent, kNoDebugFrame);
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
        game->platform.DrawBox(430, 150, 460, 180, game->ColourOf("black"), 1);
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
        game->platform.DrawBox(0, 0, 640, kRoomBottom, game->ColourOf("black"), 1);
        game->platform.SetBlendMode(BlendMode::None, 0);
        game->platform.SetBlendMode(BlendMode::Alpha, 10);
        breaker->Draw();
        game->platform.SetBlendMode(BlendMode::None, 0);
    }
    messageWindow->Draw();
}

} // namespace mirelock
