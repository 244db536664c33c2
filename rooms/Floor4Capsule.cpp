/*
 * Runs the floor 4 tiger capsule. A strength click on the glass sets broken and restarts the
 * rescue count, and from then on each Update ticks it: the two beat messages show, and at End a
 * skill is added, the game goes to the floor map and freed is set. Because broken is never cleared
 * and End sets the count back to 0, every later visit plays the scene again. A right click leaves
 * only while broken is 0. Freed only decides whether the lab music resumes and whether Enter
 * starts the babble loop.
 */
#include "rooms/Floor4Capsule.h"

#include "game/GAME.h"
#include "game/Skill.h"

namespace mirelock {

Floor4Capsule::Floor4Capsule(GAME *game)
    : game(game), glass(std::make_unique<Sprite>(game, 320, 180, "glass")),
      messageWindow(std::make_unique<MessageWindow>(game)) {}

void Floor4Capsule::Enter() {
    if (freed == 0) {
        game->RequestBgm("babble", PlayStart::FromTop, PlayType::Looped, 0);
    }
}

void Floor4Capsule::Update() {
    // Once the glass is broken the only way out is the end of the tiger's scene.
    if (game->input->mouseRight == 1 && broken == 0) {
        game->RequestScene(kFloor4Room);
        game->PlaySound("door_moving", PlayType::Once, PlayStart::FromTop);
        if (freed == 0) {
            game->RequestBgm("qiv_ken", PlayStart::Resume, PlayType::Looped, 25666);
        }
    }

    if (glass->IsClicked()) {
        if (game->currentSkill == kStrength) {
            glass->state = 1;
            glass->active = 0;
            glass->frame = 1;
            broken = 1;
            // The count starts from 0 at the blow, so the first beat comes 120 counted updates
            // later.
            rescue.Restart();
            game->PlaySound("clash", PlayType::Once, PlayStart::FromTop);
            messageWindow->ShowMessage("装置を壊すと中から改造された虎が出てきた。", Seconds(2));
        } else if (game->currentSkill == kExamine) {
            messageWindow->ShowMessage("謎の水槽がある。", Seconds(2));
        }
    }

    if (broken == 1) {
        // IsMessageRead holds the count just before each beat and before the end, so an unread
        // message is never replaced.
        switch (rescue.Tick(game->IsMessageRead())) {
        case RescueCountdown::Beat::TigerJoins:
            messageWindow->ShowMessage("火虎が仲間になった。", Seconds(2));
            break;
        case RescueCountdown::Beat::TigerPower:
            messageWindow->ShowMessage("この虎は炎を操ることができる。", Seconds(2));
            break;
        case RescueCountdown::Beat::End:
            game->AddSkill(); // again on every replay; it stops at six skills
            game->RequestScene(kFloorMapScene);
            game->RequestBgm("qiv_ken", PlayStart::Resume, PlayType::Looped, 25666);
            freed = 1;
            break;
        case RescueCountdown::Beat::None:
            break;
        }
    }
}

void Floor4Capsule::Draw() {
    // Floor 4 has its own wall and floor: the second frames of the shared pictures.
    game->DrawImage(0, 0, "wall", 1, Transparency::Transparent, DebugFrame::Off);
    game->DrawImage(0, 180, "floor", 1, Transparency::Transparent, DebugFrame::Off);
    glass->Draw();
    messageWindow->Draw();
}

} // namespace mirelock
