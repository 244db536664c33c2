#pragma once

// Floor 5: the statue, the panel and the door to the boss.

namespace mirelock {

class GAME;

class Floor5Room {
public:
    explicit Floor5Room(GAME *game);

    void Update();
    void Draw();

    GAME *game;
};

} // namespace mirelock
