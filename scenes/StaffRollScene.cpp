#include "scenes/StaffRollScene.h"

#include "game/GAME.h"
#include "scenes/SceneTable.h"

namespace mirelock {

namespace {

// The credits enter from below the screen and are gone above it once their centre passes this.
constexpr int kCreditsStartY = 980;
constexpr int kCreditsEndY = -500;

} // namespace

StaffRollScene::StaffRollScene(GAME *game) : game(game) {
    // The still picture fills the whole screen the credits scroll over.
    background = std::make_unique<Sprite>(*game, 320, 240, "staffroll");
    credits = std::make_unique<Sprite>(*game, 320, kCreditsStartY, "staffroll_word");
}

void StaffRollScene::Update() {
    credits->y -= 1;
    if (credits->y < kCreditsEndY) {
        game->RequestScene(kThanksScene);
    }
}

void StaffRollScene::Draw() {
    background->Draw();
    credits->Draw();
}

} // namespace mirelock
