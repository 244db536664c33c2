/*
 * Keeps the game pointer; its update and draw do nothing.
 */
#include "scenes/ClearScene.h"

#include "game/GAME.h"

namespace mirelock {

ClearScene::ClearScene(GAME *game) : game(game) {}

void ClearScene::Update() {}

void ClearScene::Draw() {}

} // namespace mirelock
