#pragma once

// Floor 3: a laboratory lit by two chandeliers, the left one empty. The player weighs nine
// odd candles on a balance against measured water, loads the left chandelier's five plates
// evenly to light the room, finds a key and the third memo, and frees the size tiger from its
// capsule behind the door.
//
// One object, four views sharing its data: the room, the desk close-up (Floor3Desk.cpp), the
// chandelier close-up (Floor3Chandelier.cpp) and the capsule.

#include "game/MessageWindow.h"
#include "game/Scene.h"
#include "game/Sprite.h"
#include "rooms/RescueCountdown.h"

#include <memory>

namespace mirelock {

class GAME;

// What stands on one of the chandelier's plates.
struct PlateLoad {
    int count;       // candles on the plate, 0..2
    int leftCandle;  // candle index or -1
    int rightCandle; // candle index or -1
};

class Floor3Room : public Scene {
public:
    explicit Floor3Room(GAME *game);

    void Update() override;
    void Draw() override;

    // The views, as `view` holds them.
    enum : int { kRoomView = 0, kDeskView = 1, kChandelierView = 2, kCapsuleView = 3 };

    PlateLoad plates[5] = {};
    bool tigerFreed = false;
    bool memoFound = false;
    bool hasKey = false;
    RescueCountdown rescue; // capsule-view updates since the tiger was freed
    GAME *game;
    int chandelierState = 0; // 0 unlit, 1 lit (key showing until taken), 2 lit and key taken
    int frameCount = 0;
    bool weightKnown[9] = {}; // the balance has told the candle's weight
    int beakerMode = 0;       // desk close-up: 0 pour, 1 drain, 2 move
    int water800 = 0;
    int water500 = 0;
    int view = kRoomView;
    std::unique_ptr<Sprite> door;
    std::unique_ptr<Sprite> chandelierUnlit;
    std::unique_ptr<Sprite> chandelierRight;
    std::unique_ptr<Sprite> chandelierLeft;
    std::unique_ptr<Sprite> chandelierRightSpot;
    std::unique_ptr<Sprite> shelf;
    std::unique_ptr<Sprite> desk;
    std::unique_ptr<Sprite> balance;
    std::unique_ptr<Sprite> key;
    std::unique_ptr<Sprite> glass;
    std::unique_ptr<Sprite> doneButton;
    std::unique_ptr<Sprite> backButton;
    std::unique_ptr<Sprite> pourButton;
    std::unique_ptr<Sprite> drainButton;
    std::unique_ptr<Sprite> moveButton;
    std::unique_ptr<Sprite> beaker500;
    std::unique_ptr<Sprite> beaker800;
    std::unique_ptr<Sprite> balanceBase; // state: the candle in the player's hand, -1 for none
    std::unique_ptr<Sprite> balanceArm;
    std::unique_ptr<Sprite> beakerPan;
    std::unique_ptr<Sprite> candlePan;     // state: the candle on the left pan, -1 for none
    std::unique_ptr<Sprite> candles[9];    // state: the candle's weight in grams
    std::unique_ptr<Sprite> plateSpots[5]; // state: the plate's load in grams
    std::unique_ptr<MessageWindow> messageWindow;

private:
    // Gives the sprites a replay script may click their names.
    void NameSprites();
    void UpdateRoomView();
    void UpdateDeskView();
    void UpdateChandelierView();
    void UpdateCapsuleView();
    void DrawRoomView();
    void DrawDeskView();
    void DrawChandelierView();
    void DrawCapsuleView();

    // Both close-ups: a click on a candle lying at its home place puts it in the hand.
    void PickUpCandle();
    // Moves candle i back to its place on the desk's edge.
    void SendHome(int i);
    void SendAllHome();
    // The weight under each candle, or "？" until the balance has told it.
    void DrawCandleWeights(const char *font);
    // "F3" in the top-left corner; in a close-up, beside its Back or Done button rather than
    // over the button's corner.
    enum class LabelPlace { Corner, BesideButton };
    void DrawFloorLabel(LabelPlace place);
};

} // namespace mirelock
