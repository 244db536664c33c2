#include "scenes/ThanksScene.h"

#include "game/GAME.h"

namespace mirelock {

ThanksScene::ThanksScene(GAME *game) : counter(0), game(game) {
    game->CreateFont("end", "メイリオ", 30, 10, 3, -1, -1, FontStyle::Upright, "");
}

void ThanksScene::Enter() {
    counter = 0;
}

void ThanksScene::Update() {
    if (counter > 120) {
        game->quit = 1;
    }
    counter += 1;
}

void ThanksScene::Draw() {
    // Alone on the black screen the game clears before every scene.
    game->DrawFormatStringWithFont(100, 200, "white", "end", "THANK YOU FOR PLAYING !!");
}

} // namespace mirelock
