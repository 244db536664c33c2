#include "rooms/Floor2Capsule.h"

#include "game/GAME.h"

namespace mirelock {

Floor2Capsule::Floor2Capsule(GAME *game) : game(game) {}

void Floor2Capsule::Update() {}

void Floor2Capsule::Draw() {}

void Floor2Capsule::Enter() {}

} // namespace mirelock
