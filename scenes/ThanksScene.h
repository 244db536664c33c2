#pragma once

// The closing line after which the program ends.

namespace mirelock {

class GAME;

class ThanksScene {
public:
    explicit ThanksScene(GAME *game);

    void Draw();

    int counter = 0;
    GAME *game;
};

} // namespace mirelock
