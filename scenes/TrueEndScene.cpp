/*
 * Keeps the game pointer; its update and draw do nothing.
 */
#include "scenes/TrueEndScene.h"

#include "game/GAME.h"

namespace mirelock {

TrueEndScene::TrueEndScene(GAME *game) : game(game) {}

void TrueEndScene::Update() {}

void TrueEndScene::Draw() {}

} // namespace mirelock
