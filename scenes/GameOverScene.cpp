#include "scenes/GameOverScene.h"

#include "game/GAME.h"

namespace mirelock {

GameOverScene::GameOverScene(GAME *game) : game(game) {}

void GameOverScene::Update() {}

void GameOverScene::Draw() {}

} // namespace mirelock
