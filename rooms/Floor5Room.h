#pragma once

// Floor 5: the last room. Electricity on the panel brings up a floor switch, fire blackens the
// blue statue, strength pushes the black statue onto the switch and the door to the boss opens.
// Breaking the statue afterwards frees the fifth memo.

#include "game/MessageWindow.h"
#include "game/Scene.h"
#include "game/Sprite.h"

#include <memory>

namespace mirelock {

class GAME;

class Floor5Room : public Scene {
public:
    explicit Floor5Room(GAME *game);

    void Update() override;
    void Draw() override;

    GAME *game;
    int frameCount = 0;                  // updates run in this room; never reset
    int doorOpenFrame = -1;              // frameCount when the door was last opened; -1: never
    std::unique_ptr<Sprite> statue;      // state 0 blue, 1 black, 2 on the switch, 3 broken
    std::unique_ptr<Sprite> panel;       // state and frame 0 unpowered, 1 powered
    std::unique_ptr<Sprite> floorSwitch; // state 0 hidden, 1 shown
    std::unique_ptr<Sprite> door;
    std::unique_ptr<Sprite> chest;
    std::unique_ptr<Sprite> planter;
    std::unique_ptr<Sprite> desk;
    std::unique_ptr<Sprite> memo; // state 0 hidden, 1 lying on the floor, 2 taken
    std::unique_ptr<MessageWindow> messageWindow;

private:
    void ClickStatue();
    void ClickPanel();
    void ClickDoor();
    void Say(const char *text, const char *sound);
};

} // namespace mirelock
