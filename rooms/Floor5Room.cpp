#include "rooms/Floor5Room.h"

#include "game/GAME.h"
#include "game/Skill.h"
#include "scenes/SceneTable.h"

namespace mirelock {

namespace {

// Every message of this room stays three seconds.
constexpr Seconds kMessageSeconds{3};
// Three seconds after the door opens the boss appears; counted in this room's own updates.
constexpr int kDoorToBossFrames = 180;
// The spot where the statue stands once it has been pushed onto the switch.
constexpr int kStatueOnSwitchX = 200;

enum StatueState { kBlue = 0, kBlack = 1, kOnSwitch = 2, kBroken = 3 };
enum StatueFrame { kBlueFrame = 0, kBlackFrame = 1, kBrokenFrame = 2 };

constexpr char kBurnt[] = "青い像を燃やすと、煤けて黒くなった。";
constexpr char kPointless[] = "動かしても意味がない。";
constexpr char kNotBlack[] = "これは黒い像ではない。";
constexpr char kPushed[] = "怪力で像をスイッチの上に動かした。扉のカギが開く音がした。";
constexpr char kHeavy[] = "重そうな像だ。";
constexpr char kBroke[] = "怪力で像を壊すと、中からメモ書きが出てきた。クリックして拾ってみよう。";
constexpr char kFixed[] = "像は固定されていて動かない。";
constexpr char kBrokenStatue[] = "壊れた像だ。";
constexpr char kMemoTaken[] =
    "メモ５を入手した。メッセージウィンドウ右側の手紙アイコンをクリックしてみよう。";
constexpr char kPanelPowered[] = "パネルに電気を流すことでスイッチが出現した。";
constexpr char kPanelMetal[] = "金属でできたパネルだ。";
constexpr char kPanelNotice[] = "「黒い像をスイッチに乗せてください」と書いてある。";
constexpr char kSwitchStiff[] = "スイッチだ。固くて手では押せない。";
constexpr char kDoorOpened[] = "扉が開いた。";
constexpr char kDoorShut[] = "扉だ。固く閉ざされている。";
constexpr char kDoorExamine[] = "扉は特殊能力を使わずに調べよう。";
constexpr char kChest[] = "たんすだ。どうやら何も入っていないようだ。";
constexpr char kPlanter[] = "植木鉢だ。";
constexpr char kDesk[] = "机だ。";

} // namespace

Floor5Room::Floor5Room(GAME *game) : game(game) {
    statue = std::make_unique<Sprite>(*game, 100, 230, "zou");
    panel = std::make_unique<Sprite>(*game, 200, 100, "panel");
    floorSwitch = std::make_unique<Sprite>(*game, 200, 270, "switch");
    door = std::make_unique<Sprite>(*game, 320, 130, "door");
    chest = std::make_unique<Sprite>(*game, 570, 170, "chest");
    planter = std::make_unique<Sprite>(*game, 420, 130, "planter");
    desk = std::make_unique<Sprite>(*game, 420, 200, "desk");
    memo = std::make_unique<Sprite>(*game, 200, 280, "message");
    messageWindow = game->NewMessageWindow();
    game->NameSprite("floor5.statue", *statue);
    game->NameSprite("floor5.panel", *panel);
    game->NameSprite("floor5.switch", *floorSwitch);
    game->NameSprite("floor5.door", *door);
    game->NameSprite("floor5.memo", *memo);
}

// A message with its sound; nullptr plays nothing.
void Floor5Room::Say(const char *text, const char *sound) {
    messageWindow->ShowMessage(text, kMessageSeconds);
    if (sound) {
        game->PlaySound(sound, PlayType::Once, PlayStart::FromTop);
    }
}

// Each object tests the same click, so where boxes overlap under the pointer one click acts on
// several of them and the last message stays.
void Floor5Room::Update() {
    if (game->input->mouseRight == 1) {
        game->RequestScene(kFloorMapScene);
        game->PlaySound("door_moving", PlayType::Once, PlayStart::FromTop);
    }
    if (statue->IsClicked()) {
        ClickStatue();
    }
    if (memo->state == 1 && memo->IsClicked()) {
        Say(kMemoTaken, "get");
        game->RevealMemo(4);
        memo->state = 2;
    }
    if (panel->IsClicked()) {
        ClickPanel();
    }
    // Once the statue stands on the switch the switch is covered and says nothing.
    if (floorSwitch->state == 1 && (statue->state == kBlue || statue->state == kBlack) &&
        floorSwitch->IsClicked()) {
        Say(kSwitchStiff, "pi");
    }
    if (door->IsClicked()) {
        ClickDoor();
    }
    // -1 means the door was never opened; a door opened on this room's very first update
    // (frameCount 0) still leads to the boss.
    if (doorOpenFrame >= 0 && frameCount - doorOpenFrame >= kDoorToBossFrames &&
        game->IsMessageRead()) {
        doorOpenFrame = -1; // the way to the boss is taken once
        game->RequestScene(kBossScene);
        game->RequestBgm("hashi_qiv", PlayStart::FromTop, PlayType::Looped, 0);
    }
    if (chest->IsClicked()) {
        Say(kChest, "pi");
    }
    if (planter->IsClicked()) {
        Say(kPlanter, "pi");
    }
    if (desk->IsClicked()) {
        Say(kDesk, "pi");
    }
    frameCount += 1;
}

void Floor5Room::ClickStatue() {
    const int skill = game->currentSkill;
    const bool switchShown = floorSwitch->state == 1;
    switch (statue->state) {
    case kBlue:
        if (skill == kFire) {
            Say(kBurnt, "fire");
            statue->state = kBlack;
            statue->frame = kBlackFrame;
        } else {
            Say(switchShown ? kNotBlack : kPointless, "pi");
        }
        break;
    case kBlack:
        if (!switchShown) {
            Say(kPointless, "pi");
        } else if (skill == kStrength) {
            Say(kPushed, "moving");
            statue->state = kOnSwitch;
            statue->x = kStatueOnSwitchX;
            game->AddKey();
        } else {
            Say(kHeavy, nullptr);
        }
        break;
    case kOnSwitch:
        if (skill == kStrength) {
            Say(kBroke, "item");
            memo->state = 1;
            statue->state = kBroken;
            statue->frame = kBrokenFrame;
        } else {
            Say(kFixed, "pi");
        }
        break;
    default:
        Say(kBrokenStatue, "pi");
        break;
    }
}

void Floor5Room::ClickPanel() {
    if (panel->state == 1) {
        Say(kPanelNotice, "pi");
    } else if (game->currentSkill == kElectricity) {
        Say(kPanelPowered, "spark");
        floorSwitch->state = 1;
        panel->state = 1;
        panel->frame = 1;
    } else {
        Say(kPanelMetal, "pi");
    }
}

void Floor5Room::ClickDoor() {
    const bool unlocked = statue->state == kOnSwitch || statue->state == kBroken;
    if (game->currentSkill != kExamine) {
        messageWindow->ShowMessage(kDoorExamine, kMessageSeconds);
    } else if (unlocked) {
        messageWindow->ShowMessage(kDoorOpened, kMessageSeconds);
        game->PlaySound("door_moving", PlayType::Once, PlayStart::FromTop);
        doorOpenFrame = frameCount; // a further click starts the countdown anew
    } else {
        messageWindow->ShowMessage(kDoorShut, kMessageSeconds);
    }
    game->PlaySound("pi", PlayType::Once, PlayStart::FromTop);
}

void Floor5Room::Draw() {
    game->DrawImage(0, 0, "wall", 0, Transparency::Transparent, DebugFrame::Off);
    game->DrawImage(0, 180, "floor", 0, Transparency::Transparent, DebugFrame::Off);
    // The text goes under the objects: a sprite reaching into the bottom rows covers it.
    messageWindow->Draw();
    panel->Draw();
    if (floorSwitch->state == 1) {
        floorSwitch->Draw();
    }
    statue->Draw();
    door->Draw();
    chest->Draw();
    desk->Draw();
    planter->Draw();
    if (memo->state == 1) {
        memo->Draw();
    }
}

} // namespace mirelock
