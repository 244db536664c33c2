#include "scenes/ClearScene.h"

namespace mirelock {

namespace {

constexpr int kOpeningWait = 60;

const EndingScene::Texts kTexts = {
    "最後の敵を倒し、生き残った僕たちは僕たちを閉じ込め実験に使った人間たちへの復讐を誓う。",
    "世界中の都市という都市を壊滅させ、人間に最強の生き物とは何かを知らしめてやるのである。",
    "報復の先にある平穏を求めて。",
    "GAME CLEAR！（※トゥルーエンドもあるよ！もう一度チャレンジしてみよう。）",
};

} // namespace

ClearScene::ClearScene(GAME *game) : EndingScene(game, "clear", kOpeningWait, kTexts) {}

} // namespace mirelock
