#pragma once

// The closing line after which the program ends. The game itself counts its frames and quits
// (it has no update of its own).

namespace mirelock {

class GAME;

class ThanksScene {
public:
    explicit ThanksScene(GAME *game);

    void Draw();

    int counter = 0; // updates shown, 0 on every entry
    GAME *game;
};

} // namespace mirelock
