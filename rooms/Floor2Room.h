#pragma once

// Floor 2: a dark, silent room where only the breaker answers. Electricity on the breaker turns
// the light on; brute strength pushes the rack aside and tears up the loose board under it, which
// hides the door key; the door opens onto the capsule room. Fire blows up the gas cylinder and
// the wall behind it, where the second memo lies.

#include "game/MessageWindow.h"
#include "game/Scene.h"
#include "game/Sprite.h"

#include <memory>

namespace mirelock {

class GAME;

class Floor2Room : public Scene {
public:
    explicit Floor2Room(GAME *game);

    void Update() override;
    void Draw() override;
    // Run by the scene machine each time this scene is entered.
    void Enter() override;

    GAME *game;
    int frameCount = 0;              // restarts at 0 on every entry
    std::unique_ptr<Sprite> breaker; // state: 0 power off (dark), 1 power on
    std::unique_ptr<Sprite> door;    // state: 0 locked, 1 unlocked
    std::unique_ptr<Sprite> planterLeft;
    std::unique_ptr<Sprite> planterRight;
    std::unique_ptr<Sprite> gasCylinder; // state: 0 intact, 1 exploded
    std::unique_ptr<Sprite> key;         // state: 0 not taken, 1 taken
    std::unique_ptr<Sprite> memo;        // state: 0 not taken, 1 taken
    std::unique_ptr<Sprite> lamp;
    std::unique_ptr<Sprite> rack;       // state: 0 in place, 1 pushed aside
    std::unique_ptr<Sprite> shelf;      // only answers to examination
    std::unique_ptr<Sprite> looseFloor; // state: 0 in place, 1 torn up
    std::unique_ptr<MessageWindow> messageWindow;

private:
    // Returns true when the dark room has handled the frame and nothing else may respond.
    bool UpdateDark();
    void UpdateExamine();
    void UpdateRackAndKey();
    void UpdateDoor();
    void UpdateGasCylinder();
};

} // namespace mirelock
