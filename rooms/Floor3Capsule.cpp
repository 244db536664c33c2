/*
 * Draws the floor 3 laboratory backdrop and, on a right click, plays the door sound and asks for
 * the floor map scene.
 */
#include "rooms/Floor3Capsule.h"

#include "game/GAME.h"

namespace mirelock {

Floor3Capsule::Floor3Capsule(GAME *game) : game(game) {}

void Floor3Capsule::Update() {
    if (game->input->mouseRight == 1) {
        game->PlaySound("door_moving", PlayType::Once, PlayStart::FromTop);
        game->RequestScene(kFloorMapScene);
    }
}

void Floor3Capsule::Draw() {
    game->DrawImage(0, 0, "wall", 0, Transparency::Transparent, DebugFrame::Off);
    game->DrawImage(0, 180, "f3_back", 0, Transparency::Transparent, DebugFrame::Off);
}

} // namespace mirelock
