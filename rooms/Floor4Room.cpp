#include "rooms/Floor4Room.h"

#include "game/GAME.h"
#include "game/Skill.h"

namespace mirelock {

namespace {

// After this many examinations the desk and the shelf hint at what to do next.
constexpr int kHintAfterClicks = 10;

constexpr char kDeskOutOfReach[] = "机の下になにかある。しかし手が届かない。";
constexpr char kDeskHint[] = "もう少し体が小さかったら下に潜れそうだ。";
constexpr char kMercury[] = "水銀の入った器だ。";
constexpr char kShelfEmpty[] = "棚だ。中にはなにも入っていない。";
constexpr char kShelfHint[] = "あれ　棚の後ろになにかが落ちているようだ。";
constexpr char kMemoFound[] = "メッセージを 見つけた。";
constexpr char kContainerNote[] =
    "中には　紙が入っていた。「鍵は金でできている。金は重くてよく沈む。」";
constexpr char kDoorLocked[] = "扉は 固く閉ざされている。";
constexpr char kKeyTaken[] = "鍵を手に入れた。";
constexpr char kDoorOpened[] = "扉が開いた。";
constexpr char kShelfMoved[] = "棚の後ろから　なにかが現れた。";
constexpr char kKeyRaised[] = "中から鍵が出てきた。";
constexpr char kSwitchPressed[] = "スイッチを押した。";

} // namespace

Floor4Room::Floor4Room(GAME *game) : game(game) {
    door = std::make_unique<Sprite>(game, 1, 300, 130, "door", 0, 0);
    mercuryDish = std::make_unique<Sprite>(game, 1, 100, 130, "silver_dish", 0, 0);
    shelf = std::make_unique<Sprite>(game, 1, 500, 140, "chest", 0, 0);
    desk = std::make_unique<Sprite>(game, 1, 100, 180, "desk", 0, 0);
    memo = std::make_unique<Sprite>(game, 1, 500, 180, "message", 0, 0);
    key = std::make_unique<Sprite>(game, 1, 100, 100, "key", 0, 0);
    container = std::make_unique<Sprite>(game, 1, 510, 40, "object", 0, 0);
    messageWindow = std::make_unique<MessageWindow>(game);
    game->CreateFont("f4", "メイリオ", 20, 10, 3, -1, -1, 0, "");
}

void Floor4Room::Update() {
    if (game->input->mouseRight == 1) {
        game->RequestScene(kFloorMapScene);
        game->PlaySound("door_moving", kPlayOnce, kFromTop);
    }

    switch (game->currentSkill) {
    case kExamine:
        Examine();
        break;
    case kStrength: // shifts the shelf once the room is lit
        if (switchPressed == 1 && memoTaken == 0 && shelf->IsClicked()) {
            game->PlaySound("item", kPlayOnce, kFromTop);
            messageWindow->ShowMessage(kShelfMoved, 2);
            memoVisible = 1;
        }
        break;
    case kLiquid: // the liquid skill lifts the gold key out of the mercury
        if (keyRaised == 0 && mercuryDish->IsClicked()) {
            game->PlaySound("item", kPlayOnce, kFromTop);
            messageWindow->ShowMessage(kKeyRaised, 2);
            keyVisible = 1;
            keyRaised = 1;
        }
        break;
    case kSize: // a small body crawls under the desk and presses the switch
        if (desk->IsClicked()) {
            game->PlaySound("switch", kPlayOnce, kFromTop);
            messageWindow->ShowMessage(kSwitchPressed, 1);
            switchPressed = 1;
        }
        break;
    default: // electricity and fire find nothing to act on here
        break;
    }

    frameCount += 1;
}

// Each object is tested on its own, so where boxes overlap one click reaches several and the
// last message stays.
void Floor4Room::Examine() {
    if (desk->IsClicked()) {
        game->PlaySound("pi", kPlayOnce, kFromTop);
        deskClicks += 1;
        messageWindow->ShowMessage(deskClicks >= kHintAfterClicks ? kDeskHint : kDeskOutOfReach, 1);
    }
    if (mercuryDish->IsClicked()) {
        game->PlaySound("pi", kPlayOnce, kFromTop);
        messageWindow->ShowMessage(kMercury, 1);
    }
    if (switchPressed == 1 && shelf->IsClicked()) {
        game->PlaySound("pi", kPlayOnce, kFromTop);
        shelfClicks += 1;
        const bool hint = shelfClicks >= kHintAfterClicks && memoTaken == 0;
        messageWindow->ShowMessage(hint ? kShelfHint : kShelfEmpty, 1);
    }
    if (memoVisible == 1 && memo->IsClicked()) {
        game->PlaySound("get", kPlayOnce, kFromTop);
        messageWindow->ShowMessage(kMemoFound, 2);
        game->memoIcons[3]->active = 1;
        memoVisible = 0;
        memoTaken = 1;
    }
    if (switchPressed == 1 && container->IsClicked()) {
        game->PlaySound("pi", kPlayOnce, kFromTop);
        messageWindow->ShowMessage(kContainerNote, 2);
    }
    if (keyVisible == 0 && door->IsClicked()) {
        game->PlaySound("pi", kPlayOnce, kFromTop);
        messageWindow->ShowMessage(kDoorLocked, 1);
    }
    if (keyVisible == 1 && key->IsClicked()) {
        game->PlaySound("get", kPlayOnce, kFromTop);
        messageWindow->ShowMessage(kKeyTaken, 2);
        keyVisible = 0;
        game->AddKey();
    }
    // The door answers once the key is out of the mercury, taken or not.
    if (keyRaised == 1 && door->IsClicked()) {
        if (door->state == 0) {
            messageWindow->ShowMessage(kDoorOpened, 2);
            door->state = 1;
        } else {
            game->PlaySound("door_moving", kPlayOnce, kFromTop);
            game->RequestScene(kFloor4Capsule);
        }
    }
}

void Floor4Room::Draw() {
    game->DrawImage(0, 0, "wall", 1, kTransparent, kNoDebugFrame);
    game->DrawImage(0, 180, "floor", 1, kTransparent, kNoDebugFrame);
    game->DrawImage(140, 0, "lamp", 1, kTransparent, kNoDebugFrame);
    game->DrawImage(450, 0, "lamp", 1, kTransparent, kNoDebugFrame);
    if (keyVisible == 1) {
        key->Draw();
    }
    door->Draw();
    shelf->Draw();
    desk->Draw();
    mercuryDish->Draw();
    container->Draw();
    // The room stays in shadow until the switch is pressed; then a softer shade remains.
    game->DrawImage(0, 0, switchPressed == 0 ? "shadow" : "shadow2", 1, kTransparent,
                    kNoDebugFrame);
    if (memoVisible == 1) {
        memo->Draw(); // above the shade, so the find stands out
    }
    messageWindow->Draw();
}

} // namespace mirelock
