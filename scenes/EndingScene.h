#pragma once

// What the three endings share: a picture, then four lines of story told one after another in
// the message window, then the staff roll. An ending differs from another only in its picture,
// how long the picture stands alone first, and its four texts.

#include "game/MessageWindow.h"
#include "game/Scene.h"
#include "game/Sprite.h"

#include <array>
#include <memory>
#include <string>

namespace mirelock {

class GAME;

class EndingScene : public Scene {
public:
    using Texts = std::array<const char *, 4>;

    EndingScene(GAME *game, const std::string &pictureName, int openingWait, const Texts &texts);

    void Update() override;
    void Draw() override;

    GAME *game;
    int frameCount = 0; // updates run in this scene
    std::unique_ptr<Sprite> picture;
    std::unique_ptr<MessageWindow> messageWindow;
    int step = 0; // 0 the picture alone, 1..4 telling text 1..4, 5 finished
    int stepStartFrame = 0;
    int openingWait; // updates the picture stands alone
    std::array<std::string, 4> texts;
};

} // namespace mirelock
