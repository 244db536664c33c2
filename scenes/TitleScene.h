#pragma once

// The title with its start and exit buttons. Its music is started by the scene change itself.

#include "game/Scene.h"
#include "game/Sprite.h"
#include "system/Language.h"

#include <memory>
#include <optional>

namespace mirelock {

class GAME;

class TitleScene : public Scene {
public:
    explicit TitleScene(GAME *game);

    void Update() override;
    void Draw() override;
    // Run by the scene machine each time this scene is entered.
    void Enter() override;

    GAME *game;
    std::unique_ptr<Sprite> startButton;
    std::unique_ptr<Sprite> exitButton;

private:
    // The language whose name was clicked this frame, if any.
    std::optional<Language> LanguageClicked() const;
};

} // namespace mirelock
