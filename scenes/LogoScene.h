#pragma once

// The studio mark that opens the game: about two seconds, or until the player clicks or presses
// "Z", then the title.

namespace mirelock {

class GAME;

class LogoScene {
public:
    explicit LogoScene(GAME *game);

    void Update();
    void Draw();
    // Run by the scene machine each time this scene is entered.
    void Enter();

    int counter = 0; // updates run since the logo was entered
    GAME *game;
};

} // namespace mirelock
