#include "rooms/Floor1Room.h"

#include "game/GAME.h"

namespace mirelock {

Floor1Room::Floor1Room(GAME *game)
    : game(game), glass(std::make_unique<Sprite>(game, 1, 320, 180, "glass0", 0, 0)) {}

void Floor1Room::Update() {}

void Floor1Room::Draw() {}

} // namespace mirelock
