#include "scenes/TitleScene.h"

#include "game/GAME.h"
#include "platform/Platform.h"

#include <algorithm>

namespace mirelock {

namespace {

// The language switch in the bottom left corner, clear of the title, its buttons and the
// copyright line: each language by its own name, the current one bright, a slash between them.
// Each is placed after the width the one before it takes, so that the faces of other systems
// (wider or narrower) cannot run them together.
struct SwitchLabel {
    const char *text;
    Language language;
};
constexpr SwitchLabel kSwitchLabels[] = {
    {"English", Language::English},
    {"日本語", Language::Japanese},
};
constexpr int kSwitchLeft = 12;
constexpr int kSwitchGap = 6; // between a label and the slash
constexpr int kSwitchY = 450;
constexpr int kSwitchRight = 170; // the click area's right end at least
constexpr int kSwitchTop = 440;

struct SwitchPlaces {
    int label[2];
    int slash;
    int right; // where the last label ends
};

// A button's label, written over the left part of its picture from 10 pixels above its centre.
// The hovered button's label grows from 20 to 26 pixels about the same middle (raised by half
// the growth): larger, it ran into the chevrons and the button's bottom edge.
constexpr int kLabelX = 150;
constexpr int kLabelAboveCentre = 10;
constexpr int kHoverRise = 3;

void DrawButtonLabel(GAME *game, const Sprite &button, const char *label) {
    const bool hovered = button.IsHovered() != 0;
    game->DrawStringWithFont(kLabelX, button.y - kLabelAboveCentre - (hovered ? kHoverRise : 0),
                             label, "white", hovered ? "title3" : "title2", "black",
                             TextDirection::Horizontal);
}

SwitchPlaces PlaceSwitch(GAME *game) {
    const int font = game->FontOf("title2");
    SwitchPlaces places{};
    places.label[0] = kSwitchLeft;
    places.slash =
        places.label[0] + game->platform.TextWidth(kSwitchLabels[0].text, font) + kSwitchGap;
    places.label[1] = places.slash + game->platform.TextWidth("/", font) + kSwitchGap;
    places.right = places.label[1] + game->platform.TextWidth(kSwitchLabels[1].text, font);
    return places;
}

} // namespace

TitleScene::TitleScene(GAME *game) : game(game), counter(0) {
    game->CreateFont("title", "メイリオ", 80, 10, 3, -1, -1, FontStyle::Upright, "");
    game->CreateFont("title2", "メイリオ", 20, 10, 3, -1, -1, FontStyle::Upright, "");
    game->CreateFont("title3", "メイリオ", 26, 10, 3, -1, -1, FontStyle::Upright, "");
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
    const int right = std::max(kSwitchRight, PlaceSwitch(game).right);
    return input.mouseLeft == 1 && input.mouseX >= 0 && input.mouseX < right &&
           input.mouseY >= kSwitchTop && input.mouseY < 480;
}

void TitleScene::Draw() {
    game->DrawImage(0, 0, "title", 1, Transparency::Transparent, DebugFrame::Off);
    startButton->Draw();
    exitButton->Draw();
    // The button pictures stay as they are; only the hovered one's label grows.
    DrawButtonLabel(game, *startButton, DrawnText("start"));
    DrawButtonLabel(game, *exitButton, DrawnText("exit"));
    const SwitchPlaces places = PlaceSwitch(game);
    for (int i = 0; i < 2; ++i) {
        const SwitchLabel &label = kSwitchLabels[i];
        game->DrawShownText(places.label[i], kSwitchY, label.text,
                            label.language == game->language ? "white" : "gray", "title2", "black");
    }
    game->DrawShownText(places.slash, kSwitchY, "/", "gray", "title2", "black");
}

} // namespace mirelock
