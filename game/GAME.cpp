#include "game/GAME.h"

#include "game/Skill.h"
#include "platform/Platform.h"
#include "rooms/Floor1Capsule.h"
#include "rooms/Floor1Room.h"
#include "rooms/Floor2Capsule.h"
#include "rooms/Floor2Room.h"
#include "rooms/Floor3Capsule.h"
#include "rooms/Floor3Room.h"
#include "rooms/Floor4Capsule.h"
#include "rooms/Floor4Room.h"
#include "rooms/Floor5Room.h"
#include "scenes/BossScene.h"
#include "scenes/ClearScene.h"
#include "scenes/FloorMapScene.h"
#include "scenes/GameOverScene.h"
#include "scenes/LogoScene.h"
#include "scenes/StaffRollScene.h"
#include "scenes/ThanksScene.h"
#include "scenes/TitleScene.h"
#include "scenes/TrueEndScene.h"

#include <cmath>

namespace mirelock {

namespace {

constexpr int kFadeFrames = 30;
constexpr double kEighthTurn = 0.39269908169872414; // pi / 8, the wheel icon's step

// The player starts the boss quiz with five points of life: five right answers keep all five,
// which the true ending asks for.
constexpr int kStartingLife = 5;

const char *const kMemoTexts[5] = {
    "メモ１：私Ｄｒ．ライデンは最強の生物を作ろうとこの研究所を作った。当時最新の研究設備がここに配"
    "備"
    "された。",
    "メモ２：このプロジェクトはジャイアントキリング計画と命名され、世界中の多くの科学者達が参加した"
    "。",
    "メモ３：種として高い能力を持つ虎が実験には使われ、最初に生み出された個体にはゼロタイガーと名前"
    "が"
    "付けられた。",
    "メモ４：その後原種個体から多くの派生個体が作られたが、多くは成功せず最終的に計３３４体が実験の"
    "犠"
    "牲になった。",
    "メモ５：コストに対しての成功が見込めず、この計画は徐々に凍結へと向かっていった。彼らはみなここ"
    "で"
    "捨てられ死んでいくのだろうか。",
};

} // namespace

GAME::GAME(Platform &platform, std::string imageDirectory, std::string musicDirectory,
           std::string configDirectory, Language language)
    : SYSTEM(platform, std::move(imageDirectory), std::move(musicDirectory),
             std::move(configDirectory), language) {
    currentScene = 0;
    skillCount = kStartingSkills;
    currentSkill = kExamine;
    playerLife = kStartingLife;

    BuildScenes();

    messageWindow = std::make_unique<MessageWindow>(this);
    bgm = std::make_unique<BgmController>(this);

    for (int i = 0; i < 5; ++i) {
        memoIcons[i] =
            std::make_unique<Sprite>(this, 550 + 20 * i, 400, "message", Activity::Inactive);
    }
    skillIcon = std::make_unique<Sprite>(this, 550, 450, "mouse");

    frameCount = 0;
    keyCount = 0;
    fadeCounter = kFadeFrames;
    fade = Fade::In;
    skillRising = skillFalling = skillAnimStep = 0;

    CreateFont("fps", "メイリオ", 20, 10, 3, -1, -1, FontStyle::Upright, "");
    CreateFont("debug", "consolas", 20, 1, 3, -1, -1, FontStyle::Upright, "");

    for (int i = 0; i < 5; ++i) {
        memoTexts[i] = kMemoTexts[i];
    }
}

GAME::~GAME() = default;

void GAME::ChooseLanguage(Language chosen) {
    SetLanguage(chosen);
    if (languageChosen) {
        languageChosen(chosen);
    }
}

void GAME::RequestScene(SceneId id) {
    nextScene = id;
    fadeCounter = 0;
    fade = Fade::Out;
}

void GAME::RequestBgm(const std::string &track, PlayStart fromTop, PlayType loop, int loopStartMs) {
    bgm->nextTrack = track;
    bgm->fromTop = fromTop;
    bgm->loop = loop;
    bgm->loopStartMs = loopStartMs;
    bgm->counter = 0;
    bgm->fadingOut = 1;
    bgm->fadingIn = 0;
}

int GAME::AddKey() {
    if (keyCount < 5) {
        keyCount += 1;
    }
    return keyCount;
}

void GAME::AddSkill() {
    if (skillCount < kSkillCount) {
        skillCount += 1;
    }
}

void GAME::TakeMessageLines(MessageWindow *window) {
    if (messageLines && messageLines != window) {
        messageLines->YieldLines();
    }
    messageLines = window;
}

void GAME::ReleaseMessageLines(const MessageWindow *window) {
    if (messageLines == window) {
        messageLines = nullptr;
    }
}

void GAME::DismissMessageOnIdleClick() {
    if (input->mouseLeft == 1 && !clickAnswered && messageLines) {
        messageLines->Hide();
    }
}

void GAME::Update() {
    clickAnswered = false;
    if (GetKey("P") == 1) {
        SaveScreenshot("SS");
    }
    switch (fade) {
    case Fade::Out:
        fadeCounter += 1;
        if (fadeCounter > kFadeFrames) {
            fade = Fade::In;
            currentScene = nextScene;
            if (currentScene >= 0 && currentScene < kSceneCount) {
                scenes[currentScene].enter();
            }
        }
        break;
    case Fade::In:
        fadeCounter -= 1;
        if (fadeCounter <= 0) {
            fade = Fade::None;
        }
        break;
    case Fade::None:
        if (currentScene >= 0 && currentScene < kSceneCount) {
            scenes[currentScene].update();
        }
        if (IsExplorationScene(currentScene)) {
            UpdateOverlay();
            DismissMessageOnIdleClick();
        }
        break;
    }
    bgm->Update();
    frameCount += 1;
}

template <typename Scene>
void GAME::Add(SceneId id, std::unique_ptr<Scene> &scene, Overlay overlay) {
    scene = std::make_unique<Scene>(this);
    Scene *s = scene.get();
    SceneEntry &entry = scenes[id];
    // A scene without an Enter of its own goes on as it was left.
    if constexpr (requires { s->Enter(); }) {
        entry.enter = [s] { s->Enter(); };
    } else {
        entry.enter = [] {};
    }
    entry.update = [s] { s->Update(); };
    entry.draw = [s] { s->Draw(); };
    entry.overlay = overlay;
}

void GAME::BuildScenes() {
    // Built in this order, which decides which registration of a shared font name wins.
    Add(kTitleScene, titleScene, Overlay::Hidden);
    Add(kThanksScene, thanksScene, Overlay::Hidden);
    Add(kLogoScene, logoScene, Overlay::Hidden);
    Add(kFloor1Room, floor1Room, Overlay::Shown);
    Add(kFloor2Room, floor2Room, Overlay::Shown);
    Add(kFloor3Room, floor3Room, Overlay::Shown);
    Add(kFloor4Room, floor4Room, Overlay::Shown);
    Add(kFloor5Room, floor5Room, Overlay::Shown);
    Add(kFloor1Capsule, floor1Capsule, Overlay::Shown);
    Add(kFloor2Capsule, floor2Capsule, Overlay::Shown);
    Add(kFloor3Capsule, floor3Capsule, Overlay::Shown);
    Add(kFloor4Capsule, floor4Capsule, Overlay::Shown);
    Add(kFloorMapScene, floorMapScene, Overlay::Shown);
    Add(kBossScene, bossScene, Overlay::Hidden);
    Add(kGameOverScene, gameOverScene, Overlay::Hidden);
    Add(kClearScene, clearScene, Overlay::Hidden);
    Add(kTrueEndScene, trueEndScene, Overlay::Hidden);
    Add(kStaffRollScene, staffRollScene, Overlay::Hidden);
}

bool GAME::IsExplorationScene(SceneId id) const {
    return id >= 0 && id < kSceneCount && scenes[id].overlay == Overlay::Shown;
}

void GAME::Draw() {
    platform.DrawBox(0, 0, 640, 480, ColourOf("black"), Fill::Solid);
    if (currentScene >= 0 && currentScene < kSceneCount) {
        scenes[currentScene].draw();
    }
    if (IsExplorationScene(currentScene)) {
        DrawOverlay();
    }
    if (fade != Fade::None) {
        double share = static_cast<double>(fadeCounter) / kFadeFrames;
        platform.SetBlendMode(BlendMode::Alpha, static_cast<int>(255.0 * share * share));
        platform.DrawBox(0, 0, 640, 480, ColourOf("black"), Fill::Solid);
        platform.SetBlendMode(BlendMode::None, 0);
    }
    platform.Present();
}

void GAME::UpdateOverlay() {
    if (skillIcon->IsClicked()) {
        messageWindow->ShowMessage("マウスのホイールでスキルをきりかえて探索しよう！", Seconds(1));
    }
    skillIcon->frame = (frameCount / 10) % 2;

    if (skillAnimStep == 0) {
        const int wheel = input->wheel;
        if (wheel < 0 && currentSkill > 0) {
            skillFalling = 1;
            skillAnimStep = 1;
            PlaySound("tyumm", PlayType::Once, PlayStart::FromTop);
        } else if (wheel > 0 && currentSkill < skillCount - 1) {
            skillRising = 1;
            PlaySound("tyumm", PlayType::Once, PlayStart::FromTop);
            skillAnimStep = 1;
        }
    } else if (skillAnimStep > 4) {
        if (skillRising) {
            currentSkill += 1;
        } else if (skillFalling) {
            currentSkill -= 1;
        }
        skillRising = skillFalling = skillAnimStep = 0;
    } else {
        skillAnimStep += 1;
    }

    for (int i = 0; i < 5; ++i) {
        if (memoIcons[i]->IsClicked()) {
            messageWindow->ShowMessage(memoTexts[i], Seconds(3));
            PlaySound("pi", PlayType::Once, PlayStart::FromTop);
        }
    }
}

void GAME::DrawOverlay() {
    for (int i = 0; i < keyCount; ++i) {
        DrawImageCentered(550 + 20 * i, 375, "key", 0, Transparency::Transparent, DebugFrame::Off);
    }
    for (int i = 0; i < 5; ++i) {
        if (memoIcons[i]->active) {
            memoIcons[i]->Draw();
        }
    }
    messageWindow->Draw();
    skillIcon->Draw();

    const int s = skillAnimStep;
    if (skillRising) {
        DrawImageCentered(600, 440, "icon", currentSkill + 1, Transparency::Transparent,
                          DebugFrame::Off);
        DrawImageRotated(600, 440 - 15 * s, "icon", currentSkill, Transparency::Transparent,
                         Mirror::None, DebugFrame::Off, 1.0, s * kEighthTurn);
    } else if (skillFalling) {
        DrawImageCentered(600, 440, "icon", currentSkill, Transparency::Transparent,
                          DebugFrame::Off);
        DrawImageRotated(600, 365 + 15 * s, "icon", currentSkill - 1, Transparency::Transparent,
                         Mirror::None, DebugFrame::Off, 1.0, (5 - s) * kEighthTurn);
    } else {
        DrawImageCentered(600, 440, "icon", currentSkill, Transparency::Transparent,
                          DebugFrame::Off);
    }
}

} // namespace mirelock
