/*
 * Runs the floor 2 capsule room, keeping its progress in the broken and freed flags. A strong
 * click on the tank breaks it, adds the skill at once and restarts the rescue countdown. Update
 * then feeds the countdown whether the current message is read and shows a line for each beat it
 * returns, until End sends the game to the floor map and marks the tiger freed. A right click
 * cannot leave the room between the break and End.
 */
#include "rooms/Floor2Capsule.h"

#include "game/GAME.h"
#include "game/Skill.h"

namespace mirelock {

Floor2Capsule::Floor2Capsule(GAME *game)
    : game(game), glass(std::make_unique<Sprite>(game, 320, 180, "glass")),
      messageWindow(std::make_unique<MessageWindow>(game)) {}

void Floor2Capsule::Enter() {
    rescue.Restart();
    if (freed == 0) {
        game->RequestBgm("babble", PlayStart::FromTop, PlayType::Looped, 0);
    }
}

void Floor2Capsule::Update() {
    // No way out while the tiger is coming out of the tank.
    if (game->input->mouseRight == 1 && (broken == 0 || freed == 1)) {
        game->RequestScene(kFloor2Room);
        game->PlaySound("door_moving", PlayType::Once, PlayStart::FromTop);
        // Only on leaving before the tank is broken; after the rescue, End has already requested
        // this track.
        if (freed == 0) {
            game->RequestBgm("qiv_ken", PlayStart::Resume, PlayType::Looped, 15360);
        }
    }

    if (glass->IsClicked()) {
        if (game->currentSkill == kStrength) {
            glass->state = 1;
            game->AddSkill();
            glass->active = 0;
            glass->frame = 1;
            broken = 1;
            rescue.Restart();
            game->PlaySound("clash", PlayType::Once, PlayStart::FromTop);
            messageWindow->ShowMessage("装置を壊すと中から改造された虎が出てきた。", Seconds(2));
        } else if (game->currentSkill == kExamine) {
            messageWindow->ShowMessage("謎の水槽がある。", Seconds(2));
        }
    }

    if (broken == 1 && freed == 0) {
        switch (rescue.Tick(game->IsMessageRead())) {
        case RescueCountdown::Beat::TigerJoins:
            messageWindow->ShowMessage("水虎が仲間になった。", Seconds(2));
            break;
        case RescueCountdown::Beat::TigerPower:
            messageWindow->ShowMessage("この虎は液体を操ることができる。", Seconds(2));
            break;
        case RescueCountdown::Beat::End:
            game->RequestBgm("qiv_ken", PlayStart::Resume, PlayType::Looped, 15360);
            game->RequestScene(kFloorMapScene);
            freed = 1;
            break;
        case RescueCountdown::Beat::None:
            break;
        }
    }
}

void Floor2Capsule::Draw() {
    game->DrawImage(0, 0, "wall", 0, Transparency::Transparent, DebugFrame::Off);
    game->DrawImage(0, 180, "floor", 0, Transparency::Transparent, DebugFrame::Off);
    glass->Draw();
    messageWindow->Draw();
}

} // namespace mirelock
