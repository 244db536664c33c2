#include "rooms/Floor5Room.h"

#include "game/GAME.h"

namespace mirelock {

Floor5Room::Floor5Room(GAME *game) : game(game) {}

void Floor5Room::Update() {}

void Floor5Room::Draw() {}

} // namespace mirelock
