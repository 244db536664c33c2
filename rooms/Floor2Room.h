#pragma once

// Floor 2: the dark room with the breaker.

#include "game/Sprite.h"

#include <memory>

namespace mirelock {

class GAME;

class Floor2Room {
public:
    explicit Floor2Room(GAME *game);

    void Update();
    void Draw();

    GAME *game;
    int frameCount = 0;
    std::unique_ptr<Sprite> breaker;
};

} // namespace mirelock
