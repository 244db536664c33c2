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

// Where the black fade between two scenes stands.
enum class Fade {
    None, // the scene runs
    Out,  // darkening towards the requested scene; the scene rests
    In,   // the new scene shows through; it rests until the fade is done
};

class GAME : public SYSTEM {
    // The window whose text holds the message lines now; declared before the scenes, whose
    // windows give it back as they go.
    MessageWindow *messageLines = nullptr;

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
    void RequestBgm(const std::string &track, PlayStart fromTop, PlayType loop, int loopStartMs);
    // One more key (at most 5); returns the key count.
    int AddKey();
    // One more skill (at most 6).
    void AddSkill();

    // True in the scenes that show the exploration overlay (the rooms and the floor map).
    bool IsExplorationScene(SceneId id) const;

    // How long messages stay: long enough to read them (the default), or the original times.
    MessagePace GetMessagePace() const { return messagePace; }
    void SetMessagePace(MessagePace pace) { messagePace = pace; }
    // The message lines at the bottom of the screen show one text at a time: a window showing a
    // text takes them, and the window that held them hides its own.
    void TakeMessageLines(MessageWindow *window);
    // Whether the text on the message lines, whichever window shows it, has been up long
    // enough to read: what the game waits for before it moves on by itself.
    bool IsMessageRead() const { return !messageLines || messageLines->IsRead(); }
    // A window going away gives the lines back.
    void ReleaseMessageLines(const MessageWindow *window);
    // Told by whatever answers the left click of this frame (a sprite hit, a text shown): a
    // click nothing answers clicks the message away.
    void NoteClickAnswered() { clickAnswered = true; }

    // The scene machine, which only GAME moves on.
    SceneId CurrentScene() const { return currentScene; }
    SceneId NextScene() const { return nextScene; } // the last scene asked for
    Fade FadeState() const { return fade; }
    int FadeCounter() const { return fadeCounter; } // frames into the fade out, 0..31
    int FrameCount() const { return frameCount; }   // frames run since the start

    // The scenes, built once and kept for the whole run.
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

    // The game-wide state the scenes share.
    std::unique_ptr<BgmController> bgm;
    std::unique_ptr<Sprite> memoIcons[5];
    std::unique_ptr<Sprite> skillIcon;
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
    // Whether the exploration overlay lies over a scene.
    enum class Overlay { Hidden, Shown };
    // A scene as the machine runs it: entered on the switch frame behind the black, then
    // updated and drawn every frame it is current.
    struct SceneEntry {
        std::function<void()> enter;
        std::function<void()> update;
        std::function<void()> draw;
        Overlay overlay = Overlay::Hidden;
    };
    // Builds every scene and ties it to its id: the one table a new scene is added to.
    void BuildScenes();
    // Builds one scene into `scene` and enters it in the table under `id`.
    template <typename Scene> void Add(SceneId id, std::unique_ptr<Scene> &scene, Overlay overlay);
    void UpdateOverlay();
    void DrawOverlay();

    // A click in a room or on the map that nothing answered hides the text that is up.
    void DismissMessageOnIdleClick();

    MessagePace messagePace = MessagePace::Reading;
    bool clickAnswered = false;
    SceneId currentScene = 0;
    SceneId nextScene = 0;
    Fade fade = Fade::In;
    int fadeCounter = 30;
    int frameCount = 0;
    std::array<SceneEntry, kSceneCount> scenes;
};

} // namespace mirelock
