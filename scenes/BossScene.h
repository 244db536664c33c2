#pragma once

// The boss quiz: five timed questions on the laboratory's history, whose answers stand in the
// five memos. Each question offers four pictures in the corners of the screen; a right answer
// is an attack, a wrong one or a time-out costs a point of life. After the fifth question the
// verdict leads to one of the three endings.

#include "game/MessageWindow.h"
#include "game/Scene.h"
#include "game/Sprite.h"

#include <memory>

namespace mirelock {

class GAME;

class BossScene : public Scene {
public:
    explicit BossScene(GAME *game);

    void Update() override;
    void Draw() override;

    GAME *game;
    std::unique_ptr<Sprite> answers[4]; // upper left, upper right, lower left, lower right
    // 0..4: that question is open; 11..15: the pause after question phase - 11; 5: verdict.
    int phase = 0;
    int frameCount = 0; // updates run in this scene
    std::unique_ptr<MessageWindow> messageWindow;
    int pauseStartFrame = -1;    // frameCount when the current pause began, -1 before
    int questionStartFrame = -1; // frameCount of the open question's first update, -1 before

private:
    void UpdateQuestion(int question);
    void UpdatePause();
    void TakeVerdict();
};

} // namespace mirelock
