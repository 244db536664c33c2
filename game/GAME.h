#pragma once

// The one game object: it runs the scenes it is given, holds the game-wide state (scene,
// skills, keys, memos, life), switches scenes behind black fades and lays the exploration
// overlay over the rooms and the floor map. Which scenes there are is not its business: the
// table that builds them gives each to it under its id (AddScene).

#include "game/BgmController.h"
#include "game/MessageLines.h"
#include "game/MessageWindow.h"
#include "game/Scene.h"
#include "game/Sprite.h"
#include "game/SpriteDirectory.h"
#include "system/SYSTEM.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace mirelock {

// Where the black fade between two scenes stands.
enum class Fade {
    None, // the scene runs
    Out,  // darkening towards the requested scene; the scene rests
    In,   // the new scene shows through; it rests until the fade is done
};

// Whether the exploration overlay lies over a scene.
enum class Overlay { Hidden, Shown };

// Where the laboratory's music loops back to at its end (milliseconds into the track): each
// room asks for the point it has always asked for.
enum class LabLoop : int {
    WholeTrack = 0, // the floor 1 capsule, once its tiger has joined
    Floor2 = 15360, // the floor 2 room and capsule
    Usual = 25666,  // every other way back
};

class GAME : public SYSTEM {
    // The lines every message window shares; declared before the scenes, whose windows give
    // them back as they go.
    MessageLines messageLines;
    SpriteDirectory sprites;

public:
    // Starts at scene 0 inside its opening fade-in, with no scenes: AddScene gives them.
    GAME(Platform &platform, std::string imageDirectory, std::string musicDirectory,
         std::string configDirectory, Language language = Language::Japanese);
    ~GAME() override;

    void Update() override;
    void Draw() override;

    // Runs scene under id, entered each time the machine switches to it, with or without the
    // exploration overlay.
    void AddScene(SceneId id, std::unique_ptr<Scene> scene, Overlay overlay);
    // The scene under id, as the type the table built it with.
    template <typename T> T &SceneAt(SceneId id) const {
        return dynamic_cast<T &>(*scenes.at(id).scene);
    }
    // Every id a scene was given under, in order.
    std::vector<SceneId> SceneIds() const;

    // Switches the language of the texts and pictures, and tells languageChosen.
    void ChooseLanguage(Language chosen);

    // Starts the fade-out towards scene id.
    void RequestScene(SceneId id);
    // Changes the background music with the 30-frame fade out and in.
    void RequestBgm(const std::string &track, PlayStart fromTop, PlayType loop, int loopStartMs);
    // Back to the laboratory's music, where it was left, looped from where loop says.
    void ResumeLabMusic(LabLoop loop);
    // One more key (at most 5); returns the key count.
    int AddKey();
    // One more skill (at most 6).
    void AddSkill();
    // The memo found: its icon shows on the overlay and reads it out when clicked.
    void RevealMemo(int memo);
    // How many of the five memos have been found.
    int MemosFound() const;
    // One point of life lost, down to none.
    void LoseLife();

    // True in the scenes that show the exploration overlay (the rooms and the floor map).
    bool IsExplorationScene(SceneId id) const;

    // A message window on the game's shared lines, for a scene to show its texts in.
    std::unique_ptr<MessageWindow> NewMessageWindow();
    // How long messages stay: long enough to read them (the default), or the original times.
    MessagePace GetMessagePace() const { return messageLines.Pace(); }
    void SetMessagePace(MessagePace pace) { messageLines.SetPace(pace); }
    // Whether the text on the message lines, whichever window shows it, has been up long
    // enough to read: what the game waits for before it moves on by itself.
    bool IsMessageRead() const { return messageLines.IsRead(); }

    // Gives sprite a name a replay script can point at.
    void NameSprite(const std::string &name, const Sprite &sprite) { sprites.Name(name, sprite); }
    const SpriteDirectory &Sprites() const { return sprites; }

    // The scene machine, which only GAME moves on.
    SceneId CurrentScene() const { return currentScene; }
    SceneId NextScene() const { return nextScene; } // the last scene asked for
    Fade FadeState() const { return fade; }
    int FadeCounter() const { return fadeCounter; } // frames into the fade out, 0..31
    int FrameCount() const { return frameCount; }   // frames run since the start

    // The game-wide state the scenes share.
    std::unique_ptr<BgmController> bgm;
    std::unique_ptr<Sprite> memoIcons[5];
    std::unique_ptr<Sprite> skillIcon;
    bool skillFalling = false; // the wheel icon turning to the skill before
    bool skillRising = false;  // the wheel icon turning to the skill after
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
    // A scene as the machine runs it.
    struct SceneEntry {
        std::unique_ptr<Scene> scene;
        Overlay overlay = Overlay::Hidden;
    };
    // The scene under id, or nullptr.
    Scene *Find(SceneId id) const;
    void UpdateOverlay();
    void DrawOverlay();

    // A click in a room or on the map that nothing answered hides the text that is up.
    void DismissMessageOnIdleClick();

    SceneId currentScene = 0;
    SceneId nextScene = 0;
    Fade fade = Fade::In;
    int fadeCounter = 30;
    int frameCount = 0;
    std::map<SceneId, SceneEntry> scenes;
};

} // namespace mirelock
