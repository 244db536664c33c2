/*
 * Runs the game's scenes and draws the exploration overlay (keys, memos, skill wheel) in front of
 * them. Each frame, Update first advances the black fade or, when no fade is running, the current
 * scene. It then steps the music and counts the frame. Draw paints the scene, the overlay and the
 * fade veil in that order. RequestScene and RequestBgm only start fades, which the following
 * Update calls carry out.
 */
#include "game/GAME.h"

#include "game/Skill.h"
#include "platform/Platform.h"

#include <cmath>

namespace mirelock {

namespace {

constexpr int kFadeFrames = 30;
// DrawOverlay turns the wheel icon by this step once per animation step, so five steps give a turn
// of 5 * pi / 8.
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
    skillCount = kStartingSkills;
    currentSkill = kExamine;
    playerLife = kStartingLife;

    // Every message window in the game draws with it.
    CreateFont(MessageWindow::kFont, "メイリオ", 25, 3, 3, -1, -1, FontStyle::Upright, "");
    messageWindow = NewMessageWindow();
    // The controller keeps a reference to *sounds for as long as bgm lives.
    bgm = std::make_unique<BgmController>(*sounds);

    for (int i = 0; i < 5; ++i) {
        // The icons start inactive and sit at x = 550, 570 ... 630. RevealMemo activates them, and
        // MemosFound counts the active ones, so the icons themselves record which memos have been
        // found.
        memoIcons[i] =
            std::make_unique<Sprite>(*this, 550 + 20 * i, 400, "message", Activity::Inactive);
        NameSprite("memo" + std::to_string(i), *memoIcons[i]);
        memoTexts[i] = kMemoTexts[i];
    }
    skillIcon = std::make_unique<Sprite>(*this, 550, 450, "mouse");
    NameSprite("hint", *skillIcon);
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
    bgm->Request(track, fromTop, loop, loopStartMs);
}

void GAME::ResumeLabMusic(LabLoop loop) {
    RequestBgm("qiv_ken", PlayStart::Resume, PlayType::Looped, static_cast<int>(loop));
}

int GAME::AddKey() {
    // A call at 5 keys leaves the count at 5. DrawOverlay draws one key per count.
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

void GAME::RevealMemo(int memo) {
    // memo must be 0 to 4, because it indexes the five icons directly.
    memoIcons[memo]->active = true;
}

int GAME::MemosFound() const {
    int found = 0;
    for (const auto &icon : memoIcons) {
        found += icon->active ? 1 : 0;
    }
    return found;
}

void GAME::LoseLife() {
    if (playerLife > 0) {
        playerLife -= 1;
    }
}

std::unique_ptr<MessageWindow> GAME::NewMessageWindow() {
    return std::make_unique<MessageWindow>(*this, messageLines);
}

void GAME::DismissMessageOnIdleClick() {
    // This runs after the scene and the overlay have handled the frame, so a click either of them
    // answered this frame keeps the text up.
    if (input->mouseLeft == 1 && !input->ClickAnswered()) {
        messageLines.Hide();
    }
}

void GAME::AddScene(SceneId id, std::unique_ptr<Scene> scene, Overlay overlay) {
    // Any scene already under id is replaced.
    scenes[id] = SceneEntry{std::move(scene), overlay};
}

std::vector<SceneId> GAME::SceneIds() const {
    std::vector<SceneId> ids;
    for (const auto &[id, entry] : scenes) {
        ids.push_back(id);
    }
    return ids;
}

Scene *GAME::Find(SceneId id) const {
    const auto it = scenes.find(id);
    return it == scenes.end() ? nullptr : it->second.scene.get();
}

void GAME::Update() {
    if (GetKey("P") == 1) {
        SaveScreenshot("SS");
    }
    // Out counts up from 0, and the switch happens on the frame the counter reaches 31. In then
    // counts back from 31 to 0. The scene and the overlay only run under None.
    switch (fade) {
    case Fade::Out:
        fadeCounter += 1;
        if (fadeCounter > kFadeFrames) {
            fade = Fade::In;
            // The scene changes while the screen is fully black. Enter runs once per switch, even
            // when id names the scene already showing.
            currentScene = nextScene;
            if (Scene *scene = Find(currentScene)) {
                scene->Enter();
            }
        }
        break;
    case Fade::In:
        fadeCounter -= 1;
        if (fadeCounter <= 0) {
            // The game starts in In with the counter at 30, which gives the 30-frame opening
            // fade-in.
            fade = Fade::None;
        }
        break;
    case Fade::None:
        if (Scene *scene = Find(currentScene)) {
            scene->Update();
        }
        if (IsExplorationScene(currentScene)) {
            UpdateOverlay();
            DismissMessageOnIdleClick();
        }
        break;
    }
    // The music steps on every frame, during fades too, so a change requested along with a scene
    // switch fades together with the screen.
    bgm->Update();
    frameCount += 1;
}

bool GAME::IsExplorationScene(SceneId id) const {
    const auto it = scenes.find(id);
    return it != scenes.end() && it->second.overlay == Overlay::Shown;
}

void GAME::Draw() {
    platform.DrawBox(0, 0, 640, 480, ColourOf("black"), Fill::Solid);
    if (Scene *scene = Find(currentScene)) {
        scene->Draw();
    }
    if (IsExplorationScene(currentScene)) {
        DrawOverlay();
    }
    if (fade != Fade::None) {
        // The veil darkens along a square curve: counter 15 gives share 0.5 and alpha 63, and
        // counter 30 gives 255.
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
    // The icon flips between frames 0 and 1 every 10 frames: frames 0-9 show 0 and frames 10-19
    // show 1.
    skillIcon->frame = (frameCount / 10) % 2;

    // Step 0 means idle, and only then is the wheel read. A turn sets step 1, the following frames
    // count it up to 5, and at 5 the skill changes and the step resets to 0. This keeps
    // currentSkill within 0 to skillCount - 1 and ignores the wheel while the icon is turning.
    if (skillAnimStep == 0) {
        const int wheel = input->wheel;
        if (wheel < 0 && currentSkill > 0) {
            skillFalling = true;
            skillAnimStep = 1;
            PlaySound("tyumm", PlayType::Once, PlayStart::FromTop);
        } else if (wheel > 0 && currentSkill < skillCount - 1) {
            skillRising = true;
            PlaySound("tyumm", PlayType::Once, PlayStart::FromTop);
            skillAnimStep = 1;
        }
    } else if (skillAnimStep > 4) {
        if (skillRising) {
            currentSkill += 1;
        } else if (skillFalling) {
            currentSkill -= 1;
        }
        skillRising = skillFalling = false;
        skillAnimStep = 0;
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
        // The current icon rises 15 px and turns pi/8 per step, reaching y 365 at step 5, while
        // the next skill's icon waits at rest underneath.
        DrawImageRotated(600, 440 - 15 * s, "icon", currentSkill, Transparency::Transparent,
                         Mirror::None, DebugFrame::Off, 1.0, s * kEighthTurn);
    } else if (skillFalling) {
        DrawImageCentered(600, 440, "icon", currentSkill, Transparency::Transparent,
                          DebugFrame::Off);
        // This mirrors the rise: the previous icon comes down from y 380 at step 1 to 440 at step
        // 5, and its turn shrinks to 0.
        DrawImageRotated(600, 365 + 15 * s, "icon", currentSkill - 1, Transparency::Transparent,
                         Mirror::None, DebugFrame::Off, 1.0, (5 - s) * kEighthTurn);
    } else {
        DrawImageCentered(600, 440, "icon", currentSkill, Transparency::Transparent,
                          DebugFrame::Off);
    }
}

} // namespace mirelock
