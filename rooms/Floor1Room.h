#pragma once

// Floor 1: the player's tiger starts shut in behind a thick glass pane with bubbles rising in
// front of it. Three blows of brute strength break the pane; only then do the door, the key on
// the desk and the way back to the floor map respond. The key opens the door to the capsule room.

#include "game/MessageWindow.h"
#include "game/Scene.h"
#include "game/Sprite.h"
#include "rooms/Bubble.h"

#include <memory>

namespace mirelock {

class GAME;

class Floor1Room : public Scene {
public:
    explicit Floor1Room(GAME *game);

    void Update() override;
    void Draw() override;
    // Run by the scene machine each time this scene is entered.
    void Enter() override;

    static constexpr int kBubbleCount = 10;

    GAME *game;
    int frameCount = 0;
    std::unique_ptr<Sprite> door;
    std::unique_ptr<Sprite> glass; // state: crack stage 0..2, 3 once broken
    std::unique_ptr<Sprite> desk;  // scenery only
    std::unique_ptr<Sprite> key;   // state: 0 on the desk, 1 taken
    std::unique_ptr<Bubble> bubbles[kBubbleCount];
    std::unique_ptr<MessageWindow> messageWindow;

private:
    void UpdateGlass();
    void UpdateBrokenOut();
    void UpdateBubbles();
};

} // namespace mirelock
