#include "scenes/GameOverScene.h"

#include "system/Catalogue.h"

namespace mirelock {

namespace {

// The defeat sinks in: the picture stands alone for three seconds.
constexpr int kOpeningWait = 180;

const EndingScene::Texts kTexts = {
    "戦いに敗れてしまった僕たちは研究所から脱出することはかなわなかった。",
    "惨劇の研究所も外から見れば今日も変わらず、煙突からもくもくと鉛色の煙をあげ、",
    "静かな時の中にぽっつり浮いているように見えるのであった。",
    DrawnText("GAMEOVER..........."),
};

} // namespace

GameOverScene::GameOverScene(GAME *game) : EndingScene(game, "gameover", kOpeningWait, kTexts) {}

} // namespace mirelock
