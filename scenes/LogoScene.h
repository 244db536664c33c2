#pragma once

// The studio mark that opens the game.

namespace mirelock {

class GAME;

class LogoScene {
public:
    explicit LogoScene(GAME *game);

    void Update();
    void Draw();

    int counter = 0;
    GAME *game;
};

} // namespace mirelock
