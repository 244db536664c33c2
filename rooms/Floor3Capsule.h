#pragma once

// A capsule scene that no door leads to: the floor 3 tiger waits inside the floor 3 room itself.

namespace mirelock {

class GAME;

class Floor3Capsule {
public:
    explicit Floor3Capsule(GAME *game);

    void Update();
    void Draw();

    GAME *game;
};

} // namespace mirelock
