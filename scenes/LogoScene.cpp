#include "scenes/LogoScene.h"

#include "game/GAME.h"

namespace mirelock {

LogoScene::LogoScene(GAME *game) : counter(0), game(game) {}

void LogoScene::Update() {}

void LogoScene::Draw() {}

} // namespace mirelock
