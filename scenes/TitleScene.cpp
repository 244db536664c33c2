#include "scenes/TitleScene.h"

#include "game/GAME.h"
#include "platform/Platform.h"
#include "scenes/SceneTable.h"

#include <iterator>

namespace mirelock {

namespace {

// The language choice in the bottom left corner, clear of the title, its buttons and the
// copyright line: every language by its own name, so that a player who cannot read the current
// one still finds theirs; the current one bright, a slash between them. A click on a name
// chooses it. Each name is placed after the width the one before it takes, so that the faces of
// other systems (wider or narrower) cannot run them together.
struct LanguageLabel {
    const char *text;
    Language language;
};
// English first, where the switch has always begun: the names a reader of neither Japanese nor
// English looks for follow.
constexpr LanguageLabel kLanguageLabels[] = {
    {"English", Language::English},
    {"日本語", Language::Japanese},
    {"简体中文", Language::SimplifiedChinese},
    {"Español", Language::Spanish},
};
constexpr int kLanguageCount = static_cast<int>(std::size(kLanguageLabels));
constexpr int kSwitchLeft = 12;
constexpr int kSwitchGap = 6; // between a name and a slash
constexpr int kSwitchY = 450;
constexpr int kSwitchTop = 440; // the click areas reach from here to the bottom edge

struct SwitchPlaces {
    int label[kLanguageCount];
    int slash[kLanguageCount - 1]; // after each name but the last
    int right;                     // where the last name ends
};

// A button's label, written over the left part of its picture from 10 pixels above its centre.
// The hovered button's label grows from 20 to 26 pixels about the same middle (raised by half
// the growth): larger, it ran into the chevrons and the button's bottom edge.
constexpr int kLabelX = 150;
constexpr int kLabelAboveCentre = 10;
constexpr int kHoverRise = 3;

void DrawButtonLabel(GAME *game, const Sprite &button, const char *label) {
    const bool hovered = button.IsHovered();
    game->DrawStringWithFont(kLabelX, button.y - kLabelAboveCentre - (hovered ? kHoverRise : 0),
                             label, "white", hovered ? "title3" : "title2", "black",
                             TextDirection::Horizontal);
}

SwitchPlaces PlaceSwitch(GAME *game) {
    const int font = game->FontOf("title2");
    const int slashWidth = game->platform.TextWidth("/", font);
    SwitchPlaces places{};
    int x = kSwitchLeft;
    for (int i = 0; i < kLanguageCount; ++i) {
        places.label[i] = x;
        x += game->platform.TextWidth(kLanguageLabels[i].text, font);
        if (i + 1 < kLanguageCount) {
            places.slash[i] = x + kSwitchGap;
            x = places.slash[i] + slashWidth + kSwitchGap;
        }
    }
    places.right = x;
    return places;
}

} // namespace

TitleScene::TitleScene(GAME *game) : game(game) {
    game->CreateFont("title2", "メイリオ", 20, 10, 3, -1, -1, FontStyle::Upright, "");
    game->CreateFont("title3", "メイリオ", 26, 10, 3, -1, -1, FontStyle::Upright, "");
    startButton = std::make_unique<Sprite>(*game, 200, 310, "button");
    exitButton = std::make_unique<Sprite>(*game, 200, 360, "button");
    game->NameSprite("title.start", *startButton);
    game->NameSprite("title.exit", *exitButton);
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
    if (const std::optional<Language> chosen = LanguageClicked();
        chosen && *chosen != game->language) {
        game->ChooseLanguage(*chosen);
    }
}

std::optional<Language> TitleScene::LanguageClicked() const {
    const Input &input = *game->input;
    if (input.mouseLeft != 1 || input.mouseY < kSwitchTop || input.mouseY >= 480 ||
        input.mouseX < 0) {
        return std::nullopt;
    }
    // Each name's area runs from the left edge or the middle of the slash before it to the
    // middle of the slash after it, so that no click between two names is lost.
    const SwitchPlaces places = PlaceSwitch(game);
    const int slashWidth = game->platform.TextWidth("/", game->FontOf("title2"));
    for (int i = 0; i < kLanguageCount; ++i) {
        const int end = i + 1 < kLanguageCount ? places.slash[i] + slashWidth / 2 : places.right;
        if (input.mouseX < end) {
            return kLanguageLabels[i].language;
        }
    }
    return std::nullopt;
}

void TitleScene::Draw() {
    game->DrawImage(0, 0, "title", 1, Transparency::Transparent, DebugFrame::Off);
    startButton->Draw();
    exitButton->Draw();
    // The button pictures stay as they are; only the hovered one's label grows.
    DrawButtonLabel(game, *startButton, DrawnText("start"));
    DrawButtonLabel(game, *exitButton, DrawnText("exit"));
    const SwitchPlaces places = PlaceSwitch(game);
    for (int i = 0; i < kLanguageCount; ++i) {
        const LanguageLabel &label = kLanguageLabels[i];
        game->DrawShownText(places.label[i], kSwitchY, label.text,
                            label.language == game->language ? "white" : "gray", "title2", "black");
        if (i + 1 < kLanguageCount) {
            game->DrawShownText(places.slash[i], kSwitchY, "/", "gray", "title2", "black");
        }
    }
}

} // namespace mirelock
