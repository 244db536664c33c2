#include "scenes/LogoScene.h"

#include "game/GAME.h"
#include "scenes/SceneTable.h"

namespace mirelock {

namespace {

// The logo stays for 121 updates; the 122nd moves on.
constexpr int kLogoUpdates = 120;

} // namespace

LogoScene::LogoScene(GAME *game) : counter(0), game(game) {}

void LogoScene::Enter() {
    counter = 0;
}

void LogoScene::Update() {
    // Only a fresh press skips: a button held since before the logo appeared does not.
    if (counter > kLogoUpdates || game->GetKey("Z") == 1 || game->input->mouseLeft == 1) {
        game->RequestScene(kTitleScene);
    }
    counter += 1;
}

void LogoScene::Draw() {
    // The small logo picture, blown up three times, in the middle of the screen.
    game->DrawImageRotated(320, 240, "logo", 0, Transparency::Transparent, Mirror::None,
                           DebugFrame::Off, 3.0, 0.0);
}

} // namespace mirelock
