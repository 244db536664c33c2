#include "scenes/TrueEndScene.h"

namespace mirelock {

namespace {

constexpr int kOpeningWait = 60;

const EndingScene::Texts kTexts = {
    "ゼロタイガーは正気に戻り事の全てを知った。戦いの先に待つのは破壊と絶望であり、僕らの力はそれ"
    "を可能にする。",
    "しかし今生きる者たちとの残された時間を復讐にあてるのは結局、人間たちの作った通りの僕たちの姿な"
    "のである。",
    "僕らは捨てられ忘れ去られてもみんな生きている。生き続ける。",
    "TRUE "
    "END！！！（達成度１００％デス！すみずみまでプレイしていただき、ありがとうございました。）",
};

} // namespace

TrueEndScene::TrueEndScene(GAME *game) : EndingScene(game, "trueend", kOpeningWait, kTexts) {}

} // namespace mirelock
