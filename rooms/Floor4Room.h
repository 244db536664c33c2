#pragma once

// Floor 4: the shadowed room with the gold key in the mercury.

namespace mirelock {

class GAME;

class Floor4Room {
public:
    explicit Floor4Room(GAME *game);

    void Update();
    void Draw();

    GAME *game;
};

} // namespace mirelock
