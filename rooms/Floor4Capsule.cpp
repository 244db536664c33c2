#include "rooms/Floor4Capsule.h"

#include "game/GAME.h"

namespace mirelock {

Floor4Capsule::Floor4Capsule(GAME *game) : game(game) {}

void Floor4Capsule::Update() {}

void Floor4Capsule::Draw() {}

} // namespace mirelock
