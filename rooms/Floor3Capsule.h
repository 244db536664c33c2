#pragma once

// A capsule scene that no door leads to: the floor 3 tiger waits inside the floor 3 room itself.
// Should the game ever land here, it shows the floor 3 laboratory and lets the player go back to
// the floor map with a right click, as from any room.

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
