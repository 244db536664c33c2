#include "rooms/Floor3Capsule.h"

#include "game/GAME.h"

namespace mirelock {

Floor3Capsule::Floor3Capsule(GAME *game) : game(game) {}

void Floor3Capsule::Update() {
    if (game->input->mouseRight == 1) {
        game->PlaySound("door_moving", 1, 1);
        game->RequestScene(kFloorMapScene);
    }
}

void Floor3Capsule::Draw() {
    game->DrawImage(0, 0, "wall", 0, 1, 0);
    game->DrawImage(0, 180, "f3_back", 0, 1, 0);
}

} // namespace mirelock
