#include "scenes/ThanksScene.h"

#include "game/GAME.h"

namespace mirelock {

ThanksScene::ThanksScene(GAME *game) : counter(0), game(game) {}

void ThanksScene::Draw() {}

} // namespace mirelock
