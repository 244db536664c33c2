#include "scenes/ThanksScene.h"

#include "game/GAME.h"
#include "platform/Platform.h"

namespace mirelock {

ThanksScene::ThanksScene(GAME *game) : counter(0), game(game) {
    game->CreateFont("end", "メイリオ", 30, 10, 3, -1, -1, FontStyle::Upright, "");
}

void ThanksScene::Enter() {
    counter = 0;
}

void ThanksScene::Update() {
    if (counter > 120) {
        game->Quit();
    }
    counter += 1;
}

void ThanksScene::Draw() {
    // Alone on the black screen the game clears before every scene, centred by the width the
    // face gives it.
    const std::string thanks = game->Translate(DrawnText("THANK YOU FOR PLAYING !!"));
    const int width = game->platform.TextWidth(thanks, game->FontOf("end"));
    game->DrawShownText((640 - width) / 2, 200, thanks, "white", "end", "black");
}

} // namespace mirelock
