#pragma once

// The true ending, for a flawless quiz with every memo found: the first tiger comes to its
// senses and the tigers choose to live on rather than take revenge.

#include "scenes/EndingScene.h"

namespace mirelock {

class GAME;

class TrueEndScene : public EndingScene {
public:
    explicit TrueEndScene(GAME *game);
};

} // namespace mirelock
