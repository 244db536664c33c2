#include "scenes/FloorMapScene.h"

#include "game/GAME.h"

namespace mirelock {

FloorMapScene::FloorMapScene(GAME *game) : game(game) {}

void FloorMapScene::Update() {}

void FloorMapScene::Draw() {}

} // namespace mirelock
