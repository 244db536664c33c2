/*
 * Builds each scene of the game once and hands it to the game under its id, with whether the
 * overlay is drawn over it.
 */
#include "scenes/SceneTable.h"

#include "game/GAME.h"
#include "rooms/Floor1Capsule.h"
#include "rooms/Floor1Room.h"
#include "rooms/Floor2Room.h"
#include "rooms/Floor3Room.h"
#include "rooms/Floor4Room.h"
#include "rooms/Floor5Room.h"
#include "rooms/TankCapsule.h"
#include "scenes/BossScene.h"
#include "scenes/ClearScene.h"
#include "scenes/FloorMapScene.h"
#include "scenes/GameOverScene.h"
#include "scenes/LogoScene.h"
#include "scenes/StaffRollScene.h"
#include "scenes/ThanksScene.h"
#include "scenes/TitleScene.h"
#include "scenes/TrueEndScene.h"

namespace mirelock {

void BuildScenes(GAME &game) {
    // Any order will do: each font is registered by one scene alone, and only the floor 1 room
    // throws the dice as it is built.
    game.AddScene(kTitleScene, std::make_unique<TitleScene>(&game), Overlay::Hidden);
    game.AddScene(kThanksScene, std::make_unique<ThanksScene>(&game), Overlay::Hidden);
    game.AddScene(kLogoScene, std::make_unique<LogoScene>(&game), Overlay::Hidden);
    // The five rooms, the capsules and the floor map show the overlay; the title, thanks, logo,
    // boss and ending scenes hide it.
    game.AddScene(kFloor1Room, std::make_unique<Floor1Room>(&game), Overlay::Shown);
    game.AddScene(kFloor2Room, std::make_unique<Floor2Room>(&game), Overlay::Shown);
    game.AddScene(kFloor3Room, std::make_unique<Floor3Room>(&game), Overlay::Shown);
    game.AddScene(kFloor4Room, std::make_unique<Floor4Room>(&game), Overlay::Shown);
    game.AddScene(kFloor5Room, std::make_unique<Floor5Room>(&game), Overlay::Shown);
    game.AddScene(kFloor1Capsule, std::make_unique<Floor1Capsule>(&game), Overlay::Shown);
    // Floors 2 and 4 share the one TankCapsule class, told apart only by its second argument;
    // floor 3 gets no capsule entry here.
    game.AddScene(kFloor2Capsule, std::make_unique<TankCapsule>(&game, TankCapsule::kWaterTiger),
                  Overlay::Shown);
    game.AddScene(kFloor4Capsule, std::make_unique<TankCapsule>(&game, TankCapsule::kFireTiger),
                  Overlay::Shown);
    game.AddScene(kFloorMapScene, std::make_unique<FloorMapScene>(&game), Overlay::Shown);
    // Each ending id gets its own object, so GameOverScene, ClearScene and TrueEndScene are
    // separate scenes even where they share EndingScene's behaviour.
    game.AddScene(kBossScene, std::make_unique<BossScene>(&game), Overlay::Hidden);
    game.AddScene(kGameOverScene, std::make_unique<GameOverScene>(&game), Overlay::Hidden);
    game.AddScene(kClearScene, std::make_unique<ClearScene>(&game), Overlay::Hidden);
    game.AddScene(kTrueEndScene, std::make_unique<TrueEndScene>(&game), Overlay::Hidden);
    // After this call every id of the enum in SceneTable.h has a scene, and the gap at id 7 stays
    // empty.
    game.AddScene(kStaffRollScene, std::make_unique<StaffRollScene>(&game), Overlay::Hidden);
}

} // namespace mirelock
