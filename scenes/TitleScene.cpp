#include "scenes/TitleScene.h"

#include "game/GAME.h"

namespace mirelock {

TitleScene::TitleScene(GAME *game) : game(game) {}

void TitleScene::Update() {}

void TitleScene::Draw() {}

} // namespace mirelock
