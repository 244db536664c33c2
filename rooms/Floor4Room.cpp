#include "rooms/Floor4Room.h"

#include "game/GAME.h"

namespace mirelock {

Floor4Room::Floor4Room(GAME *game) : game(game) {}

void Floor4Room::Update() {}

void Floor4Room::Draw() {}

} // namespace mirelock
