#pragma once

// Floor 2 capsule room: the water tiger.

namespace mirelock {

class GAME;

class Floor2Capsule {
public:
    explicit Floor2Capsule(GAME *game);

    void Update();
    void Draw();
    void Enter();

    GAME *game;
};

} // namespace mirelock
