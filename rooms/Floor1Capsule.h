#pragma once

// Floor 1 capsule room: the electric tiger shut up in a glass device, and the first memo. Brute
// strength breaks the device; the player clicks through the tiger coming out and joining, and the
// note it leaves behind can be picked up on a later visit.

#include "game/MessageWindow.h"
#include "game/Scene.h"
#include "game/Sprite.h"

#include <memory>

namespace mirelock {

class GAME;

class Floor1Capsule : public Scene {
public:
    explicit Floor1Capsule(GAME *game);

    void Update() override;
    void Draw() override;
    // Run by the scene machine each time this scene is entered.
    void Enter() override;

    GAME *game;
    int frameCount = 0; // updates run in this scene; never reset
    // The dropped note: state 0 not there, 1 dropped unseen, 2 on the floor, 3 taken.
    std::unique_ptr<Sprite> memo;
    std::unique_ptr<Sprite> glass; // state and frame: 0 intact, 1 broken
    std::unique_ptr<MessageWindow> messageWindow;
    int rescueStep = 0; // 0 closed, 1 the tiger came out, 2 it joins, 3 done
    int stepStartFrame = 0;

private:
    void UpdateGlass();
    void UpdateRescue();
};

} // namespace mirelock
