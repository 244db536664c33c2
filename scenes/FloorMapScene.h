#pragma once

// The corridor with the five floor doors. Every door is open from the first visit on: what a
// floor needs is decided by its room, not by the map.

#include "game/Scene.h"
#include "game/Sprite.h"

#include <memory>

namespace mirelock {

class GAME;

class FloorMapScene : public Scene {
public:
    explicit FloorMapScene(GAME *game);

    void Update() override;
    void Draw() override;

    GAME *game;
    std::unique_ptr<Sprite> doors[5]; // floor 1 to floor 5, left to right
};

} // namespace mirelock
