#pragma once

// Floor 1: the tiger behind the glass pane.

#include "game/Sprite.h"

#include <memory>

namespace mirelock {

class GAME;

class Floor1Room {
public:
    explicit Floor1Room(GAME *game);

    void Update();
    void Draw();

    GAME *game;
    std::unique_ptr<Sprite> glass;
};

} // namespace mirelock
