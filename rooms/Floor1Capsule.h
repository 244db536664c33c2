#pragma once

// Floor 1 capsule room: the electric tiger and the first memo.

#include "game/Sprite.h"

#include <memory>

namespace mirelock {

class GAME;

class Floor1Capsule {
public:
    explicit Floor1Capsule(GAME *game);

    void Update();
    void Draw();

    GAME *game;
    std::unique_ptr<Sprite> glass;
};

} // namespace mirelock
