#include "scenes/BossScene.h"

#include "game/GAME.h"

namespace mirelock {

BossScene::BossScene(GAME *game) : game(game) {}

void BossScene::Update() {}

void BossScene::Draw() {}

} // namespace mirelock
