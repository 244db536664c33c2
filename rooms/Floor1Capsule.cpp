#include "rooms/Floor1Capsule.h"

#include "game/GAME.h"

namespace mirelock {

Floor1Capsule::Floor1Capsule(GAME *game)
    : game(game), glass(std::make_unique<Sprite>(game, 1, 320, 150, "glass", 0, 0)) {}

void Floor1Capsule::Update() {}

void Floor1Capsule::Draw() {}

} // namespace mirelock
