#include "rooms/Floor2Room.h"

#include "game/GAME.h"

namespace mirelock {

Floor2Room::Floor2Room(GAME *game)
    : game(game), breaker(std::make_unique<Sprite>(game, 1, 50, 50, "breaker", 0, 0)) {}

void Floor2Room::Update() {}

void Floor2Room::Draw() {}

} // namespace mirelock
