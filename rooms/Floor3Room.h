#pragma once

// Floor 3: candles, balance and chandelier; the size tiger.

namespace mirelock {

class GAME;

class Floor3Room {
public:
    explicit Floor3Room(GAME *game);

    void Update();
    void Draw();

    GAME *game;
};

} // namespace mirelock
