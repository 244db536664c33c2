#pragma once

// The one game object: it owns every scene, the game-wide state (scene, skills, keys, memos,
// life), switches scenes behind black fades and lays the exploration overlay over the rooms
// and the floor map.

#include "game/BgmController.h"
#include "game/MessageWindow.h"
#include "game/Sprite.h"
#include "system/SYSTEM.h"

#include <array>
#include <functional>
#include <memory>
#include <string>

namespace mirelock {

class LogoScene;
class TitleScene;
class Floor1Room;
class Floor1Capsule;
class Floor2Room;
class Floor2Capsule;
class Floor3Room;
class Floor3Capsule;
class Floor4Room;
class Floor4Capsule;
class Floor5Room;
class FloorMapScene;
class BossScene;
class GameOverScene;
class ClearScene;
class TrueEndScene;
class StaffRollScene;
class ThanksScene;

// Scene ids, as RequestScene takes them.
using SceneId = int;
enum : SceneId {
    kLogoScene = 0,
    kTitleScene = 1,
    kFloor1Room = 2,
    kFloor1Capsule = 3,
    kFloor2Room = 4,
    kFloor2Capsule = 5,
    kFloor3Room = 6,
    kFloor3Capsule = 7,
    kFloor4Room = 8,
    kFloor4Capsule = 9,
    kFloor5Room = 10,
    kFloorMapScene = 11,
    kBossScene = 12,
    kGameOverScene = 13,
    kClearScene = 14,
    kTrueEndScene = 15,
    kStaffRollScene = 16,
    kThanksScene = 17,
};
constexpr int kSceneCount = kThanksScene + 1;

class GAME : public SYSTEM {
public:
    GAME(Platform &platform, std::string imageDirectory, std::string musicDirectory,
         std::string configDirectory, Language language = Language::Japanese);
    ~GAME() override;

    void Update() override;
    void Draw() override;

    // Switches the language of the texts and pictures, and tells languageChosen.
    void ChooseLanguage(Language chosen);

    // Starts the fade-out towards scene id.
    void RequestScene(SceneId id);
    // Changes the background music with the 30-frame fade out and in.
    void RequestBgm(const std::string &track, int fromTop, int loop, int loopStartMs);
    // One more key (at most 5); returns the key count.
    int AddKey();
    // One more skill (at most 6).
    void AddSkill();

    // True in the scenes that show the exploration overlay (the rooms and the floor map).
    static bool IsExplorationScene(SceneId id) { return id >= 2 && id <= 11; }

    std::unique_ptr<BgmController> bgm;
    SceneId currentScene = 0;
    std::unique_ptr<TitleScene> titleScene;
    std::unique_ptr<ThanksScene> thanksScene;
    std::unique_ptr<LogoScene> logoScene;
    std::unique_ptr<Floor1Room> floor1Room;
    std::unique_ptr<Floor2Room> floor2Room;
    std::unique_ptr<Floor3Room> floor3Room;
    std::unique_ptr<Floor4Room> floor4Room;
    std::unique_ptr<Floor5Room> floor5Room;
    std::unique_ptr<Floor1Capsule> floor1Capsule;
    std::unique_ptr<Floor2Capsule> floor2Capsule;
    std::unique_ptr<Floor3Capsule> floor3Capsule;
    std::unique_ptr<Floor4Capsule> floor4Capsule;
    std::unique_ptr<FloorMapScene> floorMapScene;
    std::unique_ptr<BossScene> bossScene;
    std::unique_ptr<ClearScene> clearScene;
    std::unique_ptr<TrueEndScene> trueEndScene;
    std::unique_ptr<GameOverScene> gameOverScene;
    std::unique_ptr<StaffRollScene> staffRollScene;
    std::unique_ptr<Sprite> memoIcons[5];
    std::unique_ptr<Sprite> skillIcon;
    SceneId nextScene = 0;
    int frameCount = 0;
    int fadeCounter = 30;
    int fadeState = 2; // 0 none, 1 fading out, 2 fading in
    int skillFalling = 0;
    int skillRising = 0;
    int skillAnimStep = 0;
    int currentSkill = 0;
    int skillCount = 2;
    int keyCount = 0;
    std::string memoTexts[5];
    // Told when the player picks a language on the title screen, to remember it.
    std::function<void(Language)> languageChosen;
    int playerLife = 0;
    std::unique_ptr<MessageWindow> messageWindow;

private:
    // A scene's frame: its update and its drawing.
    struct SceneEntry {
        std::function<void()> update;
        std::function<void()> draw;
    };
    // Ties every scene id to its object: the one place a new scene is added.
    void RegisterScenes();
    void EnterScene(SceneId id);
    void UpdateScene(SceneId id);
    void DrawScene(SceneId id);
    void UpdateThanks();
    void UpdateOverlay();
    void DrawOverlay();

    std::array<SceneEntry, kSceneCount> scenes;
};

} // namespace mirelock
