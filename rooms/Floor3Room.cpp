#include "rooms/Floor3Room.h"

#include "game/GAME.h"

namespace mirelock {

Floor3Room::Floor3Room(GAME *game) : game(game) {}

void Floor3Room::Update() {}

void Floor3Room::Draw() {}

} // namespace mirelock
