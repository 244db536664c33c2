#include "scenes/TitleScene.h"

#include "game/GAME.h"

namespace mirelock {

TitleScene::TitleScene(GAME *game) : game(game), counter(0) {
    game->CreateFont("title", "メイリオ", 80, 10, 3, -1, -1, 0, "");
    game->CreateFont("title2", "メイリオ", 20, 10, 3, -1, -1, 0, "");
    game->CreateFont("title3", "メイリオ", 30, 10, 3, -1, -1, 0, "");
    startButton = std::make_unique<Sprite>(game, 1, 200, 310, "button", 0, 0);
    exitButton = std::make_unique<Sprite>(game, 1, 200, 360, "button", 0, 0);
}

void TitleScene::Enter() {
    // Not transposed: 8000 is the loop flag (any non-zero value loops) and 0 the loop start.
    game->RequestBgm("qiv_op", 1, 8000, 0);
}

void TitleScene::Update() {
    if (startButton->IsClicked()) {
        game->RequestScene(kFloor1Room);
    }
    // Checked second, so a click on both buttons at once leaves the game.
    if (exitButton->IsClicked()) {
        game->RequestScene(kThanksScene);
    }
    counter += 1;
}

void TitleScene::Draw() {
    game->DrawImage(0, 0, "title", 1, kTransparent, kNoDebugFrame);
    startButton->Draw();
    exitButton->Draw();
    // The hovered button's label grows from 20 to 30 pixels; the button picture stays as it is.
    game->DrawStringWithFont(150, 300, "start", "white",
                             startButton->IsHovered() ? "title3" : "title2", "black", 0);
    game->DrawStringWithFont(150, 350, "exit", "white",
                             exitButton->IsHovered() ? "title3" : "title2", "black", 0);
}

} // namespace mirelock
