#pragma once

// The title with its start and exit buttons.

namespace mirelock {

class GAME;

class TitleScene {
public:
    explicit TitleScene(GAME *game);

    void Update();
    void Draw();

    GAME *game;
};

} // namespace mirelock
