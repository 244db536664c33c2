#include "rooms/Floor4Room.h"

#include "game/GAME.h"
#include "game/Skill.h"
#include "scenes/SceneTable.h"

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
    door = std::make_unique<Sprite>(*game, 300, 130, "door");
    mercuryDish = std::make_unique<Sprite>(*game, 100, 130, "silver_dish");
    shelf = std::make_unique<Sprite>(*game, 500, 140, "chest");
    desk = std::make_unique<Sprite>(*game, 100, 180, "desk");
    memo = std::make_unique<Sprite>(*game, 500, 180, "message");
    // The raised key stands in the dish, its foot behind the rim as if still in the mercury;
    // its centre stays above the dish, so a click there takes the key alone.
    key = std::make_unique<Sprite>(*game, 100, 114, "key");
    container = std::make_unique<Sprite>(*game, 510, 40, "object");
    messageWindow = game->NewMessageWindow();
    game->NameSprite("floor4.door", *door);
    game->NameSprite("floor4.shelf", *shelf);
    game->NameSprite("floor4.dish", *mercuryDish);
    game->NameSprite("floor4.desk", *desk);
    game->NameSprite("floor4.memo", *memo);
    game->NameSprite("floor4.key", *key);
    game->NameSprite("floor4.container", *container);
}

void Floor4Room::Update() {
    if (game->input->mouseRight == 1) {
        game->RequestScene(kFloorMapScene);
        game->PlaySound("door_moving", PlayType::Once, PlayStart::FromTop);
    }

    switch (game->currentSkill) {
    case kExamine:
        Examine();
        break;
    case kStrength: // shifts the shelf once the room is lit
        if (switchPressed && !memoTaken && shelf->IsClicked()) {
            game->PlaySound("item", PlayType::Once, PlayStart::FromTop);
            messageWindow->ShowMessage(kShelfMoved, Seconds(2));
            memoVisible = true;
        }
        break;
    case kLiquid: // the liquid skill lifts the gold key out of the mercury
        if (!keyRaised && mercuryDish->IsClicked()) {
            game->PlaySound("item", PlayType::Once, PlayStart::FromTop);
            messageWindow->ShowMessage(kKeyRaised, Seconds(2));
            keyVisible = true;
            keyRaised = true;
        }
        break;
    case kSize: // a small body crawls under the desk and presses the switch
        if (desk->IsClicked()) {
            game->PlaySound("switch", PlayType::Once, PlayStart::FromTop);
            messageWindow->ShowMessage(kSwitchPressed, Seconds(1));
            switchPressed = true;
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
        game->PlaySound("pi", PlayType::Once, PlayStart::FromTop);
        deskClicks += 1;
        messageWindow->ShowMessage(deskClicks >= kHintAfterClicks ? kDeskHint : kDeskOutOfReach,
                                   Seconds(1));
    }
    if (mercuryDish->IsClicked()) {
        game->PlaySound("pi", PlayType::Once, PlayStart::FromTop);
        messageWindow->ShowMessage(kMercury, Seconds(1));
    }
    if (switchPressed && shelf->IsClicked()) {
        game->PlaySound("pi", PlayType::Once, PlayStart::FromTop);
        shelfClicks += 1;
        const bool hint = shelfClicks >= kHintAfterClicks && !memoTaken;
        messageWindow->ShowMessage(hint ? kShelfHint : kShelfEmpty, Seconds(1));
    }
    if (memoVisible && memo->IsClicked()) {
        game->PlaySound("get", PlayType::Once, PlayStart::FromTop);
        messageWindow->ShowMessage(kMemoFound, Seconds(2));
        game->RevealMemo(3);
        memoVisible = false;
        memoTaken = true;
    }
    if (switchPressed && container->IsClicked()) {
        game->PlaySound("pi", PlayType::Once, PlayStart::FromTop);
        messageWindow->ShowMessage(kContainerNote, Seconds(2));
    }
    if (!keyVisible && door->IsClicked()) {
        game->PlaySound("pi", PlayType::Once, PlayStart::FromTop);
        messageWindow->ShowMessage(kDoorLocked, Seconds(1));
    }
    if (keyVisible && key->IsClicked()) {
        game->PlaySound("get", PlayType::Once, PlayStart::FromTop);
        messageWindow->ShowMessage(kKeyTaken, Seconds(2));
        keyVisible = false;
        game->AddKey();
    }
    // The door answers once the key is out of the mercury, taken or not.
    if (keyRaised && door->IsClicked()) {
        if (door->state == 0) {
            messageWindow->ShowMessage(kDoorOpened, Seconds(2));
            door->state = 1;
        } else {
            game->PlaySound("door_moving", PlayType::Once, PlayStart::FromTop);
            game->RequestScene(kFloor4Capsule);
        }
    }
}

void Floor4Room::Draw() {
    game->DrawImage(0, 0, "wall", 1, Transparency::Transparent, DebugFrame::Off);
    game->DrawImage(0, 180, "floor", 1, Transparency::Transparent, DebugFrame::Off);
    game->DrawImage(140, 0, "lamp", 1, Transparency::Transparent, DebugFrame::Off);
    game->DrawImage(450, 0, "lamp", 1, Transparency::Transparent, DebugFrame::Off);
    if (keyVisible) {
        key->Draw();
    }
    door->Draw();
    shelf->Draw();
    desk->Draw();
    mercuryDish->Draw();
    container->Draw();
    // The room stays in shadow until the switch is pressed; then a softer shade remains.
    game->DrawImage(0, 0, !switchPressed ? "shadow" : "shadow2", 1, Transparency::Transparent,
                    DebugFrame::Off);
    if (memoVisible) {
        memo->Draw(); // above the shade, so the find stands out
    }
    messageWindow->Draw();
}

} // namespace mirelock
