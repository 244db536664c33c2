/*
 * Drives either tiger capsule from a Tank table. A strength click breaks the glass and restarts
 * the rescue count, and Update ticks it while the tiger is not yet freed or the table replays. At
 * End the lab music resumes, the game goes to the floor map and freed is set. With replays false
 * the skill is added at the blow and Enter restarts the count. With replays true the skill comes
 * at each End and, since broken stays set, every visit replays the scene.
 */
#include "rooms/TankCapsule.h"

#include "game/Skill.h"
#include "scenes/SceneTable.h"

namespace mirelock {

const TankCapsule::Tank TankCapsule::kWaterTiger = {
    .room = kFloor2Room,
    .glassName = "capsule2.glass",
    .joins = "水虎が仲間になった。",
    .power = "この虎は液体を操ることができる。",
    .floorFrame = 0,
    .loop = LabLoop::Floor2,
    .replays = false,
};
const TankCapsule::Tank TankCapsule::kFireTiger = {
    .room = kFloor4Room,
    .glassName = "capsule4.glass",
    .joins = "火虎が仲間になった。",
    .power = "この虎は炎を操ることができる。",
    .floorFrame = 1, // floor 4 has its own wall and floor
    .loop = LabLoop::Usual,
    .replays = true,
};

// Only a reference to the table is kept, so it must outlive the capsule; the two static tables do.
TankCapsule::TankCapsule(GAME *game, const Tank &tank)
    : game(game), tank(tank), glass(std::make_unique<Sprite>(*game, 320, 180, "glass")),
      messageWindow(game->NewMessageWindow()) {
    game->NameSprite(tank.glassName, *glass);
}

void TankCapsule::Enter() {
    if (!tank.replays) {
        // Starting from 0 on each way in matters only before freed, since a freed non-replaying
        // tank no longer ticks.
        rescue.Restart();
    }
    if (!freed) {
        game->RequestBgm("babble", PlayStart::FromTop, PlayType::Looped, 0);
    }
}

void TankCapsule::Update() {
    // No way out while the tiger is coming out of the tank.
    if (game->input->mouseRight == 1 && (!broken || (freed && !tank.replays))) {
        game->RequestScene(tank.room);
        game->PlaySound("door_moving", PlayType::Once, PlayStart::FromTop);
        if (!freed) {
            game->ResumeLabMusic(tank.loop);
        }
    }

    if (glass->IsClicked()) {
        if (game->currentSkill == kStrength) {
            glass->state = 1;
            if (!tank.replays) {
                game->AddSkill();
            }
            glass->active = false;
            glass->frame = 1;
            broken = true;
            rescue.Restart();
            game->PlaySound("clash", PlayType::Once, PlayStart::FromTop);
            messageWindow->ShowMessage("装置を壊すと中から改造された虎が出てきた。", Seconds(2));
        } else if (game->currentSkill == kExamine) {
            messageWindow->ShowMessage("謎の水槽がある。", Seconds(2));
        }
    }

    if (broken && (!freed || tank.replays)) {
        switch (rescue.Tick(game->IsMessageRead())) {
        case RescueCountdown::Beat::TigerJoins:
            messageWindow->ShowMessage(tank.joins, Seconds(2));
            break;
        case RescueCountdown::Beat::TigerPower:
            messageWindow->ShowMessage(tank.power, Seconds(2));
            break;
        case RescueCountdown::Beat::End:
            if (tank.replays) {
                game->AddSkill(); // again on every playing; it stops at six skills
            }
            game->ResumeLabMusic(tank.loop);
            game->RequestScene(kFloorMapScene);
            freed = true;
            break;
        case RescueCountdown::Beat::None:
            break;
        }
    }
}

void TankCapsule::Draw() {
    game->DrawImage(0, 0, "wall", tank.floorFrame, Transparency::Transparent, DebugFrame::Off);
    game->DrawImage(0, 180, "floor", tank.floorFrame, Transparency::Transparent, DebugFrame::Off);
    glass->Draw();
    messageWindow->Draw();
}

} // namespace mirelock
