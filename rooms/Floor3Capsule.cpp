#include "rooms/Floor3Capsule.h"

#include "game/GAME.h"

namespace mirelock {

Floor3Capsule::Floor3Capsule(GAME *game) : game(game) {}

void Floor3Capsule::Update() {}

void Floor3Capsule::Draw() {}

} // namespace mirelock
