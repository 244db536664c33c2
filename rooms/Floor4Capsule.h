#pragma once

// Floor 4 capsule room: the fire tiger.

namespace mirelock {

class GAME;

class Floor4Capsule {
public:
    explicit Floor4Capsule(GAME *game);

    void Update();
    void Draw();

    GAME *game;
    int freed = 0;
};

} // namespace mirelock
