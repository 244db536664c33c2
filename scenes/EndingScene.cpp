#include "scenes/EndingScene.h"

#include "game/GAME.h"
#include "platform/Platform.h"
#include "scenes/SceneTable.h"

namespace mirelock {

namespace {

constexpr int kLastStep = 4;
constexpr Seconds kTextSeconds{10}; // renewed every frame, so a text never fades while it is due
constexpr int kMinimumFrames = 30;  // a text stays at least 31 updates, even with the button held
constexpr int kMaximumFrames = 600; // and moves on by itself on its 601st update

} // namespace

EndingScene::EndingScene(GAME *game, const std::string &pictureName, int openingWait,
                         const Texts &texts)
    : game(game), frameCount(0), openingWait(openingWait) {
    picture = std::make_unique<Sprite>(*game, 320, 180, pictureName);
    messageWindow = game->NewMessageWindow();
    step = 0;
    stepStartFrame = 0;
    for (int i = 0; i < 4; ++i) {
        this->texts[i] = texts[i];
    }
}

void EndingScene::Update() {
    if (step == 0) {
        // The picture alone; no input shortens this.
        if (frameCount == openingWait) {
            step = 1;
            stepStartFrame = openingWait;
        }
    } else if (step <= kLastStep) {
        const int elapsed = frameCount - stepStartFrame;
        // Texts 2 to 4 leave the previous text in the window for a moment before replacing it.
        if (step == 1 || elapsed > kMinimumFrames) {
            messageWindow->ShowMessage(texts[step - 1], kTextSeconds);
        }
        // The button's current state, not a fresh press: holding it reads the story at the
        // quickest pace.
        const bool held = (game->platform.MouseButtons() & kMouseLeft) != 0;
        if (elapsed > kMinimumFrames &&
            (held || (elapsed > kMaximumFrames && game->IsMessageRead()))) {
            stepStartFrame = frameCount;
            step += 1;
            if (step > kLastStep) {
                game->RequestScene(kStaffRollScene);
            }
        }
    }
    frameCount += 1;
}

void EndingScene::Draw() {
    picture->Draw();
    messageWindow->Draw();
}

} // namespace mirelock
