#pragma once

// The studio mark that opens the game: about two seconds, or until the player clicks or presses
// "Z", then the title.

#include "game/Scene.h"

namespace mirelock {

class GAME;

class LogoScene : public Scene {
public:
    explicit LogoScene(GAME *game);

    void Update() override;
    void Draw() override;
    // Run by the scene machine each time this scene is entered.
    void Enter() override;

    int counter = 0; // updates run since the logo was entered
    GAME *game;
};

} // namespace mirelock
