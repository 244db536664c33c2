#pragma once

// The closing line after which the program ends, 122 updates after it was entered.

namespace mirelock {

class GAME;

class ThanksScene {
public:
    explicit ThanksScene(GAME *game);

    void Update();
    void Draw();
    // Run by the scene machine each time this scene is entered.
    void Enter();

    int counter = 0; // updates shown, 0 on every entry
    GAME *game;
};

} // namespace mirelock
