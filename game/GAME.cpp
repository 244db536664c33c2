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

    // The order decides which registration of a shared font name wins.
    titleScene = std::make_unique<TitleScene>(this);
    thanksScene = std::make_unique<ThanksScene>(this);
    logoScene = std::make_unique<LogoScene>(this);
    floor1Room = std::make_unique<Floor1Room>(this);
    floor2Room = std::make_unique<Floor2Room>(this);
    floor3Room = std::make_unique<Floor3Room>(this);
    floor4Room = std::make_unique<Floor4Room>(this);
    floor5Room = std::make_unique<Floor5Room>(this);
    floor1Capsule = std::make_unique<Floor1Capsule>(this);
    floor2Capsule = std::make_unique<Floor2Capsule>(this);
    floor3Capsule = std::make_unique<Floor3Capsule>(this);
    floor4Capsule = std::make_unique<Floor4Capsule>(this);
    floorMapScene = std::make_unique<FloorMapScene>(this);
    bossScene = std::make_unique<BossScene>(this);
    gameOverScene = std::make_unique<GameOverScene>(this);
    clearScene = std::make_unique<ClearScene>(this);
    trueEndScene = std::make_unique<TrueEndScene>(this);
    staffRollScene = std::make_unique<StaffRollScene>(this);
    RegisterScenes();

    messageWindow = std::make_unique<MessageWindow>(this);
    bgm = std::make_unique<BgmController>(this);

    for (int i = 0; i < 5; ++i) {
        memoIcons[i] = std::make_unique<Sprite>(this, 0, 550 + 20 * i, 400, "message", 0, 0);
    }
    skillIcon = std::make_unique<Sprite>(this, 1, 550, 450, "mouse", 0, 0);

    frameCount = 0;
    keyCount = 0;
    fadeCounter = kFadeFrames;
    fadeState = 2;
    skillRising = skillFalling = skillAnimStep = 0;

    CreateFont("fps", "メイリオ", 20, 10, 3, -1, -1, 0, "");
    CreateFont("debug", "consolas", 20, 1, 3, -1, -1, 0, "");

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
    fadeState = 1;
}

void GAME::RequestBgm(const std::string &track, int fromTop, int loop, int loopStartMs) {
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

void GAME::Update() {
    if (GetKey("P") == 1) {
        SaveScreenshot("SS");
    }
    switch (fadeState) {
    case 1:
        fadeCounter += 1;
        if (fadeCounter > kFadeFrames) {
            fadeState = 2;
            currentScene = nextScene;
            EnterScene(currentScene);
        }
        break;
    case 2:
        fadeCounter -= 1;
        if (fadeCounter <= 0) {
            fadeState = 0;
        }
        break;
    default:
        UpdateScene(currentScene);
        if (IsExplorationScene(currentScene)) {
            UpdateOverlay();
        }
        break;
    }
    bgm->Update();
    frameCount += 1;
}

void GAME::EnterScene(SceneId id) {
    switch (id) {
    case kLogoScene:
        logoScene->counter = 0;
        break;
    case kTitleScene:
        // Not transposed: 8000 is the loop flag (any non-zero value loops) and 0 the loop start.
        RequestBgm("qiv_op", 1, 8000, 0);
        break;
    case kFloor1Room:
        if (floor1Room->glass->state != 3) {
            RequestBgm("babble", 1, 1, 0);
        }
        break;
    case kFloor1Capsule:
        if (floor1Capsule->glass->state == 0) {
            RequestBgm("babble", 1, 1, 0);
        }
        break;
    case kFloor2Room:
        floor2Room->frameCount = 0;
        if (floor2Room->breaker->state == 0) {
            RequestBgm("", 1, 1, 0);
        }
        break;
    case kFloor2Capsule:
        floor2Capsule->Enter();
        break;
    case kFloor4Capsule:
        if (floor4Capsule->freed == 0) {
            RequestBgm("babble", 1, 1, 0);
        }
        break;
    case kThanksScene:
        thanksScene->counter = 0;
        break;
    default:
        break; // the other scenes go on as they were left
    }
}

void GAME::RegisterScenes() {
    const auto entry = [](auto &scene) {
        return SceneEntry{[&scene] { scene->Update(); }, [&scene] { scene->Draw(); }};
    };
    scenes[kLogoScene] = entry(logoScene);
    scenes[kTitleScene] = entry(titleScene);
    scenes[kFloor1Room] = entry(floor1Room);
    scenes[kFloor1Capsule] = entry(floor1Capsule);
    scenes[kFloor2Room] = entry(floor2Room);
    scenes[kFloor2Capsule] = entry(floor2Capsule);
    scenes[kFloor3Room] = entry(floor3Room);
    scenes[kFloor3Capsule] = entry(floor3Capsule);
    scenes[kFloor4Room] = entry(floor4Room);
    scenes[kFloor4Capsule] = entry(floor4Capsule);
    scenes[kFloor5Room] = entry(floor5Room);
    scenes[kFloorMapScene] = entry(floorMapScene);
    scenes[kBossScene] = entry(bossScene);
    scenes[kGameOverScene] = entry(gameOverScene);
    scenes[kClearScene] = entry(clearScene);
    scenes[kTrueEndScene] = entry(trueEndScene);
    scenes[kStaffRollScene] = entry(staffRollScene);
    scenes[kThanksScene] = SceneEntry{[this] { UpdateThanks(); }, [this] { thanksScene->Draw(); }};
}

void GAME::UpdateScene(SceneId id) {
    if (id >= 0 && id < kSceneCount) {
        scenes[id].update();
    }
}

void GAME::UpdateThanks() {
    // The closing screen has no logic of its own: it ends the program after 122 updates.
    if (thanksScene->counter > 120) {
        quit = 1;
    }
    thanksScene->counter += 1;
}

void GAME::Draw() {
    platform.DrawBox(0, 0, 640, 480, ColourOf("black"), 1);
    DrawScene(currentScene);
    if (IsExplorationScene(currentScene)) {
        DrawOverlay();
    }
    if (fadeState != 0) {
        double share = static_cast<double>(fadeCounter) / kFadeFrames;
        platform.SetBlendMode(BlendMode::Alpha, static_cast<int>(255.0 * share * share));
        platform.DrawBox(0, 0, 640, 480, ColourOf("black"), 1);
        platform.SetBlendMode(BlendMode::None, 0);
    }
    platform.Present();
}

void GAME::DrawScene(SceneId id) {
    if (id >= 0 && id < kSceneCount) {
        scenes[id].draw();
    }
}

void GAME::UpdateOverlay() {
    if (skillIcon->IsClicked()) {
        messageWindow->ShowMessage("マウスのホイールでスキルをきりかえて探索しよう！", 1);
    }
    skillIcon->frame = (frameCount / 10) % 2;

    if (skillAnimStep == 0) {
        const int wheel = input->wheel;
        if (wheel < 0 && currentSkill > 0) {
            skillFalling = 1;
            skillAnimStep = 1;
            PlaySound("tyumm", kPlayOnce, kFromTop);
        } else if (wheel > 0 && currentSkill < skillCount - 1) {
            skillRising = 1;
            PlaySound("tyumm", kPlayOnce, kFromTop);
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
            messageWindow->ShowMessage(memoTexts[i], 3);
            PlaySound("pi", kPlayOnce, kFromTop);
        }
    }
}

void GAME::DrawOverlay() {
    for (int i = 0; i < keyCount; ++i) {
        DrawImageCentered(550 + 20 * i, 375, "key", 0, kTransparent, kNoDebugFrame);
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
        DrawImageCentered(600, 440, "icon", currentSkill + 1, kTransparent, kNoDebugFrame);
        DrawImageRotated(600, 440 - 15 * s, "icon", currentSkill, kTransparent, kNoMirror,
                         kNoDebugFrame, 1.0, s * kEighthTurn);
    } else if (skillFalling) {
        DrawImageCentered(600, 440, "icon", currentSkill, kTransparent, kNoDebugFrame);
        DrawImageRotated(600, 365 + 15 * s, "icon", currentSkill - 1, kTransparent, kNoMirror,
                         kNoDebugFrame, 1.0, (5 - s) * kEighthTurn);
    } else {
        DrawImageCentered(600, 440, "icon", currentSkill, kTransparent, kNoDebugFrame);
    }
}

} // namespace mirelock
