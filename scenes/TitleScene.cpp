#include "scenes/TitleScene.h"

#include "game/GAME.h"

namespace mirelock {

namespace {

// The language switch in the bottom left corner, clear of the title, its buttons and the
// copyright line: each language by its own name, the current one bright.
struct SwitchLabel {
    int x;
    const char *text;
    Language language;
};
constexpr SwitchLabel kSwitchLabels[] = {
    {12, "English", Language::English},
    {100, "日本語", Language::Japanese},
};
constexpr int kSwitchSlashX = 86;
constexpr int kSwitchY = 450;
constexpr int kSwitchRight = 170;
constexpr int kSwitchTop = 440;

} // namespace

TitleScene::TitleScene(GAME *game) : game(game), counter(0) {
    game->CreateFont("title", "メイリオ", 80, 10, 3, -1, -1, FontStyle::Upright, "");
    game->CreateFont("title2", "メイリオ", 20, 10, 3, -1, -1, FontStyle::Upright, "");
    game->CreateFont("title3", "メイリオ", 30, 10, 3, -1, -1, FontStyle::Upright, "");
    startButton = std::make_unique<Sprite>(game, 200, 310, "button");
    exitButton = std::make_unique<Sprite>(game, 200, 360, "button");
}

void TitleScene::Enter() {
    game->RequestBgm("qiv_op", PlayStart::FromTop, PlayType::Looped, 0);
}

void TitleScene::Update() {
    if (startButton->IsClicked()) {
        game->RequestScene(kFloor1Room);
    }
    // Checked second, so a click on both buttons at once leaves the game.
    if (exitButton->IsClicked()) {
        game->RequestScene(kThanksScene);
    }
    if (LanguageSwitchClicked()) {
        game->ChooseLanguage(OtherLanguage(game->language));
    }
    counter += 1;
}

bool TitleScene::LanguageSwitchClicked() const {
    const Input &input = *game->input;
    return input.mouseLeft == 1 && input.mouseX >= 0 && input.mouseX < kSwitchRight &&
           input.mouseY >= kSwitchTop && input.mouseY < 480;
}

void TitleScene::Draw() {
    game->DrawImage(0, 0, "title", 1, Transparency::Transparent, DebugFrame::Off);
    startButton->Draw();
    exitButton->Draw();
    // The hovered button's label grows from 20 to 30 pixels; the button picture stays as it is.
    game->DrawStringWithFont(150, 300, "start", "white",
                             startButton->IsHovered() ? "title3" : "title2", "black",
                             TextDirection::Horizontal);
    game->DrawStringWithFont(150, 350, "exit", "white",
                             exitButton->IsHovered() ? "title3" : "title2", "black",
                             TextDirection::Horizontal);
    for (const SwitchLabel &label : kSwitchLabels) {
        game->DrawShownText(label.x, kSwitchY, label.text,
                            label.language == game->language ? "white" : "gray", "title2", "black");
    }
    game->DrawShownText(kSwitchSlashX, kSwitchY, "/", "gray", "title2", "black");
}

} // namespace mirelock
