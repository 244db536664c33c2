#include "scenes/StaffRollScene.h"

#include "game/GAME.h"

namespace mirelock {

StaffRollScene::StaffRollScene(GAME *game) : game(game) {}

void StaffRollScene::Update() {}

void StaffRollScene::Draw() {}

} // namespace mirelock
